#pragma once

#include "engine/scene/TemplateRef.h"
#include "game/weapons/ThrowWeapon.h"

namespace game {

class Throwable;

// A launcher that throws copies of a projectile template (spears, arrows, harpoons): each
// launch spawns one at the launch point, gives it this weapon's damage and push and the
// owner's side, and sends it off with the launch velocity.
class Spear : public ThrowWeapon {
public:
    RAGTAG_COMPONENT(Spear)

    engine::TemplateRef spearObject;  // the projectile thrown: a template whose root carries a Throwable

    // The projectile of the last launch, or none.
    Throwable* LastProjectile() const { return lastProjectile.Get(); }

protected:
    void WhenLaunch() override;

private:
    engine::Ref<Throwable> lastProjectile;
};

}  // namespace game
