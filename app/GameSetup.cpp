#include "app/GameSetup.h"

#include <cstdio>
#include <cstdlib>

#include "app/Numbers.h"
#include "app/SystemLanguage.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneList.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/RegisterGameComponents.h"
#include "game/StartServices.h"
#include "game/core/Campaign.h"
#include "game/core/Database.h"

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
    // A run with its own data folder keeps its derived data there too (tests stay apart).
    if (!cl.dataDir.empty()) config.cacheDir = cl.dataDir / "cache";
    auto world = std::make_unique<engine::World>(config);
    game::RegisterGameComponents(world->Registry());

    // Engine systems, run by the world in the order added: physics in every physics step, then
    // navigation (obstacles where the bodies left them; each scene's mesh as it loads); tweens
    // first in the frame, so every frame draws the values they set; then the UI's pointer handling and the sound.
    // Rendering settings exist in every run (headless too) so game code can switch the quality without a GPU.
    engine::AddPhysics(*world);
    engine::AddNavigation(*world);
    engine::Tweens(*world);
    world->AddSystem(std::make_unique<engine::ui::UiEventSystem>(*world));
    engine::AddAudioSystem(*world, cl.headless || !HasDisplay());
    engine::render::RenderSettings& render = engine::render::RenderSettingsOf(*world);
    if (cl.quality) render.SetQuality(*cl.quality);
    return world;
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void AddWindowHooks(engine::World& world, WindowHooks& hooks) {
    auto ui = std::make_shared<engine::ui::UiRenderer>();
    hooks.contextReady.push_back([ui, &world] {
        engine::ui::UiRendererConfig config;
        config.contentDir = world.ContentDir();
        ui->Init(config);
    });
    hooks.overlays.push_back([ui, &world](glm::ivec2 size) { ui->Draw(world, size); });
    hooks.contextLost.push_back([ui] { ui->Shutdown(); });
}

int StartSceneIndex(const CommandLine& cl, const engine::World& world) {
    if (cl.scene.empty()) return 0;
    if (int index = -1; ParseNumber(cl.scene, index)) return index;
    return world.Scenes().IndexOf(cl.scene);
}

bool LoadStartScene(const CommandLine& cl, engine::World& world) {
    const int index = StartSceneIndex(cl, world);
    if (index < 0 || index >= world.Scenes().Count()) {
        if (index < 0)
            std::fprintf(stderr, "ragtag: --scene %s: no scene of that name\n", cl.scene.c_str());
        else
            std::fprintf(stderr, "ragtag: --scene %s: no scene at that build index (the scene list has %d)\n",
                         cl.scene.c_str(), world.Scenes().Count());
        return false;
    }
    // The services before the first scene, which finds them; the database reads the
    // preferences as they are now.
    game::StartServices();
    ApplyFirstRunLanguage(world, EnvironmentLocale());
    if (const int count = game::Campaign::Current().LevelCount(); cl.level && *cl.level > count) {
        std::fprintf(stderr, "ragtag: --level %d: the campaign has %d levels\n", *cl.level, count);
        return false;
    }
    // What the main menu would have chosen, for a battle scene started directly.
    if (game::Database* db = game::Database::Instance(); db && (cl.level || cl.sandbox || cl.endless || cl.quality)) {
        if (cl.level) db->continueLevel = *cl.level - 1;
        if (cl.level || cl.sandbox || cl.endless) {
            db->IsSandbox = cl.sandbox;
            db->IsEndless = cl.endless && !cl.sandbox;
            // As the menu's scene change would: the arena's number, and the round a run carries.
            db->currentSceneIndex = index - 1;
            db->currentRound = cl.endless ? *cl.endless - 1 : 0;
        }
        if (cl.quality) db->GraphicsQuality = *cl.quality;  // for this run; the setting stays saved as it was
    }
    return world.LoadScene(index);
}

bool LogFrameEnd(engine::World& world, std::string& shown, int frames) {
    if (world.LoadedScene().Name() != shown) {
        shown = world.LoadedScene().Name();
        std::printf("ragtag: scene %s after %d frames\n", shown.c_str(), frames);
    }
    if (!world.QuitRequested()) return false;
    std::printf("ragtag: the game asked to quit\n");
    return true;
}

}  // namespace app
