#pragma once

#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/TutorialListener.h"

namespace game {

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

    void OnDestroy() override { placed.Stop(); }

private:
    TutorialListener<Movement*> placed;
};

}  // namespace game
