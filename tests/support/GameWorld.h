#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/scene/World.h"

namespace testing_support {

// The game's world as the executable makes it headless: every component registered, the
// content read from `contentDir` and the preferences kept in `dataDir`.
inline std::unique_ptr<engine::World> HeadlessGameWorld(const std::filesystem::path& contentDir,
                                                        const std::filesystem::path& dataDir) {
    app::CommandLine cl;
    cl.headless = true;
    cl.contentDir = contentDir;
    cl.dataDir = dataDir;
    return app::MakeGameWorld(cl);
}

}  // namespace testing_support
