#pragma once

#include <vector>

namespace levelgen {

// Where a red army may stand, relative to the level object: the red half of the field.
constexpr double AREA_X_MIN = 4.0;
constexpr double AREA_X_MAX = 20.0;
constexpr double AREA_Z_HALF = 13.0;
constexpr double MIN_SPACING = 1.6;  // metres between any two units

// How an army's ranks are drawn up.
enum class Formation {
    Lines,      // straight ranks
    Staggered,  // every other rank shifted by half a place
    Wedge,      // the centre ahead, the flanks drawn back
    Horns,      // the flanks ahead, the centre drawn back
    Squads,     // each rank split into three blocks with lanes between them
};

const char* FormationName(Formation formation);

// Which ranks a unit stands in; a lower row stands nearer the blue side (smaller x).
enum class Row { Melee = 0, Support = 1, Shooter = 2, Artillery = 3 };

// A place on the ground (y = 0) relative to the level object.
struct Place {
    double x = 0.0;
    double z = 0.0;
};

// Places the units of an army whose rows are given in order (rows must not decrease; within
// a row, earlier units stand in earlier ranks and nearer the centre). Falls back to plainer,
// denser ranks when the style does not fit; empty when nothing fits the area.
std::vector<Place> Arrange(const std::vector<Row>& rows, Formation style);

// True when every place, rounded to 0.01 as written, lies in the area and keeps MIN_SPACING.
bool FitsArea(const std::vector<Place>& places);

// `value` rounded to 0.01 (the precision of the level files), with -0 written as 0.
double RoundCentimetre(double value);

}  // namespace levelgen
