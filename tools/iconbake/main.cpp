// ragtag_iconbake: renders every unit of the catalogue into its purchase-button icon and its
// unit-panel portrait (see README.md). Needs an OpenGL 3.3 context: a display, or xvfb-run.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameComponents.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "tools/iconbake/IconStudio.h"

namespace {

// Checks the command line and the catalogue file, opens a hidden window for its OpenGL context,
// then builds an engine world that loads the catalogue and bakes its units one after another. The
// order matters: the renderer is created once the window is open, and the studio draws with both
// world and renderer. Records collects plain pointers into the loaded catalogue, so they are used
// only while that world lives. The exit code is 0 when every selected unit was baked, 2 for bad
// arguments or an unknown unit name, and 1 for other failures.
constexpr const char* TOOL = "ragtag_iconbake";
constexpr const char* CATALOGUE = "Managers/UnitDataManager";
constexpr const char* USAGE =
    "usage: ragtag_iconbake CONTENT_DIR [--only NAME] [--out DIR]\n"
    "  Renders every unit record of the catalogue (template Managers/UnitDataManager) into its\n"
    "  icon (unitIcon, 256x256) and portrait (unitImage, 512x512), written below DIR (default:\n"
    "  CONTENT_DIR) at the record's own paths. --only bakes the one record of that name.\n"
    "  Needs a display with OpenGL 3.3; where there is none:\n"
    "    xvfb-run -s \"-screen 0 1280x720x24\" ragtag_iconbake content\n";

struct Options {
    std::filesystem::path content;
    std::filesystem::path out;
    std::optional<std::string> only;
};

// Returns nothing on any argument it can't place, and the caller then prints the usage. An option
// given last without its value fails the i + 1 test, falls through to the final branch and is
// rejected, as is a second folder. The word after --only or --out is taken as it is, even if it
// starts with a dash.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--only" && i + 1 < argc)
            options.only = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            options.out = argv[++i];
        else if (!arg.starts_with("-") && options.content.empty())
            options.content = arg;
        else
            return std::nullopt;
    }
    if (options.content.empty()) return std::nullopt;
    if (options.out.empty()) options.out = options.content;
    return options;
}

// The catalogue's records in faction order, each name once.
std::vector<const game::UnitData*> Records(const game::UnitDataManager& catalogue) {
    std::vector<const game::UnitData*> out;
    std::set<std::string, std::less<>> seen;
    // A name listed under two factions is kept from the lower-numbered one. Empty references are
    // skipped before their name is read.
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction)
        for (const engine::Ref<game::UnitData>& record : *catalogue.Faction(faction))
            if (record && seen.insert(record->Name()).second) out.push_back(record.Get());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::filesystem::path catalogueFile = options->content / "templates" / (std::string(CATALOGUE) + ".json");
    if (!std::filesystem::is_regular_file(catalogueFile)) {
        std::fprintf(stderr, "%s: no unit catalogue at %s\n", TOOL, catalogueFile.string().c_str());
        return 1;
    }

    std::string error;
    engine::render::WindowOptions windowOptions;
    windowOptions.title = TOOL;
    windowOptions.size = {320, 180};
    windowOptions.vsync = false;
    windowOptions.hidden = true;
    auto window = engine::render::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr,
                     "%s: needs an OpenGL 3.3 context to render the units and found none (%s).\n"
                     "On a machine without a display run it under a virtual one:\n"
                     "  xvfb-run -s \"-screen 0 1280x720x24\" %s %s\n",
                     TOOL, error.c_str(), TOOL, options->content.string().c_str());
        return 1;
    }
    auto renderer = engine::render::GlRenderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "%s: %s\n", TOOL, error.c_str());
        return 1;
    }

    int exitCode = 0;
    {
        engine::WorldConfig config;
        config.contentDir = options->content;  // preferences stay in memory: the bake reads none
        engine::World world(config);
        game::RegisterGameComponents(world.Registry());
        engine::AddPhysics(world);
        engine::Tweens(world);
        iconbake::IconStudio studio(world, *renderer);

        if (!world.GetResources().Load(CATALOGUE)) {
            std::fprintf(stderr, "%s: the unit catalogue %s does not load (see the log above)\n", TOOL,
                         catalogueFile.string().c_str());
            return 1;
        }
        const game::UnitDataManager* catalogue = game::UnitDataManager::Ensure();
        world.RunFrame(0.0f);
        std::vector<const game::UnitData*> records =
            catalogue ? Records(*catalogue) : std::vector<const game::UnitData*>{};
        if (options->only) {
            std::erase_if(records, [&](const game::UnitData* r) { return r->Name() != *options->only; });
            if (records.empty()) {
                std::fprintf(stderr, "%s: the catalogue has no unit record named \"%s\"\n", TOOL,
                             options->only->c_str());
                return 2;
            }
        }
        if (records.empty()) {
            std::fprintf(stderr, "%s: the catalogue %s lists no unit records\n", TOOL, catalogueFile.string().c_str());
            return 1;
        }

        int failures = 0;
        for (const game::UnitData* record : records) {
            const iconbake::BakeResult result = studio.Bake(*record, options->out);
            std::printf("%s\n", result.line.c_str());
            std::fflush(stdout);
            failures += result.ok ? 0 : 1;
        }
        std::printf("%s: %zu of %zu units baked into %s\n", TOOL, records.size() - static_cast<size_t>(failures),
                    records.size(), options->out.string().c_str());
        exitCode = failures == 0 ? 0 : 1;
    }
    renderer.reset();
    return exitCode;
}
