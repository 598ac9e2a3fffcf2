#include "engine/script/Resolver.h"

#include <climits>
#include <cmath>
#include <vector>

namespace engine::script {

namespace {

template <class T, size_t I = 0>
constexpr size_t IndexOf() {
    if constexpr (std::is_same_v<std::variant_alternative_t<I, Value>, T>)
        return I;
    else
        return IndexOf<T, I + 1>();
}

constexpr std::string_view kTypeNames[] = {
    "none",   "bool",   "int",       "float",       "string",         "vector",
    "colour", "object", "component", "object list", "component list", "string list"};
static_assert(std::size(kTypeNames) == std::variant_size_v<Value>);

/// "a, b, c": the member names of a class and its bases, for messages.
template <class M>
std::string Names(const ClassInfo& cls) {
    std::string out;
    for (const ClassInfo* ci = &cls; ci; ci = ci->base) {
        const std::vector<M>* members;
        if constexpr (std::is_same_v<M, Field>)
            members = &ci->fields;
        else
            members = &ci->ops;
        for (const M& m : *members) out += (out.empty() ? "" : ", ") + m.name;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

std::string_view ValueTypeName(size_t index) {
    return index < std::size(kTypeNames) ? kTypeNames[index] : "unknown";
}

const ClassInfo* Resolver::Class(std::string_view name, std::string& error) const {
    const ClassInfo* cls = ClassRegistry::Get().Find(name);
    if (!cls) error = "no class named '" + std::string(name) + "'";
    return cls;
}

GameObject* Resolver::Object(std::string_view name, std::string& error) const {
    GameObject* obj = engine_.Find(name);
    if (!obj) obj = engine_.FindIncludingInactive(name);
    if (!obj) error = "no object named '" + std::string(name) + "'";
    return obj;
}

Component* Resolver::FirstOfClass(const ClassInfo& cls) const {
    Component* active = nullptr;
    Component* inactive = nullptr;
    engine_.ForEachObject([&](GameObject& o) {
        if (active || o.destroyed()) return;
        Component* c = o.GetComponent(cls);
        if (c && o.activeInHierarchy()) active = c;
        if (c && !inactive) inactive = c;
    });
    return active ? active : inactive;
}

Component* Resolver::Target(std::string_view target, std::string& error) const {
    const size_t slash = target.rfind('/');
    const ClassInfo* cls = Class(slash == std::string_view::npos ? target : target.substr(slash + 1), error);
    if (!cls) return nullptr;
    if (slash == std::string_view::npos) {
        Component* c = FirstOfClass(*cls);
        if (!c) error = "no " + cls->name + " component in the scene";
        return c;
    }
    GameObject* obj = Object(target.substr(0, slash), error);
    if (!obj) return nullptr;
    Component* c = obj->GetComponent(*cls);
    if (!c) error = "object '" + obj->name + "' has no " + cls->name + " component";
    return c;
}

template <class M>
std::optional<MemberRef<M>> Resolver::MemberOf(std::string_view memberPath, std::string& error) const {
    constexpr bool isField = std::is_same_v<M, Field>;
    const size_t dot = memberPath.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == memberPath.size()) {
        error = "'" + std::string(memberPath) + "' is not of the form TARGET." +
                (isField ? "field" : "Operation");
        return std::nullopt;
    }
    const std::string_view target = memberPath.substr(0, dot), name = memberPath.substr(dot + 1);
    const size_t slash = target.rfind('/');
    MemberRef<M> ref;
    ref.cls = Class(slash == std::string_view::npos ? target : target.substr(slash + 1), error);
    if (!ref.cls) return std::nullopt;
    if constexpr (isField)
        ref.member = ref.cls->FindField(name);
    else
        ref.member = ref.cls->FindOp(name);
    if (!ref.member) {
        error = ref.cls->name + " has no " + (isField ? "field" : "operation") + " '" + std::string(name) +
                "' (" + (isField ? "fields" : "operations") + ": " + Names<M>(*ref.cls) + ")";
        return std::nullopt;
    }
    if (ref.member->isStatic && slash == std::string_view::npos) return ref;
    ref.self = Target(target, error);
    if (!ref.self) return std::nullopt;
    return ref;
}

std::optional<MemberRef<Field>> Resolver::FieldOf(std::string_view memberPath, std::string& error) const {
    return MemberOf<Field>(memberPath, error);
}

std::optional<MemberRef<Operation>> Resolver::OperationOf(std::string_view memberPath,
                                                          std::string& error) const {
    return MemberOf<Operation>(memberPath, error);
}

std::optional<Value> Resolver::Subject(std::string_view memberPath, std::string& error) const {
    const size_t dot = memberPath.rfind('.');
    if (dot != std::string_view::npos) {
        const std::string_view target = memberPath.substr(0, dot);
        const bool isTarget = target.find('/') != std::string_view::npos || ClassRegistry::Get().Find(target);
        if (isTarget) {
            auto ref = FieldOf(memberPath, error);
            if (!ref) return std::nullopt;
            return ref->member->get(ref->self);
        }
    }
    if (GameObject* obj = Object(memberPath, error)) return Value(obj);
    if (dot != std::string_view::npos)
        error += " and no class named '" + std::string(memberPath.substr(0, dot)) + "'";
    return std::nullopt;
}

std::optional<Value> Resolver::Convert(const Token& written, size_t typeIndex, std::string& error) const {
    const std::string& text = written.text;
    const auto unfit = [&](std::string_view what) {
        error = "'" + text + "' is not " + std::string(what);
        return std::nullopt;
    };
    switch (typeIndex) {
        case IndexOf<bool>():
            if (text != "true" && text != "false") return unfit("true or false");
            return Value(text == "true");
        case IndexOf<int>(): {
            auto n = ParseNumber(text);
            if (!n || *n != std::floor(*n) || *n < INT_MIN || *n > INT_MAX) return unfit("a whole number");
            return Value(static_cast<int>(*n));
        }
        case IndexOf<float>(): {
            auto n = ParseNumber(text);
            if (!n) return unfit("a number");
            return Value(static_cast<float>(*n));
        }
        case IndexOf<std::string>():
            return Value(text);
        case IndexOf<Vec3>(): {
            std::vector<double> n;
            if (!ParseNumberList(text, n) || n.size() != 3) return unfit("a vector x,y,z");
            return Value(Vec3(n[0], n[1], n[2]));
        }
        case IndexOf<Color>(): {
            std::vector<double> n;
            if (!ParseNumberList(text, n) || n.size() < 3 || n.size() > 4)
                return unfit("a colour r,g,b or r,g,b,a");
            return Value(Color{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                               n.size() == 4 ? static_cast<float>(n[3]) : 1.f});
        }
        case IndexOf<GameObject*>():
            if (text == "null") return Value(static_cast<GameObject*>(nullptr));
            if (GameObject* obj = Object(text, error)) return Value(obj);
            return std::nullopt;
        case IndexOf<Component*>():
            if (text == "null") return Value(static_cast<Component*>(nullptr));
            if (Component* c = Target(text, error)) return Value(c);
            return std::nullopt;
        default:
            error = "a script cannot write a value of type " + std::string(ValueTypeName(typeIndex));
            return std::nullopt;
    }
}

}  // namespace engine::script
