/*
 * Resolves the controller and its operation in Find and keeps both pointers for Refresh, which
 * does nothing until a search has succeeded.
 */
#include "game/rewards/MenuCash.h"

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr std::string_view kRefreshOp = "UpdateTotalCashUI";
}  // namespace

void MenuCash::Find(const engine::Engine& engine) {
    // Cleared first, so a failed search cannot leave pointers from an earlier one.
    controller_ = nullptr;
    refresh_ = nullptr;
    const engine::ClassInfo* cls = engine::ClassRegistry::Get().Find(class_);
    if (!cls || !cls->isComponent) return;
    engine.ForEachObject([&](engine::GameObject& o) {
        if (!controller_ && o.activeInHierarchy() && !o.destroyed()) controller_ = o.GetComponent(*cls);
    });
    if (!controller_) return;
    refresh_ = cls->FindOp(kRefreshOp);
    if (!refresh_ || refresh_->arity != 0)
        engine::Log().error("{} has no operation {}(); the menu's cash text is not refreshed",
                            kControllerClass, kRefreshOp);
}

void MenuCash::Refresh() const {
    // The arity is tested again because Find logs an operation that takes arguments but still
    // keeps it.
    if (!controller_ || !refresh_ || refresh_->arity != 0) return;
    engine::Value ignored;
    refresh_->call(controller_, {}, ignored);
}

}  // namespace game
