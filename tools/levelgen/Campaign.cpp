#include "tools/levelgen/Campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Every level draws from its own stream of this seed, so a change to one level's design
// leaves the others as they were.
constexpr uint64_t SEED = 0x52616774616731ULL;

// The level index at which each buyable faction first fights; each comes with a new arena.
constexpr std::array<int, SECRET_FACTION> FACTION_DEBUT = {0, 12, 20, 25, 34, 41};
constexpr int SECRET_DEBUT = 100;  // no secret unit stands in an earlier level

// Each arena has its own way of drawing up the red army (index 0 unused).
constexpr Formation ARENA_FORMATION[] = {Formation::Lines,  Formation::Lines, Formation::Staggered, Formation::Wedge,
                                         Formation::Squads, Formation::Horns, Formation::Staggered, Formation::Wedge,
                                         Formation::Horns,  Formation::Squads};
static_assert(std::size(ARENA_FORMATION) == ARENA_COUNT + 1);

// A small generator with the same output on every platform (splitmix64), unlike the
// standard distributions. Not engine::Random: that one (xoshiro128**, float draws) gives
// other numbers, and the committed levels were drawn from this one.
class Stream {
public:
    explicit Stream(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // Uniform in [0, count).
    int Below(int count) { return static_cast<int>(Unit() * count); }
    bool Chance(double probability) { return Unit() < probability; }

private:
    uint64_t state;
};

// The records of each faction that can be placed (price above 0), cheapest first. The dearest
// type of each buyable faction is its hero: it leads boss levels and fights nowhere else
// (unless it is the faction's only type).
struct Pools {
    std::array<std::vector<const UnitRecord*>, FACTION_COUNT> ordinary;
    std::array<const UnitRecord*, SECRET_FACTION> hero{};
};

Pools MakePools(const Catalogue& catalogue) {
    Pools pools;
    for (int faction = 0; faction < FACTION_COUNT; ++faction) {
        std::vector<const UnitRecord*>& pool = pools.ordinary[faction];
        for (const UnitRecord& record : catalogue.factions[faction]) {
            // A record listed twice in one array resolves to its first copy; use that one.
            if (record.price > 0.0 && catalogue.Find(faction, record.name) == &record) pool.push_back(&record);
        }
        std::stable_sort(pool.begin(), pool.end(),
                         [](const UnitRecord* a, const UnitRecord* b) { return a->price < b->price; });
        if (faction == SECRET_FACTION || pool.empty()) continue;
        pools.hero[faction] = pool.back();
        if (pool.size() > 1) pool.pop_back();
    }
    return pools;
}

Row RowOf(const UnitRecord& unit) {
    if (unit.IsSupport()) return Row::Support;
    switch (unit.range) {
        case Range::Melee:
            return Row::Melee;
        case Range::Long:
            return Row::Artillery;
        default:
            return Row::Shooter;
    }
}

// The factions fighting in level L: one alone at first and for the two levels after a
// faction's debut, then more and more of them mixed, all six from about level 170.
std::vector<int> ChooseFactions(const Pools& pools, int levelIndex, double progress, Stream& stream) {
    std::vector<int> open;
    int newest = 0;
    for (int faction = 0; faction < SECRET_FACTION; ++faction)
        if (FACTION_DEBUT[faction] <= levelIndex && !pools.ordinary[faction].empty()) {
            open.push_back(faction);
            if (FACTION_DEBUT[faction] >= FACTION_DEBUT[newest]) newest = faction;
        }
    const int sinceDebut = levelIndex - FACTION_DEBUT[newest];
    if (newest != 0 && sinceDebut < 2) return {newest};

    const int count = std::clamp(static_cast<int>(1.0 + 6.0 * progress + stream.Between(-0.5, 0.5)), 1,
                                 static_cast<int>(open.size()));
    std::vector<int> chosen;
    if (sinceDebut < 8) chosen.push_back(newest);  // the newcomer stays in its first levels
    std::vector<int> rest;
    for (int faction : open)
        if (std::find(chosen.begin(), chosen.end(), faction) == chosen.end()) rest.push_back(faction);
    while (static_cast<int>(chosen.size()) < count && !rest.empty()) {
        const int pick = stream.Below(static_cast<int>(rest.size()));
        chosen.push_back(rest[static_cast<size_t>(pick)]);
        rest.erase(rest.begin() + pick);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// The number of ordinary enemies: 2-3 at first, about 55 at the end. Within each ten the
// levels grow toward the boss and drop after it.
int EnemyCount(int levelIndex, double progress, Stream& stream) {
    if (levelIndex == 0) return 2 + stream.Below(2);
    const double base = 2.5 + 52.0 * progress * (0.35 + 0.65 * progress);
    const double pace = 0.88 + 0.025 * (levelIndex % 10);
    int count = static_cast<int>(std::lround(base * pace * stream.Between(0.92, 1.08)));
    if ((levelIndex + 1) % 10 == 0) count = static_cast<int>(std::lround(0.75 * count));  // room for the boss
    return std::clamp(count, 2, 58);
}

// The price of a typical ordinary enemy at each point of the campaign: from the cheapest
// classic unit at the start to the price only the dearest 15 % of ordinary types exceed at
// the end, by the same factor every level.
struct PriceCurve {
    double first = 1.0;
    double last = 1.0;

    explicit PriceCurve(const Pools& pools) {
        std::vector<double> prices;
        for (int faction = 0; faction < SECRET_FACTION; ++faction)
            for (const UnitRecord* unit : pools.ordinary[faction]) prices.push_back(unit->price);
        std::sort(prices.begin(), prices.end());
        first = pools.ordinary[0].front()->price;
        last = std::max(first, prices[static_cast<size_t>(0.85 * static_cast<double>(prices.size() - 1))]);
    }
    double At(double progress) const { return first * std::exp(progress * std::log(last / first)); }
};

// How far from the typical price an ordinary enemy's type may lie, as a factor either way.
constexpr double PRICE_SPREAD = 2.5;

// The unit types of the ordinary enemies, spread over the chosen factions: from each faction
// a type priced near the typical price, more types as the campaign goes on.
std::vector<const UnitRecord*> ChooseTypes(const Pools& pools, const std::vector<int>& factions, int levelIndex,
                                           double typicalPrice, double progress, int count, Stream& stream) {
    int variety = std::clamp(static_cast<int>(std::lround(1.0 + 10.0 * progress + stream.Between(-1.0, 1.0))), 1, 12);
    if (levelIndex < 3) variety = 1;
    variety = std::min(variety, count);

    std::vector<const UnitRecord*> types;
    auto taken = [&types](const UnitRecord* unit) {
        return std::find(types.begin(), types.end(), unit) != types.end();
    };
    // The faction's types not yet taken, nearest the typical price first (by price ratio).
    auto nearest = [&](int faction, bool meleeOnly) {
        std::vector<const UnitRecord*> free;
        for (const UnitRecord* unit : pools.ordinary[faction])
            if (!taken(unit) && (!meleeOnly || RowOf(*unit) == Row::Melee)) free.push_back(unit);
        std::stable_sort(free.begin(), free.end(), [typicalPrice](const UnitRecord* a, const UnitRecord* b) {
            return std::abs(std::log(a->price / typicalPrice)) < std::abs(std::log(b->price / typicalPrice));
        });
        return free;
    };
    for (int i = 0; i < variety; ++i) {
        const int faction = factions[static_cast<size_t>(i) % factions.size()];
        const std::vector<const UnitRecord*> free = nearest(faction, false);
        auto near = [typicalPrice](const UnitRecord* unit) {
            return std::abs(std::log(unit->price / typicalPrice)) <= std::log(PRICE_SPREAD);
        };
        // Types far from the typical price come in only to give a faction its first type.
        const bool represented = i >= static_cast<int>(factions.size());
        if (free.empty() || (represented && !near(free.front()))) continue;
        // One of the four nearest that cost at most PRICE_SPREAD times more or less than
        // typical. The first level fields its nearest only.
        int choices = 1;
        while (levelIndex > 0 && choices < std::min(4, static_cast<int>(free.size())) &&
               near(free[static_cast<size_t>(choices)]))
            ++choices;
        types.push_back(free[static_cast<size_t>(stream.Below(choices))]);
    }

    // A mixed army keeps a melee front: swap the first type for a melee one when none is.
    const bool hasMelee =
        std::any_of(types.begin(), types.end(), [](const UnitRecord* unit) { return RowOf(*unit) == Row::Melee; });
    if (types.size() >= 2 && !hasMelee)
        for (int faction : factions)
            if (const std::vector<const UnitRecord*> melee = nearest(faction, true); !melee.empty()) {
                types.front() = melee.front();
                break;
            }
    return types;
}

// Splits `count` over the types, cheaper types more numerous (share as 1 / sqrt(price)),
// every type at least once; largest remainders take the rounding.
std::vector<int> SplitCount(const std::vector<const UnitRecord*>& types, int count) {
    std::vector<double> weights;
    double total = 0.0;
    for (const UnitRecord* unit : types) {
        weights.push_back(1.0 / std::sqrt(unit->price));
        total += weights.back();
    }
    const int spare = count - static_cast<int>(types.size());
    std::vector<int> counts(types.size(), 1);
    std::vector<std::pair<double, size_t>> remainders;
    int given = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        const double share = spare * weights[i] / total;
        counts[i] += static_cast<int>(share);
        given += static_cast<int>(share);
        remainders.push_back({share - std::floor(share), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < spare; ++k, ++given) ++counts[remainders[k % remainders.size()].second];
    return counts;
}

// The bosses: one of the three dearest heroes of the level's factions each, all different.
std::vector<const UnitRecord*> ChooseHeroes(const Pools& pools, const std::vector<int>& factions, int levelIndex,
                                            bool lastLevel, Stream& stream) {
    std::vector<const UnitRecord*> dearest;
    for (int faction : factions)
        if (pools.hero[faction]) dearest.push_back(pools.hero[faction]);
    std::stable_sort(dearest.begin(), dearest.end(),
                     [](const UnitRecord* a, const UnitRecord* b) { return a->price > b->price; });
    const int count = lastLevel ? 3 : levelIndex >= 150 ? 2 : 1;
    std::vector<const UnitRecord*> heroes;
    for (int i = 0; i < count && !dearest.empty(); ++i) {
        const int pick = stream.Below(std::min(3, static_cast<int>(dearest.size())));
        heroes.push_back(dearest[static_cast<size_t>(pick)]);
        dearest.erase(dearest.begin() + pick);
    }
    return heroes;
}

Level DesignLevel(const Pools& pools, const PriceCurve& prices, const game::Campaign& campaign, int levelIndex) {
    const int lastIndex = campaign.LevelCount() - 1;
    Stream stream(SEED ^ (static_cast<uint64_t>(levelIndex + 1) * 0xD1B54A32D192ED03ULL));
    const double progress = lastIndex > 0 ? levelIndex / static_cast<double>(lastIndex) : 0.0;
    Level level;
    level.index = levelIndex;
    level.arena = campaign.ArenaFor(levelIndex);
    level.formation = ARENA_FORMATION[level.arena];

    const std::vector<int> factions = ChooseFactions(pools, levelIndex, progress, stream);
    const int count = EnemyCount(levelIndex, progress, stream);
    const std::vector<const UnitRecord*> types =
        ChooseTypes(pools, factions, levelIndex, prices.At(progress), progress, count, stream);
    const std::vector<int> counts = SplitCount(types, count);
    for (size_t i = 0; i < types.size(); ++i)
        for (int k = 0; k < counts[i]; ++k) level.enemies.push_back({types[i], {}, false});
    if (level.IsBoss())
        for (const UnitRecord* hero : ChooseHeroes(pools, factions, levelIndex, levelIndex == lastIndex, stream))
            level.enemies.push_back({hero, {}, true});
    // Now and then a secret unit joins a late army.
    const std::vector<const UnitRecord*>& secrets = pools.ordinary[SECRET_FACTION];
    if (levelIndex >= SECRET_DEBUT && !secrets.empty() && stream.Chance(levelIndex < 150 ? 0.08 : 0.15))
        level.enemies.push_back(
            {secrets[static_cast<size_t>(stream.Below(static_cast<int>(secrets.size())))], {}, false});

    // Melee in front, then support, then shooters; in each row the bosses and the dearest
    // units take the first rank and its centre.
    std::stable_sort(level.enemies.begin(), level.enemies.end(), [](const Enemy& a, const Enemy& b) {
        if (RowOf(*a.unit) != RowOf(*b.unit)) return RowOf(*a.unit) < RowOf(*b.unit);
        if (a.hero != b.hero) return a.hero;
        if (a.unit->price != b.unit->price) return a.unit->price > b.unit->price;
        return a.unit->name < b.unit->name;
    });
    std::vector<Row> rows;
    for (const Enemy& enemy : level.enemies) rows.push_back(RowOf(*enemy.unit));
    const std::vector<Place> places = Arrange(rows, level.formation);
    if (places.size() != rows.size())
        throw std::runtime_error("level " + std::to_string(levelIndex + 1) + ": " + std::to_string(rows.size()) +
                                 " enemies do not fit the red half");
    for (size_t i = 0; i < places.size(); ++i)
        level.enemies[i].place = {RoundCentimetre(places[i].x), RoundCentimetre(places[i].z)};

    // The budget covers the red army with a margin that tightens from 30 % to 5 %: later
    // levels ask for smarter buying. Rounded up to tens.
    for (const Enemy& enemy : level.enemies) level.enemyValue += enemy.unit->price;
    const double margin = 1.30 - 0.25 * progress;
    level.money = 10.0 * std::ceil(level.enemyValue * margin / 10.0 - 1e-9);
    return level;
}

// A number as the level files write it: to 0.01, without trailing zeros ("6", "1.5", "-0.25").
std::string Number(double value) {
    const long long cents = std::llround(value * 100.0);
    const long long magnitude = cents < 0 ? -cents : cents;
    std::string text = (cents < 0 ? "-" : "") + std::to_string(magnitude / 100);
    if (const long long fraction = magnitude % 100; fraction != 0) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02lld", fraction);
        text += '.';
        text += digits[0];
        if (digits[1] != '0') text += digits[1];
    }
    return text;
}

// The level's number as its file and root name carry it: "001" for index 0.
std::string LevelNumber(int levelIndex) {
    std::string digits = std::to_string(levelIndex + 1);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

}  // namespace

std::vector<Level> DesignCampaign(const Catalogue& catalogue, const game::Campaign& campaign) {
    const Pools pools = MakePools(catalogue);
    const PriceCurve prices(pools);
    std::vector<Level> levels;
    for (int index = 0; index < campaign.LevelCount(); ++index)
        levels.push_back(DesignLevel(pools, prices, campaign, index));
    return levels;
}

std::string LevelFileName(int levelIndex) { return "level" + LevelNumber(levelIndex) + ".json"; }

std::string LevelFileText(const Level& level) {
    std::string text = "{\n  \"root\": {\n    \"name\": \"Level" + LevelNumber(level.index) +
                       "\",\n    \"components\": [\n      {\n        \"type\": \"LevelUnitAndPosData\",\n"
                       "        \"_levelMoney\": " +
                       Number(level.money) + ",\n        \"_unitAndPosArray\": [";
    for (size_t i = 0; i < level.enemies.size(); ++i) {
        const Enemy& enemy = level.enemies[i];
        text += (i == 0 ? "\n" : ",\n");
        text += "          {\"_unitFaction\": " + std::to_string(enemy.unit->faction) +
                ", \"_unitName\": " + nlohmann::json(enemy.unit->name).dump() + ", \"_unitPos\": [" +
                Number(enemy.place.x) + ", 0, " + Number(enemy.place.z) + "]}";
    }
    text += level.enemies.empty() ? "]\n" : "\n        ]\n";
    text += "      }\n    ]\n  }\n}\n";
    return text;
}

}  // namespace levelgen
