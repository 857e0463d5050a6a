#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in subscription order when the event is raised. Subscribing the
// same handler twice makes it run twice; each subscription is removed on its own.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint64_t;  // 0 is never a subscription

    Subscription Subscribe(Handler handler) {
        handlers.push_back({++lastId, std::move(handler)});
        return lastId;
    }
    // Removes one subscription; an unknown or already removed one is ignored.
    void Unsubscribe(Subscription id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    // Drops every handler.
    void Clear() { handlers.clear(); }
    bool HasSubscribers() const { return !handlers.empty(); }
    size_t SubscriberCount() const { return handlers.size(); }
    // Calls every handler subscribed when the raise began; handlers may subscribe or
    // unsubscribe meanwhile (a handler removed during the raise is not called).
    void Raise(Args... args) {
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& e : snapshot) {
            const bool stillSubscribed =
                std::any_of(handlers.begin(), handlers.end(), [&](const Entry& h) { return h.id == e.id; });
            if (stillSubscribed) e.handler(args...);
        }
    }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Subscription lastId = 0;
};

}  // namespace engine
