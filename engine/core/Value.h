#pragma once
// A small tagged value used by the operation and field tables: scheduled calls, UI bindings,
// animation events, designer data and the script driver all pass arguments through it.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;

using ObjectList = std::vector<GameObject*>;
/// A list of components; a field typed std::vector<T*> of a component class T is held as one.
using ComponentList = std::vector<Component*>;
using StringList = std::vector<std::string>;
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, GameObject*,
                           Component*, ObjectList, ComponentList, StringList>;

/// Human-readable form, for logs and the script driver.
std::string ToString(const Value& v);

/// Conversions used when a table entry reads an argument; nullopt when the value does not fit.
[[nodiscard]] std::optional<bool> AsBool(const Value& v);
[[nodiscard]] std::optional<int> AsInt(const Value& v);
[[nodiscard]] std::optional<float> AsFloat(const Value& v);
[[nodiscard]] std::optional<std::string> AsString(const Value& v);

}  // namespace engine
