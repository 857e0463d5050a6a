#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/weapons/WeaponParent.h"

namespace engine {
class AudioClip;
class AudioSource;
struct Contact;
}  // namespace engine

namespace game {

class WeaponEffect;

// A hand-held melee weapon (sword, club, fist). Its action opens a short hit window; the first
// enemy part its trigger volume touches while the window is open takes one hit: damage, a push
// away from the weapon, a blow reflected back when the victim reflects, the companion
// WeaponEffect's stun or burn, a sound and a spark. Anything else it strikes first (a prop,
// the ground) closes the window; own-team parts and reflectors ("Reflect") are passed through.
class Weapon : public WeaponParent {
public:
    RAGTAG_COMPONENT(Weapon)

    static constexpr float DEACTIVE_HIT_TIME = 0.55f;  // seconds the hit window stays open

    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;  // one picked at random per hit
    engine::TemplateRef particleEffect;                                // spark spawned at each hit; unset: none

    // True while the hit window is open.
    bool HitWindowOpen() const { return IsSwinging; }
    // Seconds since the window opened.
    float HitWindowTime() const { return currDeactivateHitTime; }

    void WhenAttack() override;
    void OnStart() override;
    // The cooldown, then the hit window's clock.
    void OnFrame() override;
    void OnOverlapBegin(const engine::Contact& contact) override;
    void OnOverlapStay(const engine::Contact& contact) override;

private:
    // A collider entered (`entering`) or stays in the trigger volume while the window is open.
    void HitTest(const engine::Contact& contact, bool entering);
    void SpawnSpark() const;
    void PlayHitSound();

    bool IsSwinging = false;
    float currDeactivateHitTime = 0.0f;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<WeaponEffect> weaponEffect;
};

}  // namespace game
