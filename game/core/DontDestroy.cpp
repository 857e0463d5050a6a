/*
 * Keeps a single container object across scene loads and parents other objects to it.
 */
#include "game/core/DontDestroy.h"

namespace game {

void DontDestroy::OnCreate() {
    Singleton::OnCreate();
    // Singleton::OnCreate destroys a duplicate's object, which must not be made persistent.
    if (!IsDestroyed()) GetWorld().MarkPersistent(GetEntity());
}

void DontDestroy::AttachObject(engine::Entity& object) {
    if (&object == &GetEntity()) return;
    object.SetParent(&GetEntity(), true);
}

}  // namespace game
