#pragma once
// The object model's lifecycle, in one place: the stage of every component and object, the moves
// between stages, the per-frame dispatch lists, the start queue and the destroy queues. The engine
// calls in here at fixed points of its frame; GameObject and Component forward SetActive, SetEnabled
// and AddComponent here.
//
// A component's stages, each entered by one move of this class:
//
//   Created --Wake--> Awake --Enable--> Enabled --StartNow--> Started --Disable--> Disabled
//                        ^------Disable----'                      ^-------Enable------'
//
// Wake runs Awake (its object became active in the hierarchy), Enable runs OnEnable and puts it in
// the dispatch lists (Start follows before its first update, once in its life), Disable runs
// OnDisable and takes it out. Destroy moves it at once to the Destroying form of its stage: out of
// the frame, no more calls or routines, yet still "on" (isActiveAndEnabled) and in its object, until
// the end of the frame runs OnDisable if it is on, OnDestroy if it woke, and Release makes it
// Destroyed. The only move left to a Destroying component is Disable (its object switched off).
//
// An object is Alive, Constructing while Instantiate copies it (no callbacks until the copy is
// whole), Destroying once Destroy took it (out of the frame, still findable by pointer) and
// Destroyed once torn down (freed when its scene compacts). Whether it is active in the hierarchy
// is kept beside this, since it follows the parents.
//
// Every move checks that it is legal and stops the run naming the move and the object otherwise: an
// illegal move means the engine's bookkeeping is broken, and carrying on would call a freed object.
//
// Performance contract: a frame walks only the components that override the callback (see
// CallbackMaskOf); removals leave a hole that is compacted at the end of the frame; steady state
// allocates nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

class Component;
class GameObject;
class Timers;
struct Time;

enum class ComponentState : uint8_t {
    Created,   // attached; Awake waits until its object is active in the hierarchy
    Awake,     // Awake ran; off (disabled, or its object inactive) and never started
    Enabled,   // OnEnable ran; in the frame, Start still due
    Started,   // Start ran; in the frame
    Disabled,  // OnDisable ran after Start; off
    // Destroy took it out of the frame; it keeps its stage until the end of the frame tears it down.
    DestroyingCreated,
    DestroyingAwake,
    DestroyingEnabled,
    DestroyingStarted,
    DestroyingDisabled,
    Destroyed,  // torn down: no callback ever again
};

enum class ObjectState : uint8_t {
    Alive,
    Constructing,  // being copied by Instantiate: no callbacks yet
    Destroying,    // Destroy took it: gone at the end of the frame
    Destroyed,     // torn down; freed when its scene compacts
};

/// Name of a state, for messages ("Started", "Destroying(Started)").
const char* NameOf(ComponentState s);
const char* NameOf(ObjectState s);

/// True for the Destroying forms of the stages.
constexpr bool IsDestroying(ComponentState s) {
    return s >= ComponentState::DestroyingCreated && s <= ComponentState::DestroyingDisabled;
}
/// The stage a state stands for, with or without Destroy having taken it (Destroyed stays Destroyed).
constexpr ComponentState StageOf(ComponentState s) {
    if (!IsDestroying(s)) return s;
    return static_cast<ComponentState>(static_cast<int>(s) -
                                       static_cast<int>(ComponentState::DestroyingCreated));
}
/// Destroy has taken it (it may still await its teardown).
constexpr bool IsLeaving(ComponentState s) {
    return IsDestroying(s) || s == ComponentState::Destroyed;
}
/// Enabled on an active object: OnEnable ran and OnDisable has not (isActiveAndEnabled).
constexpr bool IsOn(ComponentState s) {
    const ComponentState st = StageOf(s);
    return st == ComponentState::Enabled || st == ComponentState::Started;
}
/// In the dispatch lists: on and not taken by Destroy.
constexpr bool IsInFrame(ComponentState s) {
    return s == ComponentState::Enabled || s == ComponentState::Started;
}
/// Awake ran (and OnDestroy is owed at teardown).
constexpr bool HasWoken(ComponentState s) {
    const ComponentState st = StageOf(s);
    return st != ComponentState::Created && st != ComponentState::Destroyed;
}
/// Start ran.
constexpr bool HasStarted(ComponentState s) {
    const ComponentState st = StageOf(s);
    return st == ComponentState::Started || st == ComponentState::Disabled;
}

class Lifecycle {
  public:
    Lifecycle(Timers& timers, const Time& time);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // --- what the object model asks for; each request makes the moves that apply ---
    /// Gives obj the component; it wakes and enables at once when obj is active in the hierarchy, and
    /// never wakes when obj is being destroyed.
    Component& Attach(GameObject& obj, std::unique_ptr<Component> c);
    /// The component's enabled flag changed: enables or disables it when it matters now.
    void EnabledChanged(Component& c);
    /// Recomputes whether obj and its subtree are active in the hierarchy, waking, enabling and
    /// disabling components as that changes.
    void RefreshActive(GameObject& obj, bool parentActive);
    /// Instantiate copies obj: no callbacks until EndCopy.
    void BeginCopy(GameObject& obj);
    void EndCopy(GameObject& obj);
    /// Takes obj and its subtree out of the frame now and tears them down at the end of the frame, or
    /// after `delay` game seconds. Asking again for an object on its way out changes nothing.
    void Destroy(GameObject& obj, float delay);
    void Destroy(Component& c);
    /// Tears obj and its subtree down now: OnDisable, OnDestroy, then Destroyed (scene unload).
    void TearDown(GameObject& obj);

    // --- the frame's fixed points, in the order the engine calls them ---
    enum List : uint8_t { kUpdateList, kLateList, kFixedList, kListCount };
    /// Start for every component enabled since the last call that is still in the frame.
    void RunStarts();
    /// Calls fn on every started component of the list; ones added meanwhile wait for the next walk.
    void RunList(List list, void (Component::*fn)());
    /// Due delayed destroys, then the destroy queues. True when objects were torn down since the
    /// last time it said so (their scenes drop them).
    [[nodiscard]] bool ProcessDestroys();
    /// Forgets torn-down objects and components before their memory goes.
    void ForgetReleased();
    /// Closes the holes removals left in the dispatch lists.
    void CompactLists();
    /// Components in the Update (kCbUpdate), LateUpdate or FixedUpdate list now.
    size_t dispatchCount(CallbackBits list) const;

    // --- the moves: the one place each state changes; an illegal move stops the run ---
    void Wake(Component& c);        // Created -> Awake; runs Awake
    void Enable(Component& c);      // Awake -> Enabled, Disabled -> Started; into the lists, OnEnable
    void StartNow(Component& c);    // Enabled -> Started; runs Start
    void Disable(Component& c);     // Enabled -> Awake, Started -> Disabled (Destroying too); OnDisable
    void Doom(Component& c);        // a stage -> its Destroying form; out of the frame
    void Release(Component& c);     // an off stage -> Destroyed; OnDestroy when it woke
    void Doom(GameObject& obj);     // Alive -> Destroying
    void Release(GameObject& obj);  // Destroying -> Destroyed

  private:
    struct DelayedDestroy {
        GameObject* obj;
        double due;
    };
    /// Sets the state, or stops the run naming the move when it is not legal from where c stands.
    void Move(Component& c, bool legal, ComponentState to, const char* move);
    void Move(GameObject& obj, bool legal, ObjectState to, const char* move);
    void LeaveLists(Component& c);
    void DestroyComponentNow(Component& c);

    Timers& timers_;
    const Time& time_;
    std::vector<Component*> lists_[kListCount];
    bool listsDirty_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool released_ = false;  // objects torn down since ProcessDestroys last reported
    int tearingDown_ = 0;    // inside TearDown: a dying object's components stay off
};

}  // namespace engine
