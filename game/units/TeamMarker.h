#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Movement;

// A ring in the unit's team colour on the ground under its hip, so that the two sides read apart
// at a glance whatever the units wear and whatever the arena's ground. It is drawn, never
// touched: two flat discs of the instanced cylinder, no body, no collider. It lives on an entity
// of its own at the scene's root (not inside the unit, whose children carry its body), follows
// the hip every frame and goes when the unit dies or is gone.
class TeamMarker : public engine::Component {
public:
    RAGTAG_COMPONENT(TeamMarker)

    static constexpr float OUTER_DIAMETER = 1.1f;  // metres
    static constexpr float INNER_DIAMETER = 0.7f;  // metres: the darker middle that makes it a ring
    static constexpr float LIFT = 0.03f;           // metres above the ground's top (y = 0)

    engine::Ref<Movement> unit;

    // A marker for `unit` in its current team's colour (set its team first); none when the unit
    // has no hip.
    static TeamMarker* Attach(Movement& unit);
    // The ring's two looks for a team colour: the bright rim and the darker middle.
    static engine::render::Material RimOf(const engine::render::Material& team);
    static engine::render::Material MiddleOf(const engine::render::Material& team);

    void OnFrame() override;

private:
    // Puts the ring under the hip; false once the unit is gone or dead.
    bool Follow();
};

}  // namespace game
