#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::render {

// The built-in meshes, each centred on the entity's origin, sized one metre before scaling:
//   Box       1 x 1 x 1 cube
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y (a 1 m cylinder with half-sphere caps)
//   Cylinder  diameter 1, height 2 along Y
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     10 x 10 in XZ, facing +Y (a ground tile)
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Cone, Plane };
inline constexpr int PRIMITIVE_MESH_COUNT = 6;

// Draws a primitive mesh at its entity's world pose with one material. The material comes
// from a slot array so game code can swap looks at run time (team colours, poison): the
// renderer draws `materials[slot]`, or, when `slotsFrom` is set, that renderer's slot array —
// so the limbs of a unit share the five slots of its body and one swap recolours them all.
class MeshVisual : public Component {
public:
    RAGTAG_COMPONENT(MeshVisual)

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::vector<Material> materials{Material{}};  // material slots
    int slot = 0;                                 // the slot this mesh is drawn with
    Ref<MeshVisual> slotsFrom;                  // none: use our own slots
    bool castShadows = true;

    // The material drawn now: the chosen slot of the slot owner, clamped into its array;
    // a default material when the owner has no slots.
    const Material& DrawnMaterial() const;
    // Sets one of this renderer's own slots, growing the array when needed.
    void SetMaterial(int index, const Material& material);

    // List the component for drawing; a derived class that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listSlot = static_cast<size_t>(-1);  // index in the world's render lists
};

}  // namespace engine::render
