#pragma once
// Offered after a crash against a hurdle trigger: its back button ends the mission; its continue
// button plays a rewarded video and, once the video paid, puts the helicopter back in play.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/ads/RewardedVideoListener.h"

namespace game {

class UIManager;

class CrashPopUP : public engine::Behaviour<CrashPopUP> {
    AIRLIFT_CLASS(CrashPopUP)

  public:
    engine::Text* msg = nullptr;

    void MsgChange(std::string text);
    /// Game over; the popup goes and the sound comes back.
    void BackBtn();
    /// Shows a rewarded video; a completed one continues the mission (RestartGame).
    void WatchVideoToContinue();
    /// Continues the mission; reached by a completion of the video this popup asked for.
    void OnRewardedVideoCompleted();

    void Start() override;

    static void Describe(engine::ClassBuilder<CrashPopUP>& c);

  private:
    /// Puts the helicopter back in play; reachable only by name.
    void RestartGame();

    UIManager* uiManager = nullptr;
    RewardedVideoListener videos_;
};

}  // namespace game
