#pragma once
// Frame time as components read it. The engine advances it once per frame; tests and the headless
// runner feed exact frame times, the desktop loop reads a real clock.
#include <chrono>
#include <cstdint>

namespace engine {

/// Deadlines are sums of float frame times; this keeps a wait of exactly N frames from slipping a frame.
inline constexpr double kDeadlineEpsilon = 1e-5;

struct Time {
    /// Scaled frame time (the fixed step while FixedUpdate runs); 0 while the time scale is 0.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    /// Global game speed; 0 freezes game time, scheduled calls and game-time waits.
    float timeScale = 1;
    /// Longest frame the engine accepts; longer gaps (a debugger stop, a hitch) are cut to this.
    float maximumDeltaTime = 1.f / 3.f;
    /// Cap on fixed steps per frame, so a slow frame cannot spiral.
    int maxFixedStepsPerFrame = 8;
    /// Game seconds since start (sum of scaled frame times).
    double time = 0;
    /// Real seconds since start (sum of unscaled frame times).
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Monotonic clock in seconds; injectable so the loop can be driven by hand.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
  public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
  public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

/// Wall-clock date and time (for daily rewards and timers that run across sessions), with an offset
/// that tests and the script driver move.
class WallClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint NowUtc() const { return (held_ ? heldAt_ : std::chrono::system_clock::now()) + offset_; }
    /// Local time offset from UTC in seconds at the given instant (from the C library's time zone).
    static long LocalOffsetSeconds(TimePoint at);
    void Shift(std::chrono::seconds by) { offset_ += by; }
    /// Back to the system clock's own time: no shift, not held.
    void ResetShift() {
        offset_ = {};
        held_ = false;
    }
    /// Stops the clock at `utc` (shifts start over from there), for rules that need exact dates.
    void Hold(TimePoint utc) {
        held_ = true;
        heldAt_ = utc;
        offset_ = {};
    }
    /// Back to the system clock (the shift is kept).
    void Release() { held_ = false; }
    bool held() const { return held_; }

  private:
    std::chrono::system_clock::duration offset_{};
    bool held_ = false;
    TimePoint heldAt_{};
};

}  // namespace engine
