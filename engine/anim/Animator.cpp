/*
 * Runs the state machine of one object over index tables that are laid out when the controller is
 * set. Each LateUpdate moves the clip time and fires the events it passed, then tests the
 * transitions, so a trigger raised by an event can already be used in that frame. Enter starts a
 * state and raises entries_. Code that has called out to components compares that counter
 * afterwards and stops when it changed, because the state or controller it was walking may be
 * gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AIRLIFT_REGISTER(Animator);

namespace {
// A looping clip crossed more often than this in one frame is cut short (a huge speed, a tiny clip).
constexpr int kMaxLoopPassesPerFrame = 64;
// In Advance this counts as seconds, in TakeTransitions as a fraction of the clip length.
constexpr double kTimeSlack = 1e-5;
const char* TypeName(ParamType t) {
    switch (t) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Float:
            return "float";
        case ParamType::Int:
            return "int";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// Keeps the pointer without copying, so the controller must outlive its use here. Slots and event
// tables follow the controller's own order, which lets its indices address them directly. Null
// leaves state_ at -1, and LateUpdate then does nothing.
void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    slots_.clear();
    eventOffset_.clear();
    receivers_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        slots_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // Numbers the events of all states in one run: states with 2, 0 and 3 events get the offsets
    // 0, 2 and 2, and receivers_ gets 5 entries.
    size_t flat = 0;
    for (const auto& s : controller_->states) {
        eventOffset_.push_back(flat);
        flat += s.clip.events.size();
    }
    receivers_.resize(flat);
    // Must come after the tables are filled. Its step of entries_ also ends an event loop that was
    // still walking the previous controller.
    Enter(controller_->defaultState);
}

// For an unknown name Find returns null, so the controller that was running is dropped too.
void Animator::SetControllerName(const std::string& name) {
    SetController(AnimatorControllerLibrary::Get().Find(name));
}

// The lookup behind the getters and setters by name. The match is one-way: a request for Bool
// accepts a trigger, so SetBool and GetBool work on triggers, while SetTrigger on a bool parameter
// is logged and ignored.
const Animator::Slot* Animator::SlotFor(const std::string& param, ParamType type, bool isTrigger) const {
    if (!controller_) {
        Log().warn("animator on '{}' has no controller (parameter '{}')", gameObject().name, param);
        return nullptr;
    }
    const int i = controller_->ParameterIndex(param);
    if (i < 0) {
        Log().warn("animator on '{}': parameter '{}' does not exist", gameObject().name, param);
        return nullptr;
    }
    const ParamType actual = controller_->parameters[static_cast<size_t>(i)].type;
    // Triggers read like flags.
    const bool fits =
        actual == type || (!isTrigger && type == ParamType::Bool && actual == ParamType::Trigger);
    if (!fits) {
        Log().warn("animator on '{}': parameter '{}' is of type {}, not {}", gameObject().name, param,
                   TypeName(actual), TypeName(type));
        return nullptr;
    }
    return &slots_[static_cast<size_t>(i)];
}

Animator::Slot* Animator::SlotFor(const std::string& param, ParamType type, bool isTrigger) {
    // The cast is sound because this overload runs on a non-const Animator, whose slots may be
    // written.
    return const_cast<Slot*>(static_cast<const Animator*>(this)->SlotFor(param, type, isTrigger));
}

void Animator::SetBool(const std::string& param, bool value) {
    if (Slot* s = SlotFor(param, ParamType::Bool)) s->b = value;
}
bool Animator::GetBool(const std::string& param) const {
    const Slot* s = SlotFor(param, ParamType::Bool);
    return s && s->b;
}
void Animator::SetFloat(const std::string& param, float value) {
    if (Slot* s = SlotFor(param, ParamType::Float)) s->f = value;
}
float Animator::GetFloat(const std::string& param) const {
    const Slot* s = SlotFor(param, ParamType::Float);
    return s ? s->f : 0.f;
}
void Animator::SetInteger(const std::string& param, int value) {
    if (Slot* s = SlotFor(param, ParamType::Int)) s->i = value;
}
int Animator::GetInteger(const std::string& param) const {
    const Slot* s = SlotFor(param, ParamType::Int);
    return s ? s->i : 0;
}
void Animator::SetTrigger(const std::string& param) {
    if (Slot* s = SlotFor(param, ParamType::Trigger, true)) s->b = true;
}
void Animator::ResetTrigger(const std::string& param) {
    if (Slot* s = SlotFor(param, ParamType::Trigger, true)) s->b = false;
}
bool Animator::IsTriggerSet(const std::string& param) const {
    const Slot* s = SlotFor(param, ParamType::Trigger, true);
    return s && s->b;
}

// Switches at once, without testing conditions or using up triggers. Naming the current state
// restarts it; an unknown name leaves it running.
void Animator::Play(const std::string& state) {
    const int i = controller_ ? controller_->StateIndex(state) : -1;
    if (i < 0) {
        Log().warn("animator on '{}': no state '{}'", gameObject().name, state);
        return;
    }
    Enter(i);
}

std::string Animator::currentStateName() const {
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : std::string();
}

// Not wrapped for looping clips: 5 seconds into a 2 second loop gives 2.5. A clip of length 0
// counts as finished at once.
float Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    const float len = controller_->states[static_cast<size_t>(state_)].clip.length;
    return len > 0 ? static_cast<float>(time_ / len) : 1.f;
}

// Time left over from the previous state is not carried into the new one.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    ++entries_;
}

void Animator::LateUpdate() {
    if (state_ < 0) return;
    const auto& st = controller_->states[static_cast<size_t>(state_)];
    Advance(static_cast<double>(engine().time().deltaTime) * speed * st.speed);
    TakeTransitions();
}

void Animator::Advance(double dt) {
    const auto& clip = controller_->states[static_cast<size_t>(state_)].clip;
    const double from = time_;
    // Read and cleared before events fire, since an event that enters a state sets fresh_ again
    // and that must last until the next frame.
    const bool includeFrom = fresh_;
    fresh_ = false;
    // Moved before events fire, so a state entered by an event keeps its time of 0. A negative
    // step counts as 0.
    time_ += std::max(0.0, dt);
    if (clip.events.empty()) return;
    // Clip time is a sum of float frame steps; the slack keeps an event due after exactly N frames
    // from slipping to the next frame. The window is (lo, hi], or [lo, hi] right after entering.
    const double lo = includeFrom ? from : from + kTimeSlack;
    // The next frame starts from this same sum as its open lower end, so neighbouring windows meet
    // without overlap and an event on the border fires once.
    const double hi = time_ + kTimeSlack;
    const double len = clip.length;
    if (!clip.loop || len <= 0) {
        FireEvents(lo, std::min(hi, len), includeFrom);
        return;
    }
    // A looping clip: pass k plays its events at k * len + event time; walk every pass the frame touched.
    const auto first = static_cast<int64_t>(std::floor(lo / len));
    // With length 1, an event at 0.25 and a frame from 0.9 to 2.3, k runs from 0 to 2. Pass 0 has
    // the event behind it; passes 1 and 2 see windows ending near 1.3 and 0.3 and fire it once
    // each.
    const auto last = std::min(static_cast<int64_t>(std::floor(hi / len)), first + kMaxLoopPassesPerFrame);
    const uint32_t entry = entries_;
    for (int64_t k = first; k <= last && entry == entries_; ++k) {
        const double base = static_cast<double>(k) * len;
        FireEvents(lo - base, hi - base, includeFrom && k == first);
    }
}

// Needs the events in ascending time, as Validate leaves them, because the first one past hi ends
// the loop.
void Animator::FireEvents(double lo, double hi, bool inclusive) {
    const int state = state_;
    const auto& events = controller_->states[static_cast<size_t>(state)].clip.events;
    const uint32_t entry = entries_;
    for (size_t i = 0; i < events.size(); ++i) {
        const double t = events[i].time;
        if (t > hi) break;
        if (t < lo || (t == lo && !inclusive)) continue;
        Fire(eventOffset_[static_cast<size_t>(state)] + i, events[i]);
        if (entry != entries_) return;  // the event switched state or controller
    }
}

void Animator::Fire(size_t flatIndex, const AnimEvent& e) {
    GameObject& obj = gameObject();
    EventReceivers& r = receivers_[flatIndex];
    const auto& comps = obj.components();
    // The count starts at the largest size_t, so the first fire resolves the name. A missing
    // receiver is logged on resolving, not on each fire.
    if (r.componentCount != comps.size()) {
        // Resolve the name once per set of components; later fires compare class pointers only.
        r.targets.clear();
        r.componentCount = comps.size();
        for (auto& c : comps)
            if (const Operation* op = c->classInfo().FindOp(e.function))
                r.targets.push_back({&c->classInfo(), op});
        if (r.targets.empty())
            Log().error("animation event '{}' on '{}' has no receiver", e.function, obj.name);
    }
    const bool hasArg = !std::holds_alternative<std::monostate>(e.argument);
    const std::span<const Value> args(&e.argument, hasArg ? 1 : 0);
    const uint32_t entry = entries_;
    // By index: an operation may add components to this object (removals wait for the frame's end).
    for (size_t k = 0; k < comps.size(); ++k) {
        Component* target = comps[k].get();
        const Operation* op = nullptr;
        // Matching goes by class, so two components of one class are both called, once each.
        for (const auto& t : r.targets)
            if (&target->classInfo() == t.cls) op = t.op;
        if (!op) continue;
        Value ignored;
        if (!op->call(target, args, ignored))
            Log().error("animation event '{}' on '{}': arguments do not fit", e.function, obj.name);
        if (entry != entries_) return;  // the operation switched state or controller
    }
}

// All conditions must hold; an empty list holds, which suits a transition with only an exit time.
// For flag parameters v goes unused, since Validate pairs them with If and IfNot.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const auto& c : t.conditions) {
        const Slot& s = slots_[static_cast<size_t>(c.parameter)];
        const ParamType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        const float v = type == ParamType::Int ? static_cast<float>(s.i) : s.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = s.b;
                break;
            case ConditionMode::IfNot:
                ok = !s.b;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes at most one transition a frame, and list order is the priority: an any-state entry has no
// precedence over others.
void Animator::TakeTransitions() {
    if (state_ < 0) return;
    for (const auto& t : controller_->transitions) {
        if (t.from != state_ && t.from != AnimatorController::kAnyState) continue;
        // Without this, an any-state transition on a bool that stays true would restart its own
        // target every frame.
        if (t.from == AnimatorController::kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && normalizedTime() + kTimeSlack < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Only the triggers of the transition taken are used up; others stay raised for a later
        // frame.
        for (const auto& c : t.conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == ParamType::Trigger)
                slots_[static_cast<size_t>(c.parameter)].b = false;
        Enter(t.to);
        return;
    }
}

// Clip events find operations by these names, so data can call them, for example SetTrigger with a
// trigger's name as argument.
void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Field("speed", &Animator::speed)
        .Op("SetControllerName", &Animator::SetControllerName)
        .Op("SetBool", &Animator::SetBool)
        .Op("GetBool", &Animator::GetBool)
        .Op("SetFloat", &Animator::SetFloat)
        .Op("GetFloat", &Animator::GetFloat)
        .Op("SetInteger", &Animator::SetInteger)
        .Op("GetInteger", &Animator::GetInteger)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("IsTriggerSet", &Animator::IsTriggerSet)
        .Op("Play", &Animator::Play)
        .Op("currentStateName", &Animator::currentStateName)
        .Op("normalizedTime", &Animator::normalizedTime);
}

}  // namespace engine
