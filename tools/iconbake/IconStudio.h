#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "tools/iconbake/Framing.h"
#include "tools/iconbake/Picture.h"

namespace engine {
class World;
namespace render {
class Camera;
class DirectionalLight;
class GlRenderer;
}  // namespace render
}  // namespace engine

namespace game {
class UnitData;
}

namespace iconbake {

// One kind of picture a unit gets.
struct ShotStyle {
    glm::ivec2 size{256, 256};  // output pixels
    int supersample = 4;        // drawn at size x this, then averaged down: smooth edges
    FrameLimits limits;         // the margin kept free for the outline and the shadow
    OutlineStyle outline;
};

// The purchase button's icon: the whole unit, 256 x 256.
ShotStyle IconStyle();
// The unit panel's portrait: head and shoulders down to the waist, 512 x 512.
ShotStyle PortraitStyle();

// What baking one unit gave.
struct BakeResult {
    bool ok = false;
    std::string line;  // one line for the report: what was written, or why nothing was
};

// A photo studio inside a world: a camera, a key light and soft ambient light, no ground and
// no sky. Units are copied in one at a time at the origin facing +X, posed as authored (their
// components start, the physics never steps), put in their blue team look, photographed from
// the front three-quarter view and removed again. Needs the renderer's GL context current.
class IconStudio {
public:
    // Adds the studio's entities to the world's loaded scene; make it before any unit is in
    // the world, so its camera and light are the ones that draw.
    IconStudio(engine::World& world, engine::render::GlRenderer& renderer);

    // Writes the record's icon and portrait below `outRoot`, at the record's own paths
    // (unitIcon, unitImage: relative PNG paths such as "sprites/units/<Name>.png").
    BakeResult Bake(const game::UnitData& record, const std::filesystem::path& outRoot);

private:
    bool Shoot(const FrameContent& content, const ShotStyle& style, const std::filesystem::path& file,
               std::string& error);

    engine::World& world;
    engine::render::GlRenderer& renderer;
    engine::render::Camera* camera = nullptr;
    engine::render::DirectionalLight* light = nullptr;
};

}  // namespace iconbake
