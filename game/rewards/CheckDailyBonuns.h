#pragma once
// Decides, each time the menu scene starts, whether the daily login bonus is due: on every visit
// until the first bonus is taken, afterwards once more than 24 hours have passed since the last one.
// A due bonus opens the panel and enables the next day's button 1 s later. It also books a taken
// bonus: the cash, the next day of the seven-day cycle and the restarted clock.
//
// The clock is "LoginDayTime", a local date text; a text that cannot be read back (an edited store,
// a changed format) counts as a due bonus and is rewritten, so the player is never locked out.
#include "engine/core/Object.h"
#include "game/rewards/MenuCash.h"

namespace game {

class DailyBonusUiController;

class CheckDailyBonuns : public engine::Behaviour<CheckDailyBonuns> {
    AIRLIFT_CLASS(CheckDailyBonuns)

  public:
    /// Days in the cycle; "CurrentGiftCollected" runs 0 to 6.
    static constexpr int kDays = 7;
    /// A bonus is due once strictly more than this has passed since the last one.
    static constexpr int kHoursBetweenBonuses = 24;

    // Scene data.
    engine::GameObject* DailyBonus = nullptr;

    // State.
    DailyBonusUiController* refDailyBonusUIController = nullptr;
    /// The menu controller, when the scene has one.
    engine::Component* uiController = nullptr;
    /// Whether the last start found a bonus due.
    bool bonusDue = false;

    void ShowDailyBonusPopUp();
    void ShowRewardButton();
    /// The next day to take, 0 to 6; a stored value outside that starts a new cycle.
    int CurrentGiftStatus();
    /// Books a taken bonus of `reward` cash.
    void RewardCollected(int reward);
    /// Stores now as the last bonus time.
    void ResetTime();

    void Awake() override;
    void Start() override;

    static void Describe(engine::ClassBuilder<CheckDailyBonuns>& c);

  private:
    /// Whether more than 24 hours have passed since "LoginDayTime"; rewrites an unreadable one.
    bool DueSinceLastBonus();

    MenuCash menuCash_;
};

}  // namespace game
