#pragma once

#include <filesystem>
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
// file gives nullptr with one log line naming the file and the fault.
class CampaignLevels {
public:
    static constexpr int COUNT = 200;

    // "levels/level001.json" for index 0.
    static std::string FileName(int index);
    // The arena (1-9) campaign level `index` (zero-based) is played in; 0 outside 0..COUNT-1.
    // The one table of the campaign's arenas: the menu loads a chosen level there, and the
    // battle moves on to the next arena when a won level reaches a new one.
    static int ArenaFor(int index);

    std::shared_ptr<const engine::Template> Get(engine::World& world, int index);
    int Count() const { return COUNT; }

private:
    std::vector<std::shared_ptr<const engine::Template>> loaded;
    std::vector<bool> tried;
};

}  // namespace game
