#include "engine/render/MeshVisual.h"

#include <algorithm>

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

const Material& MeshVisual::DrawnMaterial() const {
    static const Material fallback;
    const MeshVisual* owner = slotsFrom ? slotsFrom.Get() : this;
    if (owner->materials.empty()) return fallback;
    const int last = static_cast<int>(owner->materials.size()) - 1;
    return owner->materials[static_cast<size_t>(std::clamp(slot, 0, last))];
}

void MeshVisual::SetMaterial(int index, const Material& material) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= materials.size()) materials.resize(static_cast<size_t>(index) + 1);
    materials[static_cast<size_t>(index)] = material;
}

void MeshVisual::OnEnable() { RenderListsOf(GetWorld()).meshes.Add(this, listSlot); }
void MeshVisual::OnDisable() { RenderListsOf(GetWorld()).meshes.Remove(listSlot); }

}  // namespace engine::render
