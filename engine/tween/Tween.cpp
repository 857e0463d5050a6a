#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

bool Tween::IsRunning() const { return system && system->Find(id); }

Tween& Tween::SetEase(EaseType ease) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::SetCurve(std::function<float(float)> curve) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr) {
        r->ease = EaseType::designerCurve;
        r->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr; r && !r->started)
        r->delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetOnComplete(std::function<void()> action) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr) r->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetPingPong(int roundTrips) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr) r->roundTrips = roundTrips;
    return *this;
}

Tween& Tween::SetRealTime(bool useRealTime) {
    if (TweenSystem::Record* r = system ? system->Find(id) : nullptr) r->realTime = useRealTime;
    return *this;
}

}  // namespace engine
