// The searches by type (World::FindActive / FindAllActive) against a plain model: every
// component in the order its OnCreate ran, filtered by type and by being active and enabled.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using engine::Component;
using engine::Entity;
using engine::Ref;
using engine::World;

namespace {

// Every component of these tests notes its OnCreate, so the model knows the creation order.
std::vector<Ref<Component>>* createdLog = nullptr;

class Tracked : public Component {
public:
    RAGTAG_COMPONENT(Tracked)
    void OnCreate() override { createdLog->emplace_back(this); }
};
class Derived : public Tracked {
public:
    RAGTAG_COMPONENT(Derived)
};
class Other : public Tracked {
public:
    RAGTAG_COMPONENT(Other)
};
// An interface that is not a component, searched for through a component that has it.
class Marked {
public:
    virtual ~Marked() = default;
};
class DerivedMarked : public Derived, public Marked {
public:
    RAGTAG_COMPONENT(DerivedMarked)
};

template <class T>
std::vector<T*> Expected(const std::vector<Ref<Component>>& created) {
    std::vector<T*> out;
    for (const Ref<Component>& ref : created)
        if (Component* c = ref.Get(); c && c->IsRunning())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
void ExpectSearchesMatch(const World& world, const std::vector<Ref<Component>>& created, const std::string& when) {
    const std::vector<T*> expected = Expected<T>(created);
    EXPECT_EQ(world.FindAllActive<T>(), expected) << when;
    EXPECT_EQ(world.FindActive<T>(), expected.empty() ? nullptr : expected.front()) << when;
}

// Adds one component of a type picked by `kind`.
void AddKind(Entity& e, int kind) {
    switch (kind) {
        case 0:
            e.AddComponent<Tracked>();
            break;
        case 1:
            e.AddComponent<Derived>();
            break;
        case 2:
            e.AddComponent<Other>();
            break;
        default:
            e.AddComponent<DerivedMarked>();
            break;
    }
}

}  // namespace

// Random edits of a world (seeded, so a failure repeats) checked after every one: the per-type
// lists must follow creation, activation, enabling, destruction (at once and timed), frames and
// moves to the persistent scene, also for a type first searched for late.
TEST(FindActive, SearchesFollowEveryChangeInCreationOrder) {
    std::vector<Ref<Component>> created;
    createdLog = &created;
    {
        World world;
        std::mt19937 rng(20261224);
        std::vector<Ref<Entity>> entities;
        auto pick = [&]() -> Entity* {
            if (entities.empty()) return nullptr;
            return entities[std::uniform_int_distribution<size_t>(0, entities.size() - 1)(rng)].Get();
        };
        auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int step = 0; step < 1500; ++step) {
            const int op = roll(10);
            Entity* e = pick();
            if (op <= 2 || !e) {
                Entity* parent = roll(2) == 0 && e && !e->IsDestroyed() ? e : nullptr;
                Entity* made = world.CreateEntity("e" + std::to_string(step), parent);
                if (roll(4) == 0) made->SetActivated(false);
                AddKind(*made, roll(4));
                entities.emplace_back(made);
            } else if (op == 3 && !e->IsDestroyed()) {
                AddKind(*e, roll(4));
            } else if (op == 4 && !e->Components().empty()) {
                Component& c = *e->Components()[static_cast<size_t>(roll(static_cast<int>(e->Components().size())))];
                c.SetEnabled(!c.IsEnabled());
            } else if (op == 5) {
                e->SetActivated(!e->IsActivated());
            } else if (op == 6) {
                world.Destroy(e, roll(2) == 0 ? 0.0f : 0.05f);
            } else if (op == 7 && !e->Components().empty()) {
                world.Destroy(e->Components().back().get());
            } else if (op == 8) {
                world.RunFrame(1.0f / 60.0f);
                std::erase_if(entities, [](const Ref<Entity>& r) { return !r; });
            } else if (op == 9 && !e->IsDestroyed()) {
                world.MarkPersistent(*e);
            }
            const std::string when = "after step " + std::to_string(step) + " (edit " + std::to_string(op) + ")";
            ExpectSearchesMatch<Tracked>(world, created, when);
            ExpectSearchesMatch<Derived>(world, created, when);
            ExpectSearchesMatch<Marked>(world, created, when);
            if (step >= 700) ExpectSearchesMatch<Other>(world, created, when);
            if (step % 50 == 0) ExpectSearchesMatch<Component>(world, created, when);
            if (HasFailure()) break;
        }
    }
    createdLog = nullptr;
}

// A scene load frees the loaded scene's components and brings the new scene's in; persistent
// ones stay found, in their old place before the newcomers.
TEST(FindActive, SearchesFollowSceneLoads) {
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": ["first", "second"]})");
    content.Write("scenes/first.json",
                  R"({"name": "first", "entities": [{"name": "A", "components": [{"type": "Derived"}]},
                                                   {"name": "B", "components": [{"type": "Tracked"}]}]})");
    content.Write("scenes/second.json",
                  R"({"name": "second", "entities": [{"name": "C", "components": [{"type": "Derived"}]}]})");
    std::vector<Ref<Component>> created;
    createdLog = &created;
    {
        engine::WorldConfig config;
        config.contentDir = content.Path();
        World world(config);
        world.Registry().Register<Tracked>();
        world.Registry().Register<Derived>();
        Entity* keeper = world.CreateEntity("Keeper");
        auto* kept = keeper->AddComponent<Derived>();
        world.MarkPersistent(*keeper);
        ExpectSearchesMatch<Derived>(world, created, "before any load");

        ASSERT_TRUE(world.LoadScene(0));
        ASSERT_EQ(world.FindAllActive<Derived>().size(), 2u);
        ExpectSearchesMatch<Derived>(world, created, "first scene");
        ExpectSearchesMatch<Tracked>(world, created, "first scene");

        ASSERT_TRUE(world.LoadScene(1));
        const std::vector<Derived*> found = world.FindAllActive<Derived>();
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found.front(), kept) << "the persistent one was made first";
        EXPECT_EQ(found.back()->GetEntity().Name(), "C");
        ExpectSearchesMatch<Tracked>(world, created, "second scene");
    }
    createdLog = nullptr;
}
