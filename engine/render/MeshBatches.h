#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"

namespace engine {
class World;
}

namespace engine::render {

// Every mesh drawn with one material: one instanced draw call.
struct MeshBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Material material;
    bool castShadows = true;
    std::vector<glm::mat4> transforms;  // entity world matrices (position, rotation, scale)
};

// Groups renderers by mesh, drawn material and shadow casting, keeping first-seen order. It
// keeps its containers from frame to frame, so a steady scene gathers its batches without
// allocating. The batches returned stay valid until the next call.
class MeshBatcher {
public:
    std::span<MeshBatch> Build(const std::vector<MeshVisual*>& renderers);
    // The batches of every active renderer of the world.
    std::span<MeshBatch> Collect(const World& world);

private:
    struct Key {
        PrimitiveMesh mesh;
        bool castShadows;
        Material material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    std::vector<MeshVisual*> live;
    std::unordered_map<Key, size_t, KeyHash> index;
    std::vector<MeshBatch> batches;  // the first `used` are this call's; the rest keep their storage
    size_t used = 0;
};

// One-off forms of the above, for callers that keep the result.
std::vector<MeshBatch> BuildMeshBatches(const std::vector<MeshVisual*>& renderers);
std::vector<MeshBatch> CollectMeshBatches(const World& world);
// Reorders a batch's instances so that those whose mesh covers at least `minPixels` of
// screen radius come first, and returns how many they are; the rest may use a coarser mesh.
// `focalPixels` is the screen height in pixels over 2 tan(fov / 2).
size_t SortByDetail(std::vector<glm::mat4>& transforms, PrimitiveMesh mesh, const glm::vec3& eye, float focalPixels,
                    float minPixels);
// The world matrix of an entity (translation * rotation * scale).
glm::mat4 WorldMatrix(const Entity& entity);

}  // namespace engine::render
