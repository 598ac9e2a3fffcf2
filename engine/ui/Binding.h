#pragma once
// A call bound by name from UI data: "on click, call UIManager.PauseGame on object HUD".
// Resolved on first use and cached, so a press never looks names up twice. A copied widget's bindings
// follow its copied hierarchy (see Retarget).
#include <string>
#include <vector>

#include "engine/core/CopyMap.h"
#include "engine/core/Object.h"

namespace engine {

struct Binding {
    Binding() = default;
    Binding(GameObject* t, std::string comp, std::string op, std::vector<Value> a = {})
        : target(t), component(std::move(comp)), operation(std::move(op)), args(std::move(a)) {}

    GameObject* target = nullptr;  // object holding the component
    std::string component;         // class name of the component on target
    std::string operation;         // operation name in that class's table
    std::vector<Value> args;

    /// Calls the operation; logs and returns false when the target, class or operation is missing.
    bool Fire();

    /// A target inside the copied hierarchy becomes its copy, and the cache, which named the
    /// original's component, starts over; a target outside stays as it is.
    friend void Retarget(Binding& b, const CopyMap& copies);

  private:
    Component* resolved_ = nullptr;
    const Operation* op_ = nullptr;
};

/// Fires every binding in order.
void FireAll(std::vector<Binding>& bindings);

}  // namespace engine
