#include "app/GameSetup.h"

#include <charconv>
#include <cstdlib>

#include "engine/prefs/PrefStore.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneList.h"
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
    engine::render::RegisterRenderComponents(world->Registry());
    game::RegisterCoreComponents(world->Registry());
    game::RegisterMenuComponents(world->Registry());

    // Engine systems, run by the world in the order added. Rendering settings exist in every
    // run (headless too) so game code can switch the quality without a GPU; the audio and
    // tween systems are added here as well.
    engine::render::RenderSettings& render = engine::render::RenderSettingsOf(*world);
    if (cl.quality) render.SetQuality(*cl.quality);
    return world;
}

void AddWindowHooks(engine::World& /*world*/, WindowHooks& /*hooks*/) {
    // The UI canvas joins here: its font atlas in hooks.contextReady, its drawing in
    // hooks.overlays and its path lookup in hooks.findUiPoint.
}

int StartSceneIndex(const CommandLine& cl, const engine::World& world) {
    if (cl.scene.empty()) return 0;
    int index = -1;
    const char* end = cl.scene.data() + cl.scene.size();
    if (auto [ptr, ec] = std::from_chars(cl.scene.data(), end, index); ec == std::errc() && ptr == end) return index;
    return world.Scenes().IndexOf(cl.scene);
}

}  // namespace app
