#pragma once
// Hands work from the SDKs' threads to the main loop. The SDKs call back on threads of their own;
// the ads code wraps each callback with OnMainLoop, which queues the call, and the run's ads manager
// drains the queue once per frame. A queued call whose owner has gone is dropped: owners die only on
// the main loop, so the test in Drain is safe.
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ads {

class CallbackQueue {
  public:
    /// Queues fn; any thread.
    void Post(std::function<void()> fn);
    /// Runs, on the calling thread, everything posted before the call, in order; calls posted while it
    /// runs wait for the next drain. Returns how many ran.
    size_t Drain();
    /// Calls waiting; any thread.
    size_t pending() const;

    /// The queue of the main loop.
    static CallbackQueue& Main();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;  // kept for its capacity: an idle frame allocates nothing
};

/// Wraps fn so each call, from any thread, runs on the main loop, and only while `alive` exists.
template <class... A>
std::function<void(A...)> OnMainLoop(std::weak_ptr<const void> alive, std::function<void(A...)> fn) {
    return [alive = std::move(alive), fn = std::move(fn)](A... args) {
        CallbackQueue::Main().Post([alive, fn, saved = std::make_tuple(std::decay_t<A>(args)...)]() mutable {
            if (alive.expired()) return;
            std::apply(fn, std::move(saved));
        });
    };
}

}  // namespace engine::ads
