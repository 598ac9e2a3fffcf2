/*
 * Turns controller data into parameters, states and transitions linked by index, and keeps
 * accepted controllers under their names. Reading goes in that order because a transition resolves
 * its names against the two lists before it. A failed read leaves through DataError, which
 * FromJson turns into a log line and an empty result. Validate covers controllers built in code as
 * well and sorts the clip events, which Animator relies on when it fires them.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"

// JSON layout of a controller:
//   { "name": "Soldiers",
//     "parameters": [ { "name": "CanRun", "type": "bool" | "float" | "int" | "trigger", "default": 0 } ],
//     "states": [ { "name": "Run", "length": 1.2, "loop": true, "speed": 1,
//                   "events": [ { "time": 0.5, "function": "Step", "argument": 2 } ] } ],
//     "default": "Idle",
//     "transitions": [ { "from": "*" | "Idle", "to": "Run", "exitTime": 0.9, "toSelf": false,
//                        "conditions": [ { "parameter": "CanRun",
//                                          "mode": "if" | "ifNot" | "greater" | "less" | "equals" |
//                                          "notEqual", "threshold": 0 } ] } ] }

namespace engine {

// Gives the first match, or -1. Animator uses the same index for its parameter slots, so the list
// must keep its order while a controller is in use.
int AnimatorController::ParameterIndex(std::string_view param) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == param) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Returns the first problem found, or an empty text when the controller is usable. Animator
// indexes states, parameters and slots without checks of its own and depends on this. Not const,
// because it also sorts the events.
std::string AnimatorController::Validate() {
    if (states.empty()) return "a controller needs at least one state";
    if (defaultState < 0 || defaultState >= static_cast<int>(states.size()))
        return "default state out of range";
    for (auto& s : states) {
        if (s.clip.length < 0) return fmt::format("state '{}': negative clip length", s.name);
        for (auto& e : s.clip.events) {
            // Both ends are allowed: an event may sit exactly at the clip's length, and a still
            // pose of length 0 can hold events at time 0 only.
            if (e.time < 0 || e.time > s.clip.length)
                return fmt::format("state '{}': event '{}' at {} lies outside the clip", s.name, e.function,
                                   e.time);
            if (e.function.empty()) return fmt::format("state '{}': event without a function", s.name);
        }
        // Animator stops at the first event past its window, so the order must ascend. A stable
        // sort keeps the written order among equal times: A at 0.5, B at 0.2, C at 0.5 becomes B,
        // A, C.
        std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    const int stateCount = static_cast<int>(states.size());
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.to < 0 || t.to >= stateCount || t.from < kAnyState || t.from >= stateCount)
            return fmt::format("transition {}: state out of range", i);
        // With neither, the transition would hold in every frame, as an empty condition list
        // counts as true.
        if (t.conditions.empty() && !t.hasExitTime)
            return fmt::format("transition {}: needs a condition or an exit time", i);
        for (auto& c : t.conditions) {
            if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
                return fmt::format("transition {}: parameter out of range", i);
            const ParamType type = parameters[static_cast<size_t>(c.parameter)].type;
            const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            const bool flagParam = type == ParamType::Bool || type == ParamType::Trigger;
            // If and IfNot read the slot's flag, the other modes its number, so a mixed pair would
            // test a value that the parameter never sets.
            if (flagMode != flagParam)
                return fmt::format("transition {}: condition mode does not fit parameter '{}'", i,
                                   parameters[static_cast<size_t>(c.parameter)].name);
        }
    }
    return {};
}

namespace {

// Bounds of the numbers a controller holds: wide enough for any animation, narrow enough that
// nothing downstream meets an infinity or a cast out of range.
constexpr float kLongestClip = 3600;
constexpr float kFastestSpeed = 100;
// Well below 16,777,216, up to which a float holds every whole number, so int defaults and whole
// thresholds in this range compare exactly after Animator's conversion to float.
constexpr float kLargestNumber = 1e6f;

// Fail throws, so no return is needed after it.
ParamType ParamTypeOf(const DataReader& r) {
    const std::string s = r.String("type");
    if (s == "bool") return ParamType::Bool;
    if (s == "float") return ParamType::Float;
    if (s == "int") return ParamType::Int;
    if (s == "trigger") return ParamType::Trigger;
    r.Fail(fmt::format("type: unknown parameter type '{}' (bool, float, int or trigger)", s));
}

ConditionMode ModeOf(const DataReader& r) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    const std::string s = r.String("mode");
    for (auto& [name, mode] : kModes)
        if (s == name) return mode;
    r.Fail(fmt::format("mode: unknown condition mode '{}'", s));
}

// Call only when the field is present. The JSON type picks the type of the Value: 2 becomes an int
// and 2.0 a float. Integers are tested first because is_number is true for them too. The value is
// fetched through the reader instead of from v, so that its bounds apply and the field counts as
// read.
Value ArgumentOf(const DataReader& e) {
    const nlohmann::json& v = e.json().at("argument");
    if (v.is_boolean()) return e.Bool("argument");
    if (v.is_number_integer())
        return e.Int("argument", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (v.is_number()) return e.Float("argument", -kLargestNumber, kLargestNumber);
    if (v.is_string()) return e.String("argument", true);
    e.Fail("argument: must be a number, a text or true/false");
}

AnimParameter ReadParameter(const DataReader& r) {
    AnimParameter p;
    p.name = r.String("name");
    // The type has to be known first, since it decides how "default" is read.
    p.type = ParamTypeOf(r);
    switch (p.type) {
        case ParamType::Float:
            p.defaultFloat = r.FloatOr("default", 0, -kLargestNumber, kLargestNumber);
            break;
        case ParamType::Int:
            p.defaultInt = r.IntOr("default", 0, -1000000, 1000000);
            break;
        case ParamType::Bool:
            p.defaultBool = r.BoolOr("default", false);
            break;
        case ParamType::Trigger:
            break;  // a "default" here is left unread, and so refused
    }
    return p;
}

AnimState ReadState(const DataReader& r) {
    AnimState s;
    s.name = r.String("name");
    // A missing length means 1 second; a still pose has to state 0.
    s.clip.length = r.FloatOr("length", 1, 0, kLongestClip);
    s.clip.loop = r.BoolOr("loop", false);
    // Animator divides by the length to find the passes of a loop.
    if (s.clip.loop && s.clip.length <= 0) r.Fail("length: a looping clip needs a length above 0");
    // Speed 0 holds the state at its start; the lower bound rules out playing backwards.
    s.speed = r.FloatOr("speed", 1, 0, kFastestSpeed);
    if (r.Has("events"))
        for (const DataReader& e : r.Array("events", 0, 64)) {
            AnimEvent ev;
            // The upper bound is the length read above, so length must be read before the events.
            ev.time = e.FloatOr("time", 0, 0, s.clip.length);
            ev.function = e.String("function");
            if (e.Has("argument")) ev.argument = ArgumentOf(e);
            s.clip.events.push_back(std::move(ev));
        }
    return s;
}

// Expects c to hold its parameters and states already, because names are turned into indices here.
AnimTransition ReadTransition(const DataReader& r, const AnimatorController& c) {
    AnimTransition t;
    const std::string from = r.String("from");
    t.from = from == "*" ? AnimatorController::kAnyState : c.StateIndex(from);
    // The text is tested as well, since kAnyState lies below the state indices and must not pass
    // for a failed lookup.
    if (from != "*" && t.from < 0) r.Fail(fmt::format("from: no state '{}'", from));
    const std::string to = r.String("to");
    t.to = c.StateIndex(to);
    if (t.to < 0) r.Fail(fmt::format("to: no state '{}'", to));
    // Presence is tested instead of using a default, because 0 is a valid exit time. Values above
    // 1 work too, as clip time runs on past the end: 1.5 on a 2 second clip is reached after 3
    // seconds.
    if (r.Has("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = r.Float("exitTime", 0, 1000);
    }
    t.canTransitionToSelf = r.BoolOr("toSelf", false);
    if (r.Has("conditions"))
        for (const DataReader& cr : r.Array("conditions", 0, 16)) {
            AnimCondition cond;
            const std::string param = cr.String("parameter");
            cond.parameter = c.ParameterIndex(param);
            if (cond.parameter < 0) cr.Fail(fmt::format("parameter: no parameter '{}'", param));
            cond.mode = ModeOf(cr);
            cond.threshold = cr.FloatOr("threshold", 0, -kLargestNumber, kLargestNumber);
            const ParamType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
            const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
            const bool flagParam = type == ParamType::Bool || type == ParamType::Trigger;
            // Validate checks this again, but failing here raises the error on the reader of this
            // very condition.
            if (flagMode != flagParam) cr.Fail(fmt::format("mode: does not fit parameter '{}'", param));
            t.conditions.push_back(cond);
        }
    if (t.conditions.empty() && !t.hasExitTime) r.Fail("needs a condition or an exit time");
    return t;
}

}  // namespace

AnimatorController AnimatorController::Read(const DataReader& r) {
    AnimatorController c;
    c.name = r.String("name");
    if (r.Has("parameters")) {
        const auto params = r.Array("parameters", 0, 64);
        // Lookups by name stop at the first match, so a second entry of the same name could never
        // be reached.
        DataReader::RequireUniqueNames(params);
        for (const DataReader& p : params) c.parameters.push_back(ReadParameter(p));
    }
    const auto states = r.Array("states", 1, 64);
    DataReader::RequireUniqueNames(states);
    for (const DataReader& s : states) c.states.push_back(ReadState(s));
    // Looked up only after the states are read. Without the field, defaultState keeps its initial
    // value.
    if (r.Has("default")) {
        const std::string def = r.String("default");
        c.defaultState = c.StateIndex(def);
        if (c.defaultState < 0) r.Fail(fmt::format("default: no state '{}'", def));
    }
    if (r.Has("transitions"))
        for (const DataReader& t : r.Array("transitions", 0, 256))
            c.transitions.push_back(ReadTransition(t, c));
    // Has to follow the last read, since a field not yet read would be refused as unknown.
    r.RejectUnreadFields();
    // What the reads above did not already check, such as event order.
    if (std::string err = c.Validate(); !err.empty()) r.Fail(err);
    return c;
}

// Catches DataError only; other exceptions pass to the caller.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                               std::string_view source) {
    try {
        return Read(DataReader::FromJson(j, std::string(source)));
    } catch (const DataError& e) {
        Log().error("animation controller {}", e.what());
        return std::nullopt;
    }
}

AnimatorControllerLibrary& AnimatorControllerLibrary::Get() {
    static AnimatorControllerLibrary library;
    return library;
}

// Takes the controller over and returns the stored one, or null when Validate refuses it.
const AnimatorController* AnimatorControllerLibrary::Add(AnimatorController controller) {
    if (std::string err = controller.Validate(); !err.empty()) {
        Log().error("animation controller '{}' rejected: {}", controller.name, err);
        return nullptr;
    }
    // Each controller has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    owned_.push_back(std::make_unique<AnimatorController>(std::move(controller)));
    const AnimatorController* added = owned_.back().get();
    // A repeated name points lookups to the newer controller. The older one stays in owned_, so
    // animators already playing it are not disturbed.
    byName_[added->name] = added;
    return added;
}

// The library keeps ownership of what it returns.
const AnimatorController* AnimatorControllerLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) {
        Log().error("no animation controller named '{}'", name);
        return nullptr;
    }
    return it->second;
}

}  // namespace engine
