// The battle screen's motions: bars slide between a shown and a hidden local Y, pop-ups scale
// between 1 and 0, and the one pop-up message of the screen.

#include <cmath>
#include <cstdio>

#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/MoneyText.h"
#include "game/presentation/AudioManager.h"

namespace game {

// Reads the same coordinate that SlideY writes: the anchored position for an entity with a UiRect,
// the local position otherwise. A missing bar reads as 0.
float BattleSystem::LocalY(const engine::Entity* bar) {
    if (!bar) return 0.0f;
    if (const auto* rect = bar->GetComponent<engine::ui::UiRect>()) return rect->anchoredPosition.y;
    return bar->LocalPosition().y;
}

void BattleSystem::SlideY(engine::Entity* bar, float y, float seconds) {
    if (!bar) return;
    auto* rect = bar->GetComponent<engine::ui::UiRect>();
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    // Cancelled even for an instant move, since a slide still running would overwrite the new
    // position on its next step.
    tweens.CancelOwnedBy(*bar, false);
    if (seconds <= 0.0f) {
        if (rect)
            rect->anchoredPosition.y = y;
        else
            bar->SetLocalPosition({bar->LocalPosition().x, y, bar->LocalPosition().z});
        return;
    }
    // The target repeats the current x and z, so the slide changes y alone.
    if (rect)
        tweens.MoveAnchored(*bar, {rect->anchoredPosition.x, y, bar->LocalPosition().z}, seconds)
            .SetEase(engine::EaseType::easeOutQuad);
    else
        tweens.MoveLocalY(*bar, y, seconds).SetEase(engine::EaseType::easeOutQuad);
}

void BattleSystem::ShowTop(engine::Entity* bar, float seconds) { SlideY(bar, originalTopParent, seconds); }
// Top bars hide upwards and bottom bars downwards by the same gap. With a shown y of -40 and a gap
// of 300, a top bar hides at 260.
void BattleSystem::HideTop(engine::Entity* bar, float seconds) { SlideY(bar, originalTopParent + gap, seconds); }
void BattleSystem::ShowBottom(engine::Entity* bar, float seconds) { SlideY(bar, originalBotParent, seconds); }
void BattleSystem::HideBottom(engine::Entity* bar, float seconds) { SlideY(bar, originalBotParent - gap, seconds); }

void BattleSystem::SetShown(engine::Entity* e, bool shown) {
    if (e) e->SetActive(shown);
}

std::string MoneyText(float amount) {
    // Plain decimal form without trailing zeros: 150 -> "150", 12.5 -> "12.5".
    char buffer[64];
    // The largest float needs 39 digits, a point and two decimals, so 64 characters are enough.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(amount));
    // The decimal point stops the zero stripping, so "100.00" becomes "100." and not "1"; the
    // point itself goes next.
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative amount such as -0.001 prints as "-0.00" and is stripped to "-0".
    if (text == "-0") text = "0";
    return text;
}

void BattleSystem::ShowMoney(engine::ui::UiText* label, float amount) {
    if (label) label->text = MoneyText(amount);
}

void BattleSystem::AnimateText(std::string_view _text, float durationShow, float durationClose,
                               std::string_view _audio) {
    // A message requested while another is still growing is dropped, not queued.
    if (isAnimatingInformation || !informationText) return;
    isAnimatingInformation = true;
    informationText->text = std::string(_text);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(_audio);
    engine::Entity& popup = informationText->GetEntity();
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    // The flag clears when the growing ends, so the previous message may still be shrinking; that
    // tween must not fight the new one.
    tweens.CancelOwnedBy(popup, false);
    const float closeSeconds = animationDuration * durationClose;
    // Held as a reference because the pop-up may be gone by the time the callback runs.
    engine::Ref<engine::Entity> target = &popup;
    tweens.ScaleTo(popup, glm::vec3(1.0f), animationDuration * durationShow)
        .SetEase(engine::EaseType::easeOutCubic)
        .SetOnComplete([this, target, closeSeconds] {
            isAnimatingInformation = false;
            if (target)
                engine::Tweens(GetWorld())
                    .ScaleTo(*target, glm::vec3(0.0f), closeSeconds)
                    .SetEase(engine::EaseType::linear);
        });
}

}  // namespace game
