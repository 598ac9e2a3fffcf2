/*
 * Draws the bonus days on their buttons and handles the taking of one. Awake finds the
 * CheckDailyBonuns in the scene and prepares the buttons from its current day; ActiveRewardImage
 * later opens the one that may be pressed. Each day's handler ends in Collect, which has
 * CheckDailyBonuns book the reward, then marks and disables the button and starts the effect and
 * sound. The panel keeps no day of its own and asks CheckDailyBonuns whenever it needs the current
 * one.
 */
#include "game/rewards/DailyBonusUiController.h"

#include <string>

#include "engine/audio/ClipFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/rewards/CheckDailyBonuns.h"
#include "game/rewards/ClipAtPoint.h"

namespace game {

namespace {

constexpr size_t kTakenMark = 0;
constexpr size_t kAmount = 1;
constexpr float kEffectSeconds = 2.f;
const engine::Vec3 kEffectEuler{0, -180, 0};

// Null when the button has too few children, so callers skip the part that is not there.
engine::GameObject* Child(const engine::Button& button, size_t i) {
    const engine::Transform& t = button.transform();
    return i < t.childCount() ? &t.GetChild(i).gameObject() : nullptr;
}

}  // namespace

void DailyBonusUiController::Awake() {
    refCheckDailyBonus = engine().FindObjectOfType<CheckDailyBonuns>();
    // With no CheckDailyBonuns there is no current day: the buttons keep their scene state, and
    // ActiveRewardImage and Collect return early as well.
    if (!refCheckDailyBonus) return;
    const int status = refCheckDailyBonus->CurrentGiftStatus();
    for (int k = 0; k < CheckDailyBonuns::kDays; ++k) {
        engine::Button* button = DayButton(k);
        if (!button) continue;
        button->interactable = false;
        // A day beyond the end of RewardAmount shows X0, and Collect refuses it.
        if (engine::GameObject* amount = Child(*button, kAmount))
            if (auto* text = amount->GetComponentInChildren<engine::Text>(true))
                text->text =
                    "X" + std::to_string(static_cast<size_t>(k) < RewardAmount.size() ? RewardAmount[k] : 0);
        // status is the next day to take: at 3, days 0, 1 and 2 get their mark and day 3 does not.
        if (k < status)
            if (engine::GameObject* mark = Child(*button, kTakenMark)) mark->SetActive(true);
    }
}

engine::Button* DailyBonusUiController::DayButton(int index) const {
    // An empty slot counts as missing, just like an index outside the list.
    if (index >= 0 && static_cast<size_t>(index) < RewardImages.size() && RewardImages[index])
        return RewardImages[index];
    // Days are logged counting from 1, so index 6 is reported as day button 7.
    engine::Log().error("daily bonus panel '{}' has no day button {}", gameObject().name, index + 1);
    return nullptr;
}

void DailyBonusUiController::ActiveRewardImage() {
    if (!refCheckDailyBonus) return;
    // The day is asked for again rather than kept from Awake, so it follows any bonus booked
    // since.
    if (engine::Button* button = DayButton(refCheckDailyBonus->CurrentGiftStatus()))
        button->interactable = true;
}

void DailyBonusUiController::Collect(int index) {
    if (!refCheckDailyBonus) return;
    // The cast turns a negative index into a huge value, so this one test covers both ends. It
    // comes before the booking, so a day without an amount leaves cash, day and clock untouched.
    if (static_cast<size_t>(index) >= RewardAmount.size()) {
        engine::Log().error("daily bonus panel '{}' has no amount for day {}", gameObject().name, index + 1);
        return;
    }
    // Booked before the button is looked up, so a missing button costs only the visuals. After
    // this call CurrentGiftStatus names the following day, which is why the steps below keep to
    // index.
    refCheckDailyBonus->RewardCollected(RewardAmount[index]);
    if (engine::Button* button = DayButton(index)) {
        if (engine::GameObject* mark = Child(*button, kTakenMark)) mark->SetActive(true);
        button->interactable = false;
    }
    ShowCoins_Effect_And_Sound(index);
}

void DailyBonusUiController::ShowCoins_Effect_And_Sound(int id) {
    engine::Button* button = DayButton(id);
    if (CoinsEffect && button) {
        engine::GameObject& effect = engine().Instantiate(*CoinsEffect);
        effect.transform().SetPositionAndRotation(transform().position(), engine::Quat(1, 0, 0, 0));
        engine::Transform& at = button->transform();
        effect.transform().SetParent(&at, false);
        const engine::Vec3 buttonAt = at.position();
        // Set after parenting: x and y come from the button, while z stays where parenting left
        // the effect.
        effect.transform().SetPosition({buttonAt.x, buttonAt.y, effect.transform().position().z});
        effect.transform().SetEulerAngles(kEffectEuler);
        // On the canvas the effect's rectangle is what shows: centred on the button.
        if (auto* rect = effect.GetComponent<engine::RectTransform>())
            rect->anchoredPosition = engine::Vec2(0);
        engine().Destroy(&effect, kEffectSeconds);
    }
    // Outside the block above, so the sound needs neither an effect nor a button; with no clip
    // set, PlayClipAtPoint returns at once.
    PlayClipAtPoint(engine(), CoinSound, MainCameraPosition(engine()));
}

void DailyBonusUiController::ClosePress() {
    // Hides the panel without writing to the store, so closing it does not use up the day.
    gameObject().SetActive(false);
}

void DailyBonusUiController::Describe(engine::ClassBuilder<DailyBonusUiController>& c) {
    using engine::FieldKind;
    c.Field("RewardImages", &DailyBonusUiController::RewardImages)
        .Field("CoinsEffect", &DailyBonusUiController::CoinsEffect)
        .Field("CoinSound", &DailyBonusUiController::CoinSound)
        .Field("refCheckDailyBonus", &DailyBonusUiController::refCheckDailyBonus, FieldKind::State)
        .Op("ActiveRewardImage", &DailyBonusUiController::ActiveRewardImage)
        .Op("RewardCollected_Day1", &DailyBonusUiController::RewardCollected_Day1)
        .Op("RewardCollected_Day2", &DailyBonusUiController::RewardCollected_Day2)
        .Op("RewardCollected_Day3", &DailyBonusUiController::RewardCollected_Day3)
        .Op("RewardCollected_Day4", &DailyBonusUiController::RewardCollected_Day4)
        .Op("RewardCollected_Day5", &DailyBonusUiController::RewardCollected_Day5)
        .Op("RewardCollected_Day6", &DailyBonusUiController::RewardCollected_Day6)
        .Op("RewardCollected_Day7", &DailyBonusUiController::RewardCollected_Day7)
        .Op("ShowCoins_Effect_And_Sound", &DailyBonusUiController::ShowCoins_Effect_And_Sound)
        .Op("ClosePress", &DailyBonusUiController::ClosePress);
}

AIRLIFT_REGISTER(DailyBonusUiController);

}  // namespace game
