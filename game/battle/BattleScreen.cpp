#include "game/battle/BattleScreen.h"

#include <array>

#include "game/battle/BattleClock.h"

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/TextKeys.h"

namespace game {

namespace {
// Passes null through, so an unset component can go straight to the helpers that accept a null
// entity.
engine::Entity* EntityOf(engine::Component* c) { return c ? &c->GetEntity() : nullptr; }
}  // namespace

void BattleScreen::ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then,
                              engine::EaseType ease) {
    if (!panel) {
        if (then) then();
        return;
    }
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.CancelOwnedBy(*panel, false);
    engine::Tween tween = tweens.ScaleTo(*panel, glm::vec3(scale), seconds);
    tween.SetEase(ease);
    if (then) tween.SetCallbackOwner(*this).SetOnComplete(std::move(then));
}

void BattleScreen::CloseDialog(engine::Entity* panel, engine::Entity* blocker, float seconds,
                               std::function<void()> then) {
    engine::Ref<engine::Entity> inputBlocker = blocker;
    ScalePanel(panel, 0.0f, seconds, [inputBlocker, then = std::move(then)] {
        SetShown(inputBlocker.Get(), false);
        if (then) then();
    });
}

void BattleScreen::LayOut(bool sandbox) {
    SetShown(buttonContinue.Get(), false);
    zoomPosY = LocalY(zoomParentButton.Get());
    backtoPlanPosY = LocalY(backtoPlan.Get());
    escapePosY = LocalY(buttonEscape.Get());

    if (finalText) finalText->text = std::string(GameText(text::FINAL_TAP_TO_RESTART));
    if (continueText) continueText->text = std::string(GameText(text::RESULT_TAP_TO_CONTINUE));

    HideJoysticks();
    SetShown(undoSpawnButton.Get(), true);

    originalTopParent = LocalY(topParent.Get());
    originalBotParent = LocalY(botParent.Get());
    for (engine::Entity* bar : {endTopParent.Get(), topParent.Get(), topManual.Get()}) HideTop(bar, 0.0f);
    for (engine::Entity* bar :
         {endBotParent.Get(), botParent.Get(), finaltitleBotParent.Get(), ManualPanel.Get(), FocusPanel.Get()})
        HideBottom(bar, 0.0f);
    SlideY(zoomParentButton.Get(), zoomPosY - gap, 0.0f);
    SlideY(backtoPlan.Get(), backtoPlanPosY - gap, 0.0f);
    SlideY(buttonEscape.Get(), escapePosY + gap, 0.0f);
    for (engine::Entity* popup : {finalMiddle.Get(), EntityOf(informationText.Get()), storyPanel.Get()})
        if (popup) popup->SetLocalScale(glm::vec3(0.0f));
    isAnimatingInformation = false;

    ShowTop(topParent.Get(), animationDuration);
    ShowBottom(botParent.Get(), animationDuration);

    SetShown(continueEndlessBlocker.Get(), false);
    SetShown(areYouSureBlocker.Get(), false);
    for (engine::Entity* popup : {continueEndlessPanel.Get(), areYouSurePanel.Get(), endlessLosePanel.Get()})
        if (popup) popup->SetLocalScale(glm::vec3(0.0f));
    if (blockerEndless) {
        if (auto* image = blockerEndless->GetEntity().GetComponent<engine::ui::UiImage>()) image->color.a = 0.0f;
        blockerEndless->GetEntity().SetLocalScale(glm::vec3(0.0f));
    }

    SetShown(moneyPanelUsual.Get(), !sandbox);
    SetShown(moneyPanelSandbox.Get(), sandbox);
    if (sandbox) SetShown(adsIndicator.Get(), false);
    SetShown(panelUnlock.Get(), false);
}

void BattleScreen::ShowPlacement(bool sandbox) {
    if (contentTransform)
        for (engine::Entity* child : contentTransform->Children()) GetWorld().Destroy(child);

    ShowTop(topParent.Get(), animationDuration);
    ShowBottom(botParent.Get(), animationDuration);
    HideTop(topManual.Get(), animationDuration);
    // The two manual-control panels leave in half the time of the other bars.
    HideBottom(ManualPanel.Get(), animationDuration * 0.5f);
    HideBottom(FocusPanel.Get(), animationDuration * 0.5f);

    if (!sandbox) SetShown(adsIndicator.Get(), true);

    HideJoysticks();
    // Computed from the recorded y and not the current one, so repeated calls do not drift: 100
    // with a gap of 300 gives -200 each time.
    SlideY(zoomParentButton.Get(), zoomPosY - gap, animationDuration);
    SlideY(buttonEscape.Get(), escapePosY + gap, animationDuration);
}

void BattleScreen::ShowBattle() {
    HideTop(topParent.Get(), animationDuration);
    HideBottom(botParent.Get(), animationDuration);
    SetShown(joystickMovePlan.Get(), false);
    SetShown(EntityOf(joystickMoveGame.Get()), true);
    SetShown(EntityOf(joystickRotate.Get()), true);
    SlideY(zoomParentButton.Get(), zoomPosY, animationDuration);
    SlideY(buttonEscape.Get(), escapePosY, animationDuration);
    ShowTop(topManual.Get(), animationDuration);
    SetShown(fightReadouts.Get(), true);
    SetShown(controlUnitBtn.Get(), false);
    SetShown(returnToBasicCameraBtn.Get(), false);
}

void BattleScreen::HideBattleControls() {
    HideJoysticks();
    HideTop(topManual.Get(), animationDuration);
    SlideY(zoomParentButton.Get(), zoomPosY - gap, animationDuration);
    SlideY(buttonEscape.Get(), escapePosY + gap, animationDuration);
}

void BattleScreen::HideJoysticks() {
    SetShown(EntityOf(joystickMoveGame.Get()), false);
    SetShown(joystickMovePlan.Get(), false);
    SetShown(EntityOf(joystickRotate.Get()), false);
}

// Must read the same field that SlideY writes, or a recorded position would not bring the bar back
// to where it stood.
float BattleScreen::LocalY(const engine::Entity* bar) {
    if (!bar) return 0.0f;
    if (const auto* rect = bar->GetComponent<engine::ui::UiRect>()) return rect->anchorOffset.y;
    return bar->LocalPosition().y;
}

// `onArrive` runs once the bar is in place: inside this call when `seconds` is 0 or less,
// otherwise when the tween completes. With a null bar it does not run, so nothing essential should
// depend on it.
void BattleScreen::SlideY(engine::Entity* bar, float y, float seconds, std::function<void()> onArrive) {
    if (!bar) return;
    auto* rect = bar->GetComponent<engine::ui::UiRect>();
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    // Comes before both paths, because an older slide would otherwise keep pulling the bar towards
    // its former target.
    tweens.CancelOwnedBy(*bar, false);
    if (seconds <= 0.0f) {
        if (rect)
            rect->anchorOffset.y = y;
        else
            bar->SetLocalPosition({bar->LocalPosition().x, y, bar->LocalPosition().z});
        if (onArrive) onArrive();
        return;
    }
    engine::Tween tween = rect ? tweens.MoveAnchored(*bar, {rect->anchorOffset.x, y, bar->LocalPosition().z}, seconds)
                               : tweens.MoveLocalY(*bar, y, seconds);
    tween.SetEase(engine::EaseType::easeOutQuad);
    // An empty function is not registered, as calling one would throw.
    if (onArrive) tween.SetCallbackOwner(*this).SetOnComplete(std::move(onArrive));
}

void BattleScreen::ShowTop(engine::Entity* bar, float seconds) { SlideY(bar, originalTopParent, seconds); }
void BattleScreen::HideTop(engine::Entity* bar, float seconds) { SlideY(bar, originalTopParent + gap, seconds); }
void BattleScreen::ShowBottom(engine::Entity* bar, float seconds) { SlideY(bar, originalBotParent, seconds); }
void BattleScreen::HideBottom(engine::Entity* bar, float seconds) { SlideY(bar, originalBotParent - gap, seconds); }

void BattleScreen::SetShown(engine::Entity* e, bool shown) {
    if (e) e->SetActivated(shown);
}

void BattleScreen::AnimateText(std::string_view _text, float durationShow, float durationClose, SoundName _audio) {
    if (isAnimatingInformation || !informationText) return;
    isAnimatingInformation = true;
    informationText->text = std::string(_text);
    AudioManager::PlayNamed(_audio);
    engine::Entity& popup = informationText->GetEntity();
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.CancelOwnedBy(popup, false);
    const float closeSeconds = animationDuration * durationClose;
    engine::Ref<engine::Entity> target = &popup;
    tweens.ScaleTo(popup, glm::vec3(1.0f), animationDuration * durationShow)
        .SetEase(engine::EaseType::easeOutCubic)
        .SetCallbackOwner(*this)
        .SetOnComplete([this, target, closeSeconds] {
            isAnimatingInformation = false;
            if (target)
                engine::Tweens(GetWorld())
                    .ScaleTo(*target, glm::vec3(0.0f), closeSeconds)
                    .SetEase(engine::EaseType::linear);
        });
}

void BattleScreen::ShowLiveCount(int blue, int red) {
    if (blue == shownBlue && red == shownRed) return;
    shownBlue = blue;
    shownRed = red;
    if (liveCountBlue) liveCountBlue->text = std::to_string(blue);
    if (liveCountRed) liveCountRed->text = std::to_string(red);
}

void BattleScreen::ShowClock(const BattleClock& clock) {
    static constexpr std::array<std::string_view, BattleClock::SPEEDS.size()> SPEED_KEYS{
        text::SPEED_FULL, text::SPEED_HALF, text::SPEED_QUARTER};
    if (speedText)
        speedText->text = std::string(GameText(clock.IsPaused() ? text::SPEED_PAUSED : SPEED_KEYS[clock.SpeedIndex()]));
    if (pauseText) pauseText->text = std::string(GameText(clock.IsPaused() ? text::SPEED_RESUME : text::SPEED_PAUSE));
}

void BattleScreen::ShowStory(bool shown, float seconds) {
    ScalePanel(storyPanel.Get(), shown ? 1.0f : 0.0f, seconds, {}, engine::EaseType::easeOutQuad);
}

}  // namespace game
