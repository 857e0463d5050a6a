#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using engine::Component;
using engine::Entity;
using engine::Ref;
using engine::World;
using testing_support::TempFolder;

namespace {

// Files spell these by the names in EnumNames further down, which are matched by position, so the
// two lists must keep the same order.
enum class Stance { Idle, Guard, Charge };

struct Limb {
    std::string bone;
    // The default is checked: a limb written without a mass must keep 1.
    float mass = 1.0f;
};

// Something to point references at.
class Target : public Component {
public:
    RAGTAG_COMPONENT(Target)
    int hp = 10;
};

// A component with a field of every kind content files use; OnCreate records what it saw, so
// the tests can tell whether fields and references were in place before any code ran.
class Fighter : public Component {
public:
    RAGTAG_COMPONENT(Fighter)
    int level = 1;
    float speed = 1.0f;
    bool flying = false;
    std::string title;
    glm::vec3 offset{0.0f};
    Stance stance = Stance::Idle;
    std::vector<float> weights;
    Ref<Entity> focus;
    Ref<Target> target;
    std::vector<Limb> limbs;
    glm::vec4 colour{1.0f};
    engine::TemplateRef weapon;

    // Counts the OnCreate calls of all Fighters. Being static, it carries over between tests
    // unless reset, which the fixture and the error-case loop do before they build a world.
    inline static int creates = 0;
    int seenLevel = 0;
    Entity* seenFocus = nullptr;
    Target* seenTarget = nullptr;
    // Stays -1 when the target was empty at creation, so it cannot be mistaken for a real hp
    // value.
    int seenTargetHp = -1;
    glm::vec3 seenWorldPosition{0.0f};

    void OnCreate() override {
        ++creates;
        seenLevel = level;
        seenFocus = focus.Get();
        seenTarget = target.Get();
        seenTargetHp = target ? target->hp : -1;
        // Read here, not by the test later, to prove that the position and the parent were applied
        // before creation.
        seenWorldPosition = GetEntity().WorldPosition();
    }
};

// A component that must name its template.
class Sheath : public Component {
public:
    RAGTAG_COMPONENT(Sheath)
    engine::TemplateRef blade;
    int notches = 0;
};

void RegisterTestComponents(engine::ComponentRegistry& registry) {
    registry.RegisterStruct<Limb>("Limb")
        .Field("bone", &Limb::bone, engine::Required())
        .Field("mass", &Limb::mass, engine::InRange(0.001, 1000.0));
    registry.Register<Sheath>()
        .Field("blade", &Sheath::blade, engine::Required())
        .Field("notches", &Sheath::notches, engine::Expected("a blade without notches"));
    registry.Register<Target>().Field("hp", &Target::hp);
    registry.Register<Fighter>()
        .Field("level", &Fighter::level)
        .Field("speed", &Fighter::speed)
        .Field("flying", &Fighter::flying)
        .Field("title", &Fighter::title)
        .Field("offset", &Fighter::offset, engine::InRange(-1000.0, 1000.0))
        .Field("stance", &Fighter::stance)
        .Field("weights", &Fighter::weights)
        .Field("focus", &Fighter::focus)
        .Field("target", &Fighter::target)
        .Field("limbs", &Fighter::limbs)
        .Field("colour", &Fighter::colour)
        .Field("weapon", &Fighter::weapon);
}

// Allows for the rounding that rotations bring: a forward vector turned by 90 degrees comes out
// near 0 and 1, not exactly on them.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A world over a fresh content folder, with the test components registered.
class TemplateTest : public ::testing::Test {
protected:
    // The folder needs its scene list before the world is made on it, and the components must be
    // registered before a test loads a template that names them.
    TemplateTest() {
        content.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        Fighter::creates = 0;
        engine::WorldConfig config;
        config.contentDir = content.Path();
        world = std::make_unique<World>(config);
        RegisterTestComponents(world->Registry());
    }

    // Takes the path as the engine does, without folder or extension: "units/Knight" is written to
    // templates/units/Knight.json and loaded again as "units/Knight".
    void WriteTemplate(const std::string& path, std::string_view text) {
        content.Write("templates/" + path + ".json", text);
    }

    // Loads and builds a template as a root, failing the test when either step fails.
    Entity* Build(const std::string& path, Entity* parent = nullptr) {
        engine::TemplateLoad load = world->GetResources().TryLoad(path);
        EXPECT_NE(load.value, nullptr) << load.error;
        // EXPECT_NE records the failure but carries on, so this return keeps the line below from
        // dereferencing null. Callers check the result with ASSERT_NE for the same reason.
        if (!load.value) return nullptr;
        std::string error;
        Entity* root = engine::BuildTemplate(*world, *load.value, parent, error);
        EXPECT_NE(root, nullptr) << error;
        return root;
    }

    // The order matters: members are destroyed in reverse, so the world goes before the folder it
    // reads from.
    TempFolder content;
    std::unique_ptr<World> world;
};

// The shared weapon for the nesting tests. Its Fighter points at "Tip", a path relative to the
// spear's own root, and its level 2 and hp 5 are the values that later overrides are compared
// with.
constexpr std::string_view SPEAR = R"({
  "root": {"name": "Spear",
           "components": [{"type": "Fighter", "level": 2, "target": "Tip"}],
           "children": [{"name": "Tip", "components": [{"type": "Target", "hp": 5}]}]}
})";

}  // namespace

namespace engine {
template <>
struct EnumNames<Stance> {
    // Indexed by the enumerator's value: "guard" is at position 1 and must yield Stance::Guard.
    static constexpr std::array<std::string_view, 3> names = {"idle", "guard", "charge"};
};
}  // namespace engine

TEST(EulerAngles, YawIsOutermostAndAnglesRoundTrip) {
    // Yaw 90 turns forward (+Z) to +X; pitch 90 turns it down to -Y; roll leaves it alone.
    ExpectNear(engine::QuatFromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(engine::QuatFromEulerDegrees({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(engine::QuatFromEulerDegrees({0, 0, 90}) * glm::vec3(0, 0, 1), {0, 0, 1});
    // With both yaw and pitch, pitch applies first: forward goes down, then stays down.
    ExpectNear(engine::QuatFromEulerDegrees({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Up tells the two orders apart. Pitch first takes +Y to +Z, and yaw then takes +Z to +X, as
    // expected here. With yaw first, up would stay put and pitch would leave it at +Z.
    ExpectNear(engine::QuatFromEulerDegrees({90, 90, 0}) * glm::vec3(0, 1, 0), {1, 0, 0});

    // Includes pitches of exactly 90 and -90 degrees, where yaw and roll turn about the same axis
    // and many angle triples describe one rotation. The angles themselves may therefore come back
    // different, so the loop compares rotations.
    const glm::vec3 cases[] = {{0, 0, 0},        {10, 20, 30}, {-45, 170, -120}, {89, -60, 15},
                               {-30, -179, 179}, {0, 180, 0},  {90, 40, 0},      {-90, -75, 0}};
    for (const glm::vec3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const glm::quat q = engine::QuatFromEulerDegrees(angles);
        const glm::quat back = engine::QuatFromEulerDegrees(engine::EulerDegreesFromQuat(q));
        // Same rotation (q and -q are one rotation).
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

TEST_F(TemplateTest, GoodFileBuildsTheTreeWithFieldsAndResolvedReferences) {
    // The Duelist's weapon field names this template, and a path to a template that does not exist
    // is an error, so the file has to be there before the Duelist is loaded.
    WriteTemplate("weapons/Spear", SPEAR);
    WriteTemplate("units/Duelist", R"({
      // comments are allowed in content files
      "root": {
        "name": "Duelist", "tag": "Unit", "layer": 3,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Fighter", "level": 7, "speed": 2.5, "flying": true, "title": "Sir",
                        "offset": [1, 0, -1], "stance": "guard", "weights": [0.5, 1.5],
                        "focus": "Hip/Head", "target": "Dummy",
                        "limbs": [{"bone": "arm", "mass": 2}, {"bone": "leg"}],
                        "colour": "#ff8000", "weapon": "weapons/Spear"}],
        "children": [
          {"name": "Hip", "children": [{"name": "Head", "active": false}]},
          {"name": "Dummy", "components": [{"type": "Target", "hp": 33}]}
        ]
      }
    })");

    Entity* root = Build("units/Duelist");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Duelist");
    EXPECT_EQ(root->Tag(), "Unit");
    EXPECT_EQ(root->Layer(), 3);
    ExpectNear(root->LocalPosition(), {1, 2, 3});
    // The file's rotation is a yaw of 90 degrees, which turns forward from +Z to +X.
    ExpectNear(root->Forward(), {1, 0, 0});
    ExpectNear(root->LocalScale(), {2, 2, 2});
    ASSERT_EQ(root->Children().size(), 2u);
    Entity* head = root->Find("Hip/Head");
    Entity* dummy = root->Find("Dummy");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(dummy, nullptr);
    // Switching the head off in the file affects neither its parent nor lookups: Find and the
    // focus reference still reach it.
    EXPECT_FALSE(head->IsActivated());
    EXPECT_TRUE(root->Find("Hip")->IsActivated());

    auto* fighter = root->GetComponent<Fighter>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->level, 7);
    EXPECT_FLOAT_EQ(fighter->speed, 2.5f);
    EXPECT_TRUE(fighter->flying);
    EXPECT_EQ(fighter->title, "Sir");
    ExpectNear(fighter->offset, {1, 0, -1});
    EXPECT_EQ(fighter->stance, Stance::Guard);
    EXPECT_EQ(fighter->weights, (std::vector<float>{0.5f, 1.5f}));
    ASSERT_EQ(fighter->limbs.size(), 2u);
    EXPECT_EQ(fighter->limbs[0].bone, "arm");
    EXPECT_FLOAT_EQ(fighter->limbs[0].mass, 2.0f);
    EXPECT_EQ(fighter->limbs[1].bone, "leg");
    EXPECT_FLOAT_EQ(fighter->limbs[1].mass, 1.0f) << "a missing key keeps the default";
    EXPECT_NEAR(fighter->colour.r, 1.0f, 1e-6f);
    // "#ff8000" gives the bytes 255, 128 and 0, which are divided by 255. The text has no alpha
    // part, so alpha is expected to be 1.
    EXPECT_NEAR(fighter->colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(fighter->colour.b, 0.0f, 1e-6f);
    EXPECT_NEAR(fighter->colour.a, 1.0f, 1e-6f);
    // Paths in fields start at the template's root: "Hip/Head" leads to the head. For the Target
    // field below, the path leads to an entity and the reference then holds that entity's Target
    // component.
    EXPECT_EQ(fighter->focus.Get(), head);
    EXPECT_EQ(fighter->target.Get(), dummy->GetComponent<Target>());
    ASSERT_NE(fighter->weapon.Get(), nullptr);
    EXPECT_EQ(fighter->weapon.Get()->Path(), "weapons/Spear");

    // OnCreate ran once the scope closed, seeing final values and bound references.
    EXPECT_EQ(Fighter::creates, 1);
    // The same values as above, but taken during OnCreate. The checks on the live fields would
    // still pass if the values arrived after creation; these would not.
    EXPECT_EQ(fighter->seenLevel, 7);
    EXPECT_EQ(fighter->seenFocus, head);
    EXPECT_EQ(fighter->seenTarget, dummy->GetComponent<Target>());
    EXPECT_EQ(fighter->seenTargetHp, 33);
    world->RunFrame(1.0f / 60.0f);
}

TEST_F(TemplateTest, ExtendsAppliesSetAndAddThroughATwoLevelChain) {
    WriteTemplate("units/Humanoid", R"({"root": {"name": "Body", "children": [
        {"name": "Hip", "children": [{"name": "Spine", "children": [
            {"name": "Head", "components": [{"type": "Fighter", "level": 1, "title": "base"}]}]}]}]}})");
    // A plain path in "set" changes the entity there, and a path followed by a colon and a type
    // changes that component. "add" appends children and components to the entity at its path and
    // replaces none of those already there.
    WriteTemplate("units/Knight", R"({"extends": "units/Humanoid",
        "set": {"Hip/Spine/Head": {"scale": [1.5, 1.5, 1.5]},
                "Hip/Spine/Head:Fighter": {"level": 5},
                "": {"name": "Knight"}},
        "add": {"Hip/Spine": {"children": [{"name": "Sword", "components": [{"type": "Target", "hp": 40}]}],
                              "components": [{"type": "Target", "hp": 2}]}}})");
    // Its target is the Sword, which exists in neither this file nor Humanoid but is added by
    // Knight. References must therefore be resolved on the finished tree, after the whole chain
    // has been applied.
    WriteTemplate("units/Captain", R"({"extends": "units/Knight",
        "set": {"Hip/Spine/Head:Fighter": {"level": 9, "target": "Hip/Spine/Sword", "focus": "Hip/Spine"}}})");

    Entity* knight = Build("units/Knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->Name(), "Knight");
    Entity* head = knight->Find("Hip/Spine/Head");
    ASSERT_NE(head, nullptr);
    ExpectNear(head->LocalScale(), {1.5f, 1.5f, 1.5f});
    ASSERT_NE(head->GetComponent<Fighter>(), nullptr);
    EXPECT_EQ(head->GetComponent<Fighter>()->level, 5);
    EXPECT_EQ(head->GetComponent<Fighter>()->title, "base") << "fields the patch leaves keep the base value";
    ASSERT_NE(knight->Find("Hip/Spine/Sword"), nullptr);
    EXPECT_EQ(knight->Find("Hip/Spine/Sword")->GetComponent<Target>()->hp, 40);
    ASSERT_NE(knight->Find("Hip/Spine")->GetComponent<Target>(), nullptr);
    // The Head from Humanoid and the Sword added by Knight make two.
    EXPECT_EQ(knight->Find("Hip/Spine")->Children().size(), 2u) << "added children come after the base's";

    Entity* captain = Build("units/Captain");
    ASSERT_NE(captain, nullptr);
    EXPECT_EQ(captain->Name(), "Knight") << "the chain carries the middle template's patches";
    auto* fighter = captain->Find("Hip/Spine/Head")->GetComponent<Fighter>();
    // Three files set this level: Humanoid to 1, Knight to 5 and Captain to 9. The most derived
    // one wins.
    EXPECT_EQ(fighter->level, 9);
    EXPECT_EQ(fighter->seenTarget, captain->Find("Hip/Spine/Sword")->GetComponent<Target>());
    EXPECT_EQ(fighter->seenTargetHp, 40);
    EXPECT_EQ(fighter->seenFocus, captain->Find("Hip/Spine"));

    // Deriving never changes the base.
    Entity* plain = Build("units/Humanoid");
    // Built last on purpose: by now the base has been used for two derived templates, and patches
    // written into a shared copy of it would show up here.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), "Body");
    EXPECT_EQ(plain->Find("Hip/Spine/Head")->GetComponent<Fighter>()->level, 1);
    EXPECT_EQ(plain->Find("Hip/Spine/Sword"), nullptr);
    ExpectNear(plain->Find("Hip/Spine/Head")->LocalScale(), {1, 1, 1});
}

TEST_F(TemplateTest, NestedInstancesTakeTheirOverridesAndResolveAgainstTheirOwnRoot) {
    WriteTemplate("weapons/Spear", SPEAR);
    // Both instances come from the same spear file. The entry's own name and position replace the
    // spear root's, "add" gives the left one a Pennant, and "set" changes the right one's Tip and
    // the Fighter on its root. The outer Fighter points at parts inside both instances.
    WriteTemplate("units/Lancer", R"({"root": {"name": "Lancer",
        "components": [{"type": "Fighter", "target": "Hands/Right/Tip", "focus": "Hands/Left/Pennant"}],
        "children": [{"name": "Hands", "children": [
          {"template": "weapons/Spear", "name": "Left", "position": [-1, 0, 0],
           "add": {"": {"children": [{"name": "Pennant"}]}}},
          {"template": "weapons/Spear", "name": "Right", "position": [1, 0, 0], "active": true,
           "set": {"Tip:Target": {"hp": 99}, ":Fighter": {"level": 4}}}
        ]}]}})");

    Entity* lancer = Build("units/Lancer");
    ASSERT_NE(lancer, nullptr);
    Entity* left = lancer->Find("Hands/Left");
    Entity* right = lancer->Find("Hands/Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ExpectNear(left->LocalPosition(), {-1, 0, 0});
    ExpectNear(right->LocalPosition(), {1, 0, 0});
    ASSERT_NE(lancer->Find("Hands/Left/Pennant"), nullptr);
    EXPECT_EQ(lancer->Find("Hands/Right/Pennant"), nullptr) << "one instance's additions stay its own";

    // Left keeps the spear file's hp of 5, right takes the patched 99. If the two shared their
    // data, both would read the same.
    Target* leftTip = lancer->Find("Hands/Left/Tip")->GetComponent<Target>();
    Target* rightTip = lancer->Find("Hands/Right/Tip")->GetComponent<Target>();
    EXPECT_EQ(leftTip->hp, 5);
    EXPECT_EQ(rightTip->hp, 99);
    // Each spear's "Tip" is its own tip, not the first one in the outer tree.
    EXPECT_EQ(left->GetComponent<Fighter>()->seenTarget, leftTip);
    EXPECT_EQ(right->GetComponent<Fighter>()->seenTarget, rightTip);
    EXPECT_EQ(left->GetComponent<Fighter>()->level, 2);
    EXPECT_EQ(right->GetComponent<Fighter>()->level, 4);
    // The outer template reaches into its instances by path.
    auto* outer = lancer->GetComponent<Fighter>();
    // This path runs from the Lancer's root, through the name "Right" given in the outer file,
    // into the spear. The hp of 99 seen at creation shows that the instance's patch was already
    // in.
    EXPECT_EQ(outer->seenTarget, rightTip);
    EXPECT_EQ(outer->seenTargetHp, 99);
    EXPECT_EQ(outer->seenFocus, lancer->Find("Hands/Left/Pennant"));
    // The Lancer's own Fighter and one per spear.
    EXPECT_EQ(Fighter::creates, 3);
}

TEST_F(TemplateTest, InstantiateAtAPoseUnderAParent) {
    WriteTemplate("weapons/Spear", SPEAR);
    Entity* rack = world->CreateEntity("Rack");
    // Moves the parent away from the origin so that world and local positions differ: with the
    // rack at x = 10, a copy at world x = 10 has local x = 0.
    rack->SetLocalPosition({10, 0, 0});
    std::shared_ptr<const engine::Template> spear = world->GetResources().Load("weapons/Spear");
    ASSERT_NE(spear, nullptr);

    // The pose is given in world space, even with a parent. The copy keeps the root name from its
    // file, which is why it is found as "Rack/Spear/Tip" below.
    Entity* copy = world->Instantiate(*spear, {10, 2, 3}, engine::QuatFromEulerDegrees({0, 90, 0}), rack);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), rack);
    ExpectNear(copy->WorldPosition(), {10, 2, 3});
    ExpectNear(copy->LocalPosition(), {0, 2, 3});
    ExpectNear(copy->Forward(), {1, 0, 0});
    auto* fighter = copy->GetComponent<Fighter>();
    ASSERT_NE(fighter, nullptr);
    ExpectNear(fighter->seenWorldPosition, {10, 2, 3});
    EXPECT_EQ(fighter->seenTarget, copy->Find("Tip")->GetComponent<Target>());
    EXPECT_EQ(world->FindEntity("Rack/Spear/Tip"), copy->Find("Tip"));
}

TEST_F(TemplateTest, SceneFileResolvesReferencesAcrossRootsAndKeepsTheRootsThatBuilt) {
    WriteTemplate("weapons/Spear", SPEAR);
    // Here the first name in a path is the name of a scene root. The button points at Menu, which
    // comes later in the file, and Menu points back into Canvas and into the Rack instance, so
    // references can't be resolved root by root while reading. The last root names an entity that
    // exists but has no Target component.
    content.Write("scenes/arena.json", R"({"name": "arena", "entities": [
        {"name": "Canvas", "children": [{"name": "StartButton",
            "components": [{"type": "Target", "hp": 7}, {"type": "Fighter", "focus": "Menu"}]}]},
        {"name": "Menu", "components": [{"type": "Fighter", "target": "Canvas/StartButton", "focus": "Rack/Tip"}]},
        {"template": "weapons/Spear", "name": "Rack"},
        {"name": "Broken", "components": [{"type": "Fighter", "target": "Canvas"}]}
    ]})");
    engine::LogCapture log;
    // Succeeds despite the broken root. That root is dropped as a whole and the other three stay.
    ASSERT_TRUE(world->LoadScene("arena"));

    Entity* menu = world->FindEntity("Menu");
    Entity* button = world->FindEntity("Canvas/StartButton");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(menu->GetComponent<Fighter>()->seenTarget, button->GetComponent<Target>());
    EXPECT_EQ(menu->GetComponent<Fighter>()->seenTargetHp, 7);
    EXPECT_EQ(menu->GetComponent<Fighter>()->seenFocus, world->FindEntity("Rack/Tip"));
    EXPECT_EQ(button->GetComponent<Fighter>()->seenFocus, menu) << "a root may name a later root";
    Entity* rack = world->FindEntity("Rack");
    ASSERT_NE(rack, nullptr);
    // The spear's "Tip" is still looked up below its own root. In the scene's terms the same
    // entity is "Rack/Tip", so a lookup from the scene roots would miss it.
    EXPECT_EQ(rack->GetComponent<Fighter>()->seenTarget, world->FindEntity("Rack/Tip")->GetComponent<Target>());

    EXPECT_EQ(world->FindEntity("Broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_TRUE(Contains(line, "arena.json: $.entities[3].components[0].target")) << line;
    EXPECT_TRUE(Contains(line, "expected an entity with a Target component at \"Canvas\"")) << line;
    // The button, the menu and the rack have one Fighter each.
    EXPECT_EQ(Fighter::creates, 3) << "the broken root's component never ran";
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(world->LoadedScene().Roots().size(), 3u);
}

TEST_F(TemplateTest, BrokenTemplateIsLoggedOnceAndMissingOnesAreSilent) {
    WriteTemplate("units/Broken", R"({"root": {"name": "B", "components": [{"type": "Fighter", "level": true}]}})");
    WriteTemplate("units/Fine", R"({"root": {"name": "F"}})");
    engine::LogCapture log;
    engine::Resources& resources = world->GetResources();
    // Asked for twice: both calls return null, but the single log line shows that the failure is
    // remembered and not reported again.
    EXPECT_EQ(resources.Load("units/Broken"), nullptr);
    EXPECT_EQ(resources.Load("units/Broken"), nullptr);
    EXPECT_EQ(log.Count("Broken.json"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    EXPECT_EQ(resources.Load("units/Nobody"), nullptr);
    // TryLoad tells the two kinds of null apart: missing is true when there is no file and false
    // when there is one that can't be used.
    EXPECT_TRUE(resources.TryLoad("units/Nobody").missing);
    EXPECT_FALSE(resources.Exists("units/Nobody"));
    EXPECT_FALSE(resources.TryLoad("units/Broken").missing);
    EXPECT_EQ(log.Lines().size(), 1u) << "a path with no file is no error";

    EXPECT_TRUE(resources.Exists("units/Fine"));
    std::shared_ptr<const engine::Template> fine = resources.Load("units/Fine");
    ASSERT_NE(fine, nullptr);
    // Compares the pointers, not the contents: both callers hold the same Template object.
    EXPECT_EQ(resources.Load("units/Fine"), fine) << "loaded once, shared after";
}

namespace {
// A template whose root nests `depth` entities, each the only child of the one above.
std::string DeepTemplate(size_t depth) {
    std::string text = R"({"root": )";
    for (size_t i = 0; i < depth; ++i) text += R"({"name": "E", "children": [)";
    text += "{}";
    for (size_t i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

// One faulty set of files and the fragments its message must contain. Fragments leave the rest of
// the wording free while still pinning the file, the place in it and what was expected.
struct ErrorCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // path below the content folder, text
    std::string load;                                        // template path to load and build
    std::vector<std::string> expected;                       // parts the message must contain
};
}  // namespace

TEST(TemplateErrors, NameFilePathAndExpectationAndLeaveNothingRunning) {
    const std::string base = R"({"root": {"name": "Root", "children": [{"name": "Hip"}],
                                          "components": [{"type": "Target"}]}})";
    const auto rootWith = [](const std::string& componentJson) {
        return R"({"root": {"name": "Root", "children": [{"name": "Hip"}], "components": [)" + componentJson + "]}}";
    };
    const std::vector<ErrorCase> cases = {
        {"not JSON",
         {{"templates/bad.json", "{\n  \"root\": {\"name\" \"Root\"}\n}"}},
         "bad",
         {"bad.json", "expected valid JSON", "line 2"}},
        {"wrong kind",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "level": "high"})")}},
         "t",
         {"t.json: $.root.components[0].level", "expected an integer", "got \"high\""}},
        {"wrong vector",
         {{"templates/t.json", R"({"root": {"name": "Root", "position": [1, 2]}})"}},
         "t",
         {"t.json: $.root.position", "expected an array of 3 numbers", "got [1, 2]"}},
        {"bad enum name",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "stance": "sleep"})")}},
         "t",
         {"t.json: $.root.components[0].stance", "expected one of \"idle\" \"guard\" \"charge\"", "\"sleep\""}},
        {"layer out of range",
         {{"templates/t.json", R"({"root": {"name": "Root", "layer": 40}})"}},
         "t",
         {"t.json: $.root.layer", "expected a layer from 0 to 31", "got 40"}},
        {"unknown field",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "levle": 3})")}},
         "t",
         {"t.json: $.root.components[0].levle", "expected a field of Fighter", "level", "got \"levle\""}},
        {"unknown struct field",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "limbs": [{"mas": 2}]})")}},
         "t",
         {"t.json: $.root.components[0].limbs[0].mas", "expected a field of Limb (bone, mass)", "\"mas\""}},
        {"unknown component type",
         {{"templates/t.json", rootWith(R"({"type": "Figter"})")}},
         "t",
         {"t.json: $.root.components[0].type", "expected a registered component type", "Fighter", "\"Figter\""}},
        {"unknown entity key",
         {{"templates/t.json", R"({"root": {"name": "Root", "children": [{"colour": 1}]}})"}},
         "t",
         {"t.json: $.root.children[0].colour", "expected an entity key", "got \"colour\""}},
        {"template field to nothing",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "weapon": "weapons/Nope"})")}},
         "t",
         {"t.json: $.root.components[0].weapon", "expected the path of an existing template", "weapons/Nope"}},
        {"reference to nothing",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "focus": "Hip/Nope"})")}},
         "t",
         {"t.json: $.root.components[0].focus", "expected an entity at \"Hip/Nope\"", "got no entity there"}},
        {"reference missing the component",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "target": "Hip"})")}},
         "t",
         {"t.json: $.root.components[0].target", "expected an entity with a Target component at \"Hip\"",
          "got an entity without one"}},
        {"extends a missing template",
         {{"templates/t.json", R"({"extends": "units/Ghost"})"}},
         "t",
         {"t.json: $.extends", "expected an existing template", "units/Ghost"}},
        {"extends cycle",
         {{"templates/loop/a.json", R"({"extends": "loop/b"})"}, {"templates/loop/b.json", R"({"extends": "loop/a"})"}},
         "loop/a",
         {"a.json: $.extends", "b.json: $.extends", "outside its own extends chain", "loop/a -> loop/b -> loop/a"}},
        {"nested template containing itself",
         {{"templates/self.json", R"({"root": {"name": "Root", "children": [{"template": "self"}]}})"}},
         "self",
         {"self.json: $.root.children[0].template", "a template that does not contain itself", "self -> self"}},
        {"patch path to nothing",
         {{"templates/base.json", base},
          {"templates/t.json", R"({"extends": "base", "set": {"Hip/Nope": {"layer": 1}}})"}},
         "t",
         {"t.json: $.set[\"Hip/Nope\"]", "expected a path to an entity", "\"Hip/Nope\""}},
        {"patch of a component the entity lacks",
         {{"templates/base.json", base},
          {"templates/t.json", R"({"extends": "base", "set": {"Hip:Target": {"hp": 1}}})"}},
         "t",
         {"t.json: $.set[\"Hip:Target\"]", "expected an entity with a Target component", "\"Hip\" without one"}},
        {"bad value from a patch names the patch",
         {{"templates/base.json", base},
          {"templates/t.json", R"({"extends": "base", "set": {":Target": {"hp": "x"}}})"}},
         "t",
         {"t.json: $.set[\":Target\"].hp", "expected an integer", "\"x\""}},
        {"bad value in a base names the base",
         {{"templates/base.json", R"({"root": {"name": "Root", "position": "up"}})"},
          {"templates/t.json", R"({"extends": "base"})"}},
         "t",
         {"t.json: $.extends", "base.json: $.root.position", "expected an array of 3 numbers"}},
        {"bad value in a nested instance's patch names the outer file",
         {{"templates/weapons/Spear.json", std::string(SPEAR)},
          {"templates/t.json",
           R"({"root": {"name": "Root", "children": [{"template": "weapons/Spear", "set": {"Tip:Target": {"hp": []}}}]}})"}},
         "t",
         {"t.json: $.root.children[0].set[\"Tip:Target\"].hp", "expected an integer"}},
        {"reference inside a nested instance",
         {{"templates/weapons/Spear.json", std::string(SPEAR)},
          {"templates/t.json",
           R"({"root": {"name": "Root", "children": [{"template": "weapons/Spear", "set": {"Tip": {"name": "Point"}}}]}})"}},
         "t",
         {"Spear.json: $.root.components[0].target", "expected an entity with a Target component at \"Tip\""}},
        {"extends leaving the templates folder",
         {{"outside.json", R"({"root": {"name": "Root"}})"}, {"templates/t.json", R"({"extends": "../outside"})"}},
         "t",
         {"t.json: $.extends", "inside the templates folder", "../outside"}},
        {"nested far too deep",
         {{"templates/t.json", DeepTemplate(100000)}},
         "t",
         {"t.json: $: expected arrays and objects nested at most 256 deep, got deeper"}},
        {"number below its field's range",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "limbs": [{"bone": "hip", "mass": -5}]})")}},
         "t",
         {"t.json: $.root.components[0].limbs[0].mass", "expected a number from 0.001 to 1000", "got -5"}},
        {"zero below its field's range",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "limbs": [{"bone": "hip", "mass": 0}]})")}},
         "t",
         {"t.json: $.root.components[0].limbs[0].mass", "expected a number from 0.001 to 1000", "got 0"}},
        {"vector past its field's range",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "offset": [1e30, 0, 0]})")}},
         "t",
         {"t.json: $.root.components[0].offset", "expected numbers from -1000 to 1000", "got [1e+30, 0, 0]"}},
        {"required struct field missing",
         {{"templates/t.json", rootWith(R"({"type": "Fighter", "limbs": [{"mass": 2}]})")}},
         "t",
         {"t.json: $.root.components[0].limbs[0]", "expected the required field \"bone\", got an object without it"}},
        {"required component field missing",
         {{"templates/t.json", rootWith(R"({"type": "Sheath"})")}},
         "t",
         {"t.json: $.root.components[0]", "expected the required field \"blade\", got an object without it"}},
        {"required component field empty",
         {{"templates/t.json", rootWith(R"({"type": "Sheath", "blade": ""})")}},
         "t",
         {"t.json: $.root.components[0].blade", "expected a value (the field is required)", "got \"\""}},
        {"load path leaving the templates folder",
         {{"outside.json", R"({"root": {"name": "Root"}})"}},
         "../outside",
         {"templates", "\"../outside\"", "expected a path inside the templates folder"}},
    };

    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content;
        content.Write("scenes/scenes.json", R"({"scenes": []})");
        for (const auto& [path, text] : c.files) content.Write(path, text);
        Fighter::creates = 0;
        engine::WorldConfig config;
        config.contentDir = content.Path();
        World world(config);
        RegisterTestComponents(world.Registry());
        Entity* bystander = world.CreateEntity("Bystander");
        bystander->AddComponent<Fighter>();

        engine::TemplateLoad load = world.GetResources().TryLoad(c.load);
        EXPECT_FALSE(load.missing);
        std::string error = load.error;
        if (load.value) {
            EXPECT_EQ(engine::BuildTemplate(world, *load.value, nullptr, error), nullptr);
        }
        for (const std::string& part : c.expected)
            EXPECT_TRUE(Contains(error, part)) << "want: " << part << "\n" << error;

        // Only the bystander ever ran; nothing of the failed copy is findable or active.
        EXPECT_EQ(Fighter::creates, 1);
        EXPECT_EQ(world.FindAllActive<Fighter>().size(), 1u);
        EXPECT_EQ(world.FindAllActive<Target>().size(), 0u);
        EXPECT_EQ(world.FindEntity("Root"), nullptr);
        world.RunFrame(1.0f / 60.0f);
        world.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(world.LoadedScene().Roots().size(), 1u);
        EXPECT_EQ(world.FindActive<Fighter>(), bystander->GetComponent<Fighter>());
    }
}

namespace {
// A reference kept inside a struct, as lists of descriptors keep them.
struct Strap {
    Ref<Entity> anchor;
    float slack = 0.0f;
};

// Filler that puts the registered base below at an offset inside the derived object.
struct Ballast {
    double weight[3] = {0.0, 0.0, 0.0};
};

// Registers its field under its own type, so that Rigger can show a reference set through a base
// class.
class Anchored : public Component {
public:
    RAGTAG_COMPONENT(Anchored)
    Ref<Target> held;
};

// References in every place a field can hold one: in an inherited field, in lists, in a struct,
// in a list of structs.
class Rigger : public Ballast, public Anchored {
public:
    RAGTAG_COMPONENT(Rigger)
    std::vector<Ref<Target>> targets;
    std::vector<Strap> straps;
    Strap main;
    std::vector<std::string> notes;

    Target* seenHeld = nullptr;
    std::vector<Entity*> seenAnchors;
    // Notes one entry per strap, null where the strap has no anchor, so the list's length and
    // order match straps.
    void OnCreate() override {
        seenHeld = held.Get();
        for (const Strap& s : straps) seenAnchors.push_back(s.anchor.Get());
    }
};

void RegisterRiggers(engine::ComponentRegistry& registry) {
    registry.RegisterStruct<Strap>("Strap").Field("anchor", &Strap::anchor).Field("slack", &Strap::slack);
    registry.Register<Anchored>().Field("held", &Anchored::held);
    // Names Anchored as the base, which lets a Rigger entry in a file set "held" even though
    // Rigger does not list that field itself.
    registry.RegisterDerived<Rigger, Anchored>()
        .Field("targets", &Rigger::targets)
        .Field("straps", &Rigger::straps)
        .Field("main", &Rigger::main)
        .Field("notes", &Rigger::notes);
}

// Puts references into an inherited field, a list, a list of structs and a single struct, next to
// plain lists and strings. The third strap has no anchor to find, so it must stay empty without
// failing the build.
constexpr std::string_view RIG = R"({"root": {"name": "Rig",
  "components": [{"type": "Rigger", "held": "Mast/Top", "targets": ["Mast/Top", "Keel"],
                  "straps": [{"anchor": "Mast", "slack": 0.5}, {"anchor": "Keel"}, {"anchor": "", "slack": 2}],
                  "main": {"anchor": "Mast/Top", "slack": 1}, "notes": ["fore", "aft"]},
                 {"type": "Fighter", "level": 3, "weights": [1, 2], "limbs": [{"bone": "arm"}],
                  "target": "Keel", "focus": "Mast/Top"}],
  "children": [{"name": "Mast", "children": [{"name": "Top", "components": [{"type": "Target", "hp": 4}]}]},
               {"name": "Keel", "components": [{"type": "Target", "hp": 9}]}]}})";
}  // namespace

TEST_F(TemplateTest, CopiesOfOnePlanAreIndependentAndReferToThemselves) {
    RegisterRiggers(world->Registry());
    WriteTemplate("ships/Rig", RIG);
    std::shared_ptr<const engine::Template> rig = world->GetResources().Load("ships/Rig");
    ASSERT_NE(rig, nullptr);

    std::vector<Entity*> copies;
    // The three share one loaded Template, so whatever a copy shared with it would be visible to
    // the others.
    for (int i = 0; i < 3; ++i) copies.push_back(world->Instantiate(*rig));
    ASSERT_EQ(copies.size(), 3u);
    for (Entity* copy : copies) ASSERT_NE(copy, nullptr);

    // Changing the first copy leaves the later ones (made from the same plan) as authored.
    auto* first = copies[0]->GetComponent<Fighter>();
    // Alters a number, a list, a string in a struct, a string in a list and a struct's number,
    // since nested data is where an accidental sharing would show.
    first->level = 50;
    first->weights.push_back(7.0f);
    first->limbs[0].bone = "changed";
    copies[0]->GetComponent<Rigger>()->notes[0] = "changed";
    copies[0]->GetComponent<Rigger>()->straps[0].slack = 9.0f;
    // Made after the changes, so it also proves that the plan itself was not altered, which the
    // two copies made earlier can't show.
    copies.push_back(world->Instantiate(*rig));
    ASSERT_NE(copies.back(), nullptr);

    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "copy " << i);
        Entity* copy = copies[i];
        Entity* mast = copy->Find("Mast");
        Target* top = copy->Find("Mast/Top")->GetComponent<Target>();
        Target* keel = copy->Find("Keel")->GetComponent<Target>();
        auto* fighter = copy->GetComponent<Fighter>();
        auto* rigger = copy->GetComponent<Rigger>();
        ASSERT_NE(fighter, nullptr);
        ASSERT_NE(rigger, nullptr);
        // The first copy was changed above, so its values are not compared. Its references are
        // still checked below with the others.
        if (i > 0) {
            EXPECT_EQ(fighter->level, 3);
            EXPECT_EQ(fighter->weights, (std::vector<float>{1.0f, 2.0f}));
            EXPECT_EQ(fighter->limbs[0].bone, "arm");
            EXPECT_EQ(rigger->notes, (std::vector<std::string>{"fore", "aft"}));
            EXPECT_FLOAT_EQ(rigger->straps[0].slack, 0.5f);
        }
        // Every reference points into this copy, in whatever kind of field it sits.
        EXPECT_EQ(fighter->seenTarget, keel);
        EXPECT_EQ(fighter->seenFocus, copy->Find("Mast/Top"));
        EXPECT_EQ(rigger->held.Get(), top) << "inherited field at an offset";
        // The live field was checked on the line before; this is the value OnCreate saw.
        EXPECT_EQ(rigger->seenHeld, top) << "bound before OnCreate";
        ASSERT_EQ(rigger->targets.size(), 2u);
        EXPECT_EQ(rigger->targets[0].Get(), top);
        EXPECT_EQ(rigger->targets[1].Get(), keel);
        ASSERT_EQ(rigger->straps.size(), 3u);
        // Mast and Keel are this copy's own entities, and the last entry is the strap without an
        // anchor. A reference into another copy would have the right name but a different address.
        EXPECT_EQ(rigger->seenAnchors, (std::vector<Entity*>{mast, copy->Find("Keel"), nullptr}));
        EXPECT_FLOAT_EQ(rigger->straps[2].slack, 2.0f);
        EXPECT_EQ(rigger->main.anchor.Get(), copy->Find("Mast/Top"));
        EXPECT_FLOAT_EQ(rigger->main.slack, 1.0f);
    }
    EXPECT_EQ(Fighter::creates, 4);

    // A freed copy leaves the others' references alone.
    world->Destroy(copies[1]);
    // The entity is freed at the end of this frame, together with its components. References in
    // the third copy must still lead to its own Keel.
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(copies[2]->GetComponent<Rigger>()->targets[1].Get(), copies[2]->Find("Keel")->GetComponent<Target>());
    EXPECT_EQ(copies[2]->GetComponent<Fighter>()->target.Get(), copies[2]->Find("Keel")->GetComponent<Target>());
}

TEST_F(TemplateTest, CopiesOfNestedTemplatesReferWithinTheirOwnCopy) {
    WriteTemplate("weapons/Spear", SPEAR);
    WriteTemplate("units/Pair", R"({"root": {"name": "Pair",
        "components": [{"type": "Fighter", "target": "Right/Tip", "focus": "Left"}],
        "children": [{"template": "weapons/Spear", "name": "Left"},
                     {"template": "weapons/Spear", "name": "Right", "set": {"Tip:Target": {"hp": 8}}}]}})");
    std::shared_ptr<const engine::Template> pair = world->GetResources().Load("units/Pair");
    ASSERT_NE(pair, nullptr);
    Entity* a = world->Instantiate(*pair);
    // The quaternion's first number is w, so this is no rotation. Placing the second copy under
    // the first puts two sets of Left and Right into one tree, where a lookup that started too
    // high up would find the wrong one.
    Entity* b = world->Instantiate(*pair, {5, 0, 0}, glm::quat(1, 0, 0, 0), a);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (Entity* copy : {a, b}) {
        SCOPED_TRACE(copy == a ? "first" : "second, under the first");
        for (const char* side : {"Left", "Right"}) {
            Entity* spear = copy->Find(side);
            ASSERT_NE(spear, nullptr);
            EXPECT_EQ(spear->GetComponent<Fighter>()->seenTarget, spear->Find("Tip")->GetComponent<Target>());
        }
        EXPECT_EQ(copy->GetComponent<Fighter>()->seenTarget, copy->Find("Right/Tip")->GetComponent<Target>());
        // The value 8 comes from the patch on the Right spear; the spear file itself says 5.
        EXPECT_EQ(copy->GetComponent<Fighter>()->seenTargetHp, 8);
        EXPECT_EQ(copy->GetComponent<Fighter>()->seenFocus, copy->Find("Left"));
    }
    // Two copies with three Fighters each: one on the Pair and one per spear.
    EXPECT_EQ(Fighter::creates, 6);
}

TEST_F(TemplateTest, ABrokenReferenceIsFoundOnceAndLoggedOnceHoweverManyCopiesAreAsked) {
    WriteTemplate("units/Lost", R"({"root": {"name": "Lost",
        "components": [{"type": "Fighter", "target": "Nowhere"}, {"type": "Target"}]}})");
    engine::LogCapture log;
    std::shared_ptr<const engine::Template> lost = world->GetResources().Load("units/Lost");
    // Paths in reference fields are looked up when a copy is built, so the file itself counts as
    // sound and nothing is logged yet.
    ASSERT_NE(lost, nullptr) << "a reference that finds nothing does not stop the template loading";
    EXPECT_TRUE(log.Lines().empty());

    // Each call returns null, yet together they leave a single log line, so spawning a broken unit
    // again and again does not flood the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(world->Instantiate(*lost), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Contains(log.Lines()[0], "Lost.json: $.root.components[0].target")) << log.Lines()[0];
    EXPECT_TRUE(Contains(log.Lines()[0], "expected an entity with a Target component at \"Nowhere\""));

    // Asked directly, each request still says why.
    std::string error;
    // BuildTemplate hands the reason to its caller through error and adds nothing to the log,
    // whose count is still 1 afterwards.
    EXPECT_EQ(engine::BuildTemplate(*world, *lost, nullptr, error), nullptr);
    EXPECT_TRUE(Contains(error, "Lost.json: $.root.components[0].target")) << error;
    EXPECT_EQ(log.Lines().size(), 1u);
    // Nothing of the failed copies ran, counting the three from Instantiate and the one built
    // directly.
    EXPECT_EQ(Fighter::creates, 0);
    EXPECT_EQ(world->FindEntity("Lost"), nullptr);
}

TEST_F(TemplateTest, ATemplateFileReadAgainIsCompiledAgain) {
    // The resource cache keeps what it loaded; a file loaded on its own is read each time.
    const std::filesystem::path file = content.Write("loose/Bolt.json", R"({"root": {"name": "Bolt",
        "components": [{"type": "Fighter", "level": 2}]}})");
    // Takes the full file path that Write returned, not a template path, so the file may lie
    // outside the templates folder.
    std::shared_ptr<const engine::Template> before = world->GetResources().LoadFile(file).value;
    ASSERT_NE(before, nullptr);
    content.Write("loose/Bolt.json", R"({"root": {"name": "Bolt",
        "components": [{"type": "Fighter", "level": 5, "target": "Spark"}],
        "children": [{"name": "Spark", "components": [{"type": "Target", "hp": 1}]}]}})");
    // Same path, new contents. A result kept from the first call would still have level 2 and no
    // Spark.
    std::shared_ptr<const engine::Template> after = world->GetResources().LoadFile(file).value;
    ASSERT_NE(after, nullptr);

    // The older Template is still held and must build what its file said when it was read: level 2
    // and no children, although the file has been overwritten since.
    Entity* old = world->Instantiate(*before);
    Entity* fresh = world->Instantiate(*after);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(old->GetComponent<Fighter>()->level, 2);
    EXPECT_TRUE(old->Children().empty());
    EXPECT_EQ(fresh->GetComponent<Fighter>()->level, 5);
    EXPECT_EQ(fresh->GetComponent<Fighter>()->seenTarget, fresh->Find("Spark")->GetComponent<Target>());
}

TEST(ContentNesting, CountsArraysAndObjectsOutsideStringsAndComments) {
    const struct {
        std::string_view text;
        size_t depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a": [[1], {"b": {}}]})", 4},
        {R"("[[[[{{")", 0},
        {R"(["a \" [[[ \\", [2]])", 2},
        {"// [[[[ a note\n[1]", 1},
        {"/* {{{{ */ {}", 1},
        {"[1] /* [[[ unclosed", 1},
        {"]]]] [", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text, 100), c.depth) << c.text;
    // Counting stops just past the limit, however deep the text goes.
    EXPECT_EQ(engine::JsonNestingDepth(std::string(100000, '['), 256), 257u);
    EXPECT_EQ(engine::JsonNestingDepth(DeepTemplate(200), engine::MAX_CONTENT_DEPTH), 257u);
}

TEST_F(TemplateTest, AFileAtTheNestingLimitLoadsAndOneDeeperIsRefused) {
    // Each entity of the chain is two levels: its object and its children array.
    const size_t entities = (engine::MAX_CONTENT_DEPTH - 1) / 2;
    WriteTemplate("units/Deep", DeepTemplate(entities));
    EXPECT_NE(Build("units/Deep"), nullptr);
    std::string deeper = R"({"root": {"name": "E", "components": [{"type": "Fighter", "weights": )" +
                         std::string(engine::MAX_CONTENT_DEPTH, '[') + std::string(engine::MAX_CONTENT_DEPTH, ']') +
                         "}]}}";
    WriteTemplate("units/Deeper", deeper);
    const engine::TemplateLoad load = world->GetResources().TryLoad("units/Deeper");
    EXPECT_EQ(load.value, nullptr);
    EXPECT_TRUE(Contains(load.error, "Deeper.json: $: expected arrays and objects nested at most 256 deep"))
        << load.error;
}

TEST_F(TemplateTest, AnExpectedFieldLeftOutLoadsWithAWarningNamingFileAndField) {
    WriteTemplate("weapons/Sword", R"({"root": {"name": "Sword"}})");
    WriteTemplate("units/Plain",
                  R"({"root": {"name": "P", "components": [{"type": "Sheath", "blade": "weapons/Sword"}]}})");
    WriteTemplate(
        "units/Notched",
        R"({"root": {"name": "N", "components": [{"type": "Sheath", "blade": "weapons/Sword", "notches": 3}]}})");
    engine::LogCapture log;
    Entity* plain = Build("units/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<Sheath>()->notches, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(Contains(log.Lines()[0],
                         "Plain.json: $.root.components[0]: expected the field \"notches\", got an "
                         "object without it; taken as a blade without notches"))
        << log.Lines()[0];
    Entity* notched = Build("units/Notched");
    ASSERT_NE(notched, nullptr);
    EXPECT_EQ(notched->GetComponent<Sheath>()->notches, 3);
    EXPECT_EQ(log.Lines().size(), 1u);
}
