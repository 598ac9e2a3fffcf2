#pragma once
// Offered after a crash against a hurdle trigger: its back button ends the mission.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class UIManager;

class CrashPopUP : public engine::Behaviour<CrashPopUP> {
    AIRLIFT_CLASS(CrashPopUP)

  public:
    engine::Text* msg = nullptr;

    void MsgChange(std::string text);
    /// Game over; the popup goes and the sound comes back.
    void BackBtn();
    /// Continuing after the crash is not offered yet.
    void WatchVideoToContinue();

    static void Describe(engine::ClassBuilder<CrashPopUP>& c);

  private:
    /// Puts the helicopter back in play; reachable only by name.
    void RestartGame();

    UIManager* uiManager = nullptr;
};

}  // namespace game
