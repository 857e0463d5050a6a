#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <memory>

namespace engine::render {

void RenderSettings::SetQuality(int value) { quality = std::clamp(value, 0, MAX_QUALITY); }

RenderSettings& RenderSettingsOf(World& world) {
    if (RenderSettings* s = world.GetSystem<RenderSettings>()) return *s;
    return *world.AddSystem(std::make_unique<RenderSettings>());
}

}  // namespace engine::render
