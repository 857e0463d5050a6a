#include "game/core/Campaign.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/World.h"

namespace game {

namespace {

using Json = engine::Json;

// The scene list opens with the start-up scene and the main menu; every scene after them is an
// arena, numbered from 1 (Database::ChangeScene loads arena x at build index x + 1).
constexpr int SCENES_BEFORE_ARENAS = 2;

// A whole number at `key` of `object`, or the error saying what is wrong with it.
std::optional<int> WholeNumber(const Json& object, const char* key, const std::string& where, std::string& error) {
    if (!object.contains(key)) {
        error = where + ": missing, expected a whole number";
        return std::nullopt;
    }
    const Json& value = object[key];
    if (!value.is_number_integer()) {
        error = where + ": expected a whole number, got " + value.dump();
        return std::nullopt;
    }
    return value.get<int>();
}

// The arena number at `where`, checked to lie in 1..arenaCount.
std::optional<int> ArenaNumber(const Json& value, const std::string& where, int arenaCount, std::string& error) {
    if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > arenaCount) {
        error = where + ": expected an arena from 1 to " + std::to_string(arenaCount) + ", got " + value.dump();
        return std::nullopt;
    }
    return value.get<int>();
}

}  // namespace

CampaignLoad Campaign::Parse(std::string_view text, const std::string& fileName, int arenaCount) {
    Json doc;
    if (std::string error; !engine::ParseContentText(text, fileName, doc, error)) return {std::nullopt, error};
    auto fail = [&fileName](const std::string& error) { return CampaignLoad{std::nullopt, fileName + ": " + error}; };
    if (!doc.is_object()) return fail("$: expected an object");

    Campaign campaign;
    std::string error;
    const std::optional<int> count = WholeNumber(doc, "levelCount", "$.levelCount", error);
    if (!count) return fail(error);
    if (*count < 0) return fail("$.levelCount: expected 0 or more levels, got " + std::to_string(*count));
    campaign.levelCount = *count;

    if (!doc.contains("arenas") || !doc["arenas"].is_array() || (doc["arenas"].empty() && campaign.levelCount > 0))
        return fail("$.arenas: expected a list of stretches ({\"firstLevel\", \"arena\"}), the first at level 1");
    const Json& arenas = doc["arenas"];
    for (size_t i = 0; i < arenas.size(); ++i) {
        const std::string where = "$.arenas[" + std::to_string(i) + "]";
        if (!arenas[i].is_object()) return fail(where + ": expected an object with firstLevel and arena");
        const std::optional<int> first = WholeNumber(arenas[i], "firstLevel", where + ".firstLevel", error);
        if (!first) return fail(error);
        if (i == 0 && *first != 1)
            return fail(where + ".firstLevel: the first stretch starts at level 1, not " + std::to_string(*first));
        if (i > 0 && *first <= campaign.stretches.back().firstLevel)
            return fail(where + ".firstLevel: expected a level after " +
                        std::to_string(campaign.stretches.back().firstLevel) +
                        " (where the stretch before starts), got " + std::to_string(*first));
        if (*first > campaign.levelCount)
            return fail(where + ".firstLevel: expected a level up to " + std::to_string(campaign.levelCount) +
                        ", got " + std::to_string(*first));
        if (!arenas[i].contains("arena")) return fail(where + ".arena: missing, expected an arena number");
        const std::optional<int> arena = ArenaNumber(arenas[i]["arena"], where + ".arena", arenaCount, error);
        if (!arena) return fail(error);
        campaign.stretches.push_back({*first, *arena});
    }

    if (!doc.contains("endlessArenas") || !doc["endlessArenas"].is_array() || doc["endlessArenas"].empty())
        return fail("$.endlessArenas: expected a list of one or more arena numbers");
    campaign.endless.clear();
    const Json& endless = doc["endlessArenas"];
    for (size_t i = 0; i < endless.size(); ++i) {
        const std::optional<int> arena =
            ArenaNumber(endless[i], "$.endlessArenas[" + std::to_string(i) + "]", arenaCount, error);
        if (!arena) return fail(error);
        campaign.endless.push_back(*arena);
    }
    return {std::move(campaign), ""};
}

CampaignLoad Campaign::ReadFile(const std::filesystem::path& file, int arenaCount) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), arenaCount);
}

CampaignLoad Campaign::LoadContent(const std::filesystem::path& contentDir, int arenaCount) {
    const std::filesystem::path file = contentDir / FILE;
    CampaignLoad load = ReadFile(file, arenaCount);
    if (!load.value) return load;
    const int count = load.value->LevelCount();
    const int found = CountLevelFiles(contentDir);
    if (found != count)
        return {std::nullopt, file.string() + ": $.levelCount: " + std::to_string(count) + " levels, but " +
                                  (found < count ? LevelFileName(found) + " is missing"
                                                 : "the level files run on to " + LevelFileName(found - 1))};
    return load;
}

Campaign Campaign::Fallback(int levelCount) {
    Campaign campaign;
    campaign.levelCount = levelCount < 0 ? 0 : levelCount;
    campaign.stretches = {{1, 1}};
    campaign.endless = {1};
    return campaign;
}

const Campaign& Campaign::Current() {
    static const Campaign outside = Fallback(0);
    // One campaign per world: a new world (a new run, a new test) reads its own content again.
    static struct {
        uint64_t worldSerial = 0;
        Campaign campaign;
    } cached;
    engine::World* world = engine::World::Current();
    if (!world || world->ContentDir().empty()) return outside;
    if (cached.worldSerial != world->Serial()) {
        cached.worldSerial = world->Serial();
        const int arenas = std::max(0, world->Scenes().Count() - SCENES_BEFORE_ARENAS);
        CampaignLoad load = LoadContent(world->ContentDir(), arenas);
        if (load.value) {
            cached.campaign = std::move(*load.value);
        } else {
            const int found = CountLevelFiles(world->ContentDir());
            engine::Log::Error(load.error + " (playing " + std::to_string(found) + " levels found, all in arena 1)");
            cached.campaign = Fallback(found);
        }
    }
    return cached.campaign;
}

std::string Campaign::LevelFileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%03d.json", index + 1);
    return name;
}

int Campaign::CountLevelFiles(const std::filesystem::path& contentDir) {
    int count = 0;
    while (std::filesystem::exists(contentDir / LevelFileName(count))) ++count;
    return count;
}

int Campaign::ArenaFor(int index) const {
    if (index < 0 || index >= levelCount) return 0;
    int arena = 0;
    for (const Stretch& stretch : stretches)
        if (index + 1 >= stretch.firstLevel) arena = stretch.arena;
    return arena;
}

int Campaign::NextEndlessArena(int arena) const {
    for (size_t i = 0; i < endless.size(); ++i)
        if (endless[i] == arena) return endless[(i + 1) % endless.size()];
    return endless.front();
}

}  // namespace game
