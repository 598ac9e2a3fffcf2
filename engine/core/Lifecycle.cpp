/*
 * Drives components and objects through their lifecycle stages and keeps the dispatch lists, the
 * start queue and the destroy queues in step with them. Every stage change goes through Move,
 * which asserts that it is legal before storing it, and callbacks run after the new stage is set.
 * Destroy requests only mark their targets and queue them; ProcessDestroys later runs the teardown
 * callbacks. Lists and the start queue hold raw pointers, so each component remembers its own
 * slots and blanks them on leaving. CompactLists then closes the gaps between walks.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {

namespace {
constexpr uint32_t kListMasks[Lifecycle::kListCount] = {kCbUpdate, kCbLateUpdate, kCbFixedUpdate};
constexpr double kTimeEpsilon = kDeadlineEpsilon;
using CS = ComponentState;

// Maps a live stage to its Destroying twin by a fixed offset, so both groups must keep the same
// order. By the name table below, Started (3) plus 5 gives Destroying(Started) (8).
constexpr CS Dooming(CS stage) {
    return static_cast<CS>(static_cast<int>(stage) + static_cast<int>(CS::DestroyingCreated));
}
}  // namespace

// Indexed by the enum value, so the table must follow the enum's order and length.
const char* NameOf(ComponentState s) {
    static constexpr const char* kNames[] = {"Created",
                                             "Awake",
                                             "Enabled",
                                             "Started",
                                             "Disabled",
                                             "Destroying(Created)",
                                             "Destroying(Awake)",
                                             "Destroying(Enabled)",
                                             "Destroying(Started)",
                                             "Destroying(Disabled)",
                                             "Destroyed"};
    return kNames[static_cast<size_t>(s)];
}

const char* NameOf(ObjectState s) {
    static constexpr const char* kNames[] = {"Alive", "Constructing", "Destroying", "Destroyed"};
    return kNames[static_cast<size_t>(s)];
}

Lifecycle::Lifecycle(Timers& timers, const Time& time) : timers_(timers), time_(time) {
    for (auto& l : lists_) l.reserve(1024);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(64);
}

// --- the moves ---

void Lifecycle::Move(Component& c, bool legal, ComponentState to, const char* move) {
    AIRLIFT_ASSERT(legal, "illegal lifecycle move {} -> {} ({}) of {} on '{}'", NameOf(c.state_), NameOf(to),
                   move, c.classInfo().name, c.owner_ ? c.owner_->name : "no object");
    c.state_ = to;
}

void Lifecycle::Move(GameObject& obj, bool legal, ObjectState to, const char* move) {
    AIRLIFT_ASSERT(legal, "illegal lifecycle move {} -> {} ({}) of object '{}'", NameOf(obj.state_),
                   NameOf(to), move, obj.name);
    obj.state_ = to;
}

void Lifecycle::Wake(Component& c) {
    Move(c, c.state_ == CS::Created, CS::Awake, "Wake");
    c.Awake();
}

// Puts the component in the list of each callback it has and, if its Start is still due, in the
// start queue. Slots are filled before OnEnable, so a callback that switches the component off
// again can be undone by LeaveLists.
void Lifecycle::Enable(Component& c) {
    const bool first = c.state_ != CS::Disabled;  // Start still due
    Move(c, c.state_ == CS::Awake || c.state_ == CS::Disabled, first ? CS::Enabled : CS::Started, "Enable");
    for (int k = 0; k < kListCount; ++k) {
        if (!(c.mask_ & kListMasks[k])) continue;
        // The remembered index lets LeaveLists blank the entry without searching.
        c.slots_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(&c);
    }
    // Entered once: a component switched off and on again before its Start keeps its first place.
    if (first && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int>(pendingStart_.size());
        pendingStart_.push_back(&c);
    }
    c.OnEnable();
}

void Lifecycle::StartNow(Component& c) {
    // Marked Started before the call, so a component that switches itself off inside Start becomes
    // Disabled and is not started again.
    Move(c, c.state_ == CS::Enabled, CS::Started, "Start");
    c.Start();
}

void Lifecycle::Disable(Component& c) {
    // Switched off before its Start, a component falls back to Awake and Start stays due;
    // afterwards it goes to Disabled. A doomed one keeps its Destroying mark: Destroying(Started)
    // becomes Destroying(Disabled).
    const CS off = StageOf(c.state_) == CS::Enabled ? CS::Awake : CS::Disabled;
    Move(c, IsOn(c.state_), IsDestroying(c.state_) ? Dooming(off) : off, "Disable");
    // Must precede OnDisable: if that callback switched the component on again, Enable would
    // overwrite the slots and the old entries could no longer be found.
    LeaveLists(c);
    c.OnDisable();
}

// Takes the component out of the frame without any callback. The Destroying stage still records
// whether it was on, so teardown knows that OnDisable is owed.
void Lifecycle::Doom(Component& c) {
    const bool legal = !IsLeaving(c.state_);
    // Dooming is applied only to a live stage; otherwise the offset would run past the enum's
    // values while the failure message is built.
    Move(c, legal, legal ? Dooming(c.state_) : c.state_, "Destroy");
    LeaveLists(c);
    timers_.Cancel(c);
    timers_.Stop(c);
}

void Lifecycle::Release(Component& c) {
    // Teardown disables first: a component still in the lists would be called after its memory went.
    // Checked before OnDestroy runs, and again after, in case OnDestroy switched it back on.
    const auto legal = [&c] { return c.state_ != CS::Destroyed && !IsOn(c.state_); };
    if (!legal()) Move(c, false, CS::Destroyed, "Release");  // stops the run
    // A component that never woke gets no OnDestroy.
    if (HasWoken(c.state_)) c.OnDestroy();
    Move(c, legal(), CS::Destroyed, "Release");
    // Repeated although Doom does the same, because OnDestroy may have scheduled calls or started
    // routines on a component about to be freed.
    timers_.Cancel(c);
    timers_.Stop(c);
    if (c.startSlot_ >= 0) {
        // Blanked so that RunStarts does not follow a pointer to a freed component.
        pendingStart_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
}

void Lifecycle::Doom(GameObject& obj) {
    Move(obj, obj.state_ == ObjectState::Alive, ObjectState::Destroying, "Destroy");
}

void Lifecycle::Release(GameObject& obj) {
    Move(obj, obj.state_ == ObjectState::Destroying, ObjectState::Destroyed, "Release");
    obj.activeInHierarchy_ = false;
    // Reported and reset by the next ProcessDestroys.
    released_ = true;
}

void Lifecycle::LeaveLists(Component& c) {
    for (int k = 0; k < kListCount; ++k) {
        if (c.slots_[k] < 0) continue;
        // Blanked, not erased: erasing would shift the slots of later entries and upset a RunList
        // walk in progress.
        lists_[k][static_cast<size_t>(c.slots_[k])] = nullptr;
        c.slots_[k] = -1;
        listsDirty_ = true;
    }
}

// --- requests ---

Component& Lifecycle::Attach(GameObject& obj, std::unique_ptr<Component> c) {
    // Taken before the pointer is moved into the object's list.
    Component& ref = *c;
    AIRLIFT_ASSERT(obj.state_ != ObjectState::Destroyed, "{} added to '{}', which is torn down already",
                   ref.classInfo().name, obj.name);
    ref.owner_ = &obj;
    ref.mask_ = ref.classInfo().callbackMask;
    obj.components_.push_back(std::move(c));
    if (obj.state_ == ObjectState::Destroying) {
        Doom(ref);  // added to an object on its way out: it never wakes
        return ref;
    }
    if (!obj.activeInHierarchy_) return ref;  // wakes with the object
    Wake(ref);
    // Awake may have switched the object or the component off, or already enabled the component
    // through EnabledChanged, so all three conditions are read afresh.
    if (obj.activeInHierarchy_ && ref.enabled() && ref.state_ == CS::Awake) Enable(ref);
    return ref;
}

void Lifecycle::EnabledChanged(Component& c) {
    // Under an inactive object only the flag matters; RefreshActive reads it when the object comes
    // on.
    if (!c.owner_->activeInHierarchy_) return;
    // A teardown callback (a sibling's OnDisable or OnDestroy putting things back) may switch on a
    // component already taken out of the frame; it stays out, and is torn down with its object.
    if (tearingDown_ > 0 && c.owner_->state_ == ObjectState::Destroying) return;
    if (c.enabled() && (c.state_ == CS::Awake || c.state_ == CS::Disabled))
        Enable(c);
    else if (!c.enabled() && IsInFrame(c.state_))
        Disable(c);
}

void Lifecycle::RefreshActive(GameObject& obj, bool parentActive) {
    const bool now = parentActive && obj.activeSelf() && obj.state_ != ObjectState::Destroying &&
                     obj.state_ != ObjectState::Destroyed;
    // An unchanged object ends the descent. A child switched off itself stays inactive when its
    // parent comes on, so its subtree is not visited.
    if (now == obj.activeInHierarchy_) return;
    obj.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        // Doomed components are skipped only when switching on; when switching off, one that is
        // still on gets its OnDisable here.
        if (c.state_ == CS::Destroyed || (now && IsDestroying(c.state_))) continue;
        if (now) {
            if (c.state_ == CS::Created) Wake(c);
            if (!obj.activeInHierarchy_) return;  // a callback switched us off again
            if (c.enabled() && (c.state_ == CS::Awake || c.state_ == CS::Disabled)) Enable(c);
        } else {
            if (IsOn(c.state_)) Disable(c);
            // Like the engines we follow, switching an object off ends its routines.
            timers_.Stop(c);
        }
        // A callback flipped the object, and the nested call has already dealt with its components
        // and children.
        if (obj.activeInHierarchy_ != now) return;
    }
    for (size_t i = 0; i < obj.children_.size(); ++i)
        RefreshActive(*obj.children_[i], obj.activeInHierarchy_);
}

void Lifecycle::BeginCopy(GameObject& obj) {
    Move(obj, obj.state_ == ObjectState::Alive, ObjectState::Constructing, "BeginCopy");
}

void Lifecycle::EndCopy(GameObject& obj) {
    Move(obj, obj.state_ == ObjectState::Constructing, ObjectState::Alive, "EndCopy");
}

void Lifecycle::Destroy(GameObject& obj, float delay) {
    AIRLIFT_ASSERT(obj.state_ != ObjectState::Destroyed, "'{}' destroyed twice: it is torn down already",
                   obj.name);
    // A repeated request stops here, so an object enters destroyQueue_ once.
    if (obj.state_ != ObjectState::Alive) return;
    if (delay > 0) {
        // The object stays Alive and in the frame until then: asked at time 10 with delay 2.5, it
        // is due at 12.5.
        delayedDestroys_.push_back({&obj, time_.time + delay});
        return;
    }
    // Marks the whole subtree at once, but only the root is queued, since TearDown descends to the
    // children itself.
    const auto mark = [this](auto& self, GameObject& o) -> void {
        if (o.state_ == ObjectState::Alive) Doom(o);
        for (auto& c : o.components_)
            if (!IsLeaving(c->state_)) Doom(*c);
        for (GameObject* child : o.children_) self(self, *child);
    };
    mark(mark, obj);
    destroyQueue_.push_back(&obj);
}

void Lifecycle::Destroy(Component& c) {
    AIRLIFT_ASSERT(c.owner_, "{} destroyed while it is on no object", c.classInfo().name);
    AIRLIFT_ASSERT(c.state_ != CS::Destroyed, "{} on '{}' destroyed twice: it is torn down already",
                   c.classInfo().name, c.owner_->name);
    if (IsDestroying(c.state_)) return;
    Doom(c);
    componentDestroyQueue_.push_back(&c);
}

void Lifecycle::DestroyComponentNow(Component& c) {
    // Disable and Release clear the list and start slots first, because the erase below frees the
    // component and leaves c dangling.
    if (IsOn(c.state_)) Disable(c);
    Release(c);
    auto& comps = c.owner_->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }),
                comps.end());
}

void Lifecycle::TearDown(GameObject& obj) {
    if (obj.state_ == ObjectState::Destroyed) return;
    // Unlinked first, so the parent's child list keeps no pointer to an object about to be
    // released.
    if (GameObject* parent = obj.parent_) {
        auto& ch = parent->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &obj), ch.end());
        obj.parent_ = nullptr;
    }
    const auto tearDown = [this](auto& self, GameObject& o) -> void {
        if (o.state_ == ObjectState::Destroyed) return;
        // Release accepts only a Destroying object, so one that was never marked is marked here.
        if (o.state_ == ObjectState::Alive) Doom(o);
        // All components are disabled before any is released, so each OnDisable runs before its
        // siblings' OnDestroy. Indexing tolerates components added by callbacks; Attach dooms
        // those at once.
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (IsOn(o.components_[i]->state_)) Disable(*o.components_[i]);
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->state_ != CS::Destroyed) Release(*o.components_[i]);
        Release(o);
        for (size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
    };
    // A count, not a flag, so a nested teardown that ends does not clear the mark for the outer
    // one. EnabledChanged reads it.
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(++count) {}
        ~Depth() { --n; }
    } depth(tearingDown_);
    tearDown(tearDown, obj);
}

// --- frame points ---

void Lifecycle::RunStarts() {
    // The size is read again each turn, so components enabled by a Start are started in the same
    // pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        // Freed even when Start is skipped: a component switched off meanwhile can then queue
        // again on its next Enable.
        c->startSlot_ = -1;
        if (c->state_ == CS::Enabled) StartNow(*c);
    }
    pendingStart_.clear();
}

void Lifecycle::RunList(List list, void (Component::*fn)()) {
    auto& l = lists_[list];
    // Entries added while walking wait for the next frame; removed ones are null.
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        // Skips components still awaiting Start as well as doomed ones.
        if (c && c->state_ == CS::Started) (c->*fn)();
    }
}

bool Lifecycle::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (!d.obj || d.due > time_.time + kTimeEpsilon) continue;
            // Joins destroyQueue_ and is torn down further down in this same call.
            if (d.obj->state_ == ObjectState::Alive) Destroy(*d.obj, 0);
            d.obj = nullptr;
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
    }
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i];
        if (c->state_ != CS::Destroyed && c->owner_->state_ != ObjectState::Destroyed)
            DestroyComponentNow(*c);
    }
    componentDestroyQueue_.clear();
    // Objects queued by teardown callbacks are handled in this loop too. A child destroyed along
    // with its parent may be met again, and TearDown returns early on it.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) TearDown(*destroyQueue_[i]);
    destroyQueue_.clear();
    return std::exchange(released_, false);
}

// Drops queued pointers to torn-down objects and components. It reads their stage, so it must run
// while they are still allocated.
void Lifecycle::ForgetReleased() {
    const auto gone = [](const GameObject* o) { return o->state_ == ObjectState::Destroyed; };
    for (auto& d : delayedDestroys_)
        if (d.obj && gone(d.obj)) d.obj = nullptr;
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
    std::erase_if(destroyQueue_, gone);
    std::erase_if(componentDestroyQueue_, [](const Component* c) { return c->state_ == CS::Destroyed; });
}

void Lifecycle::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int k = 0; k < kListCount; ++k) {
        auto& l = lists_[k];
        size_t w = 0;
        for (size_t r = 0; r < l.size(); ++r) {
            if (!l[r]) continue;
            // Survivors keep their order and get new slots: in [A, null, C], C moves from slot 2
            // to 1 and the size becomes 2. Must not run during a RunList walk, whose indices would
            // shift.
            l[r]->slots_[k] = static_cast<int>(w);
            l[w++] = l[r];
        }
        l.resize(w);
    }
}

// Blanked entries are not counted. The argument must equal one list's mask exactly; a combination
// of bits gives 0.
size_t Lifecycle::dispatchCount(CallbackBits list) const {
    for (int k = 0; k < kListCount; ++k)
        if (kListMasks[k] == list)
            return lists_[k].size() -
                   static_cast<size_t>(std::count(lists_[k].begin(), lists_[k].end(), nullptr));
    return 0;
}

}  // namespace engine
