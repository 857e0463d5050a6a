/*
 * Builds view and projection matrices from the entity's pose and the lens fields, and converts
 * between pixels and world points with the same clamped field of view, so the two conversions
 * match.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"

namespace engine::render {

float Camera::ClampedVerticalFov() const { return std::clamp(verticalFov, 1.0f, 179.0f); }

glm::mat4 Camera::ViewMatrix() const {
    const Entity& e = GetEntity();
    const glm::vec3 eye = e.WorldPosition();
    return glm::lookAt(eye, eye + e.Forward(), e.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearClip = std::max(nearPlane, 1e-3f);
    // Equal planes would divide by zero, so far is at least twice near: near 0.1 with far 0.05
    // gives far 0.2.
    return glm::perspective(glm::radians(ClampedVerticalFov()), std::max(aspect, 1e-3f), nearClip,
                            std::max(farPlane, nearClip * 2.0f));
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& pixel, const glm::vec2& screenSize, float depth) const {
    const Entity& e = GetEntity();
    const float tanHalf = std::tan(glm::radians(ClampedVerticalFov()) * 0.5f);
    const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
    const glm::vec2 ndc(pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f);
    // lookAt(eye, eye + forward, up) puts +X of the view on the screen's right: -entity right.
    const glm::vec3 screenRight = glm::normalize(glm::cross(e.Forward(), e.Up()));
    const glm::vec3 screenUp = glm::cross(screenRight, e.Forward());
    // depth counts along the forward axis, as dir is not normalised. With a 90-degree field, an
    // 800x400 screen and pixel (800, 200), ndc is (1, 0), so depth 10 lands 10 forward and 20 to
    // the right.
    const glm::vec3 dir = e.Forward() + screenRight * (ndc.x * tanHalf * aspect) + screenUp * (ndc.y * tanHalf);
    return e.WorldPosition() + dir * depth;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& point, const glm::vec2& screenSize) const {
    const glm::vec4 clip =
        ProjectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * ViewMatrix() * glm::vec4(point, 1.0f);
    // Keeps a point level with the camera from dividing by zero; the returned depth is the
    // unmodified clip.w.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, clip.w};
}

}  // namespace engine::render
