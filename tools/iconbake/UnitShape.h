#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "tools/iconbake/Framing.h"

namespace engine {
class Entity;
}

namespace iconbake {

// Where a posed unit's meshes are, as world points on their surfaces (the corners and rings
// of each drawn primitive), split into the body (meshes drawn with the unit's own material
// slots), what it wears on its head (meshes below the head's bone) and everything else.
struct UnitShape {
    std::vector<glm::vec3> all;       // every active mesh below the unit's root
    std::vector<glm::vec3> body;      // those drawn from the slots of the unit's body renderer
    std::vector<glm::vec3> headgear;  // other meshes below the bone that carries the head
    std::vector<glm::vec3> held;      // the rest: what it holds or carries
    glm::vec3 waist{0.0f};            // world position of the hip (its height: the portrait's lower edge)
    float bodyTop = 0.0f;             // world height of the top of the head
};

// How far above the head a portrait still shows what the unit holds, in metres; a raised
// spear or a banner is cut off there (what it wears on its head always shows whole).
inline constexpr float HELD_ITEM_ALLOWANCE = 0.1f;

// Measures the unit under `root` as it stands now. The body is what its Movement's body
// renderer (`smr`) and the renderers sharing its slots draw, the waist its hip body; without
// them every mesh counts as body and the waist is the middle of the body's bounds. The head
// is the body mesh reaching highest; its entity's parent is the head's bone.
UnitShape MeasureUnit(const engine::Entity& root);

// The whole unit, wearing and holding everything.
FrameContent IconContent(const UnitShape& shape);
// From the waist up to the top of the head and what sits on it: the height of the body and
// the headgear in that band and of what it holds up to just above the head, centred across on
// the body in the band.
FrameContent PortraitContent(const UnitShape& shape);

}  // namespace iconbake
