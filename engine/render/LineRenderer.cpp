/*
 * Resolves a line's end points to world space and keeps the component in its world's line list
 * while it is enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Entity.h"

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

glm::vec3 LineRenderer::WorldStart() const { return worldSpace ? start : GetEntity().LocalToWorldPoint(start); }
glm::vec3 LineRenderer::WorldEnd() const { return worldSpace ? end : GetEntity().LocalToWorldPoint(end); }

// Removal relies on listSlot still being this component's place in the list.
void LineRenderer::OnEnable() { RenderListsOf(GetWorld()).lines.Add(this, listSlot); }
void LineRenderer::OnDisable() { RenderListsOf(GetWorld()).lines.Remove(listSlot); }

}  // namespace engine::render
