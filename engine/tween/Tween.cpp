#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

template <class Change>
Tween& Tween::Modify(Change change) {
    if (TweenSystem::Record* record = system ? system->Find(id) : nullptr) change(*record);
    return *this;
}

bool Tween::IsRunning() const { return system && system->Find(id); }

Tween& Tween::SetEase(EaseType ease) {
    return Modify([&](TweenSystem::Record& r) { r.ease = ease; });
}

Tween& Tween::SetCurve(std::function<float(float)> curve) {
    return Modify([&](TweenSystem::Record& r) {
        r.ease = EaseType::designerCurve;
        r.curve = std::move(curve);
    });
}

Tween& Tween::SetDelay(float seconds) {
    return Modify([&](TweenSystem::Record& r) {
        if (!r.started) r.delay = std::max(0.0, static_cast<double>(seconds));
    });
}

Tween& Tween::SetOnComplete(std::function<void()> action) {
    return Modify([&](TweenSystem::Record& r) { r.onComplete = std::move(action); });
}

Tween& Tween::SetPingPong(int roundTrips) {
    return Modify([&](TweenSystem::Record& r) { r.roundTrips = roundTrips; });
}

Tween& Tween::SetCallbackOwner(Component& owner) {
    return Modify([&](TweenSystem::Record& r) {
        r.callbackOwner = &owner;
        r.callbackBound = true;
    });
}

Tween& Tween::SetRealTime(bool useRealTime) {
    return Modify([&](TweenSystem::Record& r) { r.realTime = useRealTime; });
}

}  // namespace engine
