/*
 * Counts down to a timed reward, shows what is left and drives the popup's sub-panels by object
 * name. Start works out the time left from two stored preferences, Update takes frame time off it,
 * and CollectTimerReward pays and starts it again. canCollectReward switches between the two
 * states: while it is true, Update does nothing. The video path is separate: VideoRewards makes
 * the request, and the listener set up in Start brings the completion back to
 * OnRewardedVideoCompleted. Titles pass through tempMsg into the typewriter routine.
 */
#include "game/rewards/FreeCashPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardClaim.h"
#include "game/core/Constants.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/MenuCash.h"

namespace game {

namespace {

constexpr std::string_view kMainPanel = names::objects::MainPanel;
// The word reads like an opening, but ClosePanel sets this trigger when the main panel closes.
constexpr const char* kCloseTrigger = "In";
/// The longest countdown shown: the span of the stored dates, so the hours always fit.
constexpr double kMaxShownSeconds = 3.2e11;

}  // namespace

void FreeCashPanel::Start() {
    videos_.Listen(this, [this] { OnRewardedVideoCompleted(); });
    if (auto* found = gameObject().GetComponentInChildren<engine::Animator>(true)) anim = found;
    engine::PreferenceStore& prefs = engine().prefs();
    // One reading of the clock serves both the elapsed time and the date written below, so the two
    // cannot disagree.
    const engine::DateTimePoint now = engine().wallClock().NowUtc();

    const std::string storedDate = prefs.GetString(keys::LastGameTime);
    const auto lastGameTime = engine::FromStoredTicksText(storedDate);
    // A missing key stays silent, as on a first start; only a text that is there but cannot be
    // read is worth a warning.
    if (!lastGameTime && prefs.HasKey(keys::LastGameTime))
        engine::Log().warn(
            "free cash: \"{}\" in {} is not a date; the reward is collectable and the date rewritten",
            storedDate, keys::LastGameTime);

    // Collectable unless proved otherwise: only a readable date together with a finite countdown
    // can turn this off. Without a stored countdown the reward can be collected at once.
    canCollectReward = true;
    if (prefs.HasKey(keys::RewardTimer)) {
        currentDate = now;
        const float stored = prefs.GetFloat(keys::RewardTimer);
        if (!std::isfinite(stored))
            engine::Log().warn("free cash: the countdown {} in {} is not a number; the reward is collectable",
                               stored, keys::RewardTimer);
        if (lastGameTime && std::isfinite(stored)) {
            // With 1200 s stored and 500 s passed, 700 s are left and the countdown runs on; with
            // 1300 s passed the result is -100 and the reward is collectable. A clock set back
            // makes the time left longer than the stored value.
            Difference = engine::SecondsBetween(*lastGameTime, currentDate);
            // Subtracted in double, because a float no longer holds every whole second above
            // 16777216; only the result is narrowed.
            rewardTime = static_cast<float>(static_cast<double>(stored) - Difference);
            canCollectReward = !(rewardTime > 0);
        }
    } else {
        prefs.SetFloat(keys::RewardTimer, TimeInSecondsToRewardAfter);
    }
    if (canCollectReward) {
        rewardTime = 0;
        ShowCollectable();
    }
    // A readable date stays as it is: moving it to now beside an unchanged stored countdown would
    // throw away the time already passed.
    if (!lastGameTime) prefs.SetString(keys::LastGameTime, engine::ToStoredTicksText(now));

    engine::Log().debug("free cash: {:.1f} s left, last time \"{}\", {:.1f} s since, stored countdown {}",
                        rewardTime, storedDate, Difference, prefs.GetFloat(keys::RewardTimer));
    OpenPanel(std::string(kMainPanel));
}

void FreeCashPanel::Update() {
    if (canCollectReward) return;
    // The frame that crosses zero still shows the countdown, and the next one makes the reward
    // collectable. From 0.01 s left, a 0.016 s frame gives -0.006, shown as 00h 00m 00s.
    if (rewardTime > 0) {
        rewardTime -= engine().time().deltaTime;
        ShowCountdown();
        return;
    }
    rewardTime = 0;
    ShowCollectable();
    canCollectReward = true;
}

void FreeCashPanel::ShowCountdown() {
    if (!FreeCashTimeTxt) return;
    // Whole hours rather than the hours of the day, so a countdown of a day or more reads true.
    const double left = std::clamp(static_cast<double>(rewardTime), 0.0, kMaxShownSeconds);
    const auto seconds = static_cast<int64_t>(left);
    // Dropping the fraction means the text changes once a second, so the other frames skip the
    // formatting.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char buffer[64];
    // 90061 s prints as 25h 01m 01s. format_to_n reports the length the full text would need and
    // adds no terminator, so the smaller of that and the buffer size is what may be copied.
    const auto out = fmt::format_to_n(buffer, sizeof buffer, "Collect In:\n{:02}h {:02}m {:02}s",
                                      seconds / 3600, seconds / 60 % 60, seconds % 60);
    FreeCashTimeTxt->text.assign(buffer, std::min(out.size, sizeof buffer));
}

void FreeCashPanel::ShowCollectable() {
    // A clamped countdown is never -1, so the next one is written out even if it begins on the
    // second shown last.
    shownSeconds_ = -1;
    if (FreeCashTimeTxt) FreeCashTimeTxt->text = "Collect!\n" + AmountText(TimerReward);
}

std::string FreeCashPanel::AmountText(int amount) const {
    return std::to_string(amount) + " " + std::string(NameOf(RewardType));
}

void FreeCashPanel::VideoRewards() {
    if (!AdsManager::Instance) return;
    // Claimed before the request, so the claim is already in place if the completion arrives
    // during the call. Without an ads manager the method has returned by now and leaves no claim
    // behind.
    RewardClaim::Begin(this);
    AdsManager::Instance->ShowAdmobRewardedVideo();
}

void FreeCashPanel::OnRewardedVideoCompleted() {
    // The argument is the amount to pay, not a new balance. The menu text is refreshed afterwards
    // so that it can pick up the payment.
    Constants::SetTotalCash(videoReward);
    MenuCash menu;
    menu.Find(engine());
    menu.Refresh();
}

void FreeCashPanel::CollectTimerReward() {
    if (!canCollectReward) {
        OpenPanel(std::string(names::objects::TimerRewardPanel_timer_running));
        return;
    }
    if (RewardType == rewards::Cash || RewardType == rewards::Gold) {
        Constants::SetTotalCash(TimerReward);
        MenuCash menu;
        menu.Find(engine());
        menu.Refresh();
    }
    // Lets Update count again. With 1800 s set, the first frame takes its own time off before
    // showing anything, so the label starts at 00h 29m 59s rather than 30m.
    canCollectReward = false;
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetFloat(keys::RewardTimer, TimeInSecondsToRewardAfter);
    rewardTime = prefs.GetFloat(keys::RewardTimer);
    OpenPanel(std::string(names::objects::TimerRewardPanel_No_Timer));
}

std::string FreeCashPanel::TitleFor(const std::string& name) const {
    if (name == kMainPanel) return "Free Cash";
    if (name == names::objects::VideoCashPanel) return "Watch video to earn \n" + AmountText(videoReward);
    if (name == names::objects::TapjoyPanel) return "Complete offers to earn \n Free Gold";
    // The label's text is copied when the panel opens, so the typed title keeps the time left at
    // that moment and does not tick.
    if (name == names::objects::TimerRewardPanel_timer_running)
        return "Earn " + AmountText(TimerReward) + " FREE! \n" +
               (FreeCashTimeTxt ? FreeCashTimeTxt->text : "") +
               "\n \n Watch Video or Complete offer to earn more Gold";
    // Always half an hour, whatever the countdown's length.
    if (name == names::objects::TimerRewardPanel_No_Timer)
        return "Congratulations!\n You have earned " + AmountText(TimerReward) + "\nCome back in: \n 30m 00s";
    // Relies on OpenPanel having emptied tempMsg first; that is what makes the title of an unknown
    // name empty instead of the previous panel's.
    return tempMsg;
}

void FreeCashPanel::OpenPanel(const std::string& name) {
    tempMsg.clear();
    for (PanelSystem& p : Panels) {
        if (!p.panel) continue;
        if (p.panel->name == name) {
            p.Enable();
            tempMsg = TitleFor(name);
            // The routine takes its own copy of the title, so a later change of tempMsg does not
            // disturb it. It does keep using this entry across its waits, so Panels must not be
            // resized while a title is being typed.
            StartRoutine(p.typeMessage(tempMsg));
        } else if (p.panel->name != kMainPanel) {
            p.Disable();
        }
    }
}

void FreeCashPanel::ClosePanel(const std::string& name) {
    for (PanelSystem& p : Panels) {
        if (!p.panel || p.panel->name != name) continue;
        p.Disable();
        // Typing runs as a routine of this component, so this ends the typing of other entries
        // too.
        StopAllRoutines();
    }
    if (name != kMainPanel) return;
    if (anim) anim->SetTrigger(kCloseTrigger);
    // The date and the countdown are saved as a pair for Start to subtract: 900 s saved at 12:00
    // and read at 12:05 leaves 600 s.
    if (!canCollectReward) {
        engine::PreferenceStore& prefs = engine().prefs();
        prefs.SetString(keys::LastGameTime, engine::ToStoredTicksText(engine().wallClock().NowUtc()));
        prefs.SetFloat(keys::RewardTimer, rewardTime);
    }
    // Comes last, because the lines above still use this object's members.
    engine().Destroy(&gameObject());
}

// Switches its object directly, without OpenPanel, so no title is typed and the other panels stay
// as they are.
void FreeCashPanel::TJPanel(bool enable) {
    if (TapJoyPanel) TapJoyPanel->SetActive(enable);
}

void FreeCashPanel::Describe(engine::ClassBuilder<FreeCashPanel>& c) {
    using engine::FieldKind;
    // The strings are the names seen from outside the class, and operations can be looked up by
    // them as MenuCash does, so a renamed method has to keep its string. Panels goes through
    // Retargets because its entries hold pointers that a copied popup must redirect.
    c.Field("anim", &FreeCashPanel::anim)
        .Field("RewardType", &FreeCashPanel::RewardType)
        .Field("FreeCashTimeTxt", &FreeCashPanel::FreeCashTimeTxt)
        .Field("TimeInSecondsToRewardAfter", &FreeCashPanel::TimeInSecondsToRewardAfter)
        .Field("TimerReward", &FreeCashPanel::TimerReward)
        .Field("videoReward", &FreeCashPanel::videoReward)
        .Field("TapJoyPanel", &FreeCashPanel::TapJoyPanel)
        .Field("rewardTime", &FreeCashPanel::rewardTime, FieldKind::State)
        .Field("canCollectReward", &FreeCashPanel::canCollectReward, FieldKind::State)
        .Field("tempMsg", &FreeCashPanel::tempMsg, FieldKind::State)
        .Retargets(&FreeCashPanel::Panels)
        .Op("OpenPanel", &FreeCashPanel::OpenPanel)
        .Op("ClosePanel", &FreeCashPanel::ClosePanel)
        .Op("CollectTimerReward", &FreeCashPanel::CollectTimerReward)
        .Op("TJPanel", &FreeCashPanel::TJPanel)
        .Op("VideoRewards", &FreeCashPanel::VideoRewards)
        .Op("TapJoyRewards", &FreeCashPanel::TapJoyRewards)
        .Op("OnRewardedVideoCompleted", &FreeCashPanel::OnRewardedVideoCompleted);
}

AIRLIFT_REGISTER(FreeCashPanel);

}  // namespace game
