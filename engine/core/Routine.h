#pragma once
// Waiting routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink() {
//       co_await engine::Seconds(0.5f);      // game time: stops while the time scale is 0
//       co_await engine::RealSeconds(1.f);   // real time: runs on through a pause
//       co_await engine::NextFrame();
//   }
//   StartRoutine(Blink());
//
// Each wait is an absolute deadline on its clock, checked once per frame after the scheduled calls;
// a routine is never resumed in the frame it suspended in. Stopping the owner's routines, or
// destroying the owner, destroys the coroutine frame, so it never resumes after its owner is gone.
#include <cstdint>
#include <utility>

#include "engine/core/Coro.h"

namespace engine {

class Component;
class Engine;

enum class WaitClock : uint8_t { None, Game, Real, Frame };

class Routine {
  public:
    struct promise_type {
        Engine* engine = nullptr;
        Component* owner = nullptr;
        WaitClock clock = WaitClock::None;
        double deadline = 0;
        int64_t suspendedFrame = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine frame over to the engine.
    Handle Release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
void SuspendOn(Routine::Handle h, WaitClock clock, double seconds);
}

/// Waits `seconds` of game time.
// The waits have constructors so `co_await Seconds(x)` builds with compilers that lack C++20's
// parenthesised aggregate initialisation (clang 14, which the web build uses).
struct Seconds {
    explicit Seconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitClock::Game, seconds); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real (unscaled) time.
struct RealSeconds {
    explicit RealSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitClock::Real, seconds); }
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitClock::Frame, 0); }
    void await_resume() const noexcept {}
};

}  // namespace engine
