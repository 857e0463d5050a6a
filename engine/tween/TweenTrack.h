#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Entity.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/TweenSystem.h"

// Private to engine/tween: what one tween drives, and the record the system keeps of it.
namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // The tween starts (its delay has passed): read the start value. `owner` is null for a
    // tween without owner.
    virtual void Begin(Entity* /*owner*/) {}
    // Writes the value at eased fraction k (0 start, 1 target; beyond for overshooting curves).
    virtual void Step(Entity* /*owner*/, float /*k*/) {}
};

struct TweenSystem::Record {
    int id = NO_TWEEN;
    Ref<Entity> owner;
    bool owned = false;            // false: belongs to nobody and survives every entity
    Ref<Component> callbackOwner;  // see Tween::SetCallbackOwner
    bool callbackBound = false;
    std::unique_ptr<TweenTrack> track;
    std::function<void()> onComplete;
    EaseType ease = EaseType::linear;
    std::function<float(float)> curve;  // used with EaseType::designerCurve
    double delay = 0.0;                 // seconds still to wait before the start
    double duration = 0.0;              // seconds of one run (one leg when looping)
    double elapsed = 0.0;               // seconds into the current run or leg
    int roundTrips = 0;                 // ping-pong cycles; 0 no looping, negative endless
    int64_t legsDone = 0;               // ping-pong legs finished; odd: on the way back
    bool realTime = false;
    bool started = false;
    bool ended = false;

    // False once the entity owner or the component the actions belong to is going away.
    bool OwnersAlive() const { return (!owned || owner.IsAlive()) && CallbackOwnerAlive(); }
    // False once the component the actions are bound to is going away; true when unbound.
    bool CallbackOwnerAlive() const { return !callbackBound || callbackOwner.IsAlive(); }
    // The completion action, when it may run now.
    bool CompletionMayRun() const { return onComplete && CallbackOwnerAlive(); }

    float Eased(float t) const {
        if (ease == EaseType::designerCurve && curve) return curve(t);
        return Ease(ease, t);
    }
};

}  // namespace engine
