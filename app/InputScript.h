#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputState.h"

namespace app {

// One line of an input script. Commands, one a line ('#' starts a comment):
//   size W H          the screen the script's pixels are for (default 1280 720); only as the
//                     first command. Headless runs lay the game out at this size, a window
//                     opens at it, and taps are scaled to a drawable of another size
//   wait N            let N frames pass
//   wait-seconds S    let S seconds of frames pass
//   tap X Y           pointer down at pixel (X, Y) of the script's screen this frame, up the next
//   press X Y         pointer down and held at (X, Y)
//   release           pointer up where it is
//   key NAME          key NAME pressed this frame, released the next
//   tap-ui PATH       tap the middle of the UI element at this entity path
//   press-ui PATH     press and hold on the middle of that UI element (release lets go)
//   screenshot NAME   save this frame as <screenshot dir>/NAME.png (headless runs skip it)
//   spawn T X Y Z     a copy of the content template T (a resource path such as Weapons/Bomb)
//                     at world position (X, Y, Z), for showing and checking objects on a real
//                     scene; a template that does not load stops the run
//   quit              end the run after this frame; a script without it hands the game to
//                     the player once its last command has run
struct ScriptCommand {
    enum class Kind { Wait, WaitSeconds, Tap, Press, Release, Key, TapUi, PressUi, Screenshot, Spawn, Quit };
    Kind kind = Kind::Wait;
    int line = 0;              // 1-based line in the file
    int frames = 0;            // wait
    float seconds = 0.0f;      // wait-seconds
    glm::vec2 point{0.0f};     // tap, press
    glm::vec3 position{0.0f};  // spawn: world position
    std::string text;          // key name, UI path, screenshot name or template path
    std::string source;        // the line as written, without its comment and outer blanks, for messages
};

struct InputScript {
    std::string file;                       // as named in messages
    glm::vec2 screenSize{1280.0f, 720.0f};  // pixels the script's taps are given in (size W H)
    std::vector<ScriptCommand> commands;
};

// Parses script text; on the first bad line returns nothing with `error` as
// "<file>:<line>: <what is wrong>; the line: \"<the line>\"".
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::string& error);
std::optional<InputScript> LoadInputScript(const std::filesystem::path& path, std::string& error);
// "1280x720".
std::string SizeText(glm::vec2 size);

// Where tap-ui taps: the centre, in drawable pixels, of the UI element at a path, or nothing.
using UiPointLookup = std::function<std::optional<glm::vec2>(std::string_view path)>;
// What spawn runs: makes a copy of the template at a world position and answers "" when it
// did, or what went wrong.
using TemplateSpawner = std::function<std::string(std::string_view path, const glm::vec3& at)>;

// Plays a script into the frames' input, one Step before each frame.
class ScriptPlayer {
public:
    ScriptPlayer(InputScript script, float frameSeconds);

    // What the loop does once the frame is drawn.
    struct FrameActions {
        std::vector<std::string> screenshots;  // names to save this frame as
        bool quit = false;
        std::string error;  // "<file>:<line>: <the line>: ..." when a command cannot run; the run should stop
        std::string note;   // what a UI command resolved to ("press-ui <path> at (x, y)"), for the run's log
    };
    // Sets this frame's scripted input on `input` (which holds the previous frame's state with
    // its edges cleared) and runs commands until one takes up the frame. Tap and press pixels
    // are scaled from the script's screen size to input.screenSize.
    FrameActions Step(engine::InputState& input, const UiPointLookup& findUi, const TemplateSpawner& spawn = {});
    // Every line played and nothing left to let go (a tap on the last line still releases).
    bool Finished() const {
        return next >= script.commands.size() && waitFrames == 0 && !releasePointer && releaseKeys.empty();
    }
    const InputScript& Script() const { return script; }

private:
    std::string Where(const ScriptCommand& c) const;

    InputScript script;
    float frameSeconds;
    size_t next = 0;
    int waitFrames = 0;
    bool releasePointer = false;
    std::vector<std::string> releaseKeys;
};

}  // namespace app
