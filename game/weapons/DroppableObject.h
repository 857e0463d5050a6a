#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/EaseType.h"

namespace engine {
class AudioSource;
class Entity;
struct Contact;
}  // namespace engine

namespace game {

class Combatant;

// An object that falls or lies in the arena and acts on every unit that touches it, of either
// side: optional stun and burn, then its effect (damage by default), each unit once. It shows
// its impact visual at most once and can destroy itself at its first touch. Touches of things
// named "Check" or tagged "Projectiles", "Untagged" or "Reflect" affect nobody.
class DroppableObject : public engine::Component {
public:
    RAGTAG_COMPONENT(DroppableObject)

    static constexpr float SHRINK_SECONDS = 1.0f;  // DestroyEffect's shrink to nothing

    float weaponDamage = 0.0f;           // damage of the default effect; set by the spawner
    engine::TemplateRef particleEffect;  // impact visual; unset: none
    bool destroyDirect = false;          // destroyed right after its first touch, unit or not
    float destroyEffectDuration = 2.0f;  // seconds the impact visual lives
    bool effectHitUnit = true;           // the visual shows when a unit is affected
    bool effectHitGround = false;        // the visual shows at any touch
    bool IsGiveStun = false;             // every unit affected is stunned too
    float stunDutation = 0.5f;           // seconds of stun
    bool IsGiveBurn = false;             // every unit affected is set burning too
    float burnDutation = 0.5f;           // seconds of burn

    // Units affected so far (each only once).
    const std::vector<engine::Ref<Combatant>>& UnitsHit() const { return unitsHit; }
    // The impact visual has been made.
    bool PlayedEffect() const { return isPlayEffect; }

    // What touching does to a unit: damage by default.
    virtual void TakeEffect(Combatant& stats);
    // What the unit's leaving undoes: nothing by default.
    virtual void ReleaseEffect(Combatant& stats);
    // The one-time impact visual at `pos` turned by `rot`, living destroyEffectDuration (a
    // visual that is itself a DroppableObject gets this one's damage and lifetime), and the
    // impact sound.
    virtual void SpawnEffect(const glm::vec3& pos, const glm::quat& rot);

    // Keeps `obj` at full size for `delay` seconds, shrinks it evenly to nothing in a second,
    // then destroys it.
    static void DestroyEffect(engine::Entity& obj, float delay);
    // Shrinks `obj` to nothing over `seconds` with `ease`, after `delay`, then destroys it.
    static void ShrinkAway(engine::Entity& obj, float seconds, engine::EaseType ease, float delay = 0.0f);

    // The unit a touch counts for, or nullptr (filtered out, or no unit).
    static Combatant* UnitOf(const engine::Contact& contact);

    void OnStart() override;
    void OnTouchBegin(const engine::Contact& contact) override;
    void OnTouchEnd(const engine::Contact& contact) override;

protected:
    // A touch at `pos` (visual turned by `rot`): the ground visual, the unit's stun, burn,
    // effect and visual when new, then the destruction when destroyDirect.
    void Touch(const engine::Contact& contact, const glm::vec3& pos, const glm::quat& rot);
    // A touch ends: the unit's effect is released.
    void Untouch(const engine::Contact& contact);

    std::vector<engine::Ref<Combatant>> unitsHit;

private:
    engine::Ref<engine::AudioSource> _audio;
    bool isPlayEffect = false;
};

}  // namespace game
