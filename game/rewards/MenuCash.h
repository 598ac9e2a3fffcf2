#pragma once
// The main menu's cash text, refreshed after a reward pays. The rewards find the menu controller
// by its class name ("UIController") and call its "UpdateTotalCashUI" through the class tables, so
// they work in any scene: without a menu controller the refresh is skipped.
#include <string_view>

#include "engine/core/Engine.h"

namespace game {

class MenuCash {
  public:
    /// The class of the menu controller.
    static constexpr std::string_view kControllerClass = "UIController";

    explicit MenuCash(std::string_view controllerClass = kControllerClass) : class_(controllerClass) {}

    /// Looks for the menu controller in the scene; stays empty when there is none.
    void Find(const engine::Engine& engine);
    /// Calls the controller's "UpdateTotalCashUI" when one was found.
    void Refresh() const;
    engine::Component* controller() const { return controller_; }

  private:
    std::string_view class_;
    engine::Component* controller_ = nullptr;
    const engine::Operation* refresh_ = nullptr;
};

}  // namespace game
