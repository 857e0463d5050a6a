#include "game/weapons/Explosion.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Facing.h"

namespace game {

void Explosion::OnFrame() {
    if (hasExploded) return;
    const float dt = GetWorld().time.deltaTime;
    engine::Entity& self = GetEntity();
    if (isHoming) {
        engine::Entity* goal = target.Get();
        // A homing bomb that has lost its target disappears without a blast.
        if (!goal) {
            GetWorld().Destroy(&self);
            return;
        }
        const glm::vec3 from = self.WorldPosition();
        const glm::vec3 to = goal->WorldPosition();
        const glm::vec3 toGoal = to - from;
        const float step = speed * dt;
        const float left = glm::length(toGoal);
        // At speed 20 and a frame of 0.02 s the step is 0.4, so a goal 0.3 away is landed on
        // rather than overshot. Taking that branch at distance 0 also avoids dividing by zero.
        self.SetWorldPosition(left <= step ? to : from + toGoal / left * step);
        // Near vertical flight the usual up would run almost parallel to the heading and define no
        // turn, so the x axis stands in.
        const glm::vec3 facing = UnitOrZero(to - self.WorldPosition());
        // Facing along the way it flies; at the target the last heading stays.
        const glm::vec3 up = std::abs(facing.y) > 0.999f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
        if (const std::optional<glm::quat> turn = LookAlong(facing, up)) self.SetWorldRotation(*turn);
    }
    currdur += dt;
    if (currdur >= durationExplode) Explode();
}

void Explosion::OnOverlapBegin(const engine::Contact& contact) {
    if (SetsOffBlast(contact, currTeam)) Explode();
}

void Explosion::Explode() {
    if (hasExploded) return;
    hasExploded = true;
    engine::World& world = GetWorld();
    engine::Entity& self = GetEntity();
    BlastAt(world, self.WorldPosition(), radius, BlastLayers(m_LayerMask, limbLayer, self),
            {.damage = damage,
             .ownTeam = currTeam,
             .pushes = true,
             .force = knockbackForce,
             .lift = BLAST_LIFT,
             .noPushOnKill = true});

    // The effect is made under the bomb so it takes the template's offset and turn from
    // there, then left on its own in the scene.
    const engine::TemplateRef& effect = isBigExplosion ? bigExplosionEffect : smallExplosionEffect;
    if (std::shared_ptr<const engine::Template> source = effect.Get()) {
        if (engine::Entity* copy = world.Instantiate(*source, &self)) {
            world.Destroy(copy, EFFECT_SECONDS);
            copy->SetParent(nullptr, true);
        }
    }
    world.Destroy(&self);
}

}  // namespace game
