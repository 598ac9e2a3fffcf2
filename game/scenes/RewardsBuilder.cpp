#include "game/scenes/RewardsBuilder.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "game/core/Names.h"
#include "game/rewards/CheckDailyBonuns.h"
#include "game/rewards/DailyBonusUiController.h"
#include "game/rewards/FreeCashPanel.h"
#include "game/rewards/InAppManager.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Vec2;
using ui::Box;

namespace {

constexpr const char* kCoinClip = "coin";
constexpr Vec2 kDayButton{150, 210};
constexpr float kDaySpacing = 166;
constexpr Vec2 kWideButton{240, 70};
constexpr int kEffectCoins = 8;
constexpr float kCoinBurstRadius = 110;
constexpr float kCoinBurstSeconds = 0.7f;

engine::GameObject& Hidden(engine::GameObject& obj) {
    obj.SetActive(false);
    return obj;
}

engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& parent) {
    return ui::Button(scene, parent, std::string(names::buttons::CloseBtn),
                      Box{ui::kTopRight, {-45, -45}, {70, 70}}, "X", palette::ButtonFace);
}

/// A burst of coins that fly out from its centre and shrink, while it is switched on.
engine::GameObject& CoinsEffect(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& effect = ui::Group(scene, parent, "CoinsEffect", Box{ui::kCentre, {0, 0}, {40, 40}});
    for (int i = 0; i < kEffectCoins; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kEffectCoins;
        engine::Image& coin = ui::Panel(scene, effect, "Coin_" + std::to_string(i),
                                        Box{ui::kCentre, {0, 0}, {34, 34}}, palette::StarGold, "Knob");
        coin.raycastTarget = false;
        auto& fly = coin.gameObject().AddComponent<engine::TweenPosition>();
        fly.from = engine::Vec3(0);
        fly.to = engine::Vec3(std::cos(angle), std::sin(angle), 0) * kCoinBurstRadius;
        fly.duration = kCoinBurstSeconds;
        fly.easing = engine::TweenEase::EaseOut;
        auto& shrink = coin.gameObject().AddComponent<engine::TweenScale>();
        shrink.from = engine::Vec3(1);
        shrink.to = engine::Vec3(0.4f);
        shrink.duration = kCoinBurstSeconds;
    }
    return effect;
}

/// Day button k: its taken mark (child 0), then its amount (child 1), then its day caption.
engine::Button& DayButton(engine::Scene& scene, engine::GameObject& panel, int k) {
    const float x = (static_cast<float>(k) - 3) * kDaySpacing;
    engine::Image& face = ui::Panel(scene, panel, "Day" + std::to_string(k + 1),
                                    Box{ui::kCentre, {x, -10}, kDayButton}, palette::ButtonFace);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    // Only a due bonus enables a day.
    button.interactable = false;
    engine::Image& mark = ui::Panel(scene, face.gameObject(), "Taken", Box{ui::kBottom, {0, 28}, {136, 40}},
                                    engine::Color{0.1f, 0.6f, 0.2f, 1});
    mark.raycastTarget = false;
    ui::Label(scene, mark.gameObject(), "Text", Box{ui::kFill}, "TAKEN", 24, palette::TextLight);
    Hidden(mark.gameObject());
    ui::Label(scene, face.gameObject(), "Amount", Box{ui::kCentre, {0, -30}, {140, 50}}, "", 30,
              palette::Black);
    ui::Label(scene, face.gameObject(), "DayLabel", Box{ui::kTop, {0, -35}, {140, 50}},
              "Day " + std::to_string(k + 1), 30, palette::Black);
    return button;
}

void DailyBonus(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data, RewardsUi& out) {
    engine::GameObject& panel =
        ui::Panel(scene, parent, std::string(names::objects::DailyBonus), Box{ui::kFill}, palette::PanelSolid)
            .gameObject();
    ui::Label(scene, panel, "Title", Box{ui::kTop, {0, -90}, {900, 90}}, "Daily Bonus", 56, palette::Accent);
    auto& controller = panel.AddComponent<DailyBonusUiController>();
    controller.RewardAmount.assign(data.dailyAmounts.begin(), data.dailyAmounts.end());
    controller.CoinSound = engine::AudioClipLibrary::Get().Find(kCoinClip);
    for (int k = 0; k < CheckDailyBonuns::kDays; ++k) {
        engine::Button& day = DayButton(scene, panel, k);
        ui::OnClick(day, panel, "DailyBonusUiController", "RewardCollected_Day" + std::to_string(k + 1));
        controller.RewardImages.push_back(&day);
        out.dayButtons[static_cast<size_t>(k)] = &day.gameObject();
    }
    ui::OnClick(CloseButton(scene, panel), panel, "DailyBonusUiController", "ClosePress");
    out.coinsEffect = &CoinsEffect(scene, *out.templates);
    controller.CoinsEffect = out.coinsEffect;
    out.dailyBonus = &Hidden(panel);
    out.dailyBonusPanel = &controller;

    engine::GameObject& check = scene.CreateObject("DailyBonusCheck", &parent);
    out.dailyBonusCheck = &check.AddComponent<CheckDailyBonuns>();
    out.dailyBonusCheck->DailyBonus = &panel;
}

/// A sub-panel of the free-cash popup with its title and a close button.
PanelSystem SubPanel(engine::Scene& scene, engine::GameObject& popup, const char* name, Vec2 size) {
    engine::GameObject& panel =
        ui::Panel(scene, popup, name, Box{ui::kCentre, {0, 0}, size}, palette::PanelSolid).gameObject();
    PanelSystem entry;
    entry.panel = &panel;
    entry.TitleMsg = &ui::Label(scene, panel, "TitleMsg", Box{ui::kTop, {0, -90}, {size.x - 60, 150}}, "", 32,
                                palette::Accent);
    engine::Button& close = CloseButton(scene, panel);
    ui::OnClick(close, popup, "FreeCashPanel", "ClosePanel", {engine::Value(std::string(name))});
    return entry;
}

engine::Button& PopUpButton(engine::Scene& scene, engine::GameObject& panel, engine::GameObject& popup,
                            const char* name, Vec2 at, const char* caption, const char* op,
                            std::vector<engine::Value> args = {}) {
    engine::Button& b =
        ui::Button(scene, panel, name, Box{ui::kBottom, at, kWideButton}, caption, palette::Accent);
    ui::OnClick(b, popup, "FreeCashPanel", op, std::move(args));
    return b;
}

void FreeCashPopUp(engine::Scene& scene, const RewardsData& data, RewardsUi& out) {
    engine::GameObject& popup =
        ui::Panel(scene, *out.templates, "FreeCashPopUp", Box{ui::kFill}, engine::Color{0, 0, 0, 0.6f})
            .gameObject();
    auto& cash = popup.AddComponent<FreeCashPanel>();
    cash.RewardType = data.freeCash.rewardType;
    cash.TimeInSecondsToRewardAfter = data.freeCash.timeInSecondsToRewardAfter;
    cash.TimerReward = data.freeCash.timerReward;
    cash.videoReward = data.freeCash.videoReward;

    PanelSystem main = SubPanel(scene, popup, names::objects::MainPanel.data(), {820, 520});
    cash.FreeCashTimeTxt =
        &ui::Label(scene, *main.panel, "FreeCashTimeTxt", Box{ui::kCentre, {0, 0}, {600, 110}}, "", 38);
    PopUpButton(scene, *main.panel, popup, names::buttons::CollectBtn.data(), {0, 150}, "Collect",
                "CollectTimerReward");
    PopUpButton(scene, *main.panel, popup, "VideoCashBtn", {-200, 60}, "Watch Video", "OpenPanel",
                {engine::Value(std::string(names::objects::VideoCashPanel))});
    PopUpButton(scene, *main.panel, popup, "OffersBtn", {200, 60}, "Offers", "OpenPanel",
                {engine::Value(std::string(names::objects::TapjoyPanel))});

    PanelSystem video = SubPanel(scene, popup, names::objects::VideoCashPanel.data(), {700, 420});
    PopUpButton(scene, *video.panel, popup, "WatchBtn", {0, 60}, "Watch", "VideoRewards");
    PanelSystem offers = SubPanel(scene, popup, names::objects::TapjoyPanel.data(), {700, 420});
    PopUpButton(scene, *offers.panel, popup, "OffersBtn", {0, 60}, "Open offers", "TapJoyRewards");
    cash.TapJoyPanel = offers.panel;
    PanelSystem running =
        SubPanel(scene, popup, names::objects::TimerRewardPanel_timer_running.data(), {760, 460});
    PanelSystem done = SubPanel(scene, popup, names::objects::TimerRewardPanel_No_Timer.data(), {760, 460});
    for (PanelSystem* p : {&video, &offers, &running, &done}) Hidden(*p->panel);
    cash.Panels = {main, video, offers, running, done};
    out.freeCashTemplate = &popup;
}

void CashCounter(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data, RewardsUi& out) {
    engine::GameObject& screen =
        ui::Panel(scene, parent, "CashCounter", Box{ui::kFill}, palette::PanelSolid).gameObject();
    ui::Label(scene, screen, "Title", Box{ui::kTop, {0, -90}, {900, 90}}, "Get Cash", 56, palette::Accent);
    auto& manager = screen.AddComponent<InAppManager>();
    manager.cashPacks = data.packs;
    manager.packFrom = data.packFrom;
    manager.packTo = data.packTo;
    // The balance sits in the top-right corner, where the pack lands.
    manager.totalCash = &ui::Label(scene, screen, "TotalCashTxt", Box{ui::kTopRight, {-170, -50}, {300, 60}},
                                   "0", 40, palette::Accent);

    const float count = static_cast<float>(data.packs.size());
    for (size_t i = 0; i < data.packs.size(); ++i) {
        const CashPack& pack = data.packs[i];
        const float x = (static_cast<float>(i) - (count - 1) / 2) * 220;
        engine::Button& b =
            ui::Button(scene, screen, "Pack" + std::to_string(i + 1), Box{ui::kCentre, {x, 0}, {200, 160}},
                       "+" + std::to_string(pack.amount), palette::ButtonFace);
        ui::OnClick(b, screen, "InAppManager", "CoinsOnReward", {engine::Value(pack.id)});
        out.packButtons.push_back(&b.gameObject());
    }
    engine::Button& back = ui::Button(scene, screen, std::string(names::buttons::BackBtn),
                                      Box{ui::kTopLeft, {90, -50}, {140, 70}}, "Back", palette::ButtonFace);
    ui::OnClick(back, screen, "InAppManager", "GoBack");

    // Drawn over the screen while the effect runs, so no pack is pressed meanwhile.
    engine::Image& overlay =
        ui::Panel(scene, screen, "CoinEffectPanel", Box{ui::kFill}, engine::Color{0, 0, 0, 0.35f});
    engine::Image& pack =
        ui::Panel(scene, overlay.gameObject(), "PackOneCoins",
                  Box{ui::kCentre, {data.packFrom.x, data.packFrom.y}, {150, 110}}, palette::Destination);
    pack.raycastTarget = false;
    ui::Label(scene, pack.gameObject(), "Text", Box{ui::kFill}, "$$$", 40, palette::Black);
    manager.packOnecoins = &Hidden(pack.gameObject());
    manager.coinEffectPanel = &Hidden(overlay.gameObject());
    out.cashCounter = &Hidden(screen);
    out.inAppManager = &manager;
}

}  // namespace

RewardsUi BuildRewards(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data) {
    RewardsUi out;
    out.templates = &Hidden(ui::Group(scene, parent, "RewardTemplates", Box{ui::kFill}));
    DailyBonus(scene, parent, data, out);
    FreeCashPopUp(scene, data, out);
    CashCounter(scene, parent, data, out);
    return out;
}

}  // namespace game
