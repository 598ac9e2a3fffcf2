/*
 * Turns the tagged Value into text and into the plain types a table entry asks for. ToString
 * covers the variant's alternatives with one visitor, while the As functions test the alternatives
 * they accept in turn and return nullopt when none fits. They share no state and can be called in
 * any order.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace engine {

// An alternative added to Value needs its own overload here: a type that converts implicitly could
// otherwise land in another one, as a pointer does in bool.
std::string ToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vec3& p) const { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }
        std::string operator()(const Color& c) const {
            return fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a);
        }
        std::string operator()(GameObject* o) const { return o ? o->name : "null"; }
        std::string operator()(Component* c) const { return c ? c->gameObject().name : "null"; }
        std::string operator()(const ObjectList& l) const { return fmt::format("[{} objects]", l.size()); }
        std::string operator()(const ComponentList& l) const {
            return fmt::format("[{} components]", l.size());
        }
        std::string operator()(const StringList& l) const { return fmt::format("[{} texts]", l.size()); }
    };
    return std::visit(Visitor{}, v);
}

// A float is refused, and text must match exactly: "True" or "1" gives nullopt, while the int 1
// gives true.
std::optional<bool> AsBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    return std::nullopt;
}

// 3.0 gives 3, but 3.5, NaN and infinity give nullopt. The strict bound keeps the cast inside int:
// the next float above 2147483520 is 2147483648, one past the largest int.
std::optional<int> AsInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v)) {
        if (std::isfinite(*f) && *f == std::floor(*f) && std::fabs(*f) < 2147483520.f)
            return static_cast<int>(*f);
        return std::nullopt;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        try {
            size_t used = 0;
            // Throws on empty or non-numeric text, caught below as nullopt; `used` rejects
            // leftovers, so "12px" fails.
            long long n = std::stoll(*s, &used);
            if (used == s->size() && n >= std::numeric_limits<int>::min() &&
                n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
        } catch (...) {
        }
    }
    return std::nullopt;
}

// A bool does not convert, and ints beyond 16777216 may round.
std::optional<float> AsFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&v)) {
        try {
            size_t used = 0;
            float f = std::stof(*s, &used);
            if (used == s->size()) return f;
        } catch (...) {
        }
    }
    return std::nullopt;
}

std::optional<std::string> AsString(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

}  // namespace engine
