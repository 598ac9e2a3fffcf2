#pragma once
// The daily-bonus panel: seven day buttons in day order, each with its taken mark (child 0) and an
// object carrying its amount text (child 1). Set up once, when first shown: every button disabled,
// "X" + amount on each, the days already taken in this cycle marked. A due bonus then enables the
// one next day's button; taking it books the bonus and plays the coin effect on the button.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"

namespace game {

class CheckDailyBonuns;

class DailyBonusUiController : public engine::Behaviour<DailyBonusUiController> {
    AIRLIFT_CLASS(DailyBonusUiController)

  public:
    // Scene data.
    std::vector<engine::Button*> RewardImages;
    std::vector<int> RewardAmount;
    engine::GameObject* CoinsEffect = nullptr;
    /// Played with the coin effect whatever the "sound" switch says.
    const engine::AudioClip* CoinSound = nullptr;

    // State.
    CheckDailyBonuns* refCheckDailyBonus = nullptr;

    /// Enables the button of the next day to take.
    void ActiveRewardImage();
    void RewardCollected_Day1() { Collect(0); }
    void RewardCollected_Day2() { Collect(1); }
    void RewardCollected_Day3() { Collect(2); }
    void RewardCollected_Day4() { Collect(3); }
    void RewardCollected_Day5() { Collect(4); }
    void RewardCollected_Day6() { Collect(5); }
    void RewardCollected_Day7() { Collect(6); }
    /// A copy of the coin effect on button id for 2 s, and the coin sound.
    void ShowCoins_Effect_And_Sound(int id);
    void ClosePress();

    void Awake() override;

    static void Describe(engine::ClassBuilder<DailyBonusUiController>& c);

  private:
    void Collect(int index);
    /// Button `index` of RewardImages, or null (with a log line) when the list is short.
    engine::Button* DayButton(int index) const;
};

}  // namespace game
