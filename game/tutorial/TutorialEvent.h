#pragma once

#include <vector>

#include "engine/scene/Entity.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/presentation/TweenAnimationData.h"

namespace game {

// One UI animation a tutorial event plays: a descriptor and the element it moves.
struct TutorialTween {
    engine::Ref<engine::Entity> target;  // none: nothing plays
    TweenAnimationData animation;
};

// What one moment of a tutorial step does on screen, authored in scene data: entities to switch
// off, entities to switch on, then animations to play (a hint that pops in). Code may listen too.
class TutorialEvent {
public:
    std::vector<engine::Ref<engine::Entity>> deactivate;
    std::vector<engine::Ref<engine::Entity>> activate;
    std::vector<TutorialTween> animate;
    engine::Event<> listeners;  // called after the authored part; not copied with a template

    TutorialEvent() = default;
    TutorialEvent(const TutorialEvent& other) { *this = other; }
    TutorialEvent& operator=(const TutorialEvent& other);

    // Switches off, switches on, plays the animations (missing entities are skipped), then
    // calls the listeners.
    void Raise();
};

}  // namespace game
