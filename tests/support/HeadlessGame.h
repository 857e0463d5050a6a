#pragma once

// The game's own world, headless, on a content folder, with its saved data in a folder of the
// test's: what the executable runs with --headless --content DIR --data-dir DIR.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/scene/World.h"
#include "game/StartServices.h"

namespace testing_support {

inline std::unique_ptr<engine::World> HeadlessGame(const std::filesystem::path& contentDir,
                                                   const std::filesystem::path& dataDir, uint64_t seed = 1) {
    app::CommandLine cl;
    cl.headless = true;
    cl.contentDir = contentDir;
    cl.dataDir = dataDir;
    cl.seed = seed;
    auto world = app::MakeGameWorld(cl);
    game::StartServices();  // as the executable does before its first scene
    return world;
}

}  // namespace testing_support
