#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioSystem.h"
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
enum ListIndex { kUpdateList = 0, kLateList = 1, kFixedList = 2 };
constexpr uint32_t kListMasks[3] = {kCbUpdate, kCbLateUpdate, kCbFixedUpdate};
}  // namespace

Engine::Engine()
    : input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      ui_(std::make_unique<UISystem>(*this)),
      render_(std::make_unique<RenderWorld>()),
      timers_(std::make_unique<Timers>(time_)) {
    g_current = this;
    subsystems_.push_back(ui_.get());
    subsystems_.push_back(audio_.get());
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    active_ = std::make_unique<Scene>(*this, "");
    for (auto& l : lists_) l.reserve(1024);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(64);
}

Engine::~Engine() {
    // Tear down like a scene unload so components get OnDisable/OnDestroy and routines die first.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    timers_->DestroyAllRoutines();
    active_.reset();
    persistent_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine exists yet");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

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
    if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end()) subsystems_.push_back(s);
}

void Engine::RemoveSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

// --- frame ---

void Engine::RunFrame(Clock& clock) {
    const double now = clock.Now();
    const double dt = lastClockTime_ < 0 ? 0.0 : now - lastClockTime_;
    lastClockTime_ = now;
    RunFrame(dt);
}

void Engine::RunFrame(double realDt) {
    Time& t = time_;
    if (std::isnan(realDt)) realDt = 0;  // a broken clock reading must not poison every clock after it
    const float unscaled =
        static_cast<float>(std::clamp(realDt, 0.0, static_cast<double>(t.maximumDeltaTime)));
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    ++t.frameCount;
    busy_ = true;

    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->BeginFrame(*this);
    input_->BeginFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->InputReady(*this);

    RunStarts();

    // Fixed steps on the scaled clock.
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    const float frameDelta = t.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        RunList(kFixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(*this, t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        RunStarts();
    }
    if (steps == t.maxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, t.fixedDeltaTime);

    RunStarts();
    RunList(kUpdateList, &Component::Update);
    timers_->RunDueCalls();
    timers_->RunDueRoutines();
    RunList(kLateList, &Component::LateUpdate);

    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndFrame(*this);

    ProcessDestroys();
    busy_ = false;
    if (hasPendingScene_) {
        hasPendingScene_ = false;
        BuildScene(pendingScene_);
    }
    CompactLists();
}

void Engine::RunStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || !c->live_ || c->doomed_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Engine::RunList(int list, void (Component::*fn)()) {
    auto& l = lists_[list];
    // Entries added while walking wait for the next frame; removed ones are null.
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        if (c && c->started_) (c->*fn)();
    }
}

void Engine::Awaken(Component& c) {
    c.awoken_ = true;
    c.Awake();
}

void Engine::SetLive(Component& c, bool live) {
    if (c.live_ == live || (live && c.doomed_)) return;
    c.live_ = live;
    for (int k = 0; k < 3; ++k) {
        if (!(c.mask_ & kListMasks[k])) continue;
        if (live) {
            c.slots_[k] = static_cast<int>(lists_[k].size());
            lists_[k].push_back(&c);
        } else if (c.slots_[k] >= 0) {
            lists_[k][static_cast<size_t>(c.slots_[k])] = nullptr;
            c.slots_[k] = -1;
            listsDirty_ = true;
        }
    }
    if (live) {
        if (!c.started_) pendingStart_.push_back(&c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Engine::Withdraw(Component& c) {
    c.doomed_ = true;
    for (int k = 0; k < 3; ++k) {
        if (c.slots_[k] < 0) continue;
        lists_[k][static_cast<size_t>(c.slots_[k])] = nullptr;
        c.slots_[k] = -1;
        listsDirty_ = true;
    }
    CancelScheduled(c);
    StopRoutines(c);
}

size_t Engine::dispatchCount(CallbackBits list) const {
    for (int k = 0; k < 3; ++k)
        if (kListMasks[k] == list)
            return lists_[k].size() - std::count(lists_[k].begin(), lists_[k].end(), nullptr);
    return 0;
}

void Engine::CompactLists() {
    if (listsDirty_) {
        listsDirty_ = false;
        for (int k = 0; k < 3; ++k) {
            auto& l = lists_[k];
            size_t w = 0;
            for (size_t r = 0; r < l.size(); ++r) {
                if (!l[r]) continue;
                l[r]->slots_[k] = static_cast<int>(w);
                l[w++] = l[r];
            }
            l.resize(w);
        }
    }
}

// --- scheduled calls ---

void Engine::Schedule(Component& owner, const Operation& op, float delay) {
    if (owner.destroyed_ || owner.doomed_) return;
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
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (owner.destroyed_ || owner.doomed_ || !owner.gameObject().activeInHierarchy()) {
        Log().warn("routine of '{}' not started: the object is {}", owner.gameObject().name,
                   owner.destroyed_ || owner.doomed_ ? "being destroyed" : "inactive");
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
    Scene& s = parent ? parent->scene() : *active_;
    return s.CreateObject(std::move(name), parent);
}

namespace {

/// Points a reference field of a fresh copy at the copied hierarchy; other fields are left alone.
void RetargetField(const Field& f, Component& copy, const CopyMap& copies) {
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
    if (changed) f.set(&copy, v);
}

}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    Scene& target = parent ? parent->scene() : *active_;
    CopyMap copies;
    std::vector<GameObject*> made;

    std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                          GameObject* under) -> GameObject& {
        GameObject& dst = target.NewObject(src.name);
        dst.constructing_ = true;
        made.push_back(&dst);
        copies.Add(src, dst);
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.SetLocalPosition(src.transform_.localPosition());
        dst.transform_.SetLocalRotation(src.transform_.localRotation());
        dst.transform_.SetLocalScale(src.transform_.localScale());
        if (under) dst.transform_.SetParent(&under->transform_, false);
        for (auto& c : src.components_) {
            if (c->destroyed_) continue;
            auto clone = c->Clone();
            if (!clone) continue;
            copies.Add(*c, *clone);
            dst.Attach(std::move(clone));
        }
        for (GameObject* child : src.children_)
            if (!child->destroyed_) copy(*child, &dst);
        return dst;
    };
    GameObject& root = copy(original, nullptr);
    if (!parent) {
        root.transform_.SetLocalPosition(original.transform_.position());
        root.transform_.SetLocalRotation(original.transform_.rotation());
        root.transform_.SetLocalScale(original.transform_.lossyScale());
    }

    // Point references inside the copied tree at the copies.
    for (GameObject* o : made)
        for (auto& c : o->components_)
            for (const ClassInfo* ci = &c->classInfo(); ci; ci = ci->base) {
                for (const Field& f : ci->fields) RetargetField(f, *c, copies);
                for (const auto& retarget : ci->retargets) retarget(c.get(), copies);
            }
    for (GameObject* o : made) o->constructing_ = false;
    if (parent) root.transform_.SetParent(&parent->transform_, false);
    if (!target.building()) root.UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return root;
}

void Engine::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({obj, time_.time + delay});
        return;
    }
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_)
            if (!c->destroyed_) Withdraw(*c);
        for (GameObject* c : o.children_) mark(*c);
    };
    mark(*obj);
    destroyQueue_.push_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_ || c->doomed_) return;
    Withdraw(*c);
    componentDestroyQueue_.push_back(c);
}

void Engine::ReleaseComponent(Component& c) {
    c.destroyed_ = true;
    CancelScheduled(c);
    StopRoutines(c);
    for (auto& p : pendingStart_)
        if (p == &c) p = nullptr;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.live_) SetLive(c, false);
    if (c.awoken_) c.OnDestroy();
    ReleaseComponent(c);
    auto& comps = c.owner_->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }),
                comps.end());
}

void Engine::DestroyNow(GameObject& obj) {
    if (obj.released_) return;
    if (obj.parent_) {
        auto& ch = obj.parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &obj), ch.end());
        obj.parent_ = nullptr;
    }
    std::function<void(GameObject&)> tearDown = [&](GameObject& o) {
        o.destroyed_ = true;
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->live_) SetLive(*o.components_[i], false);
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.destroyed_) continue;
            if (c.awoken_) c.OnDestroy();
            ReleaseComponent(c);
        }
        o.activeInHierarchy_ = false;
        o.released_ = true;
        o.scene_->hasDestroyed_ = true;
        for (size_t i = 0; i < o.children_.size(); ++i) tearDown(*o.children_[i]);
    };
    tearDown(obj);
}

void Engine::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            if (!d.obj || d.due > time_.time + kTimeEpsilon) continue;
            if (!d.obj->destroyed_) Destroy(d.obj, 0);
            d.obj = nullptr;
        }
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                              [](const DelayedDestroy& d) { return !d.obj; }),
                               delayedDestroys_.end());
    }
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i];
        if (!c->destroyed_ && !c->owner_->released_) DestroyComponentNow(*c);
    }
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(*destroyQueue_[i]);
    destroyQueue_.clear();
    if (!active_->hasDestroyed_ && !persistent_->hasDestroyed_) return;
    DropDestroyed();
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s->hasDestroyed_) continue;
        s->hasDestroyed_ = false;
        auto& objs = s->objects_;
        objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& o) { return o->released_; }),
                   objs.end());
    }
}

void Engine::DropDestroyed() {
    // Forget torn-down objects and components before their memory goes.
    for (auto& d : delayedDestroys_)
        if (d.obj && d.obj->released_) d.obj = nullptr;
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.obj; }),
                           delayedDestroys_.end());
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](GameObject* o) { return o->released_; }),
                        destroyQueue_.end());
    componentDestroyQueue_.erase(std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                                [](Component* c) { return c->destroyed_; }),
                                 componentDestroyQueue_.end());
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    if (obj.parent_) {
        Log().warn("DontDestroyOnLoad works on root objects only ('{}' has a parent)", obj.name);
        return;
    }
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
    for (const Scene* s : {persistent_.get(), active_.get()})
        for (size_t i = 0; i < s->objects_.size(); ++i) f(*s->objects_[i]);
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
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
    hasPendingScene_ = false;
    BuildScene(std::string(name));
    CompactLists();
}

void Engine::BuildScene(std::string_view requested) {
    std::string name(requested);
    auto it = builders_.find(name);
    if (it == builders_.end()) {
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
    built.swap(active_->built_);
    for (GameObject* o : built) {
        if (o->released_ || o->activeInHierarchy_ || (o->parent_ && !o->parent_->activeInHierarchy_))
            continue;
        o->UpdateActiveInHierarchy(true);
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
        for (auto& o : scene.objects_)
            if (!o->parent_ && !o->released_) roots.push_back(o.get());
        if (roots.empty()) break;
        for (GameObject* r : roots) DestroyNow(*r);
    }
    DropDestroyed();
    CompactLists();
}

// --- application ---

void Engine::ForEachComponentWith(uint32_t mask, const std::function<void(Component&)>& f) {
    std::vector<Component*> targets;
    ForEachObject([&](GameObject& o) {
        for (auto& c : o.components())
            if ((c->mask_ & mask) && c->live_ && !c->doomed_) targets.push_back(c.get());
    });
    for (Component* c : targets)
        if (c->live_ && !c->doomed_) f(*c);
}

void Engine::SetApplicationPaused(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    ForEachComponentWith(kCbAppPause, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachComponentWith(kCbAppQuit, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
