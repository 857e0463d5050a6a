#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// A slot for the most recently created instance of a scene's own component T. It never
// searches or creates; destroying any T empties it.
template <class T>
class SceneInstance : public engine::Component {
public:
    // The registered instance, or nullptr.
    static T* Instance() { return Slot().Get(); }

    void OnCreate() override { Slot() = static_cast<T*>(this); }
    void OnDestroy() override { Slot().Reset(); }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> _instance;
        return _instance;
    }
};

}  // namespace game
