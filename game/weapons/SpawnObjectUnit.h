#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/weapons/WeaponParent.h"

namespace engine {
class AudioSource;
}

namespace game {

// An ability that drops an object on the current target's head: a copy of spawnObject (which
// carries a DroppableObject) appears 2.0-2.5 m above the target's status anchor with the
// ability's damage, falls under physics, shrinks away over two seconds (slowly, then fast)
// and is destroyed.
class SpawnObjectUnit : public WeaponParent {
public:
    RAGTAG_COMPONENT(SpawnObjectUnit)

    static constexpr float SCALE_DURATION = 2.0f;  // seconds from the drop to nothing
    static constexpr float DROP_BASE = 1.0f;       // metres above the anchor, before the random part
    static constexpr float DROP_EXTRA_MIN = 1.0f;  // the random part of the height, metres
    static constexpr float DROP_EXTRA_MAX = 1.5f;

    engine::TemplateRef spawnObject;  // the dropped object (with a DroppableObject)

    void OnStart() override;
    void OnFrame() override;
    // The drop (nothing without a target with a status anchor).
    void WhenAttack() override;

private:
    engine::Ref<engine::AudioSource> _audio;
};

}  // namespace game
