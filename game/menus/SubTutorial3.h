#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/menus/SubTutorial.h"

namespace game {

class BattleSystem;
class Movement;

// A step that completes once a placed unit leaves less money than its own price: the player
// has bought units until another of the same kind is out of reach.
class SubTutorial3 : public SubTutorial {
public:
    RAGTAG_COMPONENT(SubTutorial3)

    void ShowSubTutorial() override;
    // A unit was placed, its price not yet paid: completes when the money left after paying
    // could not buy another at that price.
    void OnPlacedUnitCallback(Movement* unit);

    void OnDestroy() override { StopListening(); }

private:
    void StopListening();

    engine::Ref<BattleSystem> listenedTo;
    engine::Event<Movement*>::Subscription subscription = 0;
};

}  // namespace game
