/*
 * Records a routine's wait in its promise for Timers to file, and logs exceptions escaping a
 * routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Log().error("a routine of '{}' threw; it ends here", owner ? owner->gameObject().name : "?");
}

namespace detail {

void SuspendOn(Routine::Handle h, WaitClock clock, double seconds) {
    auto& p = h.promise();
    const Time& t = p.engine->time();
    p.clock = clock;
    p.suspendedFrame = t.frameCount;
    // Frame waits pass zero seconds; Timers files them by clock and ignores this deadline.
    p.deadline = clock == WaitClock::Real ? t.unscaledTime + seconds : t.time + seconds;
}

}  // namespace detail
}  // namespace engine
