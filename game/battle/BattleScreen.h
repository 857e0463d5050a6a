#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/EaseType.h"
#include "game/presentation/SoundNames.h"

namespace engine {
class Entity;
namespace ui {
class UiImage;
class UiJoystick;
class UiRect;
class UiText;
}  // namespace ui
}  // namespace engine

namespace game {

class BattleClock;

// The battle screen: references to its bars, panels, texts and buttons (scene data on the
// battle controller's object) and the motions that show and hide them. Bars slide by `gap`
// between their shown and hidden local Y over `animationDuration`; pop-ups scale between 1 and
// 0. The battle controller drives it; it keeps no game state beyond the pop-up in progress.
class BattleScreen : public engine::Component {
public:
    RAGTAG_COMPONENT(BattleScreen)

    // --- money ---
    engine::Ref<engine::ui::UiText> currMoneyText;  // the campaign purse
    engine::Ref<engine::ui::UiText> moneyTextBlue;  // the sandbox armies' values
    engine::Ref<engine::ui::UiText> moneyTextRed;
    engine::Ref<engine::Entity> moneyPanelUsual;
    engine::Ref<engine::Entity> moneyPanelSandbox;
    engine::Ref<engine::ui::UiText> cheatText;

    // --- camera and manual control ---
    engine::Ref<engine::Entity> topManual;
    engine::TemplateRef buttonManual;
    engine::Ref<engine::Entity> contentTransform;  // the list of manual-control unit buttons
    engine::Ref<engine::Entity> ManualPanel;
    engine::Ref<engine::Entity> FocusPanel;
    engine::Ref<engine::Entity> returnToBasicCameraBtn;
    engine::Ref<engine::Entity> controlUnitBtn;
    engine::Ref<engine::ui::UiImage> healthImg;
    engine::Ref<engine::ui::UiImage> cooldownImg;
    engine::Ref<engine::ui::UiJoystick> joystickMoveGame;
    engine::Ref<engine::Entity> joystickMovePlan;
    engine::Ref<engine::ui::UiJoystick> joystickRotate;
    engine::Ref<engine::Entity> zoomInButton, zoomOutButton;
    engine::Ref<engine::Entity> zoomParentButton;

    // --- bars, results and pop-ups ---
    engine::Ref<engine::Entity> topParent;
    engine::Ref<engine::Entity> botParent;
    engine::Ref<engine::Entity> endTopParent;
    engine::Ref<engine::Entity> endBotParent;
    engine::Ref<engine::ui::UiText> resultText;
    engine::Ref<engine::ui::UiText> informationText;  // the pop-up message
    engine::Ref<engine::ui::UiText> continueText;
    engine::Ref<engine::ui::UiText> levelText;
    engine::Ref<engine::Entity> finalMiddle;
    engine::Ref<engine::Entity> finaltitleBotParent;
    engine::Ref<engine::ui::UiText> finalText;
    float gap = 350.0f;               // how far a hidden bar sits out of view (reference pixels)
    float animationDuration = 0.75f;  // seconds of a bar's slide
    engine::Ref<engine::Entity> buttonMove;
    engine::Ref<engine::Entity> undoSpawnButton;  // the delete-mode toggle
    engine::Ref<engine::Entity> buttonContinue;
    engine::Ref<engine::Entity> backtoPlan;
    engine::Ref<engine::Entity> buttonEscape;

    // --- the fight's read-outs: living units, speed, and the result's story ---
    engine::Ref<engine::Entity> fightReadouts;      // the live count and the speed buttons
    engine::Ref<engine::ui::UiText> liveCountBlue;  // living blue units
    engine::Ref<engine::ui::UiText> liveCountRed;
    engine::Ref<engine::ui::UiText> speedText;  // the speed button's label: the speed now
    engine::Ref<engine::ui::UiText> pauseText;  // the pause button's label: what it does
    engine::Ref<engine::Entity> storyPanel;     // the result's figures, a pop-up
    engine::Ref<engine::ui::UiText> storyTime;  // time and money
    engine::Ref<engine::ui::UiText> storyBlue;  // each side's losses, survivors and unit types
    engine::Ref<engine::ui::UiText> storyRed;
    engine::Ref<engine::ui::UiText> storyBest;  // the type that did most, and what was nobody's

    // --- endless ---
    engine::Ref<engine::ui::UiText> endlessResultText;  // the rounds reached
    engine::Ref<engine::ui::UiText> endlessRecordText;  // the best run so far
    engine::Ref<engine::Entity> beatHighscore;
    engine::Ref<engine::ui::UiRect> blockerEndless;
    engine::Ref<engine::Entity> endlessLosePanel;
    engine::Ref<engine::Entity> areYouSurePanel;
    engine::Ref<engine::Entity> areYouSureBlocker;
    engine::Ref<engine::Entity> continueEndlessPanel;
    engine::Ref<engine::Entity> continueEndlessBlocker;
    engine::Ref<engine::Entity> adsIndicator;

    // --- secret units ---
    engine::Ref<engine::Entity> panelUnlock;

    // The battle's set-up of the screen: remembers the bars' shown places, puts every result,
    // battle and pop-up element out of view at once, slides the placement bars in and shows
    // the money panel of the mode.
    void LayOut(bool sandbox);
    // What every placement phase opens with: the placement bars in, the battle's out, the
    // manual-control list emptied, the joysticks hidden.
    void ShowPlacement(bool sandbox);
    // What the battle opens with: the placement bars out, the battle joysticks, zoom and escape
    // buttons and the manual-control list in.
    void ShowBattle();
    // What a result (or the endless summary) opens with: the battle's joysticks hidden, the zoom
    // and surrender buttons and the manual-control list slid out, so nothing of the battle can
    // be used under it.
    void HideBattleControls();

    // Slides a bar to its shown or hidden place (0 seconds: at once); none is ignored.
    void ShowTop(engine::Entity* bar, float seconds);
    void HideTop(engine::Entity* bar, float seconds);
    void ShowBottom(engine::Entity* bar, float seconds);
    void HideBottom(engine::Entity* bar, float seconds);
    // Moves an element's anchored (or local) Y to `y`, replacing any tween it runs, and runs
    // `onArrive` once it is there (a slide cut short by another runs nothing); none is ignored
    // and runs nothing.
    void SlideY(engine::Entity* bar, float y, float seconds, std::function<void()> onArrive = {});
    // A bottom bar's shown and hidden local Y.
    float ShownBottomY() const { return originalBotParent; }
    float HiddenBottomY() const { return originalBotParent - gap; }
    // The three joysticks belong to the battle and free-look; placement starts without them.
    void HideJoysticks();
    // Slides the zoom group or the back-to-placement button to its shown or hidden place.
    void SlideZoom(bool shown, float seconds) {
        SlideY(zoomParentButton.Get(), shown ? zoomPosY : zoomPosY - gap, seconds);
    }
    void SlideBackToPlan(bool shown, float seconds) {
        SlideY(backtoPlan.Get(), shown ? backtoPlanPosY : backtoPlanPosY - gap, seconds);
    }

    // The living units of both sides, as "12 : 9" in the sides' colours (set only on a change).
    void ShowLiveCount(int blue, int red);
    // The speed button's label (the speed now, or paused) and the pause button's.
    void ShowClock(const BattleClock& clock);
    // Brings the result's story panel in or out.
    void ShowStory(bool shown, float seconds);

    // The one pop-up message of the screen; dropped while another is showing.
    void AnimateText(std::string_view _text, float durationShow = 1.0f, float durationClose = 0.5f,
                     SoundName _audio = sound::DUCK);
    bool IsAnimatingInformation() const { return isAnimatingInformation; }

    // An element's anchored Y (a UI rect) or local Y; 0 for none.
    static float LocalY(const engine::Entity* bar);
    // Activates or deactivates; none is ignored.
    static void SetShown(engine::Entity* e, bool shown);
    // Scales a pop-up panel (none is ignored) and runs `then` when it has arrived.
    void ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then = {},
                    engine::EaseType ease = engine::EaseType::easeOutCubic);
    // Scales a dialog to 0, then switches its input blocker off and runs `then`.
    void CloseDialog(engine::Entity* panel, engine::Entity* blocker, float seconds, std::function<void()> then = {});

private:
    bool isAnimatingInformation = false;
    int shownBlue = -1, shownRed = -1;  // the live count on screen
    float originalTopParent = 0.0f;
    float originalBotParent = 0.0f;
    float escapePosY = 0.0f;
    float backtoPlanPosY = 0.0f;
    float zoomPosY = 0.0f;
};

}  // namespace game
