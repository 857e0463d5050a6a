#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Template;
class World;
}  // namespace engine

namespace game {

// The campaign's level templates, by zero-based level index: content/levels/levelNNN.json
// (NNN = index + 1, three digits). Each is loaded on first use and kept; a missing or broken
// file gives nullptr with one log line naming the file and the fault. How many levels there
// are and where each is played is the campaign table's (game/core/Campaign.h).
class CampaignLevels {
public:
    // "levels/level001.json" for index 0.
    static std::string FileName(int index);
    // The arena (1-9) campaign level `index` (zero-based) is played in; 0 outside the campaign.
    // Read from the running world's campaign table.
    static int ArenaFor(int index);

    std::shared_ptr<const engine::Template> Get(engine::World& world, int index);
    // The running world's number of campaign levels.
    int Count() const;

private:
    std::vector<std::shared_ptr<const engine::Template>> loaded;
    std::vector<bool> tried;
};

}  // namespace game
