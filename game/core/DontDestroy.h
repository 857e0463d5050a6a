#pragma once

#include "game/core/Singleton.h"

namespace game {

// The persistent container: every service hangs below its object, which survives scene
// loads, so the services do too.
class DontDestroy : public Singleton<DontDestroy> {
public:
    RAGTAG_COMPONENT(DontDestroy)

    // Registers the container and moves its object into the persistent scene.
    void OnCreate() override;
    // Makes `object` a child of the container's object, keeping its world pose. The
    // container's own object is left where it is.
    void AttachObject(engine::Entity& object);
};

}  // namespace game
