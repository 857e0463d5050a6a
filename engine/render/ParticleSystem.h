#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Random.h"

namespace engine::render {

// One timed burst of particles emitted when the system's clock passes `time`.
struct ParticleBurst {
    float time = 0.0f;  // seconds after the start of each cycle
    int count = 10;
};

// A cloud of camera-facing particles. It simulates on the game clock in every run (headless
// too); only a GPU renderer draws it. Emission runs for `duration` seconds per cycle (again
// and again when looping); particles already out live their lifetime after Stop.
class ParticleSystem : public Component {
public:
    RAGTAG_COMPONENT(ParticleSystem)

    // One live particle, in world space.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;       // seconds
        float lifetime = 1.0f;  // seconds
        float size = 0.1f;      // metres
        glm::vec4 color{1.0f};
    };

    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnEnable = true;  // plays whenever its entity becomes active
    float rate = 0.0f;         // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    float startSpeed = 2.0f;                       // metres per second, along the emission direction
    float startSpeedSpread = 0.5f;                 // +- random part of the speed
    float startSize = 0.15f;                       // metres
    float endSize = 0.05f;                         // size at the end of a particle's life
    glm::vec4 startColor{1.0f, 0.8f, 0.4f, 1.0f};  // sRGB as authored
    glm::vec4 endColor{1.0f, 0.3f, 0.1f, 0.0f};    // faded to by the end of life
    float lifetime = 1.0f;                         // seconds
    float lifetimeSpread = 0.2f;                   // +- random part of the lifetime
    float gravity = 0.0f;                          // metres per second squared, downwards (negative rises)
    float coneAngle = 25.0f;                       // degrees of spread around the entity's +Y
    float emitRadius = 0.0f;                       // particles start within this radius of the entity
    bool additive = true;                          // glows (added light) rather than covering

    void Play();
    // Stops emitting; with clear, also removes the particles already out.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime; }

    // Advances the simulation by `dt` seconds (OnFrame calls it with the frame's game time).
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    size_t listSlot = static_cast<size_t>(-1);  // index in the world's render lists
    void EmitBetween(float from, float to);

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;
    float rateCarry = 0.0f;  // fractional particles owed by the rate
    Random random;           // its own generator, so effects never shift the game's random sequence
};

}  // namespace engine::render
