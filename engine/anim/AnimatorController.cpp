#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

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

std::string AnimatorController::Validate() {
    if (states.empty()) return "a controller needs at least one state";
    if (defaultState < 0 || defaultState >= static_cast<int>(states.size()))
        return "default state out of range";
    for (auto& s : states) {
        if (s.clip.length < 0) return fmt::format("state '{}': negative clip length", s.name);
        for (auto& e : s.clip.events) {
            if (e.time < 0 || e.time > s.clip.length)
                return fmt::format("state '{}': event '{}' at {} lies outside the clip", s.name, e.function,
                                   e.time);
            if (e.function.empty()) return fmt::format("state '{}': event without a function", s.name);
        }
        std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    const int stateCount = static_cast<int>(states.size());
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.to < 0 || t.to >= stateCount || t.from < kAnyState || t.from >= stateCount)
            return fmt::format("transition {}: state out of range", i);
        if (t.conditions.empty() && !t.hasExitTime)
            return fmt::format("transition {}: needs a condition or an exit time", i);
        for (auto& c : t.conditions) {
            if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
                return fmt::format("transition {}: parameter out of range", i);
            const ParamType type = parameters[static_cast<size_t>(c.parameter)].type;
            const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            const bool flagParam = type == ParamType::Bool || type == ParamType::Trigger;
            if (flagMode != flagParam)
                return fmt::format("transition {}: condition mode does not fit parameter '{}'", i,
                                   parameters[static_cast<size_t>(c.parameter)].name);
        }
    }
    return {};
}

namespace {

// Thrown only inside FromJson and caught there: a field error with its path.
struct JsonError {
    std::string message;
};

const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw JsonError{fmt::format("{}.{}: missing", path, key)};
    return j.at(key);
}

std::string NeedString(const nlohmann::json& j, const char* key, const std::string& path) {
    const auto& v = Need(j, key, path);
    if (!v.is_string()) throw JsonError{fmt::format("{}.{}: expected a string", path, key)};
    return v.get<std::string>();
}

float OptNumber(const nlohmann::json& j, const char* key, const std::string& path, float fallback) {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_number()) throw JsonError{fmt::format("{}.{}: expected a number", path, key)};
    return v.get<float>();
}

bool OptBool(const nlohmann::json& j, const char* key, const std::string& path, bool fallback) {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    if (!v.is_boolean()) throw JsonError{fmt::format("{}.{}: expected true or false", path, key)};
    return v.get<bool>();
}

const nlohmann::json& OptArray(const nlohmann::json& j, const char* key, const std::string& path) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.contains(key)) return empty;
    const auto& v = j.at(key);
    if (!v.is_array()) throw JsonError{fmt::format("{}.{}: expected a list", path, key)};
    return v;
}

Value ArgumentOf(const nlohmann::json& v, const std::string& path) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    throw JsonError{path + ".argument: expected a number, a string or true/false"};
}

ParamType ParamTypeOf(const std::string& s, const std::string& path) {
    if (s == "bool") return ParamType::Bool;
    if (s == "float") return ParamType::Float;
    if (s == "int") return ParamType::Int;
    if (s == "trigger") return ParamType::Trigger;
    throw JsonError{fmt::format("{}.type: unknown parameter type '{}'", path, s)};
}

ConditionMode ModeOf(const std::string& s, const std::string& path) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    for (auto& [name, mode] : kModes)
        if (s == name) return mode;
    throw JsonError{fmt::format("{}.mode: unknown condition mode '{}'", path, s)};
}

AnimParameter ReadParameter(const nlohmann::json& j, const std::string& path) {
    AnimParameter p;
    p.name = NeedString(j, "name", path);
    p.type = ParamTypeOf(NeedString(j, "type", path), path);
    switch (p.type) {
        case ParamType::Float:
            p.defaultFloat = OptNumber(j, "default", path, 0);
            break;
        case ParamType::Int:
            p.defaultInt = static_cast<int>(OptNumber(j, "default", path, 0));
            break;
        case ParamType::Bool:
            p.defaultBool = OptBool(j, "default", path, false);
            break;
        case ParamType::Trigger:
            break;
    }
    return p;
}

AnimState ReadState(const nlohmann::json& j, const std::string& path) {
    AnimState s;
    s.name = NeedString(j, "name", path);
    s.clip.length = OptNumber(j, "length", path, 1);
    s.clip.loop = OptBool(j, "loop", path, false);
    s.speed = OptNumber(j, "speed", path, 1);
    const auto& events = OptArray(j, "events", path);
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string ep = fmt::format("{}.events[{}]", path, i);
        AnimEvent e;
        e.time = OptNumber(events[i], "time", ep, 0);
        e.function = NeedString(events[i], "function", ep);
        if (events[i].contains("argument")) e.argument = ArgumentOf(events[i].at("argument"), ep);
        s.clip.events.push_back(std::move(e));
    }
    return s;
}

AnimTransition ReadTransition(const nlohmann::json& j, const std::string& path, const AnimatorController& c) {
    AnimTransition t;
    const std::string from = NeedString(j, "from", path);
    t.from = from == "*" ? AnimatorController::kAnyState : c.StateIndex(from);
    if (from != "*" && t.from < 0) throw JsonError{fmt::format("{}.from: no state '{}'", path, from)};
    const std::string to = NeedString(j, "to", path);
    t.to = c.StateIndex(to);
    if (t.to < 0) throw JsonError{fmt::format("{}.to: no state '{}'", path, to)};
    if (j.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = OptNumber(j, "exitTime", path, 1);
    }
    t.canTransitionToSelf = OptBool(j, "toSelf", path, false);
    const auto& conds = OptArray(j, "conditions", path);
    for (size_t i = 0; i < conds.size(); ++i) {
        const std::string cp = fmt::format("{}.conditions[{}]", path, i);
        AnimCondition cond;
        const std::string param = NeedString(conds[i], "parameter", cp);
        cond.parameter = c.ParameterIndex(param);
        if (cond.parameter < 0) throw JsonError{fmt::format("{}.parameter: no parameter '{}'", cp, param)};
        cond.mode = ModeOf(NeedString(conds[i], "mode", cp), cp);
        cond.threshold = OptNumber(conds[i], "threshold", cp, 0);
        t.conditions.push_back(cond);
    }
    return t;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                               std::string_view source) {
    const std::string root(source);
    AnimatorController c;
    try {
        c.name = NeedString(j, "name", root);
        const auto& params = OptArray(j, "parameters", root);
        for (size_t i = 0; i < params.size(); ++i)
            c.parameters.push_back(ReadParameter(params[i], fmt::format("{}.parameters[{}]", root, i)));
        const auto& states = Need(j, "states", root);
        if (!states.is_array()) throw JsonError{root + ".states: expected a list"};
        for (size_t i = 0; i < states.size(); ++i)
            c.states.push_back(ReadState(states[i], fmt::format("{}.states[{}]", root, i)));
        if (j.contains("default")) {
            const std::string def = NeedString(j, "default", root);
            c.defaultState = c.StateIndex(def);
            if (c.defaultState < 0) throw JsonError{fmt::format("{}.default: no state '{}'", root, def)};
        }
        const auto& transitions = OptArray(j, "transitions", root);
        for (size_t i = 0; i < transitions.size(); ++i)
            c.transitions.push_back(
                ReadTransition(transitions[i], fmt::format("{}.transitions[{}]", root, i), c));
    } catch (const JsonError& e) {
        Log().error("animation controller {}", e.message);
        return std::nullopt;
    }
    if (std::string err = c.Validate(); !err.empty()) {
        Log().error("animation controller {}: {}", root, err);
        return std::nullopt;
    }
    return c;
}

AnimatorControllerLibrary& AnimatorControllerLibrary::Get() {
    static AnimatorControllerLibrary library;
    return library;
}

const AnimatorController* AnimatorControllerLibrary::Add(AnimatorController controller) {
    if (std::string err = controller.Validate(); !err.empty()) {
        Log().error("animation controller '{}' rejected: {}", controller.name, err);
        return nullptr;
    }
    owned_.push_back(std::make_unique<AnimatorController>(std::move(controller)));
    const AnimatorController* added = owned_.back().get();
    byName_[added->name] = added;
    return added;
}

const AnimatorController* AnimatorControllerLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) {
        Log().error("no animation controller named '{}'", name);
        return nullptr;
    }
    return it->second;
}

}  // namespace engine
