#include "game/weapons/Spear.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Combatant.h"
#include "game/weapons/Throwable.h"

namespace game {

void Spear::WhenLaunch() {
    lastProjectile = nullptr;
    std::shared_ptr<const engine::Template> source = spearObject.IsSet() ? spearObject.Get() : nullptr;
    if (!source) return;
    const glm::vec3 at = targetHit ? targetHit->WorldPosition() : GetEntity().WorldPosition();
    engine::Entity* copy = GetWorld().Instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    Throwable* projectile = copy->GetComponent<Throwable>();
    if (!projectile) {
        engine::Log::Warning("spear " + GetEntity().Path() + ": its projectile has no Throwable on its root");
        GetWorld().Destroy(copy);
        return;
    }
    projectile->Initialize();
    projectile->weaponDamage = weaponDamage();
    projectile->knockbackForce = knockbackForce;
    if (projectile->rb) projectile->rb->SetVelocity(vo);
    if (Combatant* owner = stats.Get()) {
        projectile->Teams = owner->Team();
        projectile->thrower = owner;
    }
    lastProjectile = projectile;
}

}  // namespace game
