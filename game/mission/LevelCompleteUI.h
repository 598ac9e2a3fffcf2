#pragma once
// The level-complete screen, where a won mission pays. On its first showing it awards the
// completion star, unlocks the next level, records the level's stars and pays the level's cash plus
// the ring and star bonuses into the spendable balance. Showing it lets game time run again.
#include "engine/audio/AudioClip.h"
#include "engine/ui/Graphic.h"
#include "game/ads/RewardedVideoListener.h"
#include "game/mission/BaseUI.h"

namespace game {

class Level;

class LevelCompleteUI : public engine::Behaviour<LevelCompleteUI, BaseUI> {
    AIRLIFT_CLASS(LevelCompleteUI)

  public:
    // Scene data.
    engine::Text* levelBonus_lbl = nullptr;
    engine::Text* starCollectBonus_lbl = nullptr;
    engine::Text* ringBonus_lbl = nullptr;
    engine::Text* totalBonus_lbl = nullptr;
    engine::GameObject* doubleBonusBtn = nullptr;
    engine::GameObject* noVideoLabel = nullptr;
    /// The score-counting sound; nothing plays it.
    const engine::AudioClip* scoreCounter_Clip = nullptr;

    /// Shows a rewarded video when the ads can, else the no-video notice for 2 s.
    void GetDoubleReward();
    /// Pays the total bonus again; reached by a completion of the video this screen asked for.
    void OnRewardedVideoCompleted();
    void NextPressed();
    /// What the mission paid; the double reward pays it again.
    int paidBonus() const { return totalBonus; }

    void OnEnable() override;
    void Start() override;

    static void Describe(engine::ClassBuilder<LevelCompleteUI>& c);

  private:
    void UpdateUI();
    engine::Routine ShowNoVideoLabel();

    int levelBonus = 0;
    int starBonus = 0;
    int ringBonus = 0;
    int totalBonus = 0;
    Level* level = nullptr;
    RewardedVideoListener videos_;
};

}  // namespace game
