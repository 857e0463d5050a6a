#include "app/GameSetup.h"

#include <cstdlib>

#include "engine/prefs/PrefStore.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/menus/RegisterMenuComponents.h"

#ifndef RAGTAG_CONTENT_DIR
#define RAGTAG_CONTENT_DIR "content"
#endif

namespace app {

namespace {
std::filesystem::path ContentDir(const CommandLine& cl) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    if (const char* env = std::getenv("RAGTAG_CONTENT_DIR"); env && *env) return env;
    return RAGTAG_CONTENT_DIR;
}

std::filesystem::path PrefsFile(const CommandLine& cl) {
    if (!cl.dataDir.empty()) return cl.dataDir / "prefs.json";
    return engine::PrefStore::DefaultFilePath();
}
}  // namespace

std::unique_ptr<engine::World> MakeGameWorld(const CommandLine& cl) {
    engine::WorldConfig config;
    config.contentDir = ContentDir(cl);
    config.prefsFile = PrefsFile(cl);
    config.seed = cl.seed.value_or(1);
    auto world = std::make_unique<engine::World>(config);
    game::RegisterCoreComponents(world->Registry());
    game::RegisterMenuComponents(world->Registry());
    return world;
}

}  // namespace app
