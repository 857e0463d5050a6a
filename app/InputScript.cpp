#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Numbers.h"

namespace app {

namespace {
// Splits on any whitespace, the carriage return included, so scripts with Windows line ends parse
// the same.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Puts the pointer down at a point in this frame's screen pixels. It stays held until a release
// clears primaryHeld.
void Press(engine::InputState& input, glm::vec2 point) {
    input.pointer = point;
    input.pointerPresent = true;
    input.primaryDown = true;
    input.primaryHeld = true;
}

// The window's smallest drawable; the largest side keeps sizes sane.
constexpr glm::ivec2 MIN_SCREEN{320, 180};
constexpr int MAX_SCREEN_SIDE = 8192;
constexpr float MAX_WAIT_SECONDS = 24.0f * 60.0f * 60.0f;
}  // namespace

std::string SizeText(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::string& error) {
    InputScript script;
    script.file = file;
    bool sizeGiven = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const size_t lead = line.find_first_not_of(" \t\r");
        const std::string source(line.substr(lead, line.find_last_not_of(" \t\r") - lead + 1));
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what + "; the line: \"" + source + "\"";
            return std::nullopt;
        };
        auto args = [&](size_t count, const char* usage) { return w.size() == count + 1 ? "" : usage; };
        ScriptCommand c;
        c.line = lineNo;
        c.source = source;
        const std::string& name = w[0];
        std::string usage;
        if (name == "size") {
            // The screen size decides where every pixel of the script lands, so it comes first.
            if (!script.commands.empty() || sizeGiven) return fail("size must come before every other command");
            if (w.size() != 3) return fail("size takes a screen size in pixels: size <width> <height>");
            int width = 0, height = 0;
            if (!ParseNumber(w[1], width) || !ParseNumber(w[2], height) || width < MIN_SCREEN.x ||
                height < MIN_SCREEN.y || width > MAX_SCREEN_SIDE || height > MAX_SCREEN_SIDE)
                return fail("size takes whole pixels from " + std::to_string(MIN_SCREEN.x) + " " +
                            std::to_string(MIN_SCREEN.y) + " to " + std::to_string(MAX_SCREEN_SIDE) + " " +
                            std::to_string(MAX_SCREEN_SIDE) + ", not \"" + w[1] + " " + w[2] + "\"");
            script.screenSize = {static_cast<float>(width), static_cast<float>(height)};
            sizeGiven = true;
            if (end == text.size()) break;
            continue;
        }
        if (name == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            usage = args(1, "wait takes a number of frames: wait <frames>");
            if (usage.empty() && (!ParseNumber(w[1], c.frames) || c.frames < 0))
                return fail("wait takes a whole number of frames, not \"" + w[1] + "\"");
        } else if (name == "wait-seconds") {
            c.kind = ScriptCommand::Kind::WaitSeconds;
            usage = args(1, "wait-seconds takes seconds: wait-seconds <s>");
            // Past a day the frame count would not fit the player's counter.
            if (usage.empty() &&
                (!ParseNumber(w[1], c.seconds) || !(c.seconds >= 0.0f && c.seconds <= MAX_WAIT_SECONDS)))
                return fail("wait-seconds takes a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) + ", not \"" + w[1] + "\"");
        } else if (name == "tap" || name == "press") {
            c.kind = name == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Press;
            usage = args(2, name == "tap" ? "tap takes a window pixel: tap <x> <y>"
                                          : "press takes a window pixel: press <x> <y>");
            if (usage.empty() && (!ParseNumber(w[1], c.point.x) || !ParseNumber(w[2], c.point.y)))
                return fail(name + " takes two numbers, not \"" + w[1] + " " + w[2] + "\"");
            const glm::vec2 screen = script.screenSize;
            if (usage.empty() &&
                !(c.point.x >= 0.0f && c.point.y >= 0.0f && c.point.x < screen.x && c.point.y < screen.y))
                return fail(name + " " + w[1] + " " + w[2] + " lies off the " + SizeText(screen) +
                            " screen the script is for");
        } else if (name == "release") {
            c.kind = ScriptCommand::Kind::Release;
            usage = args(0, "release takes nothing");
        } else if (name == "key" || name == "tap-ui" || name == "press-ui" || name == "screenshot") {
            c.kind = name == "key"        ? ScriptCommand::Kind::Key
                     : name == "tap-ui"   ? ScriptCommand::Kind::TapUi
                     : name == "press-ui" ? ScriptCommand::Kind::PressUi
                                          : ScriptCommand::Kind::Screenshot;
            // Key names have spaces ("Left Shift") and UI paths may too: the rest of the line.
            if (w.size() < 2)
                return fail(name + " needs " +
                            (name == "key"          ? "a key name"
                             : name == "screenshot" ? "a name"
                                                    : "an entity path"));
            const std::string_view rest = line.substr(line.find(name) + name.size());
            const size_t first = rest.find_first_not_of(" \t\r");
            const size_t last = rest.find_last_not_of(" \t\r");
            c.text = std::string(rest.substr(first, last - first + 1));
            if (name == "screenshot" && c.text.find_first_of("/\\ ") != std::string::npos)
                return fail("a screenshot name is one plain word (no slashes or spaces), not \"" + c.text + "\"");
        } else if (name == "spawn") {
            c.kind = ScriptCommand::Kind::Spawn;
            usage = args(4, "spawn takes a template and a world position: spawn <template> <x> <y> <z>");
            if (usage.empty()) {
                c.text = w[1];
                for (int i = 0; i < 3; ++i)
                    if (!ParseNumber(w[2 + i], c.position[i]) || !std::isfinite(c.position[i]))
                        return fail("spawn takes three numbers for its position, not \"" + w[2] + " " + w[3] + " " +
                                    w[4] + "\"");
            }
        } else if (name == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            usage = args(0, "quit takes nothing");
        } else {
            return fail("unknown command \"" + name +
                        "\" (commands: size, wait, wait-seconds, tap, press, release, key, tap-ui, press-ui, "
                        "screenshot, spawn, quit)");
        }
        if (!usage.empty()) return fail(usage);
        script.commands.push_back(c);
        if (end == text.size()) break;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& path, std::string& error) {
    if (std::error_code ignored; std::filesystem::is_directory(path, ignored)) {
        error = "the input script " + path.string() + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path.string(), error);
}

// frameSeconds turns wait-seconds into frames by division, so it must be above zero.
ScriptPlayer::ScriptPlayer(InputScript script, float frameSeconds)
    : script(std::move(script)), frameSeconds(frameSeconds) {}

std::string ScriptPlayer::Where(const ScriptCommand& c) const {
    return script.file + ":" + std::to_string(c.line) + ": " + c.source + ": ";
}

// Meant to be called once per frame, before the world runs it. Every command except a screenshot
// or a wait of no length ends the call, so most commands take one frame each.
ScriptPlayer::FrameActions ScriptPlayer::Step(engine::InputState& input, const UiPointLookup& findUi,
                                              const TemplateSpawner& spawn) {
    FrameActions actions;
    // Last frame's taps and keys come up now; a new press waits a frame, so that every press
    // has a frame of its own after the release before it.
    const bool released = releasePointer;
    if (releasePointer) {
        input.primaryUp = true;
        input.primaryHeld = false;
        releasePointer = false;
    }
    // The key leaves keysHeld in the same frame that reports it released.
    for (const std::string& k : releaseKeys) {
        input.keysReleased.push_back(k);
        std::erase(input.keysHeld, k);
    }
    releaseKeys.clear();
    // Checked after the releases, so a tap followed by a long wait still comes up on the next
    // frame.
    if (waitFrames > 0) {
        --waitFrames;
        return actions;
    }
    using Kind = ScriptCommand::Kind;
    // The script's pixels on this frame's drawable (the same pixels when the sizes agree).
    const glm::vec2 scale = input.screenSize / script.screenSize;
    while (next < script.commands.size()) {
        const ScriptCommand& c = script.commands[next];
        const bool presses =
            c.kind == Kind::Tap || c.kind == Kind::Press || c.kind == Kind::TapUi || c.kind == Kind::PressUi;
        // The command is not consumed yet, so it is tried again next frame. Two taps in a row run
        // as press, release, press, release over four frames.
        if (released && presses) return actions;
        // Advanced before the command runs, so one that fails is not repeated.
        ++next;
        switch (c.kind) {
            case Kind::Wait:
            case Kind::WaitSeconds: {
                // Seconds round up to whole frames. The small subtraction keeps float error from
                // adding one: at 1/60 s a frame, 0.5 s stays 30 frames even if the division lands
                // just above 30, while 0.51 s gives 31.
                const int frames =
                    c.kind == Kind::Wait ? c.frames : static_cast<int>(std::ceil(c.seconds / frameSeconds - 1e-4f));
                if (frames <= 0) break;
                // This frame is the first one waited: "wait 3" leaves 2, the next two calls count
                // it down to 0, and the call after those runs the next command.
                waitFrames = frames - 1;
                return actions;
            }
            case Kind::Tap:
                Press(input, c.point * scale);
                releasePointer = true;
                return actions;
            case Kind::TapUi:
            case Kind::PressUi: {
                const char* verb = c.kind == Kind::TapUi ? "tap-ui" : "press-ui";
                if (!findUi) {
                    actions.error =
                        Where(c) + "this build has no UI lookup connected, so UI elements cannot be tapped by path";
                    return actions;
                }
                // Looked up when the command runs, not at parse time, so the element has to be
                // active by this frame.
                const std::optional<glm::vec2> point = findUi(c.text);
                if (!point) {
                    actions.error = Where(c) + "no active UI element at that path";
                    return actions;
                }
                // Not scaled, unlike tap and press: the lookup's point is used as a pixel of the
                // current screen.
                Press(input, *point);
                // Only tap-ui comes up by itself; press-ui holds until a release command.
                releasePointer = c.kind == Kind::TapUi;
                char at[64];
                std::snprintf(at, sizeof at, " at (%.0f, %.0f)", point->x, point->y);
                actions.note = std::string(verb) + " " + c.text + at;
                return actions;
            }
            case Kind::Press:
                Press(input, c.point * scale);
                return actions;
            case Kind::Release:
                // Reads the held state before clearing it, so a release with nothing held reports
                // no pointer-up, though it still takes its frame.
                input.primaryUp = input.primaryHeld;
                input.primaryHeld = false;
                return actions;
            case Kind::Key:
                input.keysPressed.push_back(c.text);
                input.keysHeld.push_back(c.text);
                // Comes up at the next Step. Keys do not wait as pointer presses do, so a second
                // key command goes down in the frame where the first comes up.
                releaseKeys.push_back(c.text);
                return actions;
            case Kind::Screenshot:
                actions.screenshots.push_back(c.text);
                // Leaves only the switch, so one frame can gather several names and still carry
                // out the command after them.
                break;
            case Kind::Spawn: {
                if (!spawn) {
                    actions.error = Where(c) + "this build has no template spawner connected";
                    return actions;
                }
                // The spawner acts at once and answers with an empty string on success, else with
                // the problem.
                if (const std::string problem = spawn(c.text, c.position); !problem.empty()) {
                    actions.error = Where(c) + problem;
                    return actions;
                }
                char at[96];
                std::snprintf(at, sizeof at, " at (%g, %g, %g)", c.position.x, c.position.y, c.position.z);
                actions.note = "spawn " + c.text + at;
                return actions;
            }
            case Kind::Quit:
                actions.quit = true;
                return actions;
        }
    }
    // Reached once the commands run out, possibly with screenshots gathered on the way.
    return actions;
}

}  // namespace app
