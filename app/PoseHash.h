#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/World.h"

namespace app {

// A fingerprint of where every body of a world is: two runs that moved every body alike give
// the same value, any difference in any body's pose a different one (barring a collision of a
// 64-bit hash). Meant to compare runs of one build.
struct PoseHash {
    uint64_t value = 0;
    int bodies = 0;  // how many bodies went into it
};

// Hashes the path, position and rotation of every engine::Body of the world's persistent and
// loaded scenes, in that order and by their entities' creation order within each scene.
PoseHash HashBodyPoses(engine::World& world);
// The report line of --pose-hash: "pose hash after N physics steps: 0x... (B bodies)".
std::string PoseHashText(engine::World& world);

}  // namespace app
