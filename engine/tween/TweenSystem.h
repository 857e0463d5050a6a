#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenTrack;  // what a tween drives; defined with the system

// Tweens of one world: properties of entities and plain values driven along an easing curve,
// and delayed calls. Advanced once per frame (World::RunFrame calls Frame after the routines)
// by the frame's game time, so a time scale of 0 holds them (see Tween::SetRealTime).
//
// Order within a frame: tweens advance in the order they were made. A tween's delay counts
// first; when it has passed, the tween reads its start value from the entity and starts, with
// the rest of that frame's time already counted. Each step writes the eased value; the last
// step writes the target exactly and then runs the completion action. Tweens made during the
// update (by a step or completion action) first advance in the next frame. Step and
// completion actions may start and cancel tweens freely, the running one included.
//
// Ownership: a tween belongs to an entity (the one it moves, or the owner given to a value
// tween or delayed call). Once that entity's destruction is asked for, the tween ends silently
// at the next update, without its completion. Tweens keep running while their entity is inactive. A value tween or
// delayed call made without an owner belongs to nobody: only its id or its end stops it.
//
// Main thread only. Handles and ids are valid while the world lives.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // --- entity properties (the entity owns the tween) ---
    // Local position y; x and z are left to whatever else moves them.
    Tween MoveLocalY(Entity& entity, float y, float seconds);
    Tween MoveLocal(Entity& entity, const glm::vec3& position, float seconds);
    Tween MoveWorld(Entity& entity, const glm::vec3& position, float seconds);
    // World position y; world x and z are left as they are at each step.
    Tween MoveWorldY(Entity& entity, float y, float seconds);
    // A UI rectangle's anchored 3D position: UiRect::anchorOffset as (x, y) and the
    // entity's local z. Without a UiRect on the entity the tween runs without effect.
    Tween MoveAnchored(Entity& entity, const glm::vec3& position, float seconds);
    // Local scale.
    Tween ScaleTo(Entity& entity, const glm::vec3& scale, float seconds);
    // World rotation as Euler angles in degrees (see Entity::SetLocalEulerDegrees for the
    // order). The three angles run straight from the start angles to these, so a target of
    // -720 turns twice; start angles are read in x [-90, 90], y and z (-180, 180].
    Tween RotateTo(Entity& entity, const glm::vec3& eulerDegrees, float seconds);
    // World Euler angle y in degrees; x and z stay as they were at the start.
    Tween RotateYTo(Entity& entity, float degrees, float seconds);
    // Alpha (0..1, clamped at every step) of the UiGraphic components on the entity itself,
    // each from its own start alpha; children are left alone (fade a UiCanvasGroup for a
    // whole subtree). Without a graphic the tween runs without effect.
    Tween FadeGraphic(Entity& entity, float alpha, float seconds);
    // Alpha (0..1, clamped) of the entity's first UiCanvasGroup; none: runs without effect.
    Tween FadeGroup(Entity& entity, float alpha, float seconds);

    // --- values: `onStep` gets each step's value, `to` exactly on the last; owner may be null ---
    Tween ValueFloat(Entity* owner, float from, float to, float seconds, std::function<void(float)> onStep);
    Tween ValueVec3(Entity* owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                    std::function<void(const glm::vec3&)> onStep);
    // A colour (linear RGBA) or any 4-vector, interpolated component by component.
    Tween ValueColor(Entity* owner, const glm::vec4& from, const glm::vec4& to, float seconds,
                     std::function<void(const glm::vec4&)> onStep);

    // Runs `action` after `seconds` (a tween of that length with no steps whose completion is
    // the action). Owner may be null.
    Tween DelayedCall(Entity* owner, float seconds, std::function<void()> action);

    // --- cancelling: the properties stay where the tweens left them ---
    // Ends every tween owned by `owner`, pending delays included. With `runCompletion` each
    // one's completion action runs once, in the order the tweens were made, after all of them
    // have ended (tweens those actions start are not cancelled).
    void CancelOwnedBy(const Entity& owner, bool runCompletion = false);
    // Ends one tween by id; unknown, ended and NO_TWEEN ids are ignored.
    void Cancel(int id, bool runCompletion = false);

    // True while a tween owned by `owner` waits or runs.
    bool IsTweening(const Entity& owner) const;
    // True while the tween with this id waits or runs.
    bool IsTweening(int id) const;
    // Tweens waiting or running.
    int Count() const { return static_cast<int>(byId.size()); }

    void Frame(float dt) override;

private:
    friend class Tween;
    struct Record;

    Tween Add(Entity* owner, float seconds, std::unique_ptr<TweenTrack> track);
    Record* Find(int id) const;
    // Advances one tween; returns its completion action when this update finished it.
    std::function<void()> Advance(Record& record, double dt);
    void End(Record& record);

    World& world;
    std::vector<std::unique_ptr<Record>> records;  // in order of creation; ended ones until the next update
    std::unordered_map<int, Record*> byId;         // the waiting and running ones
    int nextId = 0;
};

// The world's tween system, added on first use. Systems run in the order they were added, so
// a game that draws through a system adds this one first (Tweens(world) at start-up) to show
// each frame's tweened values in that same frame.
TweenSystem& Tweens(World& world);

}  // namespace engine
