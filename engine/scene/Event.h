#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a subscription needs of the event it came from, whatever the event's arguments.
class EventCore {
public:
    virtual ~EventCore() = default;
    // Removes one handler; an unknown or already removed id is ignored.
    virtual void Remove(uint64_t id) = 0;
    // True while the handler is subscribed.
    virtual bool Holds(uint64_t id) const = 0;
};
}  // namespace detail

// The hold a subscriber has on one handler of an event: the handler runs while the subscription
// lives and never after it is destroyed, reset or moved from. Keep it in the object the handler
// works on, so the handler goes with that object. Outliving the event is safe (it then does
// nothing). A default-constructed subscription holds nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core = std::move(other.core);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now (nothing when it holds none or the event is gone).
    void Reset() {
        if (std::shared_ptr<detail::EventCore> event = core.lock()) event->Remove(id);
        core.reset();
        id = 0;
    }
    // True while its handler is subscribed: false once reset, cleared or the event is gone.
    bool IsActive() const {
        const std::shared_ptr<detail::EventCore> event = core.lock();
        return event && event->Holds(id);
    }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventCore> event, uint64_t handlerId) : core(std::move(event)), id(handlerId) {}

    std::weak_ptr<detail::EventCore> core;
    uint64_t id = 0;  // 0: none
};

// A list of handlers called in subscription order when the event is raised. Each handler is
// held by the Subscription its Subscribe returned; subscribing the same function twice makes
// it run twice. An event is not copied (a copy would not know the subscribers); moving it keeps
// its handlers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = engine::Subscription;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Adds a handler; it runs until the returned subscription is destroyed or reset.
    Subscription Subscribe(Handler handler) {
        if (!core) core = std::make_shared<Core>();
        const uint64_t id = ++core->lastId;
        core->entries.push_back({id, std::move(handler)});
        ++core->live;
        return Subscription(core, id);
    }
    // Drops every handler; their subscriptions then hold nothing.
    void Clear() {
        if (core) core->RemoveAll();
    }
    bool HasSubscribers() const { return SubscriberCount() != 0; }
    size_t SubscriberCount() const { return core ? core->live : 0; }
    // Calls every handler subscribed when the raise began, in order. Handlers may subscribe or
    // unsubscribe meanwhile: one removed during the raise is not called, one added during it
    // is called from the next raise on. A handler may also destroy the event.
    void Raise(Args... args) {
        if (!core) return;
        const std::shared_ptr<Core> keep = core;  // the event may be destroyed by a handler
        Core& c = *keep;
        const size_t count = c.entries.size();
        ++c.raising;
        // Entries live in a deque: appending keeps references to the running handler valid,
        // and nothing is erased while a raise is under way.
        for (size_t i = 0; i < count; ++i) {
            Entry& e = c.entries[i];
            if (e.id != 0) e.handler(args...);
        }
        if (--c.raising == 0) c.Compact();
    }

private:
    struct Entry {
        uint64_t id;  // 0: removed, erased once no raise is under way
        Handler handler;
    };
    struct Core final : detail::EventCore {
        std::deque<Entry> entries;
        uint64_t lastId = 0;
        size_t live = 0;
        int raising = 0;  // nested raises under way
        bool removed = false;

        void Remove(uint64_t id) override {
            for (Entry& e : entries) {
                if (e.id != id) continue;
                e.id = 0;
                --live;
                removed = true;
                if (raising == 0) Compact();
                return;
            }
        }
        bool Holds(uint64_t id) const override {
            return id != 0 && std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }
        void RemoveAll() {
            for (Entry& e : entries) e.id = 0;
            live = 0;
            removed = true;
            if (raising == 0) Compact();
        }
        // Erases removed entries, then frees their handlers: what a handler captured may end a
        // subscription of this event as it goes, which must find the list whole.
        void Compact() {
            if (!removed) return;
            removed = false;
            std::vector<Handler> freed;
            for (Entry& e : entries)
                if (e.id == 0) freed.push_back(std::move(e.handler));
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<Core> core;  // made on the first subscription
};

}  // namespace engine
