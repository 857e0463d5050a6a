#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiText.h"

using engine::Component;
using engine::Entity;
using engine::ui::PointerButton;
using engine::ui::PointerEvent;
using engine::ui::UiButton;
using engine::ui::UiCanvasGroup;
using engine::ui::UiImage;

namespace {

// Records the pointer events of its entity, as a press animation would receive them.
class PointerProbe : public Component, public engine::ui::PointerHandler {
public:
    RAGTAG_COMPONENT(PointerProbe)
    std::vector<std::string> log;

    // Anything but the primary button is logged as "secondary".
    static std::string Kind(const PointerEvent& e) {
        return e.button == PointerButton::Primary ? "primary" : "secondary";
    }
    void OnPress(const PointerEvent& e) override { log.push_back("down " + Kind(e)); }
    void OnRelease(const PointerEvent& e) override { log.push_back("up " + Kind(e)); }
    void OnTap(const PointerEvent& e) override { log.push_back("click " + Kind(e)); }
};

// A button that plays its sound before the ordinary click handling.
class SoundButton : public UiButton {
public:
    RAGTAG_COMPONENT(SoundButton)
    std::vector<std::string>* order = nullptr;
    void OnTap(const PointerEvent& e) override {
        // Both conditions are tested before the sound is logged, so a secondary tap or a button
        // switched off stays silent. `order` is dereferenced unchecked and has to be set before
        // the first such tap.
        if (e.button == PointerButton::Primary && pressable) order->push_back("sound");
        // Called last, so subscribers of `tapped` run after the sound.
        UiButton::OnTap(e);
    }
};

struct ButtonCounts {
    int clicks = 0, pressed = 0, released = 0;
    std::vector<engine::Subscription> held;
    void Watch(UiButton& b) {
        held.push_back(b.tapped.Subscribe([this] { ++clicks; }));
        held.push_back(b.pressStarted.Subscribe([this] { ++pressed; }));
        held.push_back(b.pressEnded.Subscribe([this] { ++released; }));
    }
};

// Records pointer and drag events, as a scroll area or slider would receive them.
class DragProbe : public Component, public engine::ui::PointerHandler, public engine::ui::DragHandler {
public:
    // `log` points to a list owned by the test, which has to be set before the first event.
    // Sharing one list between probes shows the order of events across entities, and the list can
    // still be read after a probe is destroyed.
    RAGTAG_COMPONENT(DragProbe)
    std::vector<std::string>* log = nullptr;
    std::string name;

    void OnPress(const PointerEvent&) override { log->push_back(name + " down"); }
    void OnRelease(const PointerEvent&) override { log->push_back(name + " up"); }
    void OnTap(const PointerEvent&) override { log->push_back(name + " click"); }
    void OnDragBegin(const PointerEvent&) override { log->push_back(name + " begin"); }
    void OnDragEnd(const PointerEvent&) override { log->push_back(name + " end"); }
};

// `t` has to stay declared above `canvas`, whose initializer already uses it.
class UiEvents : public testing::Test {
protected:
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
};

TEST_F(UiEvents, TopmostTargetWinsAndBlockersStepAside) {
    Entity* back = t.Panel(canvas, "Back", {0, 0}, {400, 400});
    Entity* front = t.Panel(canvas, "Front", {0, 0}, {200, 200});
    const glm::vec2 centre{640, 360};
    EXPECT_EQ(t.events->RayCast(centre)->entity, front);  // later sibling draws on top
    // Front is 200 units wide, about 67 pixels to each side of the centre, and Back 400 units,
    // about 133. A point 120 pixels to the right therefore misses Front and hits Back.
    EXPECT_EQ(t.events->RayCast(centre + glm::vec2(120, 0))->entity, back);

    front->GetComponent<UiImage>()->catchesPointer = false;
    EXPECT_EQ(t.events->RayCast(centre)->entity, back);
    front->GetComponent<UiImage>()->catchesPointer = true;

    auto* group = front->AddComponent<UiCanvasGroup>();
    // The group takes its whole entity out of the ray cast, although the image's own
    // catchesPointer is on again.
    group->pointerEnabled = false;
    EXPECT_EQ(t.events->RayCast(centre)->entity, back);
    group->pointerEnabled = true;
    group->alpha = 0.0f;  // invisible but still catching the pointer, as a blocker panel does
    EXPECT_EQ(t.events->RayCast(centre)->entity, front);

    front->SetActivated(false);
    EXPECT_EQ(t.events->RayCast(centre)->entity, back);

    // A canvas with a higher sort order is on top although it was made later or earlier.
    Entity* overlay = t.Canvas("Overlay", 5);
    Entity* popup = t.Panel(overlay, "Popup", {0, 0}, {100, 100});
    Entity* under = t.Canvas("Under", -1);
    t.Panel(under, "Floor", {0, 0}, {1000, 1000});
    // Floor covers both points, but its sort order of -1 puts it under the other canvases. Popup
    // reaches only about 33 pixels from the centre, so the second point falls through to Back.
    EXPECT_EQ(t.events->RayCast(centre)->entity, popup);
    EXPECT_EQ(t.events->RayCast(centre + glm::vec2(120, 0))->entity, back);
}

TEST_F(UiEvents, PointerOverAnyElement) {
    t.Panel(canvas, "Bar", {0, -400}, {1920, 200});  // a bottom bar, 560 to 693 pixels down
    t.world.input.pointerPresent = true;
    t.world.input.pointer = {640, 650};
    EXPECT_TRUE(t.events->IsPointerOverElement());
    t.world.input.pointer = {640, 300};
    EXPECT_FALSE(t.events->IsPointerOverElement());
    t.world.input.pointer = {640, 650};
    // The position is the one that hit the bar above; without a pointer present it must not count.
    t.world.input.pointerPresent = false;
    EXPECT_FALSE(t.events->IsPointerOverElement());
}

TEST_F(UiEvents, ClickNeedsDownAndUpOnTheSameInteractableButton) {
    Entity* a = t.Panel(canvas, "A", {-300, 0}, {200, 100});
    Entity* b = t.Panel(canvas, "B", {300, 0}, {200, 100});
    ButtonCounts ca, cb;
    ca.Watch(*a->AddComponent<UiButton>());
    cb.Watch(*b->AddComponent<UiButton>());
    // The label lets the press through to the button.
    t.Rect(a, "Label", {0, 0}, {200, 100})->AddComponent<engine::ui::UiText>()->text = "Play";

    t.Tap(t.PointOf(*a));
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(ca.pressed, 1);
    EXPECT_EQ(ca.released, 1);

    // A press that ends over another button gives its release to A, where it began, but no click
    // to either. B does not see a press, because the pointer was already down when it arrived.
    t.Down(t.PointOf(*a));
    t.MoveTo(t.PointOf(*b));
    t.Up(t.PointOf(*b));
    EXPECT_EQ(ca.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
    EXPECT_EQ(ca.released, 2);
    EXPECT_EQ(cb.pressed, 0);

    t.Down(t.PointOf(*a));
    t.Up({10, 10});  // released off every element
    EXPECT_EQ(ca.clicks, 1);

    // A press and a release within one frame still click.
    t.world.input.pointer = t.PointOf(*a);
    // Both flags are set for a single frame, so the system has to handle the press before the
    // release to get a click.
    t.world.input.primaryDown = t.world.input.primaryUp = true;
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(ca.clicks, 2);

    // The secondary button never clicks a button.
    t.Tap(t.PointOf(*a), PointerButton::Secondary);
    EXPECT_EQ(ca.clicks, 2);
    // Four primary presses so far: the tap, the two released elsewhere and the one within a single
    // frame. The secondary tap adds none.
    EXPECT_EQ(ca.pressed, 4);
}

TEST_F(UiEvents, NonInteractableButtonsDoNothing) {
    Entity* e = t.Panel(canvas, "Button", {0, 0}, {200, 100});
    auto* button = e->AddComponent<UiButton>();
    ButtonCounts counts;
    counts.Watch(*button);
    button->pressable = false;
    t.Tap(t.PointOf(*e));
    button->pressable = true;
    // The group sits on the canvas, an ancestor of the button. It makes IsPressable() false
    // although the button's own flag is true again, so both have to allow the press.
    auto* group = canvas->AddComponent<UiCanvasGroup>();
    group->pressable = false;
    t.Tap(t.PointOf(*e));
    EXPECT_FALSE(button->IsPressable());
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_EQ(counts.pressed, 0);
    group->pressable = true;
    t.Tap(t.PointOf(*e));
    EXPECT_EQ(counts.clicks, 1);
}

TEST_F(UiEvents, SecondPressWithoutReleaseEndsTheFirst) {
    // Focus loss can swallow a release: the next press must first end the old one.
    std::vector<std::string> log;
    Entity* a = t.Panel(canvas, "A", {-300, 0}, {200, 100});
    Entity* b = t.Panel(canvas, "B", {300, 0}, {200, 100});
    auto* pa = a->AddComponent<DragProbe>();
    pa->log = &log;
    pa->name = "a";
    auto* pb = b->AddComponent<DragProbe>();
    pb->log = &log;
    pb->name = "b";
    t.Down(t.PointOf(*a));
    // 30 pixels are enough to turn the press into a drag, which the next press then has to end
    // too.
    t.MoveTo(t.PointOf(*a) + glm::vec2(0.0f, 30.0f));
    t.Down(t.PointOf(*b));
    t.Up(t.PointOf(*b));
    // The old press is closed completely, with its release before its drag end, before B hears of
    // the new one. A gets no click, since its press was cut off and not released over it.
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a begin", "a up", "a end", "b down", "b up", "b click"}));

    auto* button = t.Panel(canvas, "Button", {0, 200}, {200, 100})->AddComponent<UiButton>();
    ButtonCounts counts;
    counts.Watch(*button);
    const glm::vec2 p = t.PointOf(button->GetEntity());
    t.Down(p);
    // The same holds when both presses hit one button: the first ends with a release but no click,
    // so the single click counted below comes from the real release.
    t.Down(p);
    EXPECT_EQ(counts.pressed, 2);
    EXPECT_EQ(counts.released, 1);
    t.Up(p);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(counts.released, 2);
    EXPECT_EQ(counts.clicks, 1);
}

TEST_F(UiEvents, PressTargetDestroyedBeforeTheReleaseIsForgotten) {
    std::vector<std::string> log;
    Entity* a = t.Panel(canvas, "A", {-300, 0}, {200, 100});
    auto* pa = a->AddComponent<DragProbe>();
    pa->log = &log;
    pa->name = "a";
    const glm::vec2 at = t.PointOf(*a);
    t.Down(at);
    t.MoveTo(at + glm::vec2(0.0f, 30.0f));  // a drag has begun
    // The destroyed entity was both press target and drag target. Neither the later move nor the
    // release may reach it, so the log gains no "a up" or "a end".
    t.world.Destroy(a);
    t.MoveTo(at + glm::vec2(0.0f, 60.0f));
    t.Up(at);
    t.Down(at);  // a new press over the empty place is no trouble either
    t.Up(at);
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a begin"}));

    Entity* b = t.Panel(canvas, "B", {300, 0}, {200, 100});
    auto* pb = b->AddComponent<DragProbe>();
    pb->log = &log;
    pb->name = "b";
    const glm::vec2 bAt = t.PointOf(*b);
    t.Down(bAt);
    t.world.Destroy(b);
    // Here the press that would end the old one has no target left to notify, so "b down" stays
    // the last entry.
    t.Down(at);  // the second press finds the first target gone
    t.Up({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a begin", "b down"}));
}

TEST_F(UiEvents, HandlersOnTheHitEntityOrItsNearestParentGetTheButtonKind) {
    Entity* button = t.Panel(canvas, "Button", {0, 0}, {300, 300});
    auto* probe = button->AddComponent<PointerProbe>();
    Entity* icon = t.Panel(button, "Icon", {0, 0}, {100, 100});  // an image without handlers
    // Badge spans 70 to 130 units on both axes, inside the button's 150 but clear of the icon's
    // 50, so a tap on one cannot hit the other.
    Entity* badge = t.Panel(button, "Badge", {100, 100}, {60, 60});
    auto* badgeProbe = badge->AddComponent<PointerProbe>();

    // The icon is hit but has no handler, so the events climb to the probe on its parent.
    t.Tap(t.PointOf(*icon));
    t.Tap(t.PointOf(*icon), PointerButton::Secondary);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down primary", "up primary", "click primary", "down secondary",
                                                    "up secondary", "click secondary"}));
    // The badge handles its own events; the button under it hears nothing of them.
    probe->log.clear();
    t.Tap(t.PointOf(*badge));
    EXPECT_TRUE(probe->log.empty());
    // Three entries: down, up and click.
    EXPECT_EQ(badgeProbe->log.size(), 3u);
    // A disabled handler is skipped: the events go on to the parent.
    badgeProbe->SetEnabled(false);
    t.Tap(t.PointOf(*badge));
    EXPECT_EQ(probe->log.size(), 3u);
}

TEST_F(UiEvents, DerivedButtonRunsItsWorkBeforeTheClick) {
    Entity* e = t.Panel(canvas, "Button", {0, 0}, {200, 100});
    std::vector<std::string> order;
    auto* button = e->AddComponent<SoundButton>();
    button->order = &order;
    const engine::Subscription held = button->tapped.Subscribe([&] { order.push_back("click"); });
    t.Tap(t.PointOf(*e));
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "click"}));
}

TEST_F(UiEvents, ButtonTintFollowsItsState) {
    Entity* e = t.Panel(canvas, "Button", {0, 0}, {200, 100});
    auto* button = e->AddComponent<UiButton>();
    // With no fade time the tint is at its target after one frame; otherwise the checks below
    // could read a blend of two tints.
    button->tintSeconds = 0.0f;
    EXPECT_EQ(button->TargetImage(), e->GetComponent<UiImage>());
    t.Down(t.PointOf(*e));
    // The frame after each change of state lets the button bring its tint up to date before it is
    // read.
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(button->CurrentTint(), button->pressTint);
    t.Up(t.PointOf(*e));
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(button->CurrentTint(), button->hoverTint);  // still hovered
    t.MoveTo({5, 5});
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(button->CurrentTint(), button->idleTint);
    // The disabled tint has to show without any pointer event, from the changed flag alone.
    button->pressable = false;
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(button->CurrentTint(), button->disabledTint);
}

}  // namespace
