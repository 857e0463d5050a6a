#pragma once

#include <functional>

#include "engine/tween/EaseType.h"

namespace engine {

class Component;
class TweenSystem;

// Id of a tween: unique within its world and never reused; NO_TWEEN means none.
constexpr int NO_TWEEN = -1;

// A handle on one tween of a TweenSystem, returned by every operation that starts one. The
// setters change the tween while it still exists and do nothing once it has ended or been
// cancelled; they return the handle so calls chain:
//     Tweens(world).ScaleTo(panel, {1, 1, 1}, 0.25f).SetEase(EaseType::easeOutQuad).SetOnComplete(next);
// A handle is a plain value (system and id); keep the id, not the handle, across frames.
class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, int id) : system(system), id(id) {}

    // The tween's id, or NO_TWEEN for a default handle.
    int Id() const { return id; }
    // True while the tween is waiting for its delay or running.
    bool IsRunning() const;

    // The easing curve of every run (and of each leg of a ping-pong loop). Default linear.
    Tween& SetEase(EaseType ease);
    // A curve of one's own, f(0) = 0 and f(1) = 1 expected; sets the ease to designerCurve.
    Tween& SetCurve(std::function<float(float)> curve);
    // Seconds to wait before the start value is read and the tween starts; replaces any delay
    // set before. No effect once the tween has started.
    Tween& SetDelay(float seconds);
    // Runs once after the last step (which puts the value exactly on its end), or when the
    // tween is cancelled with completion. Replaces any action set before.
    Tween& SetOnComplete(std::function<void()> action);
    // Ping-pong looping: each leg lasts the tween's duration, forward to the target, then back
    // to the start value (the back leg is the forward leg played backwards in time).
    // `roundTrips` counts there-and-back cycles: after that many the tween rests on its start
    // value and completes. A negative count loops without end (and never completes); 0 turns
    // looping off. A zero-duration tween never loops.
    Tween& SetPingPong(int roundTrips = -1);
    // Ties the tween to a component as well, usually the one whose members its step and
    // completion actions use (a lambda capturing `this`): once that component's destruction is
    // asked for, the tween ends silently at its next update, and neither action runs again,
    // also not through a cancel with completion. The tween's entity owner is unchanged.
    Tween& SetCallbackOwner(Component& owner);
    // Counts real time instead of game time, so a time scale of 0 does not stop it.
    Tween& SetRealTime(bool useRealTime = true);

private:
    // Applies `change` to the tween's record while the tween exists.
    template <class Change>
    Tween& Modify(Change change);

    TweenSystem* system = nullptr;
    int id = NO_TWEEN;
};

}  // namespace engine
