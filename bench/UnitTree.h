// The unit-shaped entity tree the scene benchmarks build armies of.
#pragma once

#include <string>

#include "engine/scene/World.h"

namespace bench {

// A root with a hip and a chain of ten limbs (12 entities), one component C on each.
template <class C>
engine::Entity* MakeUnitTree(engine::World& world, std::string name) {
    engine::Entity* root = world.CreateEntity(std::move(name));
    root->AddComponent<C>();
    engine::Entity* parent = root;
    for (int i = 0; i < 11; ++i) {
        engine::Entity* limb = world.CreateEntity("Limb", parent);
        limb->SetLocalPosition({0.0f, 0.3f, 0.0f});
        limb->AddComponent<C>();
        parent = i % 3 == 2 ? root : limb;
    }
    return root;
}

}  // namespace bench
