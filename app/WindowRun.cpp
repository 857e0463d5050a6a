/*
 * Runs the game in a window from set-up to exit code. Everything that can fail early is done in
 * order of dependence: script, screenshot folder, world, window, renderer, hooks, start scene. The
 * loop then takes input from either the script or the player, advances the world, draws, saves
 * pictures and swaps. After the loop a report is printed while world and renderer still exist, and
 * both are torn down last.
 */
#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/Numbers.h"
#include "app/PoseHash.h"
#include "app/RoundReport.h"
#include "app/ScriptSession.h"
#include "app/WindowHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneList.h"
#include "game/battle/BattleSystem.h"

namespace app {

namespace {

// Reads the pixels of the frame just drawn, so it has to run after the overlays and before the
// swap.
bool SaveShot(engine::render::GlRenderer& renderer, glm::ivec2 size, const std::filesystem::path& file) {
    std::string error;
    if (!engine::render::WritePng(file.string(), size, renderer.ReadPixels(size), error)) {
        std::fprintf(stderr, "ragtag: %s\n", error.c_str());
        return false;
    }
    std::printf("ragtag: wrote %s (%dx%d)\n", file.string().c_str(), size.x, size.y);
    return true;
}
}  // namespace

int RunWindow(const CommandLine& cl) {
    std::optional<ScriptSession> script;
    // Opened before the world and the window, so a bad script costs no set-up; it exits with 2, as
    // a bad command line does in main.
    if (!cl.script.empty() && !(script = ScriptSession::Open(cl, true))) return 2;
    if (!cl.screenshotDir.empty()) {
        std::error_code ec;
        // A folder that already exists is no error here; ec is set when the path cannot be made.
        std::filesystem::create_directories(cl.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "ragtag: cannot make the screenshot folder %s: %s\n",
                         cl.screenshotDir.string().c_str(), ec.message().c_str());
            return 1;
        }
    }

    auto world = MakeGameWorld(cl);
    if (world->Scenes().Count() == 0) {
        std::fprintf(stderr, "ragtag: no scenes in %s\n", world->ContentDir().string().c_str());
        return 1;
    }

    std::string error;
    engine::render::WindowOptions options;
    if (script) options.size = glm::ivec2(script->ScreenSize());
    auto window = engine::render::Window::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "ragtag: %s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::render::GlRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "ragtag: %s\n", error.c_str());
        return 1;
    }
    // A desktop session: links the game opens go to the browser.
    world->launchProgram = engine::platform::LaunchProgram;
    WindowHooks hooks;
    AddWindowHooks(*world, hooks);
    // Run once, now that the window and renderer exist and before the first frame is drawn.
    for (auto& ready : hooks.contextReady) ready();

    // A failed load skips the loop but not the report or the teardown, and the exit code becomes
    // 1.
    const bool loaded = LoadStartScene(cl, *world);

    // Scripted and counted runs step fixed frames so that they repeat exactly. A script that
    // ends without quit hands the game to the player: real time again (unless --frames
    // counts the run) and the window's input through.
    bool fixedFrames = script.has_value() || cl.maxFrames > 0;
    // Taken after loading, so the first real-time frame does not include the load time.
    auto last = std::chrono::steady_clock::now();
    const auto began = last;
    int frames = 0;
    std::string sceneName = world->LoadedScene().Name();  // the scene changes are logged
    int exitCode = loaded ? 0 : 1;
    while (loaded) {
        // Tested before the events are polled: the script's input is released first, and the same
        // iteration's poll already lets the player's input through.
        if (script && script->Finished()) {
            // What the script still held (a tap's or a key's release is due now) is let go:
            // the player's own buttons and keys were not down while the script played.
            std::printf("ragtag: script finished; the player has the controls\n");
            engine::render::ReleaseEverything(world->input);
            script.reset();
            fixedFrames = cl.maxFrames > 0;
        }
        if (!window->PollEvents(world->input, !script)) break;
        const ScriptPlayer::FrameActions actions = script ? script->BeforeFrame(*world) : ScriptPlayer::FrameActions{};
        // Leaves before the world is advanced, so the frame with the failed command is neither run
        // nor drawn.
        if (!actions.error.empty()) {
            exitCode = 1;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        // Updated in fixed-step runs too. When a script hands over to the player, the first real
        // step then covers one frame and not the script's whole duration.
        last = now;
        world->RunFrame(fixedFrames ? FIXED_FRAME_SECONDS : real);
        ++frames;
        // The answer is acted on after the swap, so the last frame is still drawn, saved and
        // shown.
        const bool gameQuits = LogFrameEnd(*world, sceneName, frames);

        const glm::ivec2 size = window->DrawableSize();
        renderer->Render(*world, size);
        for (auto& overlay : hooks.overlays) overlay(size);

        // A picture that cannot be written makes the exit code 1, but the run goes on.
        for (const std::string& name : actions.screenshots)
            if (!SaveShot(*renderer, size, cl.screenshotDir / (name + ".png"))) exitCode = 1;
        // With maxFrames 3 this turns true once the third frame has run, and that frame is saved
        // as frame-3.png; 0 means no limit.
        const bool outOfFrames = cl.maxFrames > 0 && frames >= cl.maxFrames;
        if (outOfFrames && !cl.screenshotDir.empty() &&
            !SaveShot(*renderer, size, cl.screenshotDir / ("frame-" + std::to_string(frames) + ".png")))
            exitCode = 1;
        window->Swap();
        if (actions.quit || outOfFrames || gameQuits) break;
    }

    // A reference into the renderer, so the renderer must stay alive until the report is printed.
    const engine::render::FrameStats& stats = renderer->Stats();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "ragtag: %d frames on %s in %.2f s (%.1f ms a frame), quality %d; last frame %d draw calls, "
        "%d mesh instances in %d batches, %d particles\n",
        frames, world->LoadedScene().Name().c_str(), seconds, frames > 0 ? seconds * 1000.0 / frames : 0.0,
        engine::render::RenderSettingsOf(*world).Quality(), stats.drawCalls, stats.meshInstances, stats.batches,
        stats.particles);
    std::printf("ragtag: %s\n", StoredProgressText(world->Prefs()).c_str());
    if (const game::BattleSystem* battle = game::BattleSystem::Instance()) {
        std::printf("ragtag: %s\n", LevelTitleText(*battle).c_str());
        std::printf("ragtag: blue army: %s\n", ArmyText(battle->Team1Stats()).c_str());
    }
    if (cl.poseHash) std::printf("ragtag: %s\n", PoseHashText(*world).c_str());
    if (const auto* audio = world->GetSystem<engine::AudioSystem>()) {
        std::string started;
        for (const auto& [clip, count] : audio->StartCounts())
            started += (started.empty() ? "" : ", ") + clip + " " + std::to_string(count);
        std::printf("ragtag: sounds started: %s\n", started.empty() ? "none" : started.c_str());
    }
    // The hooks release their GPU resources first, while the context is still there; then the
    // renderer goes, then the world. The window is a local and is destroyed on return, after both.
    for (auto& lost : hooks.contextLost) lost();
    renderer.reset();
    world.reset();
    return exitCode;
}

}  // namespace app
