#include "game/weapons/SpawnObjectUnit.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Combatant.h"
#include "game/weapons/DroppableObject.h"

namespace game {

void SpawnObjectUnit::OnStart() {
    Initialize();
    _audio = GetEntity().GetComponent<engine::AudioSource>();
}

void SpawnObjectUnit::OnFrame() { CountCooldown(GetWorld().time.deltaTime); }

void SpawnObjectUnit::WhenAttack() {
    if (engine::AudioSource* audio = _audio.Get()) audio->Play();
    const Combatant* owner = stats.Get();
    const Combatant* target = owner ? owner->CurrentTarget() : nullptr;
    const engine::Entity* anchor = target ? target->StatusAnchor() : nullptr;
    std::shared_ptr<const engine::Template> source = spawnObject.Get();
    if (!anchor || !source) return;
    engine::World& world = GetWorld();
    const float height = DROP_BASE + world.random.Range(DROP_EXTRA_MIN, DROP_EXTRA_MAX);
    const glm::vec3 at = anchor->WorldPosition() + glm::vec3(0.0f, height, 0.0f);
    engine::Entity* dropped = world.Instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!dropped) return;
    if (auto* object = dropped->GetComponent<DroppableObject>()) object->weaponDamage = weaponDamage();
    DroppableObject::ShrinkAway(*dropped, SCALE_DURATION, engine::EaseType::easeInQuint);
}

}  // namespace game
