#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace game {

class DontDestroy;

// Names a type only once T is known, so the container may be defined after this template.
template <class T, class U>
struct DependentOn {
    using type = U;
};

// Base of a service component of which one instance is meant to exist, reached through
// Instance(). Instances hang below the persistent container (DontDestroy) and so survive scene
// loads. T is the derived class itself. The state is per class T and per world: a new world
// (a new run of the game, or a new test) starts with none registered.
template <class T>
class Singleton : public engine::Component {
public:
    // Finds or makes the instance: the registered one; else an active T in the loaded scenes;
    // else a copy of the template "Managers/<T>"; else a new object "<T> (Singleton)". The last
    // two are attached below the container and are skipped once any T has been destroyed.
    // nullptr only in that case (or when no world exists).
    static T* Instance();
    // True once any component of type T has been destroyed in this world.
    static bool IsApplicationShuttingDown();

    // Registers this component when none is registered, removes its whole object when another
    // instance is registered, and hangs it below the container.
    void OnCreate() override;
    // From now on the lookup of T never creates.
    void OnDestroy() override;

protected:
    struct State {
        engine::Ref<T> _instance;
        bool _isApplicationShuttingDown = false;
        std::recursive_mutex _lock;  // re-entrant: making an instance runs lookups of the container
        uint64_t worldSerial = 0;
    };
    // The state for this world; the current world takes it over afresh the first time it asks.
    // nullptr for a world that is neither (one being torn down after a newer one began).
    static State* StateFor(engine::World& world) {
        static State state;
        if (state.worldSerial != world.Serial()) {
            if (&world != engine::World::Current()) return nullptr;
            state.worldSerial = world.Serial();
            state._instance.Reset();
            state._isApplicationShuttingDown = false;
        }
        return &state;
    }
};

template <class T>
T* Singleton<T>::Instance() {
    using Container = typename DependentOn<T, DontDestroy>::type;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    State& s = *StateFor(*world);
    std::lock_guard guard(s._lock);

    if (!s._instance) s._instance = world->FindActive<T>();

    const std::string className(T::StaticTypeName());
    if (!s._instance) {
        auto source = world->GetResources().Load("Managers/" + className);
        if (source && !s._isApplicationShuttingDown) {
            if (engine::Entity* copy = world->Instantiate(*source)) {
                s._instance = copy->FindInChildren<T>(true);
                if (Container* container = Container::Instance()) container->AttachObject(*copy);
            }
        }
    }
    if (!s._instance && !s._isApplicationShuttingDown) {
        engine::Entity* object = world->CreateEntity(className + " (Singleton)");
        s._instance = object->AddComponent<T>();
        if (Container* container = Container::Instance()) container->AttachObject(*object);
    }
    return s._instance.Get();
}

template <class T>
bool Singleton<T>::IsApplicationShuttingDown() {
    engine::World* world = engine::World::Current();
    return world && StateFor(*world)->_isApplicationShuttingDown;
}

template <class T>
void Singleton<T>::OnCreate() {
    using Container = typename DependentOn<T, DontDestroy>::type;
    State* state = StateFor(GetWorld());
    if (!state) return;
    State& s = *state;
    std::lock_guard guard(s._lock);
    T* self = static_cast<T*>(this);
    if (s._instance && s._instance.Get() != self) {
        GetWorld().Destroy(&GetEntity());
        return;
    }
    if (!s._instance) s._instance = self;
    if constexpr (!std::is_same_v<T, Container>) {
        if (Container* container = Container::Instance(); container && GetEntity().Parent() != &container->GetEntity())
            container->AttachObject(GetEntity());
    }
}

template <class T>
void Singleton<T>::OnDestroy() {
    State* state = StateFor(GetWorld());
    if (!state) return;
    std::lock_guard guard(state->_lock);
    state->_isApplicationShuttingDown = true;
}

}  // namespace game

#include "game/core/DontDestroy.h"
