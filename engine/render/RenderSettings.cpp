/*
 * Holds the quality clamp and the lookups of the world's render systems. The two that return
 * references create the system when the world has none, so callers need no null check.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderLists.h"

#include <algorithm>
#include <memory>

namespace engine::render {

void RenderSettings::SetQuality(int value) { quality = std::clamp(value, 0, MAX_QUALITY); }

RenderSettings& RenderSettingsOf(World& world) {
    if (RenderSettings* s = world.GetSystem<RenderSettings>()) return *s;
    return *world.AddSystem(std::make_unique<RenderSettings>());
}

RenderLists& RenderListsOf(World& world) {
    if (RenderLists* lists = world.GetSystem<RenderLists>()) return *lists;
    return *world.AddSystem(std::make_unique<RenderLists>());
}

// Only looks: a missing system gives nullptr.
const RenderLists* FindRenderLists(const World& world) { return world.GetSystem<RenderLists>(); }

}  // namespace engine::render
