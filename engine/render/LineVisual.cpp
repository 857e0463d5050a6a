#include "engine/render/LineVisual.h"

#include "engine/scene/Entity.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

glm::vec3 LineVisual::WorldStart() const { return worldSpace ? start : GetEntity().LocalToWorldPoint(start); }
glm::vec3 LineVisual::WorldEnd() const { return worldSpace ? end : GetEntity().LocalToWorldPoint(end); }

void LineVisual::OnEnable() { RenderListsOf(GetWorld()).lines.Add(this, listSlot); }
void LineVisual::OnDisable() { RenderListsOf(GetWorld()).lines.Remove(listSlot); }

}  // namespace engine::render
