/*
 * Finds the next unclaimed lucky level, unlocks its bonus button when that level has just been
 * cleared, and draws and closes the prize. luckyIndex links the steps: setLuckyLevelStatus chooses
 * it, updateBonusStatus checks it and disableCongratsPanel marks it claimed. Claims are stored per
 * list index rather than per level number, so reordering luckyLevels would shift them.
 */
#include "game/menus/GameStatePanel.h"

#include "engine/core/Math.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/mission/Switch.h"

namespace game {

namespace {

// number is matched against the drawn luckyNo.
struct Prize {
    int number;
    int gold;
    const char* message;
};
// Each message repeats its gold amount as text, so the two must be changed together.
constexpr Prize kPrizes[] = {{1, 100, "You have been awarded with 100 Gold"},
                             {2, 150, "You have been awarded with 150 Gold"},
                             {3, 200, "You have been awarded with 200 Gold"}};

}  // namespace

void GameStatePanel::Start() {
    setLuckyLevelStatus();
    soundController = engine().FindObjectOfType<SoundController>();
}

// Takes the first match in list order, so the list must ascend for this to be the nearest level.
// With 5, 10 and 15 unclaimed and level 7 selected it picks 10; once 10 is claimed it picks 15.
void GameStatePanel::setLuckyLevelStatus() {
    selectedLevel = UIController::SelectedLevel;
    const int count = static_cast<int>(luckyLevels.size());
    int i = 0;
    for (; i < count; ++i) {
        levelStatus = engine().prefs().GetInt(keys::LuckyLevelStatus(i));
        if (luckyLevels[i] >= selectedLevel && levelStatus == 0) break;
    }
    // With nothing left to claim, the index, text and button stay as they were.
    if (i == count) return;
    luckyIndex = i;
    currentLuckyLevel = luckyLevels[i];
    if (ref_BonusText) ref_BonusText->text = "on Level: " + std::to_string(currentLuckyLevel);
    updateBonusStatus();
}

void GameStatePanel::updateBonusStatus() {
    // The text may announce a later level, but the button unlocks only on an exact match: level 7
    // does not unlock the bonus for 10.
    if (!isLevelClearState || luckyIndex >= static_cast<int>(luckyLevels.size()) ||
        selectedLevel != luckyLevels[luckyIndex])
        return;
    if (ref_Bonus_btn) ref_Bonus_btn->interactable = true;
    SetActive(ref_HandPointing, true);
    if (ref_Locker) ref_Locker->SetEnabled(false);
}

void GameStatePanel::showRewardPOP() {
    const int pictures = static_cast<int>(ref_inventorySprites.size());
    // One picture or none leaves an empty range: no prize is drawn.
    luckyNo = pictures > 1 ? engine::GameRandom().Range(1, pictures) : 0;
    // Prize numbers start at 1 and pictures at 0, so prize 2 shows the picture at index 1.
    if (ref_inventory && luckyNo >= 1) ref_inventory->sprite = ref_inventorySprites[luckyNo - 1];
    // A number without an entry in kPrizes changes neither message nor cash, though the panel
    // still opens.
    for (const Prize& prize : kPrizes) {
        if (prize.number != luckyNo) continue;
        if (ref_bonusMsg) ref_bonusMsg->text = prize.message;
        Constants::SetTotalCash(prize.gold);
    }
    SetActive(ref_congratsPanel, true);
}

void GameStatePanel::disableCongratsPanel() {
    // The claim must be stored before luckyIndex moves on, or the next level would be marked
    // instead.
    engine().prefs().SetInt(keys::LuckyLevelStatus(luckyIndex), 1);
    const int last = static_cast<int>(luckyLevels.size()) - 1;
    // On the last entry the index stays put, so the lookup below remains in range.
    if (luckyIndex < last) ++luckyIndex;
    if (last >= 0) {
        currentLuckyLevel = luckyLevels[luckyIndex];
        if (ref_BonusText) ref_BonusText->text = "On Level: " + std::to_string(currentLuckyLevel);
    }
    if (ref_Bonus_btn) ref_Bonus_btn->interactable = false;
    SetActive(ref_congratsPanel, false);
    SetActive(ref_HandPointing, false);
    if (ref_Locker) ref_Locker->SetEnabled(true);
}

// Opens the panel without drawing a prize; showRewardPOP does the draw.
void GameStatePanel::bonusClick() {
    if (soundController) soundController->ButtonSoundPlay();
    SetActive(ref_congratsPanel, true);
}

void GameStatePanel::Describe(engine::ClassBuilder<GameStatePanel>& c) {
    using engine::FieldKind;
    using G = GameStatePanel;
    // Fields marked State are filled in by this class; the others it only reads.
    c.Field("isLevelClearState", &G::isLevelClearState)
        .Field("ref_BonusText", &G::ref_BonusText)
        .Field("ref_bonusMsg", &G::ref_bonusMsg)
        .Field("ref_Bonus_btn", &G::ref_Bonus_btn)
        .Field("ref_HandPointing", &G::ref_HandPointing)
        .Field("ref_Locker", &G::ref_Locker)
        .Field("ref_congratsPanel", &G::ref_congratsPanel)
        .Field("ref_inventory", &G::ref_inventory)
        .Field("ref_inventorySprites", &G::ref_inventorySprites)
        .Field("selectedLevel", &G::selectedLevel, FieldKind::State)
        .Field("luckyIndex", &G::luckyIndex, FieldKind::State)
        .Field("currentLuckyLevel", &G::currentLuckyLevel, FieldKind::State)
        .Field("luckyNo", &G::luckyNo, FieldKind::State)
        .Field("levelStatus", &G::levelStatus, FieldKind::State)
        .Field("soundController", &G::soundController, FieldKind::State)
        .Op("showRewardPOP", &G::showRewardPOP)
        .Op("disableCongratsPanel", &G::disableCongratsPanel)
        .Op("bonusClick", &G::bonusClick)
        .Op("openStore", &G::openStore);
}

AIRLIFT_REGISTER(GameStatePanel);

}  // namespace game
