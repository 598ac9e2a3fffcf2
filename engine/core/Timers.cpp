#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

// Heaps hold the earliest deadline on top; equal deadlines keep their start order.
bool Later(const auto& a, const auto& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
}
bool Earlier(const auto& a, const auto& b) {
    return a.seq < b.seq;
}

// A batch usually comes out in start order already (one clock, or a next-frame list kept in order).
template <class E>
void SortByStart(std::vector<E>& batch) {
    const auto earlier = [](const E& a, const E& b) { return Earlier(a, b); };
    if (!std::is_sorted(batch.begin(), batch.end(), earlier)) std::sort(batch.begin(), batch.end(), earlier);
}

template <class E>
void Push(std::vector<E>& heap, E e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), [](const E& a, const E& b) { return Later(a, b); });
}

template <class E>
E Pop(std::vector<E>& heap) {
    std::pop_heap(heap.begin(), heap.end(), [](const E& a, const E& b) { return Later(a, b); });
    E e = heap.back();
    heap.pop_back();
    return e;
}

// Stale entries may pile up behind far deadlines; rebuild once they outnumber the live ones.
constexpr size_t kPruneSlack = 64;

// Takes a slot off a free list, or grows the pool.
template <class Slot>
int32_t Allocate(std::vector<Slot>& pool, int32_t& freeList) {
    if (freeList >= 0) {
        const int32_t slot = freeList;
        freeList = pool[static_cast<size_t>(slot)].next;
        pool[static_cast<size_t>(slot)] = Slot{};
        return slot;
    }
    pool.emplace_back();
    return static_cast<int32_t>(pool.size() - 1);
}

// Links `slot` at the head of the owner's list.
template <class Slot>
void LinkFront(std::vector<Slot>& pool, int32_t& head, int32_t slot) {
    auto& s = pool[static_cast<size_t>(slot)];
    s.prev = -1;
    s.next = head;
    if (head >= 0) pool[static_cast<size_t>(head)].prev = slot;
    head = slot;
}

template <class Slot>
void Unlink(std::vector<Slot>& pool, int32_t& head, int32_t slot) {
    auto& s = pool[static_cast<size_t>(slot)];
    if (s.prev >= 0)
        pool[static_cast<size_t>(s.prev)].next = s.next;
    else
        head = s.next;
    if (s.next >= 0) pool[static_cast<size_t>(s.next)].prev = s.prev;
}

}  // namespace

Timers::Timers(const Time& time) : time_(time) {
    calls_.reserve(256);
    callHeap_.reserve(256);
    routines_.reserve(128);
    gameHeap_.reserve(128);
    realHeap_.reserve(64);
    nextFrame_.reserve(64);
    batch_.reserve(256);
    held_.reserve(64);
}

Timers::~Timers() {
    DestroyAllRoutines();
}

// --- scheduled calls ---

bool Timers::CallLive(const Entry& e) const {
    const auto& s = calls_[static_cast<size_t>(e.slot)];
    return s.owner && s.seq == e.seq;
}

void Timers::Schedule(Component& owner, const Operation& op, double due) {
    const int32_t slot = Allocate(calls_, freeCall_);
    auto& s = calls_[static_cast<size_t>(slot)];
    s.owner = &owner;
    s.op = &op;
    s.seq = nextSeq_++;
    LinkFront(calls_, owner.timerLinks_.calls, slot);
    ++liveCalls_;
    Push(callHeap_, Entry{due, s.seq, slot});
}

void Timers::FreeCall(int32_t slot) {
    auto& s = calls_[static_cast<size_t>(slot)];
    AIRLIFT_ASSERT(s.owner, "scheduled call slot {} freed twice", slot);
    Unlink(calls_, s.owner->timerLinks_.calls, slot);
    s = CallSlot{};
    s.next = freeCall_;
    freeCall_ = slot;
    --liveCalls_;
}

void Timers::Cancel(Component& owner, std::string_view op) {
    for (int32_t slot = owner.timerLinks_.calls; slot >= 0;) {
        const int32_t next = calls_[static_cast<size_t>(slot)].next;
        if (op.empty() || calls_[static_cast<size_t>(slot)].op->name == op) FreeCall(slot);
        slot = next;
    }
    PruneCalls();
}

bool Timers::IsScheduled(const Component& owner, std::string_view op) const {
    for (int32_t slot = owner.timerLinks_.calls; slot >= 0; slot = calls_[static_cast<size_t>(slot)].next)
        if (op.empty() || calls_[static_cast<size_t>(slot)].op->name == op) return true;
    return false;
}

void Timers::RunDueCalls() {
    const double limit = time_.time + kDeadlineEpsilon;
    batch_.clear();
    while (!callHeap_.empty() && callHeap_.front().due <= limit) {
        const Entry e = Pop(callHeap_);
        if (CallLive(e)) batch_.push_back(e);
    }
    SortByStart(batch_);
    // Calls scheduled from here on land in the heap, not in this batch: they run on a later frame.
    for (const Entry& e : batch_) {
        if (!CallLive(e)) continue;  // cancelled by an earlier call of this batch
        auto& s = calls_[static_cast<size_t>(e.slot)];
        Component* owner = s.owner;
        const Operation* op = s.op;
        FreeCall(e.slot);
        Value ignored;
        if (!op->call(owner, {}, ignored))
            Log().error("scheduled call {}.{} takes arguments", owner->classInfo().name, op->name);
    }
    batch_.clear();
}

void Timers::PruneCalls() {
    if (callHeap_.size() <= 2 * liveCalls_ + kPruneSlack) return;
    std::erase_if(callHeap_, [this](const Entry& e) { return !CallLive(e); });
    std::make_heap(callHeap_.begin(), callHeap_.end(),
                   [](const Entry& a, const Entry& b) { return Later(a, b); });
}

// --- routines ---

bool Timers::RoutineWaiting(const Entry& e) const {
    const auto& s = routines_[static_cast<size_t>(e.slot)];
    return s.handle && s.seq == e.seq && !s.running;
}

void Timers::Start(Component& owner, Routine::Handle h) {
    const int32_t slot = Allocate(routines_, freeRoutine_);
    auto& s = routines_[static_cast<size_t>(slot)];
    s.handle = h;
    s.owner = &owner;
    s.seq = nextSeq_++;
    LinkFront(routines_, owner.timerLinks_.routines, slot);
    ++liveRoutines_;
    Resume(slot, true);
}

bool Timers::Resume(int32_t slot, bool fileFrameWait) {
    Routine::Handle h = routines_[static_cast<size_t>(slot)].handle;
    routines_[static_cast<size_t>(slot)].running = true;
    h.resume();  // may start routines and so move the pool: index again afterwards
    routines_[static_cast<size_t>(slot)].running = false;
    return Settle(slot, fileFrameWait);
}

bool Timers::Settle(int32_t slot, bool fileFrameWait) {
    auto& s = routines_[static_cast<size_t>(slot)];
    if (s.handle.done() || s.killed) {
        s.handle.destroy();
        FreeRoutine(slot);
        return false;
    }
    const auto& p = s.handle.promise();
    const Entry e{p.deadline, s.seq, slot};
    switch (p.clock) {
        case WaitClock::Game:
            Push(gameHeap_, e);
            break;
        case WaitClock::Real:
            Push(realHeap_, e);
            break;
        case WaitClock::Frame:
        case WaitClock::None:
            if (!fileFrameWait) return true;
            nextFrame_.push_back(e);
            break;
    }
    return false;
}

void Timers::FreeRoutine(int32_t slot) {
    auto& s = routines_[static_cast<size_t>(slot)];
    Unlink(routines_, s.owner->timerLinks_.routines, slot);
    if (!s.killed) --liveRoutines_;
    s = RoutineSlot{};
    s.next = freeRoutine_;
    freeRoutine_ = slot;
}

void Timers::Stop(Component& owner) {
    for (int32_t slot = owner.timerLinks_.routines; slot >= 0;) {
        auto& s = routines_[static_cast<size_t>(slot)];
        const int32_t next = s.next;
        if (s.running) {
            if (!s.killed) --liveRoutines_;
            s.killed = true;  // destroyed by whoever resumed it, once it suspends
        } else {
            s.handle.destroy();
            FreeRoutine(slot);
        }
        slot = next;
    }
    PruneRoutines();
}

void Timers::RunDueRoutines() {
    const int64_t frame = time_.frameCount;
    held_.clear();
    // The next-frame list is in start order already and is usually the whole batch: take it as it
    // is. A routine that suspended this frame (started during Update, say) waits for the next one.
    batch_.swap(nextFrame_);
    size_t taken = 0;
    for (const Entry& e : batch_) {
        if (!RoutineWaiting(e)) continue;
        if (routines_[static_cast<size_t>(e.slot)].handle.promise().suspendedFrame >= frame)
            nextFrame_.push_back(e);
        else
            batch_[taken++] = e;
    }
    batch_.resize(taken);
    const auto drain = [&](std::vector<Entry>& heap, double limit) {
        while (!heap.empty() && heap.front().due <= limit) {
            const Entry e = Pop(heap);
            if (!RoutineWaiting(e)) continue;
            if (routines_[static_cast<size_t>(e.slot)].handle.promise().suspendedFrame >= frame)
                held_.push_back(e);
            else
                batch_.push_back(e);
        }
    };
    drain(gameHeap_, time_.time + kDeadlineEpsilon);
    drain(realHeap_, time_.unscaledTime + kDeadlineEpsilon);
    for (const Entry& e : held_) Settle(e.slot, true);  // files each one back under its wait
    SortByStart(batch_);
    // A routine that waits a frame again keeps its place in the batch, which becomes the next-frame
    // list; those filed meanwhile (held, or started by a resumed routine) began later and go after.
    size_t kept = 0;
    for (size_t i = 0; i < batch_.size(); ++i) {
        const Entry e = batch_[i];
        if (!RoutineWaiting(e)) continue;  // stopped by an earlier one of this batch
        if (Resume(e.slot, false)) batch_[kept++] = e;
    }
    batch_.resize(kept);
    if (!nextFrame_.empty()) batch_.insert(batch_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.swap(batch_);
    batch_.clear();
    PruneRoutines();
}

void Timers::PruneRoutines() {
    if (gameHeap_.size() + realHeap_.size() + nextFrame_.size() <= 2 * liveRoutines_ + kPruneSlack) return;
    const auto stale = [this](const Entry& e) { return !RoutineWaiting(e); };
    const auto later = [](const Entry& a, const Entry& b) { return Later(a, b); };
    for (auto* heap : {&gameHeap_, &realHeap_}) {
        std::erase_if(*heap, stale);
        std::make_heap(heap->begin(), heap->end(), later);
    }
    std::erase_if(nextFrame_, stale);
}

void Timers::DestroyAllRoutines() {
    // At teardown the owners may be gone already: free the frames without touching them.
    for (auto& s : routines_)
        if (s.handle) s.handle.destroy();
    routines_.clear();
    freeRoutine_ = -1;
    liveRoutines_ = 0;
    gameHeap_.clear();
    realHeap_.clear();
    nextFrame_.clear();
}

}  // namespace engine
