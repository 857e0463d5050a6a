#include "engine/render/MeshBatches.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderLists.h"
#include "engine/scene/World.h"

namespace engine::render {

size_t MeshBatcher::KeyHash::operator()(const Key& k) const {
    const float values[] = {k.material.color.r,    k.material.color.g,    k.material.color.b,    k.material.color.a,
                            k.material.emission.r, k.material.emission.g, k.material.emission.b, k.material.roughness};
    uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(k.mesh) * 2 + (k.castShadows ? 1 : 0));
    for (float v : values) {
        uint32_t bits = 0;
        // Hashes the float's exact bits, since converting to an integer would merge colours such
        // as 0.2 and 0.7.
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

// Scaling the rotation's columns applies scale before rotation. SortByDetail reads the scale back
// as column lengths.
glm::mat4 WorldMatrix(const Entity& entity) {
    glm::mat4 m = glm::mat4_cast(entity.WorldRotation());
    const glm::vec3 s = entity.WorldScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(entity.WorldPosition(), 1.0f);
    return m;
}

std::span<MeshBatch> MeshBatcher::Build(const std::vector<MeshVisual*>& renderers) {
    index.clear();
    used = 0;
    for (const MeshVisual* r : renderers) {
        const Key key{r->mesh, r->castShadows, r->DrawnMaterial()};
        auto [it, inserted] = index.try_emplace(key, used);
        if (inserted) {
            if (used == batches.size()) batches.emplace_back();
            MeshBatch& batch = batches[used++];
            batch.mesh = key.mesh;
            batch.material = key.material;
            batch.castShadows = key.castShadows;
            batch.transforms.clear();
        }
        batches[it->second].transforms.push_back(WorldMatrix(r->GetEntity()));
    }
    return {batches.data(), used};
}

std::span<MeshBatch> MeshBatcher::Collect(const World& world) {
    live.clear();
    if (const RenderLists* lists = FindRenderLists(world))
        for (MeshVisual* r : lists->meshes.Items())
            if (!r->IsDestroyed()) live.push_back(r);
    return Build(live);
}

std::vector<MeshBatch> BuildMeshBatches(const std::vector<MeshVisual*>& renderers) {
    MeshBatcher batcher;
    const std::span<MeshBatch> batches = batcher.Build(renderers);
    return {batches.begin(), batches.end()};
}

std::vector<MeshBatch> CollectMeshBatches(const World& world) {
    MeshBatcher batcher;
    const std::span<MeshBatch> batches = batcher.Collect(world);
    return {batches.begin(), batches.end()};
}

size_t SortByDetail(std::vector<glm::mat4>& transforms, PrimitiveMesh mesh, const glm::vec3& eye, float focalPixels,
                    float minPixels) {
    // Long shapes reach one unit from their centre along Y, the others half a unit.
    const bool tall = mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
    auto fine = [&](const glm::mat4& m) {
        const float reach =
            std::max({glm::length(glm::vec3(m[0])) * 0.5f, glm::length(glm::vec3(m[1])) * (tall ? 1.0f : 0.5f),
                      glm::length(glm::vec3(m[2])) * 0.5f});
        const float distance = glm::length(glm::vec3(m[3]) - eye);
        // Multiplying by distance avoids dividing by zero when the eye is at the centre. With
        // reach 0.5, focalPixels 1000 and minPixels 10, instances stay fine up to 50 units away.
        return reach * focalPixels >= minPixels * distance;
    };
    // Partitioning does not preserve the instances' order within either group.
    return static_cast<size_t>(std::partition(transforms.begin(), transforms.end(), fine) - transforms.begin());
}

}  // namespace engine::render
