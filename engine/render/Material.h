#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

// How a surface looks: a value, copied into renderer slots, compared to batch draws.
// Written inline in templates as {"color": "#rrggbb", "emission": [r, g, b], "roughness": 0.6}.
struct Material {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA as authored ("#rrggbb", sRGB); meshes are opaque
    glm::vec3 emission{0.0f};                 // light the surface gives off, sRGB-like (above 1 blooms)
    float roughness = 0.6f;                   // 0 glossy .. 1 matte; sets the specular highlight

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine::render
