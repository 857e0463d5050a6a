/*
 * Takes the light's direction from its entity's current forward axis.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Entity.h"

namespace engine::render {

glm::vec3 DirectionalLight::Direction() const { return GetEntity().Forward(); }

}  // namespace engine::render
