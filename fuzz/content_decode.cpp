// The content decoder: any JSON value is read as every kind of field (numbers, vectors,
// colours, rotations, enumerations, lists, structs, references, template paths), through the
// same entry the template loader uses for files (the nesting check included).
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Decode.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TemplateData.h"
#include "fuzz/FuzzComponents.h"

namespace {
template <class T>
void Read(const engine::ContentNode& node, engine::LoadContext& ctx) {
    T value{};
    engine::PathScope scope(ctx, "field");
    (void)engine::DecodeValue(node, value, ctx);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ragtag-fuzz-decode-" + std::to_string(getpid()) + ".json");
    static engine::ComponentRegistry registry;
    static const bool registered = (fuzz::RegisterFuzzComponents(registry), true);
    (void)registered;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Json doc;
    std::string error;
    if (!engine::ReadContentFile(file, doc, error)) return 0;
    const engine::ContentNode node(&doc);
    (void)node.Describe();
    engine::LoadContext ctx(file.string(), registry, nullptr);
    Read<bool>(node, ctx);
    Read<int>(node, ctx);
    Read<float>(node, ctx);
    Read<double>(node, ctx);
    Read<std::string>(node, ctx);
    Read<glm::vec2>(node, ctx);
    Read<glm::vec3>(node, ctx);
    Read<glm::vec4>(node, ctx);
    Read<glm::quat>(node, ctx);
    Read<fuzz::Stance>(node, ctx);
    Read<engine::TemplateRef>(node, ctx);
    Read<std::vector<float>>(node, ctx);
    Read<std::vector<std::vector<int>>>(node, ctx);
    Read<std::vector<fuzz::Limb>>(node, ctx);
    Read<fuzz::Limb>(node, ctx);
    // A component read field by field, as the template builder does.
    if (const engine::ComponentType* rig = registry.Find("Rig"); rig && node.IsObject())
        for (const std::string& key : node.Keys())
            if (const engine::FieldInfo* field = rig->FindField(key)) {
                fuzz::Rig object;
                engine::PathScope scope(ctx, key);
                (void)field->read(&object, *node.Get(key), ctx);
            }
    (void)ctx.TakeReferences();
    for (const std::string& line : ctx.Errors()) (void)line.size();
    return 0;
}
