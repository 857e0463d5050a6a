#include "game/presentation/ButtonWithSound.h"

#include "engine/scene/Entity.h"
#include "game/presentation/AnimationClickDownAndUp.h"
#include "game/presentation/AudioManager.h"

namespace game {

void ButtonWithSound::IsInteractableAndAnimated(bool value) {
    pressable = value;
    if (auto* animation = GetEntity().GetComponent<AnimationClickDownAndUp>()) animation->SetEnabled(value);
}

void ButtonWithSound::OnTap(const engine::ui::PointerEvent& event) {
    if (!AudioName.empty() && pressable && event.button == engine::ui::PointerButton::Primary)
        AudioManager::PlayAuthored(AudioName);
    UiButton::OnTap(event);
}

}  // namespace game
