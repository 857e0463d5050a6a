#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

class Movement;

// What the menus and the tutorial may ask of the battle running in the scene: whether it opens
// the tutorial, the campaign purse and the events a tutorial step waits for. The battle
// controller implements it and installs the finder; nothing above the battle sees more of it.
class BattleView {
public:
    // How Current() finds the running battle; nullptr outside one.
    using Finder = BattleView* (*)();

    // The battle's events a listener may hold on to. They live as long as `owner`: once it
    // reads as none, the events are gone too.
    struct Events {
        engine::Ref<engine::Object> owner;
        engine::Event<>* roundFinished = nullptr;        // a round was decided or given up
        engine::Event<Movement*>* placedUnit = nullptr;  // a unit was placed, its price not yet paid
    };

    virtual ~BattleView() = default;

    // The battle of the running world, or nullptr outside a battle (or before the battle's side
    // has installed its finder).
    static BattleView* Current();
    // Installed once by the battle's side when it registers its components.
    static void SetFinder(Finder finder);

    // Whether this battle opens the tutorial (the first campaign level, neither sandbox nor
    // endless); it answers before the battle has started.
    virtual bool OpensTutorial() const = 0;
    // The campaign purse: the money the player has left to place units with.
    virtual float currMoney() const = 0;
    // The round's end and the placements, with the battle that owns them.
    virtual Events BattleEvents() = 0;
};

}  // namespace game
