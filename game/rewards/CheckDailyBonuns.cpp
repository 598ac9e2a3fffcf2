/*
 * Runs the daily bonus from the preference store. Start decides whether one is due and, if so,
 * schedules the panel and its day button as delayed calls; the panel reports a taken bonus back
 * through RewardCollected. Three keys carry the state between visits: whether a bonus was ever
 * taken, the next day of the cycle, and the time from which the 24 hours count. Only
 * RewardCollected moves the day forward.
 */
#include "game/rewards/CheckDailyBonuns.h"

#include <chrono>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/DailyBonusUiController.h"

namespace game {

namespace {
constexpr float kPanelDelay = 1.f;
}  // namespace

void CheckDailyBonuns::Awake() {
    // Without a panel or its controller this stays null, and the delayed calls in Start skip
    // whatever is absent.
    refDailyBonusUIController = DailyBonus ? DailyBonus->GetComponent<DailyBonusUiController>() : nullptr;
}

void CheckDailyBonuns::Start() {
    engine::PreferenceStore& prefs = engine().prefs();
    if (!prefs.HasKey(keys::HasLogin)) {
        // HasLogin stays absent until a bonus is collected, so leaving without collecting brings
        // the next start back to this branch, whatever time is stored here.
        ResetTime();
        bonusDue = true;
    } else {
        bonusDue = DueSinceLastBonus();
    }
    if (bonusDue) {
        // In this order: showing the panel sets it up, which disables every day button.
        Invoke("ShowDailyBonusPopUp", kPanelDelay);
        Invoke("ShowRewardButton", kPanelDelay);
    }
    menuCash_.Find(engine());
    uiController = menuCash_.controller();
}

bool CheckDailyBonuns::DueSinceLastBonus() {
    engine::PreferenceStore& prefs = engine().prefs();
    const std::string stored = prefs.GetString(keys::LoginDayTime);
    const auto last = engine::FromLocalDateText(stored);
    if (!last) {
        engine::Log().warn("daily bonus: \"{}\" in {} is not a date; the bonus is due and the date rewritten",
                           stored, keys::LoginDayTime);
        ResetTime();
        return true;
    }
    // A clock set back makes this negative: nothing is due until it passes 24 hours again.
    return engine().wallClock().NowUtc() - *last > std::chrono::hours(kHoursBetweenBonuses);
}

void CheckDailyBonuns::ShowDailyBonusPopUp() {
    if (DailyBonus) DailyBonus->SetActive(true);
}

void CheckDailyBonuns::ShowRewardButton() {
    if (refDailyBonusUIController) refDailyBonusUIController->ActiveRewardImage();
}

int CheckDailyBonuns::CurrentGiftStatus() {
    engine::PreferenceStore& prefs = engine().prefs();
    const int status = prefs.GetInt(keys::CurrentGiftCollected);
    // A stored 7, for example, is written back as 0, so the caller and later reads agree on the
    // day.
    if (status >= 0 && status < kDays) return status;
    engine::Log().warn("daily bonus: day {} in {} is outside 0 to {}; a new cycle starts", status,
                       keys::CurrentGiftCollected, kDays - 1);
    prefs.SetInt(keys::CurrentGiftCollected, 0);
    return 0;
}

void CheckDailyBonuns::RewardCollected(int reward) {
    engine::PreferenceStore& prefs = engine().prefs();
    // Start tests only whether the key exists, so the value 0 still records that a bonus was
    // taken.
    prefs.SetInt(keys::HasLogin, 0);
    // Read through CurrentGiftStatus so that an out-of-range day is repaired before it is
    // advanced.
    const int previous = CurrentGiftStatus();
    prefs.SetInt(keys::CurrentGiftCollected, previous + 1);
    Constants::SetTotalCash(reward);
    // The cycle wraps here: taking day 6 stores 7 above and then 0, so day 0 comes next.
    if (previous >= kDays - 1) prefs.SetInt(keys::CurrentGiftCollected, 0);
    // The wait restarts from the moment of collection, not from when the bonus fell due.
    ResetTime();
    menuCash_.Refresh();
}

void CheckDailyBonuns::ResetTime() {
    engine().prefs().SetString(keys::LoginDayTime, engine::ToLocalDateText(engine().wallClock().NowUtc()));
}

void CheckDailyBonuns::Describe(engine::ClassBuilder<CheckDailyBonuns>& c) {
    using engine::FieldKind;
    // Start passes ShowDailyBonusPopUp and ShowRewardButton to Invoke as text, so a rename has to
    // keep those strings and the names here in step.
    c.Field("DailyBonus", &CheckDailyBonuns::DailyBonus)
        .Field("refDailyBonusUIController", &CheckDailyBonuns::refDailyBonusUIController, FieldKind::State)
        .Field("uiController", &CheckDailyBonuns::uiController, FieldKind::State)
        .Field("bonusDue", &CheckDailyBonuns::bonusDue, FieldKind::State)
        .Op("ShowDailyBonusPopUp", &CheckDailyBonuns::ShowDailyBonusPopUp)
        .Op("ShowRewardButton", &CheckDailyBonuns::ShowRewardButton)
        .Op("CurrentGiftStatus", &CheckDailyBonuns::CurrentGiftStatus)
        .Op("RewardCollected", &CheckDailyBonuns::RewardCollected)
        .Op("ResetTime", &CheckDailyBonuns::ResetTime);
}

AIRLIFT_REGISTER(CheckDailyBonuns);

}  // namespace game
