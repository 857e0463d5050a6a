#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Suspends a routine for `seconds` of game time (scaled by the time scale); it resumes at the
// end of the first later frame at which that much game time has passed.
struct WaitSeconds {
    float seconds;
};
// Suspends a routine until the end of the next frame.
struct NextFrame {};
// Suspends a routine until `condition` holds, checked at the end of every later frame.
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine owned by a component (see Component::StartRoutine).
// Write routines as member functions or free functions taking their arguments by value: a
// routine outlives the call that made it, so references and lambda captures would dangle.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Until };
        Wait wait = Wait::None;
        double resumeAt = 0.0;            // game time, for Seconds
        uint64_t earliestFrame = 0;       // the first frame at whose end the routine may resume
        std::function<bool()> condition;  // for Until
        double now = 0.0;                 // set by the scheduler before each resume
        uint64_t nextFrame = 0;           // set by the scheduler: the first frame after this moment

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            resumeAt = now + static_cast<double>(w.seconds);
            earliestFrame = nextFrame;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            earliestFrame = nextFrame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = Wait::Until;
            condition = std::move(w.condition);
            earliestFrame = nextFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace engine
