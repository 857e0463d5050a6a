/*
 * Runs a particle emitter on game time. Play and Simulate turn the cycle clock into intervals,
 * EmitBetween turns an interval into a particle count, and Emit creates that many in a cone around
 * the entity's up axis. Simulate ages live particles before it emits, so those it adds first move
 * on the next call.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/RenderLists.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace engine::render {

void ParticleSystem::OnCreate() {
    // Seeded from where and when it was made: runs with the same seed look the same.
    const World& world = GetWorld();
    random.Seed(std::hash<std::string>{}(GetEntity().Path()) ^ (world.time.frameCount * 0x9E3779B97F4A7C15ull));
}

void ParticleSystem::OnEnable() {
    RenderListsOf(GetWorld()).particles.Add(this, listSlot);
    if (playOnEnable) Play();
}

void ParticleSystem::OnFrame() { Simulate(GetWorld().time.deltaTime); }

void ParticleSystem::OnDisable() {
    Stop(true);
    RenderListsOf(GetWorld()).particles.Remove(listSlot);
}

void ParticleSystem::Play() {
    emitting = true;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
    // The bursts at time 0 come out at once, so a one-shot effect shows on its first frame.
    EmitBetween(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    const Entity& e = GetEntity();
    const glm::vec3 origin = e.WorldPosition();
    const glm::vec3 up = e.Up();
    // The helper axis switches from Y to X when up is nearly vertical: the cross product of
    // parallel vectors is zero and cannot be normalized.
    const glm::vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                                 : glm::normalize(glm::cross(up, glm::vec3(1, 0, 0)));
    const glm::vec3 side2 = glm::cross(up, side);
    // An angle of 0 gives cosMax 1, so all particles go straight along up; 180 gives -1, the whole
    // sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around `up`.
        const float cosT = 1.0f - random.Value() * (1.0f - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = random.Range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir = up * cosT + (side * std::cos(phi) + side2 * std::sin(phi)) * sinT;
        Particle p;
        p.position = origin;
        if (emitRadius > 0.0f) {
            const glm::vec3 offset(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
            p.position += offset * emitRadius;
        }
        p.velocity = dir * std::max(0.0f, startSpeed + random.Range(-startSpeedSpread, startSpeedSpread));
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(1e-3f, lifetime + random.Range(-lifetimeSpread, lifetimeSpread));
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    int count = 0;
    for (const ParticleBurst& b : bursts)
        if (b.time > from && b.time <= to) count += b.count;
    if (from >= 0.0f && rate > 0.0f) {
        rateCarry += rate * (to - from);
        const float whole = std::floor(rateCarry);
        rateCarry -= whole;
        count += static_cast<int>(whole);
    }
    if (count > 0) Emit(count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = startSize + (endSize - startSize) * t;
        p.color = startColor + (endColor - startColor) * t;
    }
    // Expired particles go before emission, which frees their places under maxParticles.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting) return;
    // A zero-length cycle would never use up `left`, and the loop below would not end.
    const float cycle = std::max(duration, 1e-3f);
    float from = cycleTime;
    float left = dt;
    // One step may cross several cycle ends. Looping with duration 1, cycleTime 0.9 and dt 0.3, it
    // emits for 0.9 to 1.0, then the bursts at 0, then 0 to 0.2, and cycleTime becomes 0.2.
    while (left > 0.0f) {
        const float to = std::min(from + left, cycle);
        EmitBetween(from, to);
        left -= to - from;
        if (to < cycle) {
            from = to;
            break;
        }
        if (!looping) {
            emitting = false;
            from = cycle;
            break;
        }
        from = 0.0f;
        EmitBetween(-1.0f, 0.0f);  // the new cycle's bursts at time 0
    }
    cycleTime = from;
}

}  // namespace engine::render
