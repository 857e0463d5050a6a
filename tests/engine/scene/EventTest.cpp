#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"

using engine::Component;
using engine::Entity;
using engine::Event;
using engine::Subscription;
using engine::World;

namespace {

// A component that counts an event of someone else's, holding its own subscription.
class Listener : public Component {
public:
    RAGTAG_COMPONENT(Listener)
    Listener() = default;
    explicit Listener(Event<int>* source) : subscription(source->Subscribe([this](int v) { seen.push_back(v); })) {}

    std::vector<int> seen;
    Subscription subscription;
};

}  // namespace

TEST(Event, HandlersRunInOrderAndEachSubscriptionGoesOnItsOwn) {
    Event<int> event;
    std::vector<std::string> calls;
    auto record = [&](const char* name) {
        return [&calls, name](int v) { calls.push_back(name + std::to_string(v)); };
    };
    Subscription a = event.Subscribe(record("a"));
    Subscription b1 = event.Subscribe(record("b"));
    Subscription b2 = event.Subscribe(record("b"));
    EXPECT_EQ(event.SubscriberCount(), 3u);

    event.Raise(1);
    b1.Reset();
    event.Raise(2);
    {
        Subscription moved = std::move(a);  // the handler goes with the subscription
        EXPECT_FALSE(a.IsActive());
        event.Raise(3);
    }
    event.Raise(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b1", "a2", "b2", "a3", "b3", "b4"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);

    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_FALSE(b2.IsActive());
    event.Raise(5);
    EXPECT_EQ(calls.size(), 8u);
}

TEST(Event, AHandlerWhoseOwnerWasDestroyedNeverRuns) {
    World world;
    Event<int> event;
    Entity* kept = world.CreateEntity("kept");
    Listener* stays = kept->AddComponent<Listener>(&event);
    // Two owners that go: one holds its subscription in a field, one hands it to the component.
    world.CreateEntity("field")->AddComponent<Listener>(&event);
    Listener* handed = world.CreateEntity("handed")->AddComponent<Listener>();
    handed->KeepSubscription(event.Subscribe([handed](int v) { handed->seen.push_back(v); }));
    event.Raise(1);
    EXPECT_EQ(handed->seen, std::vector<int>{1});
    EXPECT_EQ(event.SubscriberCount(), 3u);

    world.Destroy(world.FindEntity("field"));
    world.Destroy(&handed->GetEntity());
    world.RunFrame(0.02f);
    // A freed listener's handler would write into freed memory (the sanitizer build sees it).
    event.Raise(2);
    EXPECT_EQ(stays->seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Event, SubscribingOrUnsubscribingDuringARaise) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription first, second, third, added;
    bool nested = false;
    first = event.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removed before its turn: not called
        first.Reset();   // removing the running handler itself is safe
        if (!added.IsActive()) added = event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    third = event.Subscribe([&] {
        calls.push_back("third");
        if (!nested) {
            nested = true;
            event.Raise();  // a nested raise sees the same removals
        }
    });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third", "added"}))
        << "added during a raise: called by the nested raise begun after it, not by the outer one";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

TEST(Event, TheEventMayGoFirst) {
    Subscription outlives;
    int calls = 0;
    {
        Event<> event;
        outlives = event.Subscribe([&] { ++calls; });
        event.Raise();
        EXPECT_TRUE(outlives.IsActive());
    }
    EXPECT_FALSE(outlives.IsActive());
    outlives.Reset();  // nothing to remove, no access to the freed event
    EXPECT_EQ(calls, 1);

    // A handler that destroys the event it is called from: the raise ends without touching it.
    auto owned = std::make_unique<Event<>>();
    Subscription destroyer = owned->Subscribe([&] { owned.reset(); });
    Subscription after = owned->Subscribe([&] { ++calls; });
    owned->Raise();
    EXPECT_FALSE(owned);
    EXPECT_EQ(calls, 2) << "handlers subscribed when the raise began still run";
    EXPECT_FALSE(after.IsActive());
}
