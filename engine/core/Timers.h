#pragma once
// Scheduled calls and waiting routines: everything that waits for a deadline.
//
// The rules both share:
//   - What is due runs in the order it was started (a scheduled call by when it was asked for, a
//     routine by when it began), whatever the deadlines, so a frame's outcome does not depend on
//     how the waits are stored.
//   - What is scheduled or started while the due work runs waits for a later frame.
//   - A routine never resumes in the frame it suspended in.
//   - Cancelling a component's calls or stopping its routines costs what that component has pending.
//
// Performance contract: a frame costs in proportion to what is due, not to what is pending. Pending
// waits sit in deadline heaps (game clock, real clock) and a next-frame list; a cancelled wait leaves
// a stale heap entry that is skipped when it surfaces, and the heaps are rebuilt once stale entries
// outnumber live ones. Steady state allocates nothing: slots, heaps and the batch keep capacity.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Operation;
struct Time;

class Timers {
  public:
    explicit Timers(const Time& time);
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    ~Timers();

    // --- scheduled calls ---
    /// Runs `op` on `owner` once game time reaches `due`.
    void Schedule(Component& owner, const Operation& op, double due);
    /// Drops the owner's pending calls: all of them, or only those of `op` when it is not empty.
    void Cancel(Component& owner, std::string_view op = {});
    [[nodiscard]] bool IsScheduled(const Component& owner, std::string_view op) const;
    size_t pendingCallCount() const { return liveCalls_; }
    /// Runs every call due now.
    void RunDueCalls();

    // --- routines ---
    /// Runs a new routine to its first wait and keeps it.
    void Start(Component& owner, Routine::Handle h);
    /// Kills the owner's routines; one running right now is destroyed as soon as it suspends.
    void Stop(Component& owner);
    size_t routineCount() const { return liveRoutines_; }
    /// Resumes every routine whose wait is over.
    void RunDueRoutines();
    /// Destroys every routine frame (engine teardown).
    void DestroyAllRoutines();

  private:
    struct Entry {
        double due;
        uint64_t seq;
        int32_t slot;
    };
    struct CallSlot {
        Component* owner = nullptr;
        const Operation* op = nullptr;
        uint64_t seq = 0;
        int32_t prev = -1, next = -1;  // the owner's calls; `next` chains free slots
    };
    struct RoutineSlot {
        Routine::Handle handle{};
        Component* owner = nullptr;
        uint64_t seq = 0;
        int32_t prev = -1, next = -1;  // the owner's routines; `next` chains free slots
        bool running = false;          // being resumed right now: a stop only marks it
        bool killed = false;
    };

    bool CallLive(const Entry& e) const;
    bool RoutineWaiting(const Entry& e) const;
    void FreeCall(int32_t slot);
    void FreeRoutine(int32_t slot);
    /// After a resume: frees a finished or killed routine, else files it under its new wait. A
    /// next-frame wait is left to the caller when !fileFrameWait; true then.
    bool Settle(int32_t slot, bool fileFrameWait);
    bool Resume(int32_t slot, bool fileFrameWait);
    void PruneCalls();
    void PruneRoutines();

    const Time& time_;
    uint64_t nextSeq_ = 1;

    std::vector<CallSlot> calls_;
    int32_t freeCall_ = -1;
    size_t liveCalls_ = 0;
    std::vector<Entry> callHeap_;

    std::vector<RoutineSlot> routines_;
    int32_t freeRoutine_ = -1;
    size_t liveRoutines_ = 0;
    std::vector<Entry> gameHeap_, realHeap_, nextFrame_;

    std::vector<Entry> batch_, held_;  // scratch of one walk, kept for its capacity
};

}  // namespace engine
