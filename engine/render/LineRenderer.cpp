#include "engine/render/LineRenderer.h"

#include "engine/scene/Entity.h"

namespace engine::render {

glm::vec3 LineRenderer::WorldStart() const { return worldSpace ? start : GetEntity().TransformPoint(start); }
glm::vec3 LineRenderer::WorldEnd() const { return worldSpace ? end : GetEntity().TransformPoint(end); }

}  // namespace engine::render
