#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/units/Teams.h"

namespace engine {
class AudioClip;
class AudioSource;
class Body;
class BoxCollider;
struct Contact;
namespace render {
class TrailVisual;
}
}  // namespace engine

namespace game {

class Combatant;

// A thrown projectile on the root of its template. It flies nose-first along its velocity and
// acts on what enters its trigger box. A sticking projectile (IsStuck) stops in the first
// thing it enters: frozen, its trail and collider off, hung on what it struck, and a unit it
// struck is damaged and pushed. A passing one flies on through units, hitting each enemy once.
// Triggers named "Check", other projectiles and reflectors are ignored. It removes itself
// after lifeTimer seconds of flight, or hitTimer seconds after sticking.
class Throwable : public engine::Component {
public:
    RAGTAG_COMPONENT(Throwable)

    engine::Ref<engine::Body> rb;                    // the projectile's body, found by Initialize
    game::Teams Teams = game::Teams::Team1;          // the thrower's side, set at launch
    engine::Ref<Combatant> thrower;                  // who threw it (named as its hits' maker), set at launch
    float weaponDamage = 0.0f;                       // damage per unit hit, set at launch
    float knockbackForce = 0.0f;                     // push of a sticking hit, set at launch
    bool IsStuck = true;                             // sticks into the first thing hit; false: passes through units
    bool directDestroy = false;                      // removed as soon as it has hit a unit
    std::shared_ptr<const engine::AudioClip> _clip;  // hit sound
    engine::TemplateRef particleEffect;              // spawned at each contact; unset: none
    float destroyEffectDuration = 2.0f;              // seconds each spawned effect lives

    // --- authored on the template ---
    float lifeTimer = 5.0f;   // seconds of flight after which a projectile that has not stuck is removed
    float hitTimer = 1.0f;    // seconds a stuck projectile remains
    bool IsGiveStun = false;  // every unit hit is also stunned for stunDutation seconds
    float stunDutation = 0.5f;
    bool IsGiveBurn = false;  // a passing hit also sets the unit burning for burnDutation seconds
    float burnDutation = 0.5f;

    // Finds the projectile's own body, box collider, audio source and trail; the launcher
    // calls it right after spawning. Also arms the removal that outlives any pause of the copy.
    void Initialize();
    bool HasStuck() const { return hitSomething; }
    // Units hit so far by a passing projectile.
    const std::vector<engine::Ref<Combatant>>& UnitsHit() const { return listMovement; }

    // Nose along the velocity while flying; the lifetimes.
    void OnFrame() override;
    void OnOverlapBegin(const engine::Contact& contact) override;

protected:
    // After a unit has been hit: removes the projectile when directDestroy is set.
    virtual void HitUnit();

private:
    void Stick(engine::Entity& other);
    void PassThrough(engine::Entity& other);
    void PlayClip();
    void SpawnImpactEffect();
    // The stun of a template that gives one.
    void GiveStun(Combatant& unit) const;

    std::vector<engine::Ref<Combatant>> listMovement;
    engine::Ref<engine::BoxCollider> coll;
    engine::Ref<engine::render::TrailVisual> tr;
    engine::Ref<engine::AudioSource> _audio;
    bool hitSomething = false;
    float currTime = 0.0f;
    bool armed = false;
};

}  // namespace game
