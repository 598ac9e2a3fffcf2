#pragma once
// The lucky-level bonus: names the next lucky level still to be claimed and, on the level-cleared
// panel, unlocks the bonus when the level just played is that one. A claim pays 100, 150 or 200 into
// "TotalCash" with a random prize picture and moves on to the next lucky level.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SoundController;

class GameStatePanel : public engine::Behaviour<GameStatePanel> {
    AIRLIFT_CLASS(GameStatePanel)

  public:
    // Scene data.
    std::vector<int> luckyLevels;
    bool isLevelClearState = false;
    engine::Text* ref_BonusText = nullptr;
    engine::Text* ref_bonusMsg = nullptr;
    engine::Button* ref_Bonus_btn = nullptr;
    engine::GameObject* ref_HandPointing = nullptr;
    engine::Image* ref_Locker = nullptr;
    engine::GameObject* ref_congratsPanel = nullptr;
    engine::Image* ref_inventory = nullptr;
    std::vector<std::string> ref_inventorySprites;

    void showRewardPOP();
    void disableCongratsPanel();
    void bonusClick();
    void openStore() {}

    int luckyIndexNow() const { return luckyIndex; }

    void Start() override;

    static void Describe(engine::ClassBuilder<GameStatePanel>& c);

  private:
    void setLuckyLevelStatus();
    void updateBonusStatus();

    int selectedLevel = 0;
    int luckyIndex = 0;
    int currentLuckyLevel = 0;
    int luckyNo = 0;
    int levelStatus = 0;
    SoundController* soundController = nullptr;
};

}  // namespace game
