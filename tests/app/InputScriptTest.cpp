#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::ParseInputScript;
using app::ScriptPlayer;

TEST(InputScript, BadLinesAreNamedWithTheirNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 3\njump 4\n", "demo.txt:2: unknown command \"jump\""},
        {"\n# comment\nwait\n", "demo.txt:3: wait takes a number of frames"},
        {"wait -2", "demo.txt:1: wait takes a whole number of frames, not \"-2\""},
        {"wait 1.5", "demo.txt:1: wait takes a whole number"},
        {"wait-seconds soon", "demo.txt:1: wait-seconds takes a number of seconds"},
        // Found by the input_script fuzz target: the frames of this wait overflowed the counter.
        {"wait-seconds 044444444444444444444444.5",
         "demo.txt:1: wait-seconds takes a number of seconds from 0 to 86400, not \"044444444444444444444444.5\""},
        {"wait-seconds 86400.5", "demo.txt:1: wait-seconds takes a number of seconds from 0 to 86400"},
        {"tap 10", "demo.txt:1: tap takes a window pixel"},
        {"press 10 y", "demo.txt:1: press takes two numbers"},
        {"release now", "demo.txt:1: release takes nothing"},
        {"key", "demo.txt:1: key needs a key name"},
        {"tap-ui", "demo.txt:1: tap-ui needs an entity path"},
        {"screenshot ../x", "demo.txt:1: a screenshot name is one plain word"},
        {"quit 1", "demo.txt:1: quit takes nothing"},
        {"tap 1280 10", "demo.txt:1: tap 1280 10 lies off the 1280x720 screen the script is for"},
        {"press -1 10", "demo.txt:1: press -1 10 lies off the 1280x720 screen"},
        {"size 640 360\ntap 320 360", "demo.txt:2: tap 320 360 lies off the 640x360 screen"},
        {"wait 1\nsize 640 360", "demo.txt:2: size must come before every other command"},
        {"size 640 360\nsize 640 360", "demo.txt:2: size must come before every other command"},
        {"size 640", "demo.txt:1: size takes a screen size in pixels"},
        {"size 100 100", "demo.txt:1: size takes whole pixels from 320 180 to 8192 8192, not \"100 100\""},
        {"size 1280.5 720", "demo.txt:1: size takes whole pixels"},
        {"spawn Weapons/Bomb 1 2", "demo.txt:1: spawn takes a template and a world position"},
        {"spawn 1 2 3", "demo.txt:1: spawn takes a template and a world position"},
        {"spawn Weapons/Bomb 1 two 3", "demo.txt:1: spawn takes three numbers for its position, not \"1 two 3\""},
        {"spawn Weapons/Bomb 1 2 inf", "demo.txt:1: spawn takes three numbers"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "demo.txt", error).has_value()) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(InputScript, BadLineMessagesQuoteTheLineAsWritten) {
    std::string error;
    // The quote drops the indent, the trailing blanks and the comment, but keeps the two spaces
    // inside "jump  4".
    EXPECT_FALSE(ParseInputScript("wait 3\n  jump  4 \t# up we go\n", "demo.txt", error).has_value());
    EXPECT_EQ(error,
              "demo.txt:2: unknown command \"jump\" (commands: size, wait, wait-seconds, tap, press, release, key, "
              "tap-ui, press-ui, screenshot, spawn, quit); the line: \"jump  4\"");
}

// Runs a script frame by frame the way the window loop does, recording what each frame saw.
struct Frame {
    // down and up mark the single frame where the pointer changes; held is true from the down
    // frame until the frame before up.
    bool down, held, up;
    glm::vec2 pointer;
    std::vector<std::string> pressed, released, shots;
    bool quit;
};

// Parses the text, then steps a player for the given number of frames and returns one Frame per
// step. Any error from a step fails the calling test, so this helper suits only scripts expected
// to run cleanly. With no lookup given, the default one is empty.
std::vector<Frame> Play(const std::string& text, int frames, const app::UiPointLookup& lookup = {},
                        glm::vec2 screenSize = {1280.0f, 720.0f}) {
    std::string error;
    auto script = ParseInputScript(text, "s.txt", error);
    EXPECT_TRUE(script.has_value()) << error;
    // The player is told the frame length up front and uses it to turn wait-seconds into frames:
    // at 1/60 s, 0.05 s makes 3 frames.
    ScriptPlayer player(*script, 1.0f / 60.0f);
    engine::InputState input;
    input.screenSize = screenSize;
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        const auto actions = player.Step(input, lookup);
        EXPECT_EQ(actions.error, "");
        // Recorded before Carried replaces the state with the one the next frame starts from.
        out.push_back({input.primaryDown, input.primaryHeld, input.primaryUp, input.pointer, input.keysPressed,
                       input.keysReleased, actions.screenshots, actions.quit});
        input = input.Carried();  // what World::RunFrame leaves for the next frame
    }
    return out;
}

TEST(InputScript, TapsKeysWaitsAndScreenshotsLandOnTheirFrames) {
    // Frame by frame: the first wait fills 0 and 1, the first tap is down on 2 and up on 3, the
    // second is down on 4 and up on 5, the timed wait covers 5 to 7, and the key is down on 8 and
    // up on 9. The screenshot and quit take no frame of their own, so both arrive with the key's
    // release on 9.
    const auto f = Play("wait 2\ntap 100 200\ntap 5 6\nwait-seconds 0.05\nkey Space\nscreenshot one\nquit\n", 10);
    EXPECT_FALSE(f[0].down || f[1].down);
    EXPECT_TRUE(f[2].down && f[2].held);
    EXPECT_EQ(f[2].pointer, glm::vec2(100, 200));
    EXPECT_TRUE(f[3].up && !f[3].held && !f[3].down) << "a tap comes up the next frame";
    EXPECT_TRUE(f[4].down);  // the second tap waits for its own frame
    EXPECT_EQ(f[4].pointer, glm::vec2(5, 6));
    EXPECT_TRUE(f[5].up);
    // wait-seconds 0.05 is three frames (5..7), then the key.
    EXPECT_TRUE(f[7].pressed.empty());
    EXPECT_EQ(f[8].pressed, std::vector<std::string>{"Space"});
    EXPECT_EQ(f[9].released, std::vector<std::string>{"Space"});
    EXPECT_EQ(f[9].shots, std::vector<std::string>{"one"});
    EXPECT_TRUE(f[9].quit);
}

// A script whose last line is a tap or a key is not over until they have been let go: a run
// that stops playing at Finished() must still deliver the release.
TEST(InputScript, LastTapOrKeyIsReleasedBeforeTheScriptEnds) {
    for (const char* last : {"tap 10 20\n", "key Space\n"}) {
        std::string error;
        auto script = ParseInputScript(std::string("wait 1\n") + last, "s.txt", error);
        ASSERT_TRUE(script.has_value()) << error;
        ScriptPlayer player(*script, 1.0f / 60.0f);
        engine::InputState input;
        // This step is spent on the wait line, so the last command starts on the next one.
        player.Step(input, {});
        input = input.Carried();
        player.Step(input, {});  // the tap or key goes down
        EXPECT_FALSE(player.Finished()) << last;
        input = input.Carried();
        player.Step(input, {});
        // One check serves both scripts: a tap ends in primaryUp, a key in keysReleased.
        EXPECT_TRUE(input.primaryUp || !input.keysReleased.empty()) << last;
        EXPECT_TRUE(player.Finished()) << last;
    }
}

TEST(InputScript, PixelsAreOnTheScreenTheScriptNames) {
    // The expected points are the script's pixels times drawable size over script size. On
    // 1920x1080 with the default 1280x720 the factor is 1.5, so (320, 180) becomes (480, 270) and
    // (10, 20) becomes (15, 30).
    const struct {
        const char* header;
        glm::vec2 screen;  // the drawable the script is played on
        glm::vec2 tap, press;
    } cases[] = {
        {"", {1280, 720}, {320, 180}, {10, 20}},                // no size line: 1280x720 pixels
        {"size 640 360\n", {640, 360}, {320, 180}, {10, 20}},   // played at its own size
        {"size 640 360\n", {1280, 720}, {640, 360}, {20, 40}},  // a larger drawable: scaled up
        {"", {1920, 1080}, {480, 270}, {15, 30}},               // the default size scales too
        {"size 1920 1080\n", {1920, 1080}, {320, 180}, {10, 20}},
    };
    for (const auto& c : cases) {
        // The tap is down on frame 0 and comes up on frame 1, so the press first shows on frame 2.
        const auto f = Play(std::string(c.header) + "tap 320 180\npress 10 20\n", 3, {}, c.screen);
        EXPECT_EQ(f[0].pointer, c.tap) << c.header << " on " << c.screen.x;
        EXPECT_EQ(f[2].pointer, c.press) << c.header << " on " << c.screen.x;
    }
    // UI points come from the layout in drawable pixels already: never scaled.
    auto lookup = [](std::string_view) -> std::optional<glm::vec2> { return glm::vec2(100, 200); };
    // Play's default drawable is twice the script's 640x360, so scaling by mistake would give
    // (200, 400) here.
    EXPECT_EQ(Play("size 640 360\ntap-ui Canvas/Play\n", 1, lookup)[0].pointer, glm::vec2(100, 200));
}

TEST(InputScript, PressHoldsUntilRelease) {
    // Down on frame 0, held through the three waited frames 1 to 3, up on frame 4. The sixth frame
    // shows that the release lasts one frame only.
    const auto f = Play("press 1 2\nwait 3\nrelease\n", 6);
    EXPECT_TRUE(f[0].down);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(f[static_cast<size_t>(i)].held && !f[static_cast<size_t>(i)].down) << i;
    EXPECT_TRUE(f[4].up && !f[4].held);
    EXPECT_FALSE(f[5].up);
}

TEST(InputScript, TapUiGoesThroughTheLookup) {
    std::string error;
    auto script = ParseInputScript("wait 1\ntap-ui Canvas/Start Button\n", "ui.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    {
        // Each block makes its own player, which starts again from the script's first line; the
        // parsed script itself is reused.
        ScriptPlayer player(*script, 1.0f / 60.0f);
        engine::InputState input;
        // Uses up the wait, so the missing lookup comes to light only on the step that reaches the
        // tap-ui line. Parsing had accepted that line.
        player.Step(input, {});
        const auto actions = player.Step(input, {});
        EXPECT_EQ(actions.error.rfind("ui.txt:2: tap-ui Canvas/Start Button: this build has no UI lookup", 0), 0u)
            << actions.error;
    }
    {
        ScriptPlayer player(*script, 1.0f / 60.0f);
        engine::InputState input;
        // Records the path as the lookup receives it, to show that the space in "Start Button"
        // does not cut it short.
        std::string asked;
        auto lookup = [&](std::string_view path) -> std::optional<glm::vec2> {
            asked = path;
            if (path == "Canvas/Start Button") return glm::vec2(640, 500);
            return std::nullopt;
        };
        player.Step(input, lookup);
        const auto actions = player.Step(input, lookup);
        EXPECT_EQ(actions.error, "");
        EXPECT_EQ(asked, "Canvas/Start Button");
        EXPECT_TRUE(input.primaryDown);
        EXPECT_EQ(input.pointer, glm::vec2(640, 500));
        EXPECT_FALSE(player.Finished()) << "the tap still has to come up";
        // The release needs one more frame, and only after it does the script count as finished.
        input = input.Carried();
        player.Step(input, lookup);
        EXPECT_TRUE(input.primaryUp);
        EXPECT_TRUE(player.Finished());
    }
    {
        // A path with nothing active there stops the run, naming the line and what it says.
        auto other = ParseInputScript("wait 1\n tap-ui Canvas/Gone  # not there\n", "ui.txt", error);
        ASSERT_TRUE(other.has_value()) << error;
        ScriptPlayer player(*other, 1.0f / 60.0f);
        auto lookup = [](std::string_view) -> std::optional<glm::vec2> { return std::nullopt; };
        engine::InputState input;
        player.Step(input, lookup);
        const auto actions = player.Step(input, lookup);
        // The message repeats the command without its indent and comment, as parse errors do, and
        // adds the reason.
        EXPECT_EQ(actions.error, "ui.txt:2: tap-ui Canvas/Gone: no active UI element at that path");
        // A failed lookup must not leave a press behind at some stale pointer position.
        EXPECT_FALSE(input.primaryDown);
    }
}

TEST(InputScript, PressUiHoldsUntilReleased) {
    std::string error;
    auto script = ParseInputScript("press-ui Canvas/Play\nwait 3\nrelease\n", "hold.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptPlayer player(*script, 1.0f / 60.0f);
    auto lookup = [](std::string_view) -> std::optional<glm::vec2> { return glm::vec2(100, 200); };
    engine::InputState input;
    // The press lands on the very first step, with no wait before it.
    auto actions = player.Step(input, lookup);
    EXPECT_TRUE(input.primaryDown && input.primaryHeld);
    // The note reports the point the lookup gave for the path, which a script's author cannot read
    // from the script.
    EXPECT_EQ(actions.note, "press-ui Canvas/Play at (100, 200)");
    // These three frames are the wait; the pointer has to stay held throughout, without a release
    // in between.
    for (int frame = 0; frame < 3; ++frame) {
        input = input.Carried();
        player.Step(input, lookup);
        EXPECT_TRUE(input.primaryHeld && !input.primaryUp) << frame;
    }
    // The release line has its own frame after the wait, and being the last line it also finishes
    // the script.
    input = input.Carried();
    player.Step(input, lookup);
    EXPECT_TRUE(input.primaryUp && !input.primaryHeld);
    EXPECT_TRUE(player.Finished());
}

// spawn asks the spawner for the template at the position, taking up its frame; a template
// the spawner cannot make stops the run naming the line and what went wrong.
TEST(InputScript, SpawnGoesThroughTheSpawnerAndItsFailureNamesTheLine) {
    std::string error;
    auto script = ParseInputScript("spawn Weapons/Bomb 1.5 2 -3\nspawn Weapons/Nothing 0 0 0  # gone\nquit\n",
                                   "spawn.txt", error);
    ASSERT_TRUE(script.has_value()) << error;
    // Keeps the requests in order, so the test can check both what was asked for and how often.
    std::vector<std::pair<std::string, glm::vec3>> asked;
    auto spawner = [&](std::string_view path, const glm::vec3& at) -> std::string {
        asked.emplace_back(std::string(path), at);
        // The text returned for a failed spawn becomes the end of the error, after the file, the
        // line number and the quoted command.
        return path == "Weapons/Bomb" ? "" : "no template to spawn: no such file";
    };
    ScriptPlayer player(*script, 1.0f / 60.0f);
    engine::InputState input;
    auto actions = player.Step(input, {}, spawner);
    EXPECT_EQ(actions.error, "");
    EXPECT_EQ(actions.note, "spawn Weapons/Bomb at (1.5, 2, -3)");
    // One request so far: the second spawn line waits for the next step. The ASSERT also guards
    // the indexing below it.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, glm::vec3(1.5f, 2.0f, -3.0f));
    actions = player.Step(input, {}, spawner);
    EXPECT_EQ(actions.error, "spawn.txt:2: spawn Weapons/Nothing 0 0 0: no template to spawn: no such file");
    EXPECT_FALSE(actions.quit);
    // The failing template was still requested once, so the error comes from the spawner's answer
    // and not from a check made before asking.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, "Weapons/Nothing");

    // Without a spawner connected the line fails the same way.
    ScriptPlayer bare(*script, 1.0f / 60.0f);
    EXPECT_EQ(bare.Step(input, {}).error.rfind("spawn.txt:1: spawn Weapons/Bomb 1.5 2 -3: this build has no", 0), 0u);
}

TEST(InputScript, AFolderOrAMissingFileIsNoScript) {
    std::string error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(app::LoadInputScript(folder, error).has_value());
    EXPECT_NE(error.find("is a folder, not a file"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(app::LoadInputScript(folder / "ragtag-no-such-script.txt", error).has_value());
    EXPECT_NE(error.find("cannot read the input script"), std::string::npos) << error;
}
