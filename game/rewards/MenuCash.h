#pragma once
// The main menu's cash text, refreshed after a reward pays. The rewards find the menu controller
// by its class name ("UIController") and call its "UpdateTotalCashUI" through the class tables, so
// they work in any scene: without a menu controller the refresh is skipped.
#include "engine/core/Engine.h"

namespace game {

class MenuCash {
  public:
    /// Looks for the menu controller in the scene; stays empty when there is none.
    void Find(const engine::Engine& engine);
    /// Calls the controller's "UpdateTotalCashUI" when one was found.
    void Refresh() const;
    engine::Component* controller() const { return controller_; }

  private:
    engine::Component* controller_ = nullptr;
    const engine::Operation* refresh_ = nullptr;
};

}  // namespace game
