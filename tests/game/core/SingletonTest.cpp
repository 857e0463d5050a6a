#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/core/DontDestroy.h"
#include "game/core/SceneInstance.h"
#include "game/core/Singleton.h"
#include "support/TempContent.h"

using engine::Entity;
using engine::World;
using game::DontDestroy;
using testing_support::TempFolder;

namespace {

// A service with the base creation step.
class Service : public game::Singleton<Service> {
public:
    RAGTAG_COMPONENT(Service)
    int value = 0;
};

// A service shipped as a template under Managers/.
class TemplatedService : public game::Singleton<TemplatedService> {
public:
    RAGTAG_COMPONENT(TemplatedService)
    int value = 0;
};

// A controller that belongs to its scene: an empty creation step, never attached.
class SceneBound : public game::Singleton<SceneBound> {
public:
    RAGTAG_COMPONENT(SceneBound)
    std::string label;
    void OnCreate() override { RegisterSceneBound(); }
};

// Unlike the singletons above, a lookup here creates nothing: the slot is filled when a component
// is added and emptied when one is destroyed.
class Tutorial : public game::SceneInstance<Tutorial> {
public:
    RAGTAG_COMPONENT(Tutorial)
};

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/scenes.json", R"({"scenes": ["startup", "menu", "arenaA", "arenaB", "empty"]})");
        content.Write("scenes/startup.json", R"({"entities": []})");
        content.Write("scenes/empty.json", R"({"entities": []})");
        content.Write("scenes/menu.json", R"({"entities": [
            {"name": "Services", "components": [{"type": "Service", "value": 3}]}]})");
        // The second Service carries 99 so that a swap with the first would show in the value, and
        // a child so that the removal can be seen to take the whole object.
        content.Write("scenes/arenaA.json", R"({"entities": [
            {"name": "Battle", "components": [{"type": "SceneBound", "label": "A"}]},
            {"name": "Dup", "components": [{"type": "Service", "value": 99}], "children": [{"name": "DupChild"}]}]})");
        content.Write("scenes/arenaB.json", R"({"entities": [
            {"name": "Battle", "components": [{"type": "SceneBound", "label": "B"}]}]})");
        // The file is named after the type while its root is named differently, so a test can tell
        // a copied template from a newly made entity.
        content.Write("templates/Managers/TemplatedService.json", R"({"root":
            {"name": "Service Rig", "components": [{"type": "TemplatedService", "value": 7}], "children": [{"name": "Part"}]}})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        world = std::make_unique<World>(config);
        auto& registry = world->Registry();
        registry.Register<DontDestroy>();
        registry.Register<Service>().Field("value", &Service::value);
        registry.Register<TemplatedService>().Field("value", &TemplatedService::value);
        registry.Register<SceneBound>().Field("label", &SceneBound::label);
        registry.Register<Tutorial>();
    }

    // Only searches, so null means that nothing has made the container yet.
    Entity* ContainerEntity() {
        DontDestroy* container = world->FindActive<DontDestroy>();
        return container ? &container->GetEntity() : nullptr;
    }

    TempFolder content;
    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(Services, FindingNeverMakes) {
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(TemplatedService::Instance(), nullptr);
    EXPECT_EQ(DontDestroy::Instance(), nullptr);
    EXPECT_EQ(world->LoadedScene().Roots().size() + world->PersistentScene().Roots().size(), 0u);
    Service* made = Service::Ensure();
    EXPECT_EQ(Service::Instance(), made);
    EXPECT_EQ(DontDestroy::Instance(), DontDestroy::Ensure()) << "making a service made its container";
}

TEST_F(Services, FirstAccessWithoutSceneObjectOrTemplateMakesANamedObjectBelowTheContainer) {
    Service* service = Service::Ensure();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetEntity().Name(), "Service (Singleton)");
    Entity* container = ContainerEntity();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "DontDestroy (Singleton)");
    EXPECT_EQ(service->GetEntity().Parent(), container);
    EXPECT_EQ(&container->GetScene(), &world->PersistentScene());
    EXPECT_EQ(Service::Ensure(), service);
    EXPECT_EQ(world->FindAllActive<Service>().size(), 1u);
    EXPECT_EQ(world->FindAllActive<DontDestroy>().size(), 1u);
}

TEST_F(Services, TemplateUnderManagersIsCopiedAndAttached) {
    TemplatedService* service = TemplatedService::Ensure();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->value, 7);
    EXPECT_EQ(service->GetEntity().Name(), "Service Rig");
    EXPECT_NE(service->GetEntity().Find("Part"), nullptr);
    EXPECT_EQ(service->GetEntity().Parent(), ContainerEntity());
}

TEST_F(Services, SceneObjectIsFoundAndSurvivesSceneLoads) {
    world->LoadScene("menu");
    Service* service = Service::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->value, 3) << "the scene's own object, not a new one";
    EXPECT_EQ(service->GetEntity().Parent(), ContainerEntity()) << "its creation step hung it below the container";
    world->LoadScene("empty");
    // The frame lets any pending destruction finish, so the check does not pass on an object that
    // is about to go.
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Service::Instance(), service);
}

TEST_F(Services, DuplicateInALaterSceneIsDestroyedWithItsObjectAndCreationStops) {
    Service* first = Service::Ensure();
    world->LoadScene("arenaA");
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(world->FindEntity("Dup"), nullptr);
    EXPECT_EQ(world->FindEntity("Dup/DupChild"), nullptr);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->value, 0);
    EXPECT_TRUE(Service::IsApplicationShuttingDown());

    world->Destroy(&first->GetEntity());
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Service::Ensure(), nullptr) << "after a destruction nothing is made";
    EXPECT_TRUE(world->FindAllActive<Service>().empty());
}

TEST_F(Services, SceneBoundControllerIsFoundAnewInEachScene) {
    world->LoadScene("arenaA");
    SceneBound* a = SceneBound::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "A");
    EXPECT_EQ(a->GetEntity().Parent(), nullptr) << "never attached to the container";
    // No frame runs between this load and the next lookup, so the controller of arenaA must
    // already be out of the way by then.
    world->LoadScene("arenaB");
    SceneBound* b = SceneBound::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->label, "B");
}

TEST_F(Services, SceneInstanceHoldsTheNewestAndEmptiesOnAnyDestruction) {
    EXPECT_EQ(Tutorial::Instance(), nullptr);
    auto* older = world->CreateEntity("older")->AddComponent<Tutorial>();
    auto* newer = world->CreateEntity("newer")->AddComponent<Tutorial>();
    EXPECT_EQ(Tutorial::Instance(), newer);
    // The slot holds newer at this point, but destroying older clears it without comparing the
    // two. The newer component lives on and is still not found, until adding another one fills the
    // slot again.
    world->Destroy(&older->GetEntity());
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Tutorial::Instance(), nullptr) << "destroying any instance empties the slot";

    auto* again = world->CreateEntity("again")->AddComponent<Tutorial>();
    EXPECT_EQ(Tutorial::Instance(), again);
    world->Destroy(&again->GetEntity());
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Tutorial::Instance(), nullptr);
}

TEST(ServicesAcrossWorlds, ANewWorldStartsWithoutRegistrationsOrShutdownFlag) {
    {
        World first;
        ASSERT_NE(Service::Ensure(), nullptr);
    }  // its teardown destroys the service and sets the flag
    World second;
    EXPECT_FALSE(Service::IsApplicationShuttingDown());
    EXPECT_EQ(Service::Instance(), nullptr) << "the first world's service is not this world's";
    Service* service = Service::Ensure();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(&service->GetWorld(), &second);
}
