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
        member = event;
        subscription = (owner->*event).Subscribe(std::move(handler));
    }
    void Stop() {
        if (Owner* owner = listenedTo.Get()) (owner->*member).Unsubscribe(subscription);
        listenedTo.Reset();
        subscription = 0;
    }
    // The component listened to; none when not listening or once it is gone.
    Owner* Target() const { return listenedTo.Get(); }

private:
    engine::Ref<Owner> listenedTo;
    EventType Owner::*member = nullptr;
    typename EventType::Subscription subscription = 0;
};

}  // namespace game
