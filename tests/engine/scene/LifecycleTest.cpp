#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

using engine::Component;
using engine::Entity;
using engine::Ref;
using engine::World;

namespace {

// Writes every engine-called step into a shared journal as "<name>.<step>".
class Recorder : public Component {
public:
    RAGTAG_COMPONENT(Recorder)
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    // Borrowed from the test and written to until the component is destroyed. Null, the default,
    // turns the notes off, which suits tests that just need some component to find or free.
    std::vector<std::string>* journal = nullptr;
    std::string name;

private:
    void Note(const char* step) {
        if (journal) journal->push_back(name + "." + step);
    }
};

// Destroys another entity and makes a new one from its own destruction step.
class ChainDestroyer : public Component {
public:
    RAGTAG_COMPONENT(ChainDestroyer)
    Ref<Entity> victim;
    Ref<Entity> spawned;
    // Runs while the world is already working through its destructions at the frame end, so both
    // calls change the world's entities in the middle of that work. The victim has to join the
    // same round, and the new entity has to survive it.
    void OnDestroy() override {
        GetWorld().Destroy(victim.Get());
        spawned = GetWorld().CreateEntity("spawned during destruction");
    }
};

constexpr float FRAME = 0.02f;  // one physics step per frame keeps the journals short

}  // namespace

TEST(Lifecycle, StepsRunInTheDocumentedOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Entity* e = world.CreateEntity("unit");
    // The arguments go to the constructor, so the journal is in place before OnCreate runs.
    // Setting the field on the returned component would be too late to catch "a.create".
    e->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"})) << "create and enable run at once";

    journal.clear();
    // Two frames, to show that start comes once, ahead of the first physics step, and that physics
    // precedes the frame step within a frame.
    world.RunFrame(FRAME);
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.physics", "a.frame", "a.physics", "a.frame"}));

    journal.clear();
    e->SetActivated(false);
    // This frame must add nothing: the expected list goes straight from disable to enable. The
    // comparison comes before another frame runs, so it covers just the switching itself.
    world.RunFrame(FRAME);
    e->SetActivated(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.enable"}))
        << "no steps while inactive, no second create";

    journal.clear();
    world.Destroy(e);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // Physics and frame steps would be noted here if the pending destruction did not already hold
    // them back. The disable step still comes, before destroy, because the component was enabled
    // until now.
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy"}))
        << "an entity being destroyed gets no more frame steps";
}

TEST(Lifecycle, ActiveFlagsPropagateAndChildKeepsItsOwn) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Entity* parent = world.CreateEntity("parent");
    Entity* child = world.CreateEntity("child", parent);
    Entity* grandchild = world.CreateEntity("grandchild", child);
    child->AddComponent<Recorder>(&journal, "child");
    grandchild->AddComponent<Recorder>(&journal, "grand");
    // Done before the clear, so its own "grand.disable" is not mixed up with what the parent
    // causes below.
    grandchild->SetActivated(false);
    journal.clear();

    // Deactivating the parent reaches down the tree without touching the children's own flags: the
    // child stays activated but is no longer active in the tree. The grandchild was off already,
    // so it gets no second disable.
    parent->SetActivated(false);
    EXPECT_FALSE(child->IsActiveInTree());
    EXPECT_TRUE(child->IsActivated());
    EXPECT_EQ(journal, (std::vector<std::string>{"child.disable"}));

    journal.clear();
    // The child's own flag is still set, so it comes back by itself. The grandchild needs both its
    // own flag and active ancestors, and it lacks the first.
    parent->SetActivated(true);
    EXPECT_TRUE(child->IsActiveInTree());
    EXPECT_FALSE(grandchild->IsActiveInTree()) << "its own inactive flag survives the parent's toggle";
    EXPECT_EQ(journal, (std::vector<std::string>{"child.enable"}));
}

TEST(Lifecycle, ComponentOnInactiveEntityIsCreatedWhenItFirstBecomesActive) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Entity* e = world.CreateEntity("dormant");
    e->SetActivated(false);
    // The entity is inactive, so the component exists and can be pointed at, but its OnCreate is
    // held back. The frame that follows does not trigger it either; activation does.
    auto* r = e->AddComponent<Recorder>(&journal, "r");
    world.RunFrame(FRAME);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.FindActive<Recorder>(), nullptr);

    // Create and enable come from this call, the other three steps from the frame after it.
    e->SetActivated(true);
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.physics", "r.frame"}));
    EXPECT_EQ(world.FindActive<Recorder>(), r);
}

TEST(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto* r = world.CreateEntity("e")->AddComponent<Recorder>(&journal, "r");
    // The component was created and enabled by AddComponent, since its entity is active. Disabling
    // it before a frame has run leaves its start outstanding, and the frame must not deliver it.
    r->SetEnabled(false);
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
    journal.clear();
    r->SetEnabled(true);
    // The outstanding start arrives now, in the first frame that finds the component enabled, and
    // still before its first physics step.
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.enable", "r.start", "r.physics", "r.frame"}));
}

TEST(Lifecycle, ReferencesReadAsNoneOnceTheObjectIsFreed) {
    World world;
    Entity* parent = world.CreateEntity("parent");
    Entity* child = world.CreateEntity("child", parent);
    Ref<Entity> parentRef = parent;
    Ref<Entity> childRef = child;
    Ref<Component> componentRef = child->AddComponent<Recorder>();
    // A second reference to the same entity, made by copying. It has to go empty together with the
    // one it was copied from.
    Ref<Entity> copy = parentRef;

    // Marks the parent, its child and the child's component at once but frees nothing yet. That is
    // why Get and IsAlive disagree until the frame ends: the pointer still works, yet the object
    // no longer counts as alive.
    world.Destroy(parent);
    EXPECT_EQ(parentRef.Get(), parent) << "still readable until the end of the frame";
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(componentRef.IsAlive()) << "the whole subtree is on its way out";
    EXPECT_EQ(world.FindActive<Recorder>(), nullptr) << "searches skip it at once";

    world.RunFrame(FRAME);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(copy);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(world.LoadedScene().Entities().empty());
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheEntity) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Entity* e = world.CreateEntity("e");
    auto* a = e->AddComponent<Recorder>(&journal, "a");
    e->AddComponent<Recorder>(&journal, "b");
    world.RunFrame(FRAME);
    journal.clear();
    Ref<Component> aRef = a;
    // From here "a" is skipped by lookups and frame steps, though it stays in the entity until the
    // frame ends. The journal shows it: "b" gets its physics and frame steps first, then "a" its
    // disable and destroy.
    world.Destroy(a);
    EXPECT_EQ(e->GetComponent<Recorder>()->name, "b") << "lookups skip a component being destroyed";
    world.RunFrame(FRAME);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(e->Components().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.physics", "b.frame", "a.disable", "a.destroy"}));
}

TEST(Lifecycle, TimedDestructionHappensAtTheFirstFrameEndPastTheDelay) {
    World world;
    Ref<Entity> e = world.CreateEntity("corpse");
    world.Destroy(e.Get(), 0.1f);
    // Four frames of 0.02 s leave the clock at 0.08 s, short of the 0.1 s delay; the fifth reaches
    // it. Multiplied exactly, five times 0.02f lies a hair below 0.1f, so a due check sharper than
    // float rounding would slip to a sixth frame.
    for (int i = 0; i < 4; ++i) world.RunFrame(FRAME);
    EXPECT_TRUE(e.IsAlive()) << "0.08 s passed";
    world.RunFrame(FRAME);
    EXPECT_FALSE(e) << "0.10 s passed";
}

TEST(Lifecycle, TimedDestructionCountsGameTime) {
    World world;
    Ref<Entity> e = world.CreateEntity("slow-motion corpse");
    world.time.timeScale = 0.5f;
    world.Destroy(e.Get(), 0.1f);
    // At half speed a frame adds 0.01 s of game time: nine frames make 0.09 s and the tenth
    // reaches 0.1 s. Counted in real time, the entity would be gone after five.
    for (int i = 0; i < 9; ++i) world.RunFrame(FRAME);
    EXPECT_TRUE(e);
    world.RunFrame(FRAME);
    EXPECT_FALSE(e);
}

TEST(Lifecycle, DestructionStepsMayDestroyAndCreate) {
    World world;
    Entity* victim = world.CreateEntity("victim");
    auto* destroyer = world.CreateEntity("destroyer")->AddComponent<ChainDestroyer>();
    destroyer->victim = victim;
    Ref<Entity> victimRef = victim;
    // Only the destroyer is asked for here; the victim follows from its OnDestroy during the frame
    // end. Of the two entities made above none is left, so the single remaining one must be the
    // one spawned on the way.
    world.Destroy(&destroyer->GetEntity());
    world.RunFrame(FRAME);
    EXPECT_FALSE(victimRef) << "freed in the same frame";
    ASSERT_EQ(world.LoadedScene().Entities().size(), 1u);
    EXPECT_EQ(world.LoadedScene().Entities()[0]->Name(), "spawned during destruction");
}

TEST(Lifecycle, FindActiveReturnsTheFirstActiveEnabledInCreationOrder) {
    World world;
    auto* disabled = world.CreateEntity("a")->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    Entity* inactive = world.CreateEntity("b");
    inactive->AddComponent<Recorder>();
    // Deactivated after the component was added, so the component has been created and is enabled
    // itself. The search has to pass over it because of its entity, and over the first one because
    // of its own flag.
    inactive->SetActivated(false);
    auto* third = world.CreateEntity("c")->AddComponent<Recorder>();
    auto* fourth = world.CreateEntity("d")->AddComponent<Recorder>();
    EXPECT_EQ(world.FindActive<Recorder>(), third);
    EXPECT_EQ(world.FindAllActive<Recorder>(), (std::vector<Recorder*>{third, fourth}));
    EXPECT_EQ(world.FindActive<Component>(), third) << "a search by base class finds derived ones";
}

TEST(Lifecycle, ConstructionScopeDefersCreationUntilTheCopyIsComplete) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    Entity* root = nullptr;
    {
        // While the scope is open, new components are built but not created, and searches do not
        // see them. Leaving the block closes it and runs the held-back steps, the root's create
        // and enable before the child's.
        World::ConstructionScope scope(world);
        root = world.CreateEntity("root");
        root->AddComponent<Recorder>(&journal, "root");
        Entity* child = world.CreateEntity("child", root);
        child->AddComponent<Recorder>(&journal, "child");
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(world.FindActive<Recorder>(), nullptr);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable"}));
}

TEST(Lifecycle, PhysicsStepsFollowGameTimeWithBoundedCatchUp) {
    struct Case {
        float timeScale;
        float frameSeconds;
        int frames;
        uint64_t expectedSteps;
    };
    // Expected steps are game seconds divided by 0.02. Doubling the time scale turns one second
    // into two, hence 100. The 5 s frame yields 10 steps, so just about 0.2 s of it is counted.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},  // one second at 60 fps: 50 steps of 0.02 s
        {2.0f, 1.0f / 60.0f, 60, 100},
        {0.0f, 1.0f / 60.0f, 60, 0},  // paused
        {1.0f, 5.0f, 1, 10},          // a 5 s hitch is cut to the longest frame the clock accepts
    };
    for (const Case& c : cases) {
        World world;
        world.time.timeScale = c.timeScale;
        world.RunFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(world.time.physicsStepCount, c.expectedSteps) << "time scale " << c.timeScale;
    }
}

TEST(Lifecycle, DeltaTimeIsTheFixedStepInsidePhysicsSteps) {
    struct Probe : Component {
        RAGTAG_COMPONENT(Probe)
        std::vector<float> physics, frame;
        void OnPhysicsStep() override { physics.push_back(GetWorld().time.deltaTime); }
        void OnFrame() override { frame.push_back(GetWorld().time.deltaTime); }
    };
    World world;
    auto* probe = world.CreateEntity("probe")->AddComponent<Probe>();
    // Two steps of 0.02 s fit into 0.05 s and 0.01 s is left over. The same field reads 0.02
    // inside the physics steps and must be back at the full 0.05 when OnFrame runs.
    world.RunFrame(0.05f);
    EXPECT_EQ(probe->physics, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(probe->frame, (std::vector<float>{0.05f}));
}

TEST(Lifecycle, ReparentingIntoAnotherSceneMovesTheSubtree) {
    World world;
    Entity* keeper = world.CreateEntity("keeper");
    world.MarkPersistent(*keeper);
    // Made after the keeper moved away, so the loaded scene holds just this entity and its part.
    // Once both follow the keeper, that scene must be empty.
    Entity* item = world.CreateEntity("item");
    world.CreateEntity("part", item);
    item->SetParent(keeper);
    EXPECT_EQ(&item->GetScene(), &world.PersistentScene());
    EXPECT_EQ(&item->Find("part")->GetScene(), &world.PersistentScene());
    EXPECT_TRUE(world.LoadedScene().Entities().empty());
    EXPECT_EQ(world.FindEntity("keeper/item/part"), item->Find("part"));
}

TEST(Lifecycle, ParentingUnderOwnDescendantIsRefused) {
    World world;
    engine::LogCapture log;
    Entity* a = world.CreateEntity("a");
    Entity* b = world.CreateEntity("b", a);
    // b is a's child, so this would close a loop with no root above it. The call leaves both
    // parents as they were and logs one line.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(log.Count("descendant"), 1);
}

TEST(Lifecycle, InputEdgesLastOneFrameAndHeldStateCarries) {
    struct Clicks : Component {
        RAGTAG_COMPONENT(Clicks)
        int downs = 0, heldFrames = 0;
        void OnFrame() override {
            downs += GetWorld().input.primaryDown ? 1 : 0;
            heldFrames += GetWorld().input.primaryHeld ? 1 : 0;
        }
    };
    World world;
    auto* clicks = world.CreateEntity("ui")->AddComponent<Clicks>();
    // Set from outside between frames, as a platform layer would. The down edge and the pressed
    // keys must be cleared once a frame has seen them, while the held flag and the pointer
    // position stay until changed.
    world.input.primaryDown = true;
    world.input.primaryHeld = true;
    world.input.keysPressed = {"Space"};
    world.input.pointer = {640, 360};
    world.RunFrames(3, FRAME);
    EXPECT_EQ(clicks->downs, 1);
    EXPECT_EQ(clicks->heldFrames, 3);
    EXPECT_FALSE(world.input.KeyPressed("Space"));
    EXPECT_EQ(world.input.pointer, glm::vec2(640, 360));
}

TEST(Lifecycle, ASceneThatStaysLoadedKeepsItsSizeWhileEntitiesComeAndGo) {
    World world;
    world.CreateEntity("keeper");
    // Rounds of a restart: a batch of entities made, then freed, with nothing reading the list.
    constexpr int ROUNDS = 500, BATCH = 20;
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<Entity*> made;
        for (int i = 0; i < BATCH; ++i) made.push_back(world.CreateEntity("temp"));
        for (Entity* e : made) world.Destroy(e);
        world.RunFrame(FRAME);
    }
    // Freed slots are reused once they are half the list: at most twice the most ever alive.
    EXPECT_LE(world.LoadedScene().SlotCount(), static_cast<size_t>(2 * (BATCH + 1)));
    ASSERT_EQ(world.LoadedScene().Entities().size(), 1u);
    EXPECT_EQ(world.LoadedScene().Entities()[0]->Name(), "keeper");
}
