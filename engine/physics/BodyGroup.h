#pragma once

#include <atomic>

#include "engine/scene/Component.h"

namespace engine {

// Put on the root of a unit: the bodies and colliders below it never touch each other (a
// ragdoll's limbs), while they touch everything else. Read when a body or collider joins
// the physics world.
class BodyGroup final : public Component {
public:
    RAGTAG_COMPONENT(BodyGroup)

    // Different for every group made in this process; never 0.
    int Id() const { return id; }

private:
    static int Next() {
        static std::atomic<int> counter{0};
        return ++counter;
    }
    int id = Next();
};

}  // namespace engine
