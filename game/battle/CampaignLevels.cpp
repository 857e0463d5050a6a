/*
 * Maps a zero-based campaign level index to its arena and to its level template, which is read
 * from the content directory on demand. Get checks the index, builds the path with FileName and
 * keeps the outcome in two parallel lists, one for templates and one for attempts. ArenaFor is
 * independent of that cache and works from a constant table.
 */
#include "game/battle/CampaignLevels.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace game {

namespace {

// The campaign's arenas: levels from the first index up to the next entry's play in the arena.
constexpr std::array<std::pair<int, int>, 17> ARENAS{{{0, 1},
                                                      {5, 2},
                                                      {12, 3},
                                                      {20, 4},
                                                      {25, 5},
                                                      {34, 3},
                                                      {41, 1},
                                                      {50, 6},
                                                      {70, 7},
                                                      {90, 8},
                                                      {110, 9},
                                                      {150, 1},
                                                      {160, 2},
                                                      {170, 8},
                                                      {180, 7},
                                                      {190, 4},
                                                      {195, 8}}};

}  // namespace

// The last entry whose first level is not above the index wins, so the table must stay in
// ascending order. Index 22 passes the entries for 0, 5, 12 and 20 and ends with arena 4.
int CampaignLevels::ArenaFor(int index) {
    if (index < 0 || index >= COUNT) return 0;
    int arena = 0;
    for (const auto& [first, number] : ARENAS)
        if (index >= first) arena = number;
    return arena;
}

std::string CampaignLevels::FileName(int index) {
    // The longest int, eleven characters with its sign, still fits with the terminator: 12 + 11 +
    // 5 + 1 = 29 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%03d.json", index + 1);
    return name;
}

std::shared_ptr<const engine::Template> CampaignLevels::Get(engine::World& world, int index) {
    if (index < 0 || index >= COUNT) {
        engine::Log::Error("campaign level " + std::to_string(index) + " does not exist (there are " +
                           std::to_string(COUNT) + ")");
        return nullptr;
    }
    // Both lists get their full size together, so a checked index is valid in either.
    if (loaded.empty()) {
        loaded.resize(COUNT);
        tried.resize(COUNT, false);
    }
    // A null in loaded cannot tell a failed file from one not yet read, so tried records the
    // attempt. A failed level is not read again by this object.
    if (!tried[index]) {
        tried[index] = true;
        engine::TemplateLoad load = world.GetResources().LoadFile(world.ContentDir() / FileName(index));
        if (load.value)
            loaded[index] = load.value;
        else
            engine::Log::Error(load.error);
    }
    return loaded[index];
}

}  // namespace game
