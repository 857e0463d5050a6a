// Template loading: any bytes as a template file of a content folder that holds two good
// templates to extend or nest, loaded (extends, set, add, nested templates, field reading,
// references) and, when it loads, copied into a world and run for a frame.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzComponents.h"

namespace {
void Write(const std::filesystem::path& file, const char* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}
void Write(const std::filesystem::path& file, std::string_view text) { Write(file, text.data(), text.size()); }

const std::filesystem::path& Content() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("ragtag-fuzz-templates-" + std::to_string(getpid()));
        Write(dir / "scenes/scenes.json", R"({"scenes": []})");
        Write(dir / "templates/base.json", R"({"root": {"name": "Root", "children": [{"name": "Hip",
            "components": [{"type": "Mark", "hp": 3}]}], "components": [{"type": "Rig", "mark": "Hip"}]}})");
        Write(dir / "templates/parts/Spear.json", R"({"root": {"name": "Spear", "components":
            [{"type": "Rig", "focus": "Tip", "limbs": [{"bone": "shaft"}]}], "children": [{"name": "Tip"}]}})");
        return dir;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Write(Content() / "templates/t.json", reinterpret_cast<const char*>(data), size);
    engine::WorldConfig config;
    config.contentDir = Content();
    engine::World world(config);
    fuzz::RegisterFuzzComponents(world.Registry());
    const engine::TemplateLoad load = world.GetResources().TryLoad("t");
    if (!load.value) return 0;
    std::string error;
    if (engine::BuildTemplate(world, *load.value, nullptr, error)) world.RunFrame(1.0f / 60.0f);
    return 0;
}
