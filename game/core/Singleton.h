#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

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

// Base of a service component of which one instance is meant to exist. Finding it (Instance)
// and making it (Ensure) are apart: the game makes its services at defined points (see
// game/StartServices.h) and everything else only finds them. Instances hang below the
// persistent container (DontDestroy) and so survive scene loads. T is the derived class
// itself. The state is per class T and per world: a new world (a new run of the game, or a new
// test) starts with none registered. One world runs on one thread, so nothing is locked.
template <class T>
class Singleton : public engine::Component {
public:
    // The instance registered in the running world, or nullptr. Never searches or creates, so
    // it may be asked every physics step: a check of the world's serial and of a reference.
    static T* Instance();
    // Finds or makes the instance: the registered one; else an active T in the loaded scenes;
    // else a copy of the template "Managers/<T>"; else a new object "<T> (Singleton)". The last
    // two are attached below the container and are skipped once any T has been destroyed.
    // nullptr only in that case (or when no world exists).
    static T* Ensure();
    // True once any component of type T has been destroyed in this world.
    static bool IsApplicationShuttingDown();

    // Registers this component when none is registered, removes its whole object when another
    // instance is registered, and hangs it below the container.
    void OnCreate() override;
    // From now on Ensure never creates.
    void OnDestroy() override;

protected:
    // For a controller that belongs to its scene (its own OnCreate does not call the one
    // above): registers this component in place of any earlier one, attaching it nowhere.
    void RegisterSceneBound() {
        if (State* state = StateFor(GetWorld())) state->_instance = static_cast<T*>(this);
    }

    struct State {
        engine::Ref<T> _instance;
        bool _isApplicationShuttingDown = false;
        uint64_t worldSerial = 0;
    };
    // The state for this world; the current world takes it over afresh the first time it asks.
    // nullptr for a world that is neither (one being torn down after a newer one began).
    static State* StateFor(engine::World& world) {
        State& state = Storage();
        if (state.worldSerial != world.Serial()) {
            if (&world != engine::World::Current()) return nullptr;
            state.worldSerial = world.Serial();
            state._instance.Reset();
            state._isApplicationShuttingDown = false;
        }
        return &state;
    }

private:
    static State& Storage() {
        static State state;
        return state;
    }
};

template <class T>
T* Singleton<T>::Instance() {
    const engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // A state left by an earlier world holds nothing of this one (StateFor resets it later).
    const State& s = Storage();
    return s.worldSerial == world->Serial() ? s._instance.Get() : nullptr;
}

template <class T>
T* Singleton<T>::Ensure() {
    using Container = typename DependentOn<T, DontDestroy>::type;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    State& s = *StateFor(*world);

    if (!s._instance) s._instance = world->FindActive<T>();

    const std::string className(T::StaticTypeName());
    if (!s._instance) {
        auto source = world->GetResources().Load("Managers/" + className);
        if (source && !s._isApplicationShuttingDown) {
            if (engine::Entity* copy = world->Instantiate(*source)) {
                s._instance = copy->FindInChildren<T>(true);
                if (Container* container = Container::Ensure()) container->AttachObject(*copy);
            }
        }
    }
    if (!s._instance && !s._isApplicationShuttingDown) {
        engine::Entity* object = world->CreateEntity(className + " (Singleton)");
        s._instance = object->AddComponent<T>();
        if (Container* container = Container::Ensure()) container->AttachObject(*object);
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
    T* self = static_cast<T*>(this);
    if (s._instance && s._instance.Get() != self) {
        GetWorld().Destroy(&GetEntity());
        return;
    }
    if (!s._instance) s._instance = self;
    if constexpr (!std::is_same_v<T, Container>) {
        if (Container* container = Container::Ensure(); container && GetEntity().Parent() != &container->GetEntity())
            container->AttachObject(GetEntity());
    }
}

template <class T>
void Singleton<T>::OnDestroy() {
    if (State* state = StateFor(GetWorld())) state->_isApplicationShuttingDown = true;
}

}  // namespace game

#include "game/core/DontDestroy.h"
