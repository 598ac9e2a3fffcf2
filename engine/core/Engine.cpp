/*
 * Drives the whole engine from one frame call, which advances the clocks, then runs input, starts,
 * fixed steps, updates, timed calls, routines and late updates in a set order, and ends by
 * releasing destroyed objects and building a requested scene. Objects live in two scenes: the
 * active one is replaced on each load, the persistent one outlasts loads. Waking, teardown and
 * callback lists are delegated to lifecycle_, and delayed calls and routines to timers_. The busy_
 * flag marks a running frame or load; while it is set, an immediate scene load is queued and
 * clearing the persistent scene is refused.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = kDeadlineEpsilon;
}  // namespace

Engine::Engine()
    : input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      ui_(std::make_unique<UISystem>(*this)),
      render_(std::make_unique<RenderWorld>()),
      timers_(std::make_unique<Timers>(time_)),
      lifecycle_(*timers_, time_) {
    // Set only after the member initializers, so Current() does not yet yield this engine while
    // the input, audio, UI and render objects are constructed, but does while the two scenes are.
    g_current = this;
    // List order is call order for every hook: UI, then audio, then whatever AddSubsystem appends.
    subsystems_.push_back(ui_.get());
    subsystems_.push_back(audio_.get());
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    active_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    // Tear down like a scene unload so components get OnDisable/OnDestroy and routines die first.
    UnloadScene(*active_);
    // Goes second, so OnDestroy callbacks of the active scene can still find persistent objects.
    UnloadScene(*persistent_);
    timers_->DestroyAllRoutines();
    active_.reset();
    persistent_.reset();
    // A newer engine may have taken the slot; destroying the older one must not clear it.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    AIRLIFT_ASSERT(g_current, "no engine exists yet");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Creates the fallback store on first use, so callers never see a missing store. The reference
// dies with the store when SetPrefs replaces it.
PreferenceStore& Engine::prefs() {
    if (!prefs_) {
        Log().warn("no preference store installed; using an in-memory one");
        prefs_ = PreferenceStore::InMemory();
    }
    return *prefs_;
}

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> store) {
    prefs_ = std::move(store);
}

void Engine::AddSubsystem(Subsystem* s) {
    // A second registration is ignored, otherwise the hooks would run twice a frame. The list
    // holds plain pointers, so a subsystem must stay alive until it is removed.
    if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end()) subsystems_.push_back(s);
}

void Engine::RemoveSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

// --- frame ---

void Engine::RunFrame(Clock& clock) {
    const double now = clock.Now();
    // A negative lastClockTime_ means there is no earlier reading, so the first frame gets 0
    // instead of the clock's whole value: readings 5.0 and 5.016 give 0 and then 0.016.
    const double dt = lastClockTime_ < 0 ? 0.0 : now - lastClockTime_;
    lastClockTime_ = now;
    RunFrame(dt);
}

void Engine::RunFrame(double realDt) {
    Time& t = time_;
    if (std::isnan(realDt)) realDt = 0;  // a broken clock reading must not poison every clock after it
    // A clock running backwards counts as 0 and a long stall is cut to maximumDeltaTime: with a
    // maximum of 0.25, a 3 second stall advances the clocks by 0.25.
    const float unscaled =
        static_cast<float>(std::clamp(realDt, 0.0, static_cast<double>(t.maximumDeltaTime)));
    t.unscaledDeltaTime = unscaled;
    // Only the scaled clock follows timeScale. At scale 0 Update still runs with a deltaTime of 0,
    // while unscaledTime goes on.
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    ++t.frameCount;
    busy_ = true;

    // The size is read again on each pass, so a hook may add a subsystem: it is reached in the
    // same loop, and growth of the vector does no harm.
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->BeginFrame(*this);
    input_->BeginFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->InputReady(*this);

    lifecycle_.RunStarts();

    // Fixed steps on the scaled clock.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    const float frameDelta = t.deltaTime;
    // With a step of 0.02, a 0.05 frame on an empty accumulator runs two steps and carries 0.01
    // over. The epsilon lets a sum that rounding left just under a full step still count as one.
    while (fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        // Code that reads deltaTime inside a fixed step sees the step length. The frame's value is
        // put back before RunStarts and Update.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        lifecycle_.RunList(Lifecycle::kFixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        lifecycle_.RunStarts();
    }
    // At the step cap the backlog is cut to one step at most, so slow frames don't pile up work
    // for later ones: 0.09 left over with a step of 0.02 becomes 0.02.
    if (steps == t.maxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, t.fixedDeltaTime);

    lifecycle_.RunStarts();
    lifecycle_.RunList(Lifecycle::kUpdateList, &Component::Update);
    // Due calls and routines run between the two update lists, so LateUpdate sees what they
    // changed.
    timers_->RunDueCalls();
    timers_->RunDueRoutines();
    lifecycle_.RunList(Lifecycle::kLateList, &Component::LateUpdate);

    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndFrame(*this);

    // Comes after every callback and hook of the frame, so pointers to objects destroyed during it
    // keep their memory until here.
    if (lifecycle_.ProcessDestroys()) DropReleasedObjects();
    busy_ = false;
    if (hasPendingScene_) {
        // Cleared before the build, so a LoadScene call made by the builder or a wake-up callback
        // stays queued for the next frame's end.
        hasPendingScene_ = false;
        BuildScene(pendingScene_);
    }
    lifecycle_.CompactLists();
}

// --- scheduled calls ---

void Engine::Schedule(Component& owner, const Operation& op, float delay) {
    if (IsLeaving(owner.state())) return;
    // The deadline is on the scaled clock, so delays stretch with timeScale: at time 12 a delay of
    // 1.5 is due at 13.5. A negative delay counts as 0.
    timers_->Schedule(owner, op, time_.time + std::max(0.f, delay));
}

void Engine::CancelScheduled(Component& owner, std::string_view op) {
    timers_->Cancel(owner, op);
}

bool Engine::IsScheduled(const Component& owner, std::string_view op) const {
    return timers_->IsScheduled(owner, op);
}

size_t Engine::pendingCallCount() const {
    return timers_->pendingCallCount();
}

// --- routines ---

void Engine::StartRoutine(Component& owner, Routine routine) {
    // Release hands the coroutine over to this function, so each path from here must destroy it or
    // pass it to timers_.
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (IsLeaving(owner.state()) || !owner.gameObject().activeInHierarchy()) {
        Log().warn("routine of '{}' not started: the object is {}", owner.gameObject().name,
                   IsLeaving(owner.state()) ? "being destroyed" : "inactive");
        h.destroy();
        return;
    }
    h.promise().engine = this;
    h.promise().owner = &owner;
    timers_->Start(owner, h);
}

void Engine::StopRoutines(Component& owner) {
    timers_->Stop(owner);
}

size_t Engine::routineCount() const {
    return timers_->routineCount();
}

// --- objects ---

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    // Without a parent the object goes to the active scene, even when a persistent object asks for
    // it, and so ends with the next load.
    Scene& s = parent ? parent->scene() : *active_;
    return s.CreateObject(std::move(name), parent);
}

namespace {

/// Points a reference field of a fresh copy at the copied hierarchy; other fields are left alone.
void RetargetField(const Field& f, Component& copy, const CopyMap& copies) {
    // The variant indexes of the four reference types, taken from sample values so they follow any
    // reordering of Value. The casts pick the object or component alternative for a null pointer.
    static const size_t kRefTypes[] = {Value(static_cast<GameObject*>(nullptr)).index(),
                                       Value(static_cast<Component*>(nullptr)).index(),
                                       Value(ObjectList{}).index(), Value(ComponentList{}).index()};
    if (f.isStatic ||
        std::find(std::begin(kRefTypes), std::end(kRefTypes), f.valueType) == std::end(kRefTypes))
        return;
    Value v = f.get(&copy);
    bool changed = false;
    auto retarget = [&](auto*& p) {
        auto* to = copies(p);
        // Null and pointers outside the copied tree map to themselves and don't count as a change.
        changed |= to != p;
        p = to;
    };
    if (auto* o = std::get_if<GameObject*>(&v)) {
        retarget(*o);
    } else if (auto* c = std::get_if<Component*>(&v)) {
        retarget(*c);
    } else if (auto* l = std::get_if<ObjectList>(&v)) {
        for (GameObject*& p : *l) retarget(p);
    } else if (auto* cl = std::get_if<ComponentList>(&v)) {
        for (Component*& p : *cl) retarget(p);
    }
    // The edits were made on a local value, so they must be written back. An unchanged field is
    // skipped and its setter doesn't run.
    if (changed) f.set(&copy, v);
}

}  // namespace

// Works in three passes: copy the tree, retarget references, then attach and wake. Retargeting has
// to wait for the full tree, since a component may refer to an object that is copied later.
GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    Scene& target = parent ? parent->scene() : *active_;
    CopyMap copies;
    std::vector<GameObject*> made;

    std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                          GameObject* under) -> GameObject& {
        GameObject& dst = target.NewObject(src.name);
        lifecycle_.BeginCopy(dst);
        made.push_back(&dst);
        copies.Add(src, dst);
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.SetActive(src.activeSelf());  // only the flag while constructing
        const Transform& from = src.transform();
        dst.transform().SetLocalPosition(from.localPosition());
        dst.transform().SetLocalRotation(from.localRotation());
        dst.transform().SetLocalScale(from.localScale());
        if (under) dst.transform().SetParent(&under->transform(), false);
        for (auto& c : src.components()) {
            if (c->state() == ComponentState::Destroyed) continue;
            auto clone = c->Clone();
            // A component without a clone is left out of the map too, so references to it in the
            // copy keep pointing at the original.
            if (!clone) continue;
            copies.Add(*c, *clone);
            dst.AddComponent(std::move(clone));
        }
        for (size_t i = 0; i < from.childCount(); ++i) {
            const GameObject& child = from.GetChild(i).gameObject();
            if (!child.destroyed()) copy(child, &dst);
        }
        return dst;
    };
    // Copied detached and attached near the end. If parent were the original itself, attaching
    // first would make the child loop walk into the copy and never finish.
    GameObject& root = copy(original, nullptr);
    if (!parent) {
        // A copy without a parent takes the original's world pose as its local one, so it appears
        // in the same place: local x 1 under a plain parent at x 10 becomes 11. With a parent, the
        // original's local values are kept.
        root.transform().SetLocalPosition(original.transform().position());
        root.transform().SetLocalRotation(original.transform().rotation());
        root.transform().SetLocalScale(original.transform().lossyScale());
    }

    // Point references inside the copied tree at the copies.
    for (GameObject* o : made)
        for (auto& c : o->components())
            for (const ClassInfo* ci = &c->classInfo(); ci; ci = ci->base) {
                for (const Field& f : ci->fields) RetargetField(f, *c, copies);
                for (const auto& retarget : ci->retargets) retarget(c.get(), copies);
            }
    for (GameObject* o : made) lifecycle_.EndCopy(*o);
    if (parent) root.transform().SetParent(&parent->transform(), false);
    // While the target scene is being built nothing wakes here; BuildScene does that once the
    // builder has returned.
    if (!target.building()) lifecycle_.RefreshActive(root, parent ? parent->activeInHierarchy() : true);
    return root;
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (obj) lifecycle_.Destroy(*obj, delay);
}

void Engine::Destroy(Component* c) {
    if (c) lifecycle_.Destroy(*c);
}

void Engine::DropReleasedObjects() {
    // Forget torn-down objects and components before their memory goes.
    lifecycle_.ForgetReleased();
    active_->DropReleased();
    persistent_->DropReleased();
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    if (obj.transform().parent()) {
        Log().warn("DontDestroyOnLoad works on root objects only ('{}' has a parent)", obj.name);
        return;
    }
    // The next load unloads only the active scene, so moving the object here is what lets it
    // survive.
    persistent_->Adopt(obj);
}

bool Engine::ClearPersistentObjects() {
    if (busy_) return false;
    busy_ = true;
    UnloadScene(*persistent_);
    persistent_->building_ = false;  // the scene lives on for later survivors
    busy_ = false;
    return true;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& f) const {
    // Persistent objects come first, so the single-result searches prefer a survivor to an object
    // of the active scene. Indexing lets f add objects during the walk.
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < s->objects_.size(); ++i) f(*s->objects_[i]);
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk can't be stopped early, so the check on found keeps the first match.
        if (!found && o.activeInHierarchy() && !o.destroyed() && o.name == name) found = &o;
    });
    return found;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && !o.destroyed() && o.name == name) found = &o;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && !o.destroyed() && o.tag == tag) found = &o;
    });
    return found;
}

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    ForEachObject([&](GameObject& o) {
        // Matches are appended; what out already holds stays.
        if (o.activeInHierarchy() && !o.destroyed() && o.tag == tag) out.push_back(&o);
    });
}

// --- scenes ---

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void Engine::LoadScene(std::string_view name) {
    // A later request replaces an earlier one. The name is checked only when the scene is built.
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
}

void Engine::LoadSceneNow(std::string_view name) {
    if (busy_) {
        Log().warn("LoadSceneNow('{}') during a frame or a load; the scene loads at the end of the frame",
                   name);
        LoadScene(name);
        return;
    }
    // An immediate load overrides a queued one, which would otherwise replace this scene at the
    // end of the next frame.
    hasPendingScene_ = false;
    BuildScene(std::string(name));
    lifecycle_.CompactLists();
}

void Engine::BuildScene(std::string_view requested) {
    // A copy is needed because requested may view pendingScene_, which a LoadScene call from a
    // teardown callback overwrites.
    std::string name(requested);
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        // Decided before anything is unloaded, so a bad name without a usable fallback leaves the
        // current scene untouched.
        if (fallbackScene_.empty() || fallbackScene_ == name || !HasScene(fallbackScene_)) {
            Log().error("scene '{}' does not exist; staying in '{}'", name, active_->name());
            return;
        }
        Log().error("scene '{}' does not exist; loading '{}' instead", name, fallbackScene_);
        name = fallbackScene_;
        it = builders_.find(name);
    }
    busy_ = true;
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(*this, name);

    active_->building_ = true;
    it->second(*active_);
    active_->building_ = false;
    // Wake in creation order, wherever the objects went meanwhile (a survivor marked by the builder
    // sits in the persistent scene now); a child wakes with its parent.
    std::vector<GameObject*> built;
    // Moves the list out, so callbacks that run during waking can't change it under the loop.
    built.swap(active_->built_);
    for (GameObject* o : built) {
        const Transform* parent = o->transform().parent();
        // Skips objects already woken through their parent, and children of an inactive parent,
        // which must stay asleep.
        if (o->state() == ObjectState::Destroyed || o->activeInHierarchy() ||
            (parent && !parent->gameObject().activeInHierarchy()))
            continue;
        lifecycle_.RefreshActive(*o, true);
    }
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->SceneLoaded(*this, *active_);
    busy_ = false;
}

void Engine::UnloadScene(Scene& scene) {
    // Every object of the scene gets OnDisable and OnDestroy. Objects made by those callbacks land in
    // the dying scene asleep and are torn down by the next pass.
    scene.building_ = true;
    std::vector<GameObject*> roots;
    for (;;) {
        roots.clear();
        // Roots are gathered before any teardown, since callbacks may add to objects_. The outer
        // loop ends only when no root is left undestroyed, so TearDown must leave each one in the
        // Destroyed state.
        for (auto& o : scene.objects_)
            if (!o->transform().parent() && o->state() != ObjectState::Destroyed) roots.push_back(o.get());
        if (roots.empty()) break;
        for (GameObject* r : roots) lifecycle_.TearDown(*r);
    }
    lifecycle_.ForgetReleased();
    lifecycle_.CompactLists();
}

// --- application ---

void Engine::ForEachComponentWith(uint32_t mask, const std::function<void(Component&)>& f) {
    // Targets are collected first because a callback may create or destroy objects. The state is
    // tested again before each call, as an earlier callback may have taken the component out of
    // the frame.
    std::vector<Component*> targets;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components())
            if ((c->classInfo().callbackMask & mask) && IsInFrame(c->state())) targets.push_back(c.get());
    });
    for (Component* c : targets)
        if (IsInFrame(c->state())) f(*c);
}

void Engine::SetApplicationPaused(bool paused) {
    if (appPaused_ == paused) return;
    // Set before the callbacks, so a nested call with the same value returns at once.
    appPaused_ = paused;
    ForEachComponentWith(kCbAppPause, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Callbacks go out once, however often Quit is called. Nothing is torn down here; that happens
    // in the destructor.
    quitRequested_ = true;
    ForEachComponentWith(kCbAppQuit, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
