// Runs ragtag_levelgen as the build does and checks the campaign it writes.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempContent.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int SECRET_FACTION = 6;
// The position in this array is the faction number a level stores in `_unitFaction`, so the order
// must stay as it is; the last entry, at index 6, is SECRET_FACTION.
constexpr const char* FACTION_FIELDS[] = {"classicUnit",    "natureUnit",   "militaryUnits", "oceanicUnit",
                                          "technologyUnit", "mythicalUnit", "secretUnits"};

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons below need. A file
// that cannot be opened gives an empty string rather than an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// No callback, exceptions on, comments skipped. An absent or empty file therefore ends the test
// with a parse exception instead of passing as an empty document.
Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file), nullptr, true, true); }

// The game's campaign table counts the levels; the fixture's counts as many.
const int LEVEL_COUNT = ReadJson(fs::path(RAGTAG_CONTENT_DIR) / "levels/campaign.json")["levelCount"].get<int>();

// Everything a test can see of one run. The -1 differs from both 0 and 1, the two codes the tests
// expect, so a run that did not exit normally matches neither.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool on a content folder; its output streams are kept next to the levels folder.
ToolRun RunTool(const fs::path& contentDir, const fs::path& levelsDir) {
    // The suffix is added to the folder's own name, giving `levels.stdout` beside `levels` and not
    // inside it, so FilesIn(levels) lists only what the tool wrote. The shell opens these files
    // before the tool starts, so the parent folder must already exist.
    const fs::path out = levelsDir.string() + ".stdout";
    const fs::path err = levelsDir.string() + ".stderr";
    // The single quotes keep a path with spaces together as one argument.
    const std::string command = std::string("'") + RAGTAG_LEVELGEN + "' '" + contentDir.string() + "' '" +
                                levelsDir.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    // std::system returns a wait status, not the exit code, hence the unpacking by WIFEXITED and
    // WEXITSTATUS in the return below.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

// What the checks need of a record, read straight from the catalogue files. The catalogues
// here nest each record as a child named like it, so a path is the record's name.
struct Record {
    // A price of 0 marks a record that no level may field; CheckCampaign requires every enemy's
    // price to be above it.
    double price = 0.0;
    bool melee = true;     // attackRange Melee (or absent)
    bool support = false;  // targetType Closest_Friend
};
using Catalogue = std::array<std::map<std::string, Record>, 7>;

// Reads the JSON directly instead of asking the tool, so the checks have a second source to
// compare with. It does not apply `set` or `extends`, so it suits only catalogues whose records
// are written out in plain form.
Catalogue ReadCatalogue(const fs::path& contentDir) {
    const Json manager = ReadJson(contentDir / "templates/Managers/UnitDataManager.json");
    Json component;
    // If no component matches, `component` stays null and the value() call below throws, so a
    // catalogue without its manager cannot pass as an empty one.
    for (const Json& c : manager["root"]["components"])
        if (c["type"] == "UnitDataManager") component = c;
    Catalogue catalogue;
    for (int faction = 0; faction < 7; ++faction)
        for (const Json& path : component.value(FACTION_FIELDS[faction], Json::array())) {
            // Only the last part of the entry counts: both "Crab" and "Crab/Crab" lead to
            // UnitData/Crab.json.
            const std::string name = fs::path(path.get<std::string>()).filename().string();
            const Json record = ReadJson(contentDir / "templates/UnitData" / (name + ".json"));
            for (const Json& c : record["root"]["components"])
                if (c["type"] == "UnitData") {
                    // Both fields may be written as a name or as an index, so each is compared
                    // with both forms: "Melee" or 0, "Closest_Friend" or 4. The defaults make a
                    // record without them a melee unit that is not support.
                    const Json range = c.value("attackRange", Json("Melee"));
                    const Json target = c.value("targetType", Json("Closest"));
                    catalogue[faction][name] = {c["price"].get<double>(), range == "Melee" || range == 0,
                                                target == "Closest_Friend" || target == 4};
                }
        }
    return catalogue;
}

struct Enemy {
    int faction;
    std::string name;
    double x, y, z;
};
struct Level {
    double money = 0.0;
    std::vector<Enemy> enemies;
};

// Pads the number to three digits: index 0 gives "1", two zeros and level001.json; index 199 gives
// level200.json. The index must stay below 999, because a fourth digit would make the unsigned `3
// - number.size()` wrap round.
std::string FileName(int index) {
    const std::string number = std::to_string(index + 1);
    return "level" + std::string(3 - number.size(), '0') + number + ".json";
}

std::vector<Level> ReadLevels(const fs::path& dir) {
    std::vector<Level> levels;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        // `root` is a copy, so it outlives the parsed document, a temporary that ends with this
        // statement.
        const Json root = ReadJson(dir / FileName(i))["root"];
        // substr(5, 3) takes the digits out of the file name, so level001.json must hold a root
        // named "Level001".
        EXPECT_EQ(root["name"], "Level" + FileName(i).substr(5, 3));
        const Json& data = root["components"][0];
        EXPECT_EQ(data["type"], "LevelUnitAndPosData");
        Level level;
        level.money = data["_levelMoney"].get<double>();
        for (const Json& e : data["_unitAndPosArray"])
            level.enemies.push_back({e["_unitFaction"].get<int>(), e["_unitName"].get<std::string>(),
                                     e["_unitPos"][0].get<double>(), e["_unitPos"][1].get<double>(),
                                     e["_unitPos"][2].get<double>()});
        levels.push_back(std::move(level));
    }
    return levels;
}

// A directory is listed in no particular order; the sorted set makes two folders comparable with a
// plain ==.
std::set<std::string> FilesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Null for a faction outside 0 to 6 or a name that faction lacks; the range test must come first,
// as the faction indexes a fixed array. The pointer leads into `catalogue` and is valid only as
// long as that lives.
const Record* Find(const Catalogue& catalogue, const Enemy& enemy) {
    if (enemy.faction < 0 || enemy.faction > SECRET_FACTION) return nullptr;
    auto it = catalogue[enemy.faction].find(enemy.name);
    return it == catalogue[enemy.faction].end() ? nullptr : &it->second;
}

// What the level's enemies cost together. An enemy without a record adds nothing here;
// CheckCampaign reports it separately.
double Value(const Catalogue& catalogue, const Level& level) {
    double value = 0.0;
    for (const Enemy& enemy : level.enemies)
        if (const Record* record = Find(catalogue, enemy)) value += record->price;
    return value;
}

// Both ends are included: 190 and 199 average ten levels, hence the + 1 in the divisor.
double MeanCount(const std::vector<Level>& levels, int first, int last) {
    double sum = 0.0;
    for (int i = first; i <= last; ++i) sum += static_cast<double>(levels[i].enemies.size());
    return sum / (last - first + 1);
}

// The rules every campaign keeps, whatever the catalogue.
void CheckCampaign(const std::vector<Level>& levels, const Catalogue& catalogue) {
    // A failed ASSERT leaves only this function, and the calling test goes on. It is fatal here
    // because the loop below indexes `levels` up to LEVEL_COUNT.
    ASSERT_EQ(levels.size(), static_cast<size_t>(LEVEL_COUNT));
    int secretLevels = 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE(FileName(i));
        const Level& level = levels[i];
        ASSERT_FALSE(level.enemies.empty());
        bool secret = false;
        // The start values lie far outside the field, so a level with no shooters, or with no
        // melee units, passes the order check below by itself.
        double frontmostShooter = 1e9;
        double hindmostMelee = -1e9;
        for (size_t a = 0; a < level.enemies.size(); ++a) {
            const Enemy& e = level.enemies[a];
            const Record* record = Find(catalogue, e);
            ASSERT_NE(record, nullptr) << "faction " << e.faction << " has no record " << e.name;
            EXPECT_GT(record->price, 0.0) << e.name << " is not available yet";
            secret = secret || e.faction == SECRET_FACTION;
            EXPECT_TRUE(e.x >= 4.0 && e.x <= 20.0 && e.z >= -13.0 && e.z <= 13.0 && e.y == 0.0)
                << e.name << " at " << e.x << ", " << e.y << ", " << e.z;
            // Compares each enemy with those before it, so every pair is measured once. The 1e-9
            // absorbs rounding: 5.6 - 4.0 comes out just under 1.6 in doubles and must still count
            // as far enough apart.
            for (size_t b = 0; b < a; ++b) {
                const Enemy& o = level.enemies[b];
                EXPECT_GE(std::hypot(e.x - o.x, e.z - o.z), 1.6 - 1e-9) << e.name << " and " << o.name;
            }
            // A larger x is further back. Support units are left out of both extremes, so they may
            // stand in any rank.
            if (record->melee && !record->support) hindmostMelee = std::max(hindmostMelee, e.x);
            if (!record->melee && !record->support) frontmostShooter = std::min(frontmostShooter, e.x);
        }
        // Strictly less: with the last melee unit at x 5.6 a shooter at 7.2 passes, while one at
        // 5.6 fails.
        EXPECT_LT(hindmostMelee, frontmostShooter) << "a shooter stands before a melee unit";
        if (secret) {
            EXPECT_GE(i, 100) << "secret unit before level index 100";
            ++secretLevels;
        }
        EXPECT_EQ(std::fmod(level.money, 10.0), 0.0) << "budget " << level.money;
        // Only the first hundred levels must grant at least what their enemies cost; for later
        // ones the budget is held to nothing but multiples of ten.
        if (i < 100) {
            EXPECT_GE(level.money, Value(catalogue, level));
        }
    }
    EXPECT_LE(secretLevels, 40) << "secret units are to be rare";

    // Growth is checked twice, as a ratio and as a floor: if the first ten levels average 3
    // enemies, the last ten must average more than 24, and at least 40 in any case.
    EXPECT_GT(MeanCount(levels, 190, 199), 8.0 * MeanCount(levels, 0, 9));
    EXPECT_GE(MeanCount(levels, 190, 199), 40.0);
    std::set<int> lateFactions;
    for (int i = 190; i < LEVEL_COUNT; ++i)
        for (const Enemy& e : levels[i].enemies) lateFactions.insert(e.faction);
    for (int faction = 0; faction < SECRET_FACTION; ++faction) EXPECT_TRUE(lateFactions.count(faction)) << faction;

    // Every tenth level brings a boss dearer than anything the level before it fields.
    auto dearest = [&catalogue](const Level& level) {
        double price = 0.0;
        for (const Enemy& e : level.enemies)
            if (const Record* record = Find(catalogue, e)) price = std::max(price, record->price);
        return price;
    };
    // Index 9 is level010, compared with level009, and so on up to level200 against level199.
    for (int i = 9; i < LEVEL_COUNT; i += 10) EXPECT_GT(dearest(levels[i]), dearest(levels[i - 1])) << FileName(i);
}

TEST(Levelgen, FixtureCatalogueGivesAGrowingCampaign) {
    testing_support::TempFolder temp;
    const ToolRun run = RunTool(LEVELGEN_FIXTURE_DIR, temp.Path() / "levels");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> expected;
    for (int i = 0; i < LEVEL_COUNT; ++i) expected.insert(FileName(i));
    // Equality of the sets catches a stray extra file as well as a missing one.
    ASSERT_EQ(FilesIn(temp.Path() / "levels"), expected);
    // The summary: a header and one row per level.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), LEVEL_COUNT + 1);

    const Catalogue catalogue = ReadCatalogue(LEVELGEN_FIXTURE_DIR);
    const std::vector<Level> levels = ReadLevels(temp.Path() / "levels");
    CheckCampaign(levels, catalogue);

    // The first level: two or three of the cheapest classic type, a budget with some room.
    double cheapest = 1e9;
    // Records priced 0 are skipped, or they would win as the cheapest.
    for (const auto& [name, record] : catalogue[0])
        if (record.price > 0.0) cheapest = std::min(cheapest, record.price);
    const Level& first = levels[0];
    ASSERT_GE(first.enemies.size(), 2u);
    ASSERT_LE(first.enemies.size(), 3u);
    for (const Enemy& e : first.enemies) {
        EXPECT_EQ(e.faction, 0);
        EXPECT_EQ(catalogue[0].at(e.name).price, cheapest) << e.name;
    }
    const double value = Value(catalogue, first);
    // With two units at 10 the value is 20 and the budget must lie between 22 and 36; the extra 10
    // at the upper end leaves room for budgets that come in whole tens.
    EXPECT_GE(first.money, 1.1 * value);
    EXPECT_LE(first.money, 1.3 * value + 10.0);

    // A second run writes the same bytes.
    ASSERT_EQ(RunTool(LEVELGEN_FIXTURE_DIR, temp.Path() / "again").exitCode, 0);
    for (int i = 0; i < LEVEL_COUNT; ++i)
        ASSERT_EQ(ReadText(temp.Path() / "levels" / FileName(i)), ReadText(temp.Path() / "again" / FileName(i)))
            << FileName(i);
}

// One change to a copy of the fixture catalogue: a file below templates/ rewritten, or removed.
struct Patch {
    const char* file;                  // below templates/
    std::function<void(Json&)> apply;  // null: the file is removed
};

// A copy of the fixture at `content` with the patches applied.
void PatchedFixture(const fs::path& content, const std::vector<Patch>& patches) {
    // fs::copy creates only the last folder of the target path, so the ones above it are made
    // first.
    fs::create_directories(content.parent_path());
    fs::copy(LEVELGEN_FIXTURE_DIR, content, fs::copy_options::recursive);
    for (const Patch& patch : patches) {
        const fs::path file = content / "templates" / patch.file;
        if (!patch.apply) {
            fs::remove(file);
            continue;
        }
        Json doc = ReadJson(file);
        patch.apply(doc);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tool reads it.
        std::ofstream(file) << doc.dump(2);
    }
}

// The fixture catalogue's child of that index, as the catalogue nests it.
Json& FixtureChild(Json& manager, size_t index) { return manager["root"]["children"][index]; }
// Positions in the `children` array of the fixture's manager file; reordering the children there
// means changing these too.
constexpr size_t PEASANT_CHILD = 0;
constexpr size_t CRAB_CHILD = 14;  // then Harpooner and Kraken, the oceanic faction

// A broken catalogue stops the tool before it writes anything, with a message that names the
// file and the field: the game loader's own, or the generator's for what the game accepts but
// a campaign cannot use.
TEST(Levelgen, BrokenCatalogueIsReportedByFileAndField) {
    struct Case {
        const char* what;
        Patch patch;
        std::vector<std::string> message;  // parts the error must contain
    };
    // The explicit `Json&` matters: without it the lambda would return a copy and the patches
    // would change nothing. The cases capture it by reference, so it must outlive them.
    auto data = [](Json& j) -> Json& { return j["root"]["components"][0]; };
    // The expected paths depend on the fixture's layout. An entry pushed onto classicUnit is
    // reported as [8] because eight are there already, and Guard is child 5 of the manager.
    const std::vector<Case> cases = {
        {"record file missing",
         {"UnitData/Guard.json", nullptr},
         {"UnitDataManager.json", "$.root.children[5].template", "UnitData/Guard.json"}},
        {"price not a number",
         {"UnitData/Spearman.json", [&](Json& j) { data(j)["price"] = "cheap"; }},
         {"UnitData/Spearman.json", "$.root.components[0].price", "expected a number", "\"cheap\""}},
        {"price below 0",
         {"UnitData/Spearman.json", [&](Json& j) { data(j)["price"] = -5; }},
         {"UnitDataManager.json", "classicUnit[2].price", "0 or more"}},
        {"range unknown",
         {"UnitData/Bowman.json", [&](Json& j) { data(j)["attackRange"] = "Far"; }},
         {"UnitData/Bowman.json", "$.root.components[0].attackRange", "\"Far\""}},
        {"range index without a name",
         {"UnitData/Bowman.json", [&](Json& j) { data(j)["attackRange"] = 7; }},
         {"UnitDataManager.json", "classicUnit[4].attackRange", "\"Long\"", "got 7"}},
        {"entry names no child",
         {"Managers/UnitDataManager.json", [&](Json& j) { data(j)["classicUnit"].push_back("Nobody"); }},
         {"UnitDataManager.json", "$.root.components[0].classicUnit[8]", "\"Nobody\""}},
        {"entry empty",
         {"Managers/UnitDataManager.json", [&](Json& j) { data(j)["classicUnit"].push_back(""); }},
         {"UnitDataManager.json", "classicUnit[8]", "expected a unit record"}},
        {"faction array not an array",
         {"Managers/UnitDataManager.json", [&](Json& j) { data(j)["natureUnit"] = "Thornling"; }},
         {"UnitDataManager.json", "$.root.components[0].natureUnit", "expected an array"}},
        {"faction array missing",
         {"Managers/UnitDataManager.json", [&](Json& j) { data(j).erase("natureUnit"); }},
         {"UnitDataManager.json", "natureUnit", "price above 0"}},
        {"faction priced out by nested patches",
         {"Managers/UnitDataManager.json",
          [](Json& j) {
              // Prices children 14 to 16 at 0 from the manager alone, leaving the record files as
              // they were, so the tool reports the faction only if it applies the nested patch.
              // The braces build {":UnitData": {"price": 0}}.
              for (size_t i = CRAB_CHILD; i < CRAB_CHILD + 3; ++i)
                  FixtureChild(j, i)["set"] = {{":UnitData", {{"price", 0}}}};
          }},
         {"UnitDataManager.json", "oceanicUnit", "price above 0"}},
        {"component type not a text",
         {"UnitData/Crab.json", [&](Json& j) { data(j)["type"] = 5; }},
         {"UnitData/Crab.json", "$.root.components[0].type", "component type name"}},
        {"record named unlike the entry",
         {"UnitData/Crab.json", [](Json& j) { j["root"]["name"] = "Lobster"; }},
         {"UnitDataManager.json", "$.root.components[0].oceanicUnit[0]", "\"Crab\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so that no patch or level file carries over to the next.
        testing_support::TempFolder temp;
        PatchedFixture(temp.Path() / "content", {c.patch});
        const ToolRun run = RunTool(temp.Path() / "content", temp.Path() / "levels");
        EXPECT_EQ(run.exitCode, 1);
        for (const std::string& part : c.message) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(temp.Path() / "levels" / FileName(0)));
    }
}

// The level count and each level's arena come from the content's campaign table: a table of
// its own gives that many levels in its arenas (the summary's second column), and a broken one
// stops the tool before it writes anything, naming the file and the field.
TEST(Levelgen, TheCampaignTableSetsTheLevelsAndTheirArenas) {
    testing_support::TempFolder temp;
    const fs::path content = temp.Path() / "content";
    fs::copy(LEVELGEN_FIXTURE_DIR, content, fs::copy_options::recursive);
    const fs::path table = content / "levels/campaign.json";
    std::ofstream(table) << R"({"levelCount": 12, "arenas": [{"firstLevel": 1, "arena": 7},
        {"firstLevel": 4, "arena": 2}, {"firstLevel": 11, "arena": 9}], "endlessArenas": [1]})";
    const ToolRun run = RunTool(content, temp.Path() / "levels");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::set<std::string> expected;
    for (int i = 0; i < 12; ++i) expected.insert(FileName(i));
    EXPECT_EQ(FilesIn(temp.Path() / "levels"), expected);
    std::istringstream summary(run.out);
    std::string header;
    std::getline(summary, header);
    const int arenas[] = {7, 7, 7, 2, 2, 2, 2, 2, 2, 2, 9, 9};
    for (int i = 0; i < 12; ++i) {
        int number = 0, arena = 0;
        summary >> number >> arena;
        summary.ignore(1 << 12, '\n');
        EXPECT_EQ(number, i + 1);
        EXPECT_EQ(arena, arenas[i]) << "level " << i + 1;
    }

    const struct {
        const char* what;
        const char* text;
        const char* field;
    } broken[] = {
        {"no level count", R"({"arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": [1]})", "$.levelCount"},
        {"an arena the tool has no formation for",
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 10}], "endlessArenas": [1]})", "$.arenas[0].arena"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        std::ofstream(table) << c.text;
        const fs::path out = temp.Path() / (std::string("broken-") + c.field);
        const ToolRun failed = RunTool(content, out);
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_NE(failed.err.find("campaign.json: " + std::string(c.field)), std::string::npos) << failed.err;
        EXPECT_FALSE(fs::exists(out / FileName(0)));
    }
}

// The tool reads a record as the game builds it, whatever way the catalogue writes it: a
// catalogue that patches a nested record, or a record that extends another, gives the very
// levels of the catalogue that writes the same values out in plain records.
TEST(Levelgen, PatchedAndDerivedRecordsGiveTheLevelsOfTheirPlainForm) {
    struct Case {
        const char* what;
        std::vector<Patch> written;  // the form under test
        std::vector<Patch> plain;    // the same records written out
        bool changesLevels;          // the result differs from the unpatched fixture's
    };
    const std::vector<Case> cases = {
        {"nested set of a price",
         {{"Managers/UnitDataManager.json",
           [](Json& j) {
               FixtureChild(j, PEASANT_CHILD)["set"] = {{":UnitData", {{"price", 12}}}};
           }}},
         {{"UnitData/Peasant.json", [](Json& j) { j["root"]["components"][0]["price"] = 12; }}},
         true},
        {"record extending another",
         {{"UnitData/Guard.json",
           [](Json& j) {
               // Replaces the whole Guard document with one built on Spearman. The values set here
               // are meant to restate the fixture's own Guard, which is why the plain form needs
               // no patch and the levels must not change.
               j = {{"extends", "UnitData/Spearman"},
                    {"set",
                     {{"", {{"name", "Guard"}}}, {":UnitData", {{"price", 80}, {"health", 220}, {"atkDamage", 20}}}}}};
           }}},
         {},
         false},
    };
    auto levelsOf = [](const fs::path& dir, const std::vector<Patch>& patches) {
        PatchedFixture(dir / "content", patches);
        const ToolRun run = RunTool(dir / "content", dir / "levels");
        // EXPECT and not ASSERT, since a fatal check can only return from a function without a
        // result. After a failed run the missing levels are read as empty texts, so the list still
        // has LEVEL_COUNT entries.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> texts;
        for (int i = 0; i < LEVEL_COUNT; ++i) texts.push_back(ReadText(dir / "levels" / FileName(i)));
        return texts;
    };
    testing_support::TempFolder temp;
    const std::vector<std::string> unpatched = levelsOf(temp.Path() / "unpatched", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder caseTemp;
        const std::vector<std::string> written = levelsOf(caseTemp.Path() / "written", c.written);
        const std::vector<std::string> plain = levelsOf(caseTemp.Path() / "plain", c.plain);
        // Finds the first level that differs, so that one pair is printed instead of two whole
        // campaigns. Both lists have the same length, as std::mismatch with three arguments needs;
        // `first` equal to that length means no difference.
        const size_t first =
            static_cast<size_t>(std::mismatch(written.begin(), written.end(), plain.begin()).first - written.begin());
        if (first < written.size())
            ADD_FAILURE() << FileName(static_cast<int>(first)) << " differs from its plain form:\n"
                          << written[first] << "plain:\n"
                          << plain[first];
        // Guards against a patch that both forms ignore: they would agree with each other, yet
        // also with the unpatched levels.
        EXPECT_EQ(written != unpatched, c.changesLevels);
    }
}

// content/levels is exactly what the tool makes of the game's catalogue, so a change to the
// catalogue or the tool shows up here until the levels are regenerated:
//   build/tools/levelgen/ragtag_levelgen content content/levels
TEST(Levelgen, CommittedLevelsAreTheToolsOutputForTheGameCatalogue) {
    testing_support::TempFolder temp;
    const fs::path committed = fs::path(RAGTAG_CONTENT_DIR) / "levels";
    const ToolRun run = RunTool(RAGTAG_CONTENT_DIR, temp.Path() / "levels");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The committed folder holds the tool's output and the campaign table it read.
    std::set<std::string> written = FilesIn(temp.Path() / "levels");
    written.insert("campaign.json");
    ASSERT_EQ(written, FilesIn(committed));
    for (const std::string& name : FilesIn(temp.Path() / "levels"))
        EXPECT_EQ(ReadText(temp.Path() / "levels" / name), ReadText(committed / name))
            << name << " differs (regenerate with: ragtag_levelgen content content/levels)";
    CheckCampaign(ReadLevels(committed), ReadCatalogue(RAGTAG_CONTENT_DIR));
}

}  // namespace
