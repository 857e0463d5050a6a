/*
 * Connects a parsed input script to a running world. Opening a session loads the script and
 * rejects what this kind of run cannot do; after that, one call before each frame steps the
 * player, derives the key axes and prints what happened. The two factory functions at the end give
 * the player its access to the world: finding UI points and spawning templates.
 */
#include "app/ScriptSession.h"

#include <cstdio>

#include "app/Numbers.h"
#include "engine/render/Window.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiLayout.h"

namespace app {

std::optional<ScriptSession> ScriptSession::Open(const CommandLine& cl, bool drawsPictures) {
    std::string error;
    std::optional<InputScript> script = LoadInputScript(cl.script, error);
    if (!script) {
        std::fprintf(stderr, "ragtag: %s\n", error.c_str());
        return std::nullopt;
    }
    // Checked for the whole script up front, so a missing folder stops the run before it starts
    // and not at the first screenshot line.
    if (drawsPictures && cl.screenshotDir.empty())
        for (const ScriptCommand& c : script->commands)
            if (c.kind == ScriptCommand::Kind::Screenshot) {
                std::fprintf(stderr, "ragtag: %s:%d: %s: screenshot needs --screenshot-dir\n", script->file.c_str(),
                             c.line, c.source.c_str());
                return std::nullopt;
            }
    return ScriptSession(ScriptPlayer(std::move(*script), FIXED_FRAME_SECONDS), drawsPictures);
}

ScriptPlayer::FrameActions ScriptSession::BeforeFrame(engine::World& world) {
    engine::InputState& input = world.input;
    // Logged once a session, at the first frame whose size differs, which may come later than the
    // first frame if the window is resized.
    if (!sizeNoted && input.screenSize != ScreenSize()) {
        std::printf("ragtag: script: written for %s, played on %s: its taps are scaled\n",
                    SizeText(ScreenSize()).c_str(), SizeText(input.screenSize).c_str());
        sizeNoted = true;
    }
    ScriptPlayer::FrameActions actions = player.Step(input, UiPointsOf(world), TemplateSpawnerOf(world));
    // Must follow Step, since the axes come from the keys the script has just pressed or released.
    engine::render::ApplyKeyAxes(input);
    if (!actions.note.empty()) std::printf("ragtag: script: %s\n", actions.note.c_str());
    if (!actions.error.empty()) std::fprintf(stderr, "ragtag: %s\n", actions.error.c_str());
    if (!drawsPictures) {
        for (const std::string& name : actions.screenshots)
            std::printf("ragtag: script: screenshot %s skipped: a headless run draws no picture\n", name.c_str());
        // Emptied so that the caller sees no pictures left to save.
        actions.screenshots.clear();
    }
    return actions;
}

// The returned function holds the world by reference, so it must not outlive it; BeforeFrame makes
// a new one each frame.
UiPointLookup UiPointsOf(const engine::World& world) {
    return [&world](std::string_view path) -> std::optional<glm::vec2> {
        const engine::Entity* entity = world.FindEntity(path);
        if (!entity) return std::nullopt;
        return engine::ui::ScreenPointOf(world, *entity);
    };
}

TemplateSpawner TemplateSpawnerOf(engine::World& world) {
    return [&world](std::string_view path, const glm::vec3& at) -> std::string {
        engine::TemplateLoad load = world.GetResources().TryLoad(std::string(path));
        if (!load.value) return "no template to spawn: " + load.error;
        // The quaternion is the identity (w comes first), so no extra turn is asked for.
        if (!world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            return "the template could not be made (see the log)";
        return "";
    };
}

}  // namespace app
