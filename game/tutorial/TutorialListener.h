#pragma once

#include <utility>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

// A tutorial step's hold on one event of another object (a button's click, a battle event)
// from the step's showing to its completion. The event lives as long as the object that owns
// it; the subscription is held here, so a step that goes stops listening with it.
template <class... Args>
class TutorialListener {
public:
    using EventType = engine::Event<Args...>;

    // Listens to `event`, owned by `owner` (either none: to nothing), in place of what it
    // listened to before.
    void Listen(engine::Object* owner, EventType* event, typename EventType::Handler handler) {
        Stop();
        if (!owner || !event) return;
        listenedTo = owner;
        subscription = event->Subscribe(std::move(handler));
    }
    // Listens to the event member `event` of `owner` (none: to nothing).
    template <class Owner>
    void Listen(Owner* owner, EventType Owner::*event, typename EventType::Handler handler) {
        Listen(owner, owner ? &(owner->*event) : nullptr, std::move(handler));
    }
    void Stop() {
        subscription.Reset();
        listenedTo.Reset();
    }
    // True while it listens to an event whose owner still exists.
    bool IsListening() const { return listenedTo.Get() != nullptr; }

private:
    engine::Ref<engine::Object> listenedTo;
    engine::Subscription subscription;
};

}  // namespace game
