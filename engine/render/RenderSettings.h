#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/World.h"

namespace engine::render {

// The renderer's switches that game code changes at run time, kept by the world in every run
// (the headless null renderer keeps them too). Reach it with world.GetSystem<RenderSettings>().
//   quality 0: no antialiasing, no post-processing
//   quality 1: FXAA
//   quality 2: FXAA plus bloom, colour grading and a vignette
class RenderSettings : public WorldSystem {
public:
    static constexpr int MAX_QUALITY = 2;

    // Clamped to 0..MAX_QUALITY.
    void SetQuality(int value);
    int Quality() const { return quality; }
    bool Antialiasing() const { return quality >= 1; }
    bool PostProcessing() const { return quality >= 2; }

    // True when a GPU renderer draws this world (false in headless runs).
    bool HasGpu() const { return gpu; }
    void SetHasGpu(bool value) { gpu = value; }

private:
    int quality = 0;
    bool gpu = false;
};

// The settings of `world`, added on first use.
RenderSettings& RenderSettingsOf(World& world);

}  // namespace engine::render
