#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine {

class Entity;
class World;
class Routine;
struct Contact;

using RoutineId = uint64_t;

// Declares a component class's type name, used by templates, the registry and service lookups.
// Put it in the public section of every concrete component class.
#define RAGTAG_COMPONENT(Class)                                           \
    static constexpr std::string_view StaticTypeName() { return #Class; } \
    std::string_view TypeName() const override { return StaticTypeName(); }

// A behaviour attached to an entity. The world calls its steps in this order:
//   OnCreate       once, when it first exists on an active entity (for a template, after every
//                  field and reference of the whole copy is set);
//   OnEnable       after OnCreate, and whenever it becomes enabled on an active entity again;
//   OnStart        once, at the beginning of the first frame in which it is enabled;
//   OnPhysicsStep  every fixed physics step (0.02 s of game time), before the physics world moves;
//   OnFrame        every frame, after the frame's physics steps;
//   contact steps  after the physics step that produced them;
//   OnDisable      when it or its entity stops being active, and before OnDestroy;
//   OnDestroy      once, when it is freed at the end of the frame its destruction was asked in
//                  (only if OnCreate ran).
// Inactive or disabled components get no frame, physics or contact steps.
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;

    Entity& GetEntity() const { return *entity; }
    World& GetWorld() const;

    bool IsEnabled() const { return enabled; }
    // Enables or disables this component alone; OnEnable / OnDisable follow when the entity is active.
    void SetEnabled(bool value);
    // Enabled, on an entity active in the hierarchy, and not being destroyed.
    bool IsRunning() const;

    // Runs `routine` now until its first wait; it then resumes between frames. It stops when it
    // finishes, when StopRoutine / StopAllRoutines is called, when this component is destroyed
    // or when its entity becomes inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Holds `subscription` for as long as this component exists, so a handler that works on
    // the component can never run once it is freed. For subscriptions never ended earlier.
    void KeepSubscription(Subscription subscription);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnOverlapBegin(const Contact&) {}
    virtual void OnOverlapStay(const Contact&) {}
    virtual void OnOverlapEnd(const Contact&) {}
    virtual void OnTouchBegin(const Contact&) {}
    virtual void OnTouchEnd(const Contact&) {}

private:
    friend class Entity;
    friend class World;

    Entity* entity = nullptr;
    bool enabled = true;
    bool created = false;               // OnCreate has run
    bool started = false;               // OnStart has run
    bool live = false;                  // between OnEnable and OnDisable
    size_t updateSlot = 0;              // index in the world's update list
    uint64_t creationSerial = 0;        // order of OnCreate among all components of the world
    std::vector<RoutineId> routineIds;  // this component's routines that are still running
    std::vector<Subscription> kept;     // see KeepSubscription
};

}  // namespace engine
