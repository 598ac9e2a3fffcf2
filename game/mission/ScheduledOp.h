#pragma once
// An operation of class T scheduled by name from a frame path: the name is resolved once, on first
// use, so repeating the call every frame costs no lookup.
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

template <class T>
class ScheduledOp {
  public:
    explicit constexpr ScheduledOp(std::string_view name) : name_(name) {}

    /// Runs the operation on owner after delay game seconds.
    void On(T& owner, float delay) const {
        if (!op_) op_ = engine::ClassOf<T>().FindOp(name_);
        if (!op_) {
            engine::Log().error("{} has no operation '{}'", engine::ClassOf<T>().name, name_);
            return;
        }
        owner.engine().Schedule(owner, *op_, delay);
    }

  private:
    std::string_view name_;
    mutable const engine::Operation* op_ = nullptr;
};

}  // namespace game
