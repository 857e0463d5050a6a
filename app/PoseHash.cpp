#include "app/PoseHash.h"

#include <bit>
#include <cstdio>
#include <string>

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {
// 64-bit FNV-1a: simple, stable across platforms and good enough to tell runs apart.
class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(float f) {
        const uint32_t bits = std::bit_cast<uint32_t>(f);
        Add(&bits, sizeof bits);
    }
    void Add(const std::string& text) {
        Add(text.data(), text.size());
        Add("", 1);  // a separator, so that "ab" + "c" and "a" + "bc" differ
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};
}  // namespace

PoseHash HashBodyPoses(engine::World& world) {
    // Order: creation order within each scene, which a run with the same seed, content and
    // input repeats exactly (the path alone would not do: a unit's copies share their paths).
    // The path goes in too, so that one body ending where another would have is still told apart.
    // Poses go in as raw float bits rather than quantised: the point is to see whether two
    // runs of one build did exactly the same arithmetic, and quantising would both hide small
    // drifts and still flip on values that straddle a rounding edge.
    Fnv1a hash;
    PoseHash result;
    for (engine::Scene* scene : {&world.PersistentScene(), &world.LoadedScene()})
        for (const auto& entity : scene->Entities()) {
            if (!entity || entity->IsDestroyed()) continue;
            for (const engine::Body* body : entity->GetComponents<engine::Body>()) {
                hash.Add(entity->Path());
                const glm::vec3 p = body->Position();
                const glm::quat q = body->Rotation();
                for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) hash.Add(f);
                ++result.bodies;
            }
        }
    result.value = hash.Value();
    return result;
}

std::string PoseHashText(engine::World& world) {
    const PoseHash hash = HashBodyPoses(world);
    char text[128];
    std::snprintf(text, sizeof text, "pose hash after %llu physics steps: 0x%016llx (%d bodies)",
                  static_cast<unsigned long long>(world.time.physicsStepCount),
                  static_cast<unsigned long long>(hash.value), hash.bodies);
    return text;
}

}  // namespace app
