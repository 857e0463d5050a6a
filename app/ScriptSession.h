#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/scene/World.h"

namespace app {

// The input script of one run, played into the world's frames the same way by the window loop
// and by the headless run: taps in the script's screen pixels, tap-ui through the UI layout at
// the frame's screen size, key axes from held keys, and the log lines of both.
class ScriptSession {
public:
    // Loads cl.script; on a bad file or line prints the problem and returns nothing. A run that
    // draws pictures needs --screenshot-dir for screenshot lines; one that does not (headless)
    // skips them as they come, with a log line each.
    static std::optional<ScriptSession> Open(const CommandLine& cl, bool drawsPictures);

    // The screen the script's pixels are for (its `size` line, 1280x720 without one).
    glm::vec2 ScreenSize() const { return player.Script().screenSize; }
    // Before each frame: sets the frame's scripted input on world.input and logs what UI
    // commands resolved to. Its error ("<file>:<line>: <the line>: ...") is printed too; the run
    // should then stop with a failure.
    ScriptPlayer::FrameActions BeforeFrame(engine::World& world);
    // Every command has run.
    bool Finished() const { return player.Finished(); }

private:
    ScriptSession(ScriptPlayer player, bool drawsPictures) : player(std::move(player)), drawsPictures(drawsPictures) {}

    ScriptPlayer player;
    bool drawsPictures;
    bool sizeNoted = false;  // the drawable's difference from the script's screen was logged
};

// Where a script's tap-ui taps in this world: the centre of the active UI element at the path,
// laid out at world.input.screenSize.
UiPointLookup UiPointsOf(const engine::World& world);
// What a script's spawn makes in this world: a copy of the content template at the position,
// a root of the loaded scene.
TemplateSpawner TemplateSpawnerOf(engine::World& world);

}  // namespace app
