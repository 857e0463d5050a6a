// Input scripts (--script FILE): any text is parsed, and a script that parses is played for a
// bounded number of frames with a UI lookup and a spawner that answer, so every command runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<app::InputScript> script = app::ParseInputScript(text, "fuzz.txt", error);
    if (!script) return 0;
    app::ScriptPlayer player(std::move(*script), 1.0f / 60.0f);
    engine::InputState input;
    input.screenSize = {1280.0f, 720.0f};
    const app::UiPointLookup findUi = [](std::string_view path) -> std::optional<glm::vec2> {
        if (path.empty() || path[0] == 'x') return std::nullopt;
        return glm::vec2(10.0f, 20.0f);
    };
    const app::TemplateSpawner spawn = [](std::string_view path, const glm::vec3&) {
        return path.starts_with("bad") ? std::string("no such template") : std::string();
    };
    // Enough frames for every command of a short script; long waits are cut short.
    for (int frame = 0; frame < 2000 && !player.Finished(); ++frame) {
        const app::ScriptPlayer::FrameActions actions = player.Step(input, findUi, spawn);
        if (actions.quit || !actions.error.empty()) break;
        input.keysPressed.clear();
        input.primaryDown = input.primaryUp = false;
    }
    return 0;
}
