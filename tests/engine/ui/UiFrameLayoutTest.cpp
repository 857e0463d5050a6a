// The frame's layout: made once in the event system's step, drawn and asked from it, and made
// again whenever something it was made from may have changed.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/UiButton.h"

using engine::Component;
using engine::Entity;
using engine::ui::UiLayout;

namespace {

constexpr glm::vec2 CENTRE{640.0f, 360.0f};

// Asks in its frame step what the placement of units asks, and which layout answered.
class PointerAsker : public Component {
public:
    RAGTAG_COMPONENT(PointerAsker)
    const UiLayout* asked = nullptr;
    bool over = false;
    void OnFrame() override {
        auto* events = GetWorld().GetSystem<engine::ui::UiEventSystem>();
        over = events->IsPointerOverElement();
        asked = &events->FrameLayout(GetWorld().input.screenSize);
    }
};

// Switches an entity off in its frame step (made before the asker, so it runs first).
class Hider : public Component {
public:
    RAGTAG_COMPONENT(Hider)
    Entity* target = nullptr;
    void OnFrame() override {
        if (target) target->SetActivated(false);
        target = nullptr;
    }
};

class FrameLayout : public testing::Test {
protected:
    const UiLayout& Drawn() { return t.events->FrameLayout(t.world.input.screenSize); }
    // Every node of the drawn layout is an entity that still exists.
    void ExpectOnlyLiveNodes(const std::string& when) {
        std::set<const Entity*> live;
        for (const auto& e : t.world.LoadedScene().Entities()) live.insert(e.get());
        for (const auto& node : Drawn().Nodes()) EXPECT_TRUE(live.count(node.entity)) << when;
    }

    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* panel = t.Panel(canvas, "Panel", {0, 0}, {300, 300});
};

}  // namespace

TEST_F(FrameLayout, OneLayoutServesTheStepTheDrawAndTheNextFramesQuestions) {
    auto* hider = t.world.CreateEntity("Hider")->AddComponent<Hider>();
    auto* asker = t.world.CreateEntity("Asker")->AddComponent<PointerAsker>();
    t.MoveTo(CENTRE);
    const UiLayout* drawn = &Drawn();
    EXPECT_EQ(&Drawn(), drawn) << "drawing twice lays out once";
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(asker->asked, drawn) << "the next frame's step asks the layout that was drawn";
    EXPECT_TRUE(asker->over);

    // A change of the hierarchy earlier in the same frame is seen by the question.
    hider->target = panel;
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(asker->over) << "the panel was switched off before the question";
    EXPECT_EQ(Drawn().Find(*panel), nullptr);
}

TEST_F(FrameLayout, IsMadeAgainAfterEveryChangeItCannotSee) {
    Entity* button = t.Panel(canvas, "Button", {500, 0}, {100, 100});
    auto* b = button->AddComponent<engine::ui::UiButton>();
    const engine::Subscription held = b->tapped.Subscribe([&] {
        panel->GetComponent<engine::ui::UiRect>()->anchorOffset = {-500, 0};
    });
    t.MoveTo(CENTRE);
    ASSERT_NE(Drawn().Find(*panel), nullptr);

    // A click handler moves the panel by a field: the draw after that frame shows it moved.
    const glm::vec2 before = Drawn().Find(*panel)->placement.CenterOnScreen();
    t.Tap(t.PointOf(*button));
    EXPECT_LT(Drawn().Find(*panel)->placement.CenterOnScreen().x, before.x - 100.0f);

    // Between frames: activation and new entities.
    panel->SetActivated(false);
    EXPECT_EQ(Drawn().Find(*panel), nullptr);
    panel->SetActivated(true);
    Entity* late = t.Panel(canvas, "Late", {0, 300}, {50, 50});
    EXPECT_NE(Drawn().Find(*late), nullptr);

    // Another screen size.
    const float wide = Drawn().Find(*late)->placement.ScreenBounds().z;
    t.world.input.screenSize = {2560.0f, 1440.0f};
    EXPECT_GT(Drawn().Find(*late)->placement.ScreenBounds().z, wide * 1.5f);
}

TEST_F(FrameLayout, NeverHoldsAnEntityFreedAfterItWasMade) {
    // A timed destruction frees its entity after the event system's step of the frame.
    Entity* child = t.Panel(panel, "Child", {0, 0}, {50, 50});
    t.world.Destroy(child, 0.05f);
    t.world.Destroy(panel, 0.1f);
    for (int frame = 0; frame < 10; ++frame) {
        t.world.RunFrame(1.0f / 60.0f);
        ExpectOnlyLiveNodes("after frame " + std::to_string(frame));
    }
    EXPECT_EQ(Drawn().Nodes().size(), 1u) << "only the canvas is left";
}
