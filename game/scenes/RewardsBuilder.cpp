/*
 * Builds the reward screens: the daily bonus panel, the free-cash popup and the cash counter. Each
 * builder creates its widgets, adds the component that runs the screen, fills that component from
 * RewardsData and stores pointers in the RewardsUi that BuildRewards returns. Buttons are bound by
 * text, naming a component type and an operation on the object that holds it, so renaming either
 * side has to be matched here. The daily bonus panel and the cash counter start switched off; the
 * popup and the coin burst hang under a switched-off templates group, which therefore has to exist
 * first.
 */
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
#include "game/scenes/MenuKit.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/UiMotion.h"

namespace game {

using engine::Vec2;
using ui::Box;

namespace {

// Name under which the coin sound is looked up in the audio clip library.
constexpr const char* kCoinClip = "coin";
// Seven buttons 128 apart take 6 * 128 + 116 = 884 units, which fits the 940 wide daily bonus card
// with 28 to spare on either side. A wider button or step has to be checked against that card.
constexpr Vec2 kDayButton{116, 180};
constexpr float kDaySpacing = 128;
constexpr Vec2 kWideButton{240, 70};
constexpr int kEffectCoins = 8;
constexpr float kCoinBurstRadius = 110;
constexpr float kCoinBurstSeconds = 0.7f;

// Returns the object it switches off, so a caller can hide it and store its address in one
// expression.
engine::GameObject& Hidden(engine::GameObject& obj) {
    obj.SetActive(false);
    return obj;
}

/// A round close button on the top-right corner of a card of that size centred in its parent.
engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& parent, Vec2 card) {
    // The parent may be larger than the card, so the corner is worked out from the card's size:
    // for 940 x 400 the button's centre is at (428, 158), which leaves 12 units between button and
    // card edge.
    return menu::RoundBtn(scene, parent, names::buttons::CloseBtn.data(),
                          Box{ui::kCentre, {card.x * 0.5f - 42, card.y * 0.5f - 42}, {60, 60}}, "IconClose");
}

/// A centred card with a title in the display face, drawn under the panel's own widgets.
void TitledCard(engine::Scene& scene, engine::GameObject& panel, Vec2 size, const char* title) {
    // Call this before adding the panel's other widgets, as the card has to come first among them
    // to lie underneath. The title is a child of the card and so takes part in its pop-in, while
    // widgets added to the panel itself do not.
    engine::Image& card = ui::Card(scene, panel, "Card", Box{ui::kCentre, {0, 0}, size}, palette::Card);
    ui::PopIn(card.gameObject());
    ui::Title(scene, card.gameObject(), "Title", Box{ui::kTop, {0, -46}, {size.x - 160, 60}}, title, 46,
              palette::Accent);
}

/// A burst of coins that fly out from its centre and shrink, while it is switched on.
engine::GameObject& CoinsEffect(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& effect = ui::Group(scene, parent, "CoinsEffect", Box{ui::kCentre, {0, 0}, {40, 40}});
    for (int i = 0; i < kEffectCoins; ++i) {
        // Spreads the coins evenly round a full circle, 45 degrees apart for eight: coin 0 flies
        // to the right, coin 2 straight up to (0, 110).
        const float angle = 6.2831853f * static_cast<float>(i) / kEffectCoins;
        engine::Image& coin = ui::Icon(scene, effect, "Coin_" + std::to_string(i),
                                       Box{ui::kCentre, {0, 0}, {34, 34}}, "IconCoin", palette::StarGold);
        // The coins are decoration and must not catch presses meant for what lies beneath them.
        coin.raycastTarget = false;
        auto& fly = coin.gameObject().AddComponent<engine::TweenPosition>();
        fly.from = engine::Vec3(0);
        fly.to = engine::Vec3(std::cos(angle), std::sin(angle), 0) * kCoinBurstRadius;
        fly.duration = kCoinBurstSeconds;
        fly.easing = engine::TweenEase::EaseOut;
        // Runs as long as the flight, so a coin reaches its smallest size just as it arrives.
        auto& shrink = coin.gameObject().AddComponent<engine::TweenScale>();
        shrink.from = engine::Vec3(1);
        shrink.to = engine::Vec3(0.4f);
        shrink.duration = kCoinBurstSeconds;
    }
    return effect;
}

/// Day button k: its taken mark (child 0), then its amount (child 1), then its day caption.
engine::Button& DayButton(engine::Scene& scene, engine::GameObject& panel, int k) {
    // Day index 3 is the middle one at x = 0; index 0 lands at -384 and index 6 at 384. The 3
    // assumes seven days, so another number of days would leave the row off centre.
    const float x = (static_cast<float>(k) - 3) * kDaySpacing;
    // The due day is the only one at full strength: the others show the button's disabled look.
    engine::Image& face =
        ui::Card(scene, panel, "Day" + std::to_string(k + 1), Box{ui::kCentre, {x, -20}, kDayButton},
                 k == 6 ? palette::ButtonPrimary : palette::CardLight);
    face.shadow = ui::kButtonShadow;
    auto& button = face.gameObject().AddComponent<engine::Button>();
    ui::Feel(button);
    // Only a due bonus enables a day.
    button.interactable = false;
    // Created first because the mark is expected at child 0. Inserting a widget before it or
    // before the amount would shift the indices.
    engine::Image& mark = ui::Card(scene, button.gameObject(), "Taken", Box{ui::kBottom, {0, 24}, {100, 34}},
                                   engine::Color{0.15f, 0.7f, 0.3f, 1});
    mark.shadow = 0;
    // Lets a press on the badge go to the day button behind it.
    mark.raycastTarget = false;
    ui::Title(scene, mark.gameObject(), "Text", Box{ui::kFill}, "TAKEN", 20, palette::TextLight);
    // A day starts out as not taken; the mark is there, but switched off.
    Hidden(mark.gameObject());
    // The amount carries its coin as a child, so the day keeps its three children.
    engine::Text& amount = ui::Title(scene, button.gameObject(), "Amount",
                                     Box{ui::kCentre, {0, -28}, {100, 34}}, "", 22, palette::TextLight);
    ui::Icon(scene, amount.gameObject(), "Pile", Box{ui::kCentre, {0, 48}, {48, 48}}, "IconCoin",
             palette::StarGold);
    ui::Title(scene, button.gameObject(), "DayLabel", Box{ui::kTop, {0, -26}, {100, 36}},
              "DAY " + std::to_string(k + 1), 24, palette::TextLight);
    return button;
}

// Needs out.templates to be set already, since the coin burst is created under it.
void DailyBonus(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data, RewardsUi& out) {
    engine::Image& face =
        ui::Panel(scene, parent, std::string(names::objects::DailyBonus), Box{ui::kFill}, palette::Scrim);
    // The component sits on the panel itself, so click bindings below name the panel as their
    // target.
    engine::GameObject& panel = face.gameObject();
    // The panel shrinks clear of a banner; its dim, a child wider than any screen, still covers it all.
    face.color.a = 0;
    panel.AddComponent<BannerSafeArea>();
    ui::Panel(scene, panel, "Dim", Box{ui::kCentre, {0, 0}, {4000, 2000}}, palette::Scrim);
    constexpr Vec2 kCard{940, 400};
    TitledCard(scene, panel, kCard, "Daily Bonus");
    auto& controller = panel.AddComponent<DailyBonusUiController>();
    controller.RewardAmount.assign(data.dailyAmounts.begin(), data.dailyAmounts.end());
    controller.CoinSound = engine::AudioClipLibrary::Get().Find(kCoinClip);
    // The index k ties together the button, its handler and its places in RewardImages and
    // dayButtons. Handlers count from one: k = 0 calls RewardCollected_Day1.
    for (int k = 0; k < CheckDailyBonuns::kDays; ++k) {
        engine::Button& day = DayButton(scene, panel, k);
        ui::OnClick(day, panel, "DailyBonusUiController", "RewardCollected_Day" + std::to_string(k + 1));
        controller.RewardImages.push_back(&day);
        out.dayButtons[static_cast<size_t>(k)] = &day.gameObject();
    }
    ui::Label(scene, panel, "Hint", Box{ui::kCentre, {0, -155}, {800, 30}},
              "Come back every day: the seventh day pays the most.", 20, palette::TextMuted);
    ui::OnClick(CloseButton(scene, panel, kCard), panel, "DailyBonusUiController", "ClosePress");
    // The burst is not switched off itself; the inactive templates group above it keeps it from
    // playing there.
    out.coinsEffect = &CoinsEffect(scene, *out.templates);
    controller.CoinsEffect = out.coinsEffect;
    // Hidden only after the widgets and the controller's fields are in place.
    out.dailyBonus = &Hidden(panel);
    out.dailyBonusPanel = &controller;

    // The check gets an object of its own beside the panel, so it stays active while the panel is
    // switched off.
    engine::GameObject& check = scene.CreateObject("DailyBonusCheck", &parent);
    out.dailyBonusCheck = &check.AddComponent<CheckDailyBonuns>();
    out.dailyBonusCheck->DailyBonus = &panel;
}

/// A sub-panel of the free-cash popup with its title and a close button.
PanelSystem SubPanel(engine::Scene& scene, engine::GameObject& popup, const char* name, Vec2 size) {
    engine::Image& card = ui::Card(scene, popup, name, Box{ui::kCentre, {0, 0}, size}, palette::Card);
    engine::GameObject& panel = card.gameObject();
    ui::PopIn(panel);
    PanelSystem entry;
    entry.panel = &panel;
    ui::Icon(scene, panel, "Badge", Box{ui::kTop, {0, -62}, {76, 76}}, "IconCoin", palette::StarGold);
    // Left empty here; the text is reached through the entry's TitleMsg.
    entry.TitleMsg = &ui::Title(scene, panel, "TitleMsg", Box{ui::kTop, {0, -160}, {size.x - 80, 110}}, "",
                                32, palette::TextLight);
    engine::Button& close =
        menu::RoundBtn(scene, panel, "CloseBtn", Box{ui::kTopRight, {-42, -42}, {60, 60}}, "IconClose");
    ui::OnClick(close, popup, "FreeCashPanel", "ClosePanel", {engine::Value(std::string(name))});
    return entry;
}

// `op` names an operation of FreeCashPanel, which sits on the popup and not on the sub-panel, so
// both objects are needed: one to hold the button, the other to receive the click.
engine::Button& PopUpButton(engine::Scene& scene, engine::GameObject& panel, engine::GameObject& popup,
                            const char* name, Vec2 at, const char* caption, const char* op,
                            std::vector<engine::Value> args = {}, const char* icon = nullptr,
                            const engine::Color& face = palette::ButtonPrimary) {
    engine::Button& b =
        ui::Button(scene, panel, name, Box{ui::kBottom, at, kWideButton}, caption, face, icon);
    ui::OnClick(b, popup, "FreeCashPanel", op, std::move(args));
    return b;
}

// Built under out.templates, so that group must exist before this call. The main sub-panel is left
// switched on and the other four are hidden, which makes it the one that shows first.
void FreeCashPopUp(engine::Scene& scene, const RewardsData& data, RewardsUi& out) {
    engine::GameObject& popup =
        ui::Panel(scene, *out.templates, "FreeCashPopUp", Box{ui::kFill}, palette::Scrim).gameObject();
    auto& cash = popup.AddComponent<FreeCashPanel>();
    cash.RewardType = data.freeCash.rewardType;
    cash.TimeInSecondsToRewardAfter = data.freeCash.timeInSecondsToRewardAfter;
    cash.TimerReward = data.freeCash.timerReward;
    cash.videoReward = data.freeCash.videoReward;

    // Every sub-panel opens over the main one at its full size: nothing of the main panel's title or
    // buttons shows round its edges.
    const Vec2 card{820, 520};
    PanelSystem main = SubPanel(scene, popup, names::objects::MainPanel.data(), card);
    cash.FreeCashTimeTxt = &ui::Title(scene, *main.panel, "FreeCashTimeTxt",
                                      Box{ui::kCentre, {0, 10}, {600, 80}}, "", 40, palette::Accent);
    // Sits in a row above the two buttons below: at height 70 it covers 115 to 185 from the card's
    // bottom edge and they cover 25 to 95, which leaves a gap of 20.
    PopUpButton(scene, *main.panel, popup, names::buttons::CollectBtn.data(), {0, 150}, "Collect",
                "CollectTimerReward", {}, "IconCoin");
    // The argument has to equal the name the video sub-panel is given below, because OpenPanel
    // receives the panel's name and not a pointer.
    PopUpButton(scene, *main.panel, popup, "VideoCashBtn", {-200, 60}, "Watch Video", "OpenPanel",
                {engine::Value(std::string(names::objects::VideoCashPanel))}, "IconVideo",
                palette::Destination);
    PopUpButton(scene, *main.panel, popup, "OffersBtn", {200, 60}, "Offers", "OpenPanel",
                {engine::Value(std::string(names::objects::TapjoyPanel))}, nullptr, palette::ButtonSecondary);

    PanelSystem video = SubPanel(scene, popup, names::objects::VideoCashPanel.data(), card);
    PopUpButton(scene, *video.panel, popup, "WatchBtn", {0, 60}, "Watch", "VideoRewards", {}, "IconVideo",
                palette::Destination);
    PanelSystem offers = SubPanel(scene, popup, names::objects::TapjoyPanel.data(), card);
    PopUpButton(scene, *offers.panel, popup, "OffersBtn", {0, 60}, "Open offers", "TapJoyRewards");
    cash.TapJoyPanel = offers.panel;
    PanelSystem running = SubPanel(scene, popup, names::objects::TimerRewardPanel_timer_running.data(), card);
    PanelSystem done = SubPanel(scene, popup, names::objects::TimerRewardPanel_No_Timer.data(), card);
    // Entries hold pointers to the panels, so hiding through these locals also holds for the
    // copies put into cash.Panels next.
    for (PanelSystem* p : {&video, &offers, &running, &done}) Hidden(*p->panel);
    cash.Panels = {main, video, offers, running, done};
    // Set on the entries inside cash.Panels; the list holds copies, so a change to the locals from
    // here on would not reach it.
    for (PanelSystem& p : cash.Panels) p.msgSpeed = data.freeCash.msgSpeed;
    out.freeCashTemplate = &popup;
}

void CashCounter(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data, RewardsUi& out) {
    engine::GameObject& screen =
        ui::Panel(scene, parent, "CashCounter", Box{ui::kFill}, palette::PanelSolid).gameObject();
    // PanelSolid is slightly see-through (0.95); full opacity keeps whatever lies behind this
    // screen from showing.
    screen.GetComponent<engine::Image>()->color.a = 1;
    ui::Title(scene, screen, "Title", Box{ui::kTop, {0, -60}, {700, 80}}, "Get Cash", 56, palette::Accent);
    ui::Label(scene, screen, "Hint", Box{ui::kTop, {0, -112}, {800, 30}},
              "Watch a short video for a cash pack.", 22, palette::TextMuted);
    auto& manager = screen.AddComponent<InAppManager>();
    manager.cashPacks = data.packs;
    manager.packFrom = data.packFrom;
    manager.packTo = data.packTo;
    // The balance sits in the top-right corner, where the pack lands.
    ui::Card(scene, screen, "BalancePill", Box{ui::kTopRight, {-160, -50}, {280, 64}}, palette::Card).shadow =
        0;
    manager.totalCash = &ui::CoinAmount(scene, screen, "TotalCashTxt",
                                        Box{ui::kTopRight, {-155, -50}, {250, 50}}, "0", 34, palette::Accent);

    const float count = static_cast<float>(data.packs.size());
    for (size_t i = 0; i < data.packs.size(); ++i) {
        const CashPack& pack = data.packs[i];
        // Centres the row for however many packs there are: five packs stand at -368, -184, 0, 184
        // and 368, with 12 units between buttons 172 wide. An empty list simply makes no buttons.
        const float x = (static_cast<float>(i) - (count - 1) / 2) * 184;
        engine::Button& b = ui::Button(scene, screen, "Pack" + std::to_string(i + 1),
                                       Box{ui::kCentre, {x, -10}, {172, 250}}, "", palette::CardLight);
        // A bigger pile of coins for a bigger pack.
        const int coins = static_cast<int>(i) + 1;
        // The pile is centred and each coin lies 20 units right of and 4 above the one before it:
        // the third pack's coins are at x = -20, 0 and 20.
        for (int c = 0; c < coins; ++c)
            ui::Icon(scene, b.gameObject(), "Coin_" + std::to_string(c),
                     Box{ui::kTop,
                         {(static_cast<float>(c) - static_cast<float>(coins - 1) / 2) * 20, -72 + 4.f * c},
                         {64, 64}},
                     "IconCoin", palette::StarGold);
        ui::Title(scene, b.gameObject(), "Amount", Box{ui::kCentre, {0, -10}, {156, 44}},
                  "+" + std::to_string(pack.amount), 34);
        engine::Image& watch = ui::Card(scene, b.gameObject(), "Watch", Box{ui::kBottom, {0, 40}, {140, 46}},
                                        palette::Destination);
        watch.shadow = 0;
        // The badge must not take the press, as the whole pack button is what the player taps.
        watch.raycastTarget = false;
        ui::Icon(scene, watch.gameObject(), "Icon", Box{ui::kLeft, {26, 0}, {26, 26}}, "IconVideo");
        ui::Title(scene, watch.gameObject(), "Text", Box{ui::kCentre, {14, 0}, {84, 34}}, "FREE", 22);
        // Passes the pack's own id and not its position, so reordering the data does not change
        // which pack a button asks for.
        ui::OnClick(b, screen, "InAppManager", "CoinsOnReward", {engine::Value(pack.id)});
        out.packButtons.push_back(&b.gameObject());
    }
    engine::Button& back = menu::RoundBtn(scene, screen, names::buttons::BackBtn.data(),
                                          Box{ui::kBottomLeft, {70, 70}, {84, 84}}, "IconBack");
    ui::OnClick(back, screen, "InAppManager", "GoBack");

    // Drawn over the screen while the effect runs, so no pack is pressed meanwhile.
    engine::Image& overlay =
        ui::Panel(scene, screen, "CoinEffectPanel", Box{ui::kFill}, engine::Color{0, 0, 0, 0.35f});
    // Placed at packFrom, the same point the manager is given, so the coin appears where its
    // flight begins.
    engine::Image& pack = ui::Panel(scene, overlay.gameObject(), "PackOneCoins",
                                    Box{ui::kCentre, {data.packFrom.x, data.packFrom.y}, {110, 110}},
                                    palette::StarGold, "IconCoin");
    pack.raycastTarget = false;
    // The coin and its overlay are switched off separately, so both have to be switched on before
    // the coin shows.
    manager.packOnecoins = &Hidden(pack.gameObject());
    manager.coinEffectPanel = &Hidden(overlay.gameObject());
    out.cashCounter = &Hidden(screen);
    out.inAppManager = &manager;
}

}  // namespace

// The order matters: the templates group comes first because DailyBonus and FreeCashPopUp
// dereference out.templates. The result holds plain pointers to objects made in the scene, so they
// are of use only while those objects exist.
RewardsUi BuildRewards(engine::Scene& scene, engine::GameObject& parent, const RewardsData& data) {
    RewardsUi out;
    out.templates = &Hidden(ui::Group(scene, parent, "RewardTemplates", Box{ui::kFill}));
    DailyBonus(scene, parent, data, out);
    FreeCashPopUp(scene, data, out);
    CashCounter(scene, parent, data, out);
    return out;
}

}  // namespace game
