#pragma once

#include <utility>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

// A tutorial step's hold on one event of another component (a button's click, a battle event)
// from the step's showing to its completion. Stopping after the component is gone does nothing.
template <class Owner, class... Args>
class TutorialListener {
public:
    using EventType = engine::Event<Args...>;

    // Listens to `event` of `owner` (none: to nothing), in place of what it listened to before.
    void Listen(Owner* owner, EventType Owner::*event, typename EventType::Handler handler) {
        Stop();
        if (!owner) return;
        listenedTo = owner;
        subscription = (owner->*event).Subscribe(std::move(handler));
    }
    void Stop() {
        subscription.Reset();
        listenedTo.Reset();
    }
    // The component listened to; none when not listening or once it is gone.
    Owner* Target() const { return listenedTo.Get(); }

private:
    engine::Ref<Owner> listenedTo;
    engine::Subscription subscription;
};

}  // namespace game
