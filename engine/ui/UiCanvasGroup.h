#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Multiplies the alpha of every graphic on its entity and below; can switch the subtree's
// pointer handling off.
class UiCanvasGroup : public Component {
public:
    RAGTAG_COMPONENT(UiCanvasGroup)

    float alpha = 1.0f;          // 0..1
    bool pressable = true;       // buttons below react to the pointer
    bool pointerEnabled = true;  // graphics below take part in the pointer ray cast
};

}  // namespace engine::ui
