#include "tools/levelgen/Formation.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr double FRONT_X = 5.0;     // the first rank, a little inside the area
constexpr double ROW_GAP = 0.8;     // extra depth between the melee, support and shooter blocks
constexpr double SLANT = 0.16;      // metres of depth per metre of side offset (wedge, horns)
constexpr double SQUAD_LANE = 2.4;  // extra width of each lane between squads
constexpr int MAX_WIDTH = 14;

struct Spacing {
    double side;   // between neighbours in a rank (z)
    double depth;  // between ranks (x)
};

Spacing SpacingOf(Formation style) {
    switch (style) {
        case Formation::Staggered:
            return {2.2, 1.9};
        case Formation::Squads:
            return {1.9, 2.1};
        default:
            return {2.0, 2.2};
    }
}

// The side offsets (in places) of a rank of `width` units on a lattice offset by `half`
// (0 or 0.5 places), nearest the centre first.
std::vector<double> RankSlots(int width, double half) {
    std::vector<double> slots;
    for (int k = -MAX_WIDTH; k <= MAX_WIDTH; ++k) slots.push_back(k + half);
    std::stable_sort(slots.begin(), slots.end(), [](double a, double b) {
        if (std::abs(a) != std::abs(b)) return std::abs(a) < std::abs(b);
        return a < b;
    });
    slots.resize(static_cast<size_t>(width));
    return slots;
}

std::vector<Place> Build(const std::vector<Row>& rows, Formation style, Spacing spacing, int width) {
    // Ranks: each row starts a new rank and fills ranks of `width` units.
    struct Rank {
        size_t first;
        int count;
        int row;
    };
    std::vector<Rank> ranks;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(rows[i]);
        if (ranks.empty() || ranks.back().row != row || ranks.back().count == width) ranks.push_back({i, 0, row});
        ++ranks.back().count;
    }

    std::vector<Place> places(rows.size());
    double x = FRONT_X;
    double widest = 0.0;
    for (size_t r = 0; r < ranks.size(); ++r) {
        if (r > 0) x += spacing.depth + (ranks[r].row != ranks[r - 1].row ? ROW_GAP : 0.0);
        const double half = style == Formation::Staggered ? 0.5 * static_cast<double>(r % 2)
                                                          : 0.5 * static_cast<double>(1 - ranks[r].count % 2);
        const std::vector<double> slots = RankSlots(ranks[r].count, half);
        for (int j = 0; j < ranks[r].count; ++j) {
            Place& place = places[ranks[r].first + static_cast<size_t>(j)];
            place.x = x;
            place.z = slots[static_cast<size_t>(j)] * spacing.side;
            widest = std::max(widest, std::abs(place.z));
        }
    }

    // The shapes bend the ranks by one function of the side offset for the whole army, so
    // two units are never brought closer in z, and in x by at most SLANT times their z gap.
    const double squadEdge = widest / 3.0;
    for (Place& place : places) {
        const double side = std::abs(place.z);
        switch (style) {
            case Formation::Wedge:
                place.x += SLANT * side;
                break;
            case Formation::Horns:
                place.x += SLANT * (widest - side);
                break;
            case Formation::Squads:
                if (side > squadEdge + 1e-9) place.z += (place.z > 0 ? SQUAD_LANE : -SQUAD_LANE);
                break;
            default:
                break;
        }
    }
    return places;
}

}  // namespace

const char* FormationName(Formation formation) {
    switch (formation) {
        case Formation::Lines:
            return "lines";
        case Formation::Staggered:
            return "staggered";
        case Formation::Wedge:
            return "wedge";
        case Formation::Horns:
            return "horns";
        case Formation::Squads:
            return "squads";
    }
    return "?";
}

double RoundCentimetre(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

bool FitsArea(const std::vector<Place>& places) {
    for (size_t i = 0; i < places.size(); ++i) {
        const double x = RoundCentimetre(places[i].x);
        const double z = RoundCentimetre(places[i].z);
        if (x < AREA_X_MIN || x > AREA_X_MAX || z < -AREA_Z_HALF || z > AREA_Z_HALF) return false;
        for (size_t j = 0; j < i; ++j) {
            const double dx = x - RoundCentimetre(places[j].x);
            const double dz = z - RoundCentimetre(places[j].z);
            if (dx * dx + dz * dz < MIN_SPACING * MIN_SPACING) return false;
        }
    }
    return true;
}

std::vector<Place> Arrange(const std::vector<Row>& rows, Formation style) {
    if (rows.empty()) return {};
    // A rank about 1.6 sqrt(n) wide looks like an army at every size: 3 abreast for a
    // handful, about 12 for sixty. Wider ranks are tried when the army is too deep.
    const int count = static_cast<int>(rows.size());
    const int target = std::clamp(static_cast<int>(std::lround(1.6 * std::sqrt(static_cast<double>(count)))), 1, 12);
    const Formation styles[] = {style, Formation::Lines};
    for (Formation tryStyle : styles) {
        for (int width = std::min(target, count); width <= MAX_WIDTH; ++width) {
            std::vector<Place> places = Build(rows, tryStyle, SpacingOf(tryStyle), width);
            if (FitsArea(places)) return places;
        }
    }
    // Dense ranks as the last resort: still more than MIN_SPACING apart.
    for (int width = 1; width <= MAX_WIDTH; ++width) {
        std::vector<Place> places = Build(rows, Formation::Lines, {1.8, 1.7}, width);
        if (FitsArea(places)) return places;
    }
    return {};
}

}  // namespace levelgen
