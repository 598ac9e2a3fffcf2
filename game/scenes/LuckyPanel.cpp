/*
 * Builds the lucky-level card or strip and a hidden award panel, and wires both to one
 * GameStatePanel component on the panel. A table of boxes chosen by the form places the parts, so
 * both forms share the same construction steps. The component receives its level list, the cleared
 * flag and pointers to the text, button, locker, hand and award parts here, and clicks reach it by
 * handler name. The award panel hangs under a different parent, so that it can lie over everything
 * else.
 */
#include "game/scenes/LuckyPanel.h"

#include "engine/ui/Button.h"
#include "game/menus/GameStatePanel.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiMotion.h"

namespace game {

using menu::Btn;
using menu::Click;
using ui::Box;

namespace {

/// Where the panel's parts go in each form.
struct Places {
    // The initialisers in PlacesOf are positional, so this order and theirs must change together.
    Box clover, title, text, hand, button;
};

Places PlacesOf(LuckyForm form) {
    if (form == LuckyForm::Strip)
        return {Box{ui::kLeft, {34, 0}, {30, 30}}, Box{ui::kLeft, {164, 0}, {200, 36}},
                Box{ui::kLeft, {400, 0}, {220, 40}}, Box{menu::kRight, {-250, 0}, {70, 30}},
                Box{menu::kRight, {-110, 0}, {200, 52}}};
    // Any form but Strip lands here: the offsets now count from the top, centre and bottom edges,
    // so the parts stack instead of sharing height 0.
    return {Box{ui::kTopLeft, {34, -32}, {30, 30}}, Box{ui::kTop, {14, -32}, {200, 36}},
            Box{ui::kCentre, {0, 20}, {250, 40}}, Box{ui::kBottom, {130, 86}, {70, 30}},
            Box{ui::kBottom, {0, 50}, {200, 60}}};
}

}  // namespace

void BuildLuckyPanel(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& modalParent,
                     const std::vector<int>& luckyLevels, bool cleared, const Box& box, LuckyForm form) {
    const Places at = PlacesOf(form);
    engine::GameObject& panel = ui::Card(scene, parent, "LuckyLevelPanel", box, palette::Card).gameObject();
    ui::Icon(scene, panel, "Clover", at.clover, "IconStar", palette::Accent);
    ui::Title(scene, panel, "Title", at.title, "LUCKY LEVEL", 26, palette::Accent);
    auto& lucky = panel.AddComponent<GameStatePanel>();
    lucky.luckyLevels = luckyLevels;
    lucky.isLevelClearState = cleared;
    lucky.ref_BonusText = &ui::Label(scene, panel, "BonusText", at.text, "", 24, palette::TextMuted);
    engine::Button& bonus = menu::MainBtn(scene, panel, "BonusBtn", at.button, "Bonus", "IconPlay");
    // The button starts locked, in step with the Locker image below, which is built active over
    // it.
    bonus.interactable = false;
    lucky.ref_Bonus_btn = &bonus;
    Click(bonus, panel, "GameStatePanel", "showRewardPOP");
    lucky.ref_Locker = &ui::Card(scene, bonus.gameObject(), "Locker", Box{ui::kFill},
                                 engine::Color{0.02f, 0.03f, 0.05f, 0.7f});
    lucky.ref_Locker->shadow = 0;
    lucky.ref_Locker->raycastTarget = false;
    // The padlock takes the play icon's place while the dim image is on, and gives it back after.
    engine::Image& lock = ui::Icon(scene, lucky.ref_Locker->gameObject(), "Icon",
                                   Box{ui::kCentre, {0, 0}, {28, 28}}, "IconLock", palette::TextMuted);
    auto& look = bonus.gameObject().AddComponent<LockLook>();
    look.locker = lucky.ref_Locker;
    look.lockIcon = &lock.gameObject();
    // Without a child of that name openIcon keeps its default and the padlock stays in its own
    // centred 28 by 28 box.
    if (engine::Transform* play = bonus.transform().Find("Icon")) {
        look.openIcon = &play->gameObject();
        // The locker fills the button, so the same centred box lands on the play icon.
        const auto* from = play->gameObject().GetComponent<engine::RectTransform>();
        auto* to = lock.gameObject().GetComponent<engine::RectTransform>();
        if (from && to) {
            to->anchoredPosition = from->anchoredPosition;
            to->sizeDelta = from->sizeDelta;
        }
    }
    lucky.ref_HandPointing =
        &ui::Title(scene, panel, "HandPointing", at.hand, "TAP!", 22, palette::Accent).gameObject();
    lucky.ref_HandPointing->SetActive(false);
    engine::Text* message = nullptr;
    // Modal returns the panel hidden and writes its message label into message, which is then
    // handed to the component.
    engine::GameObject& congrats =
        menu::Modal(scene, modalParent, "CongratsPanel", "Lucky level!", "", &message);
    lucky.ref_congratsPanel = &congrats;
    lucky.ref_bonusMsg = message;
    lucky.ref_inventory =
        &ui::Panel(scene, congrats, "Prize", Box{ui::kCentre, {0, -60}, {90, 90}}, palette::StarGold);
    lucky.ref_inventorySprites = {"Knob", "UISprite", "Knob", "UISprite"};
    // The click goes to panel, not to congrats, because GameStatePanel was added to panel.
    Click(menu::MainBtn(scene, congrats, "CollectBtn", Box{ui::kBottom, {0, 50}, {220, 60}}, "Collect",
                        "IconCoin"),
          panel, "GameStatePanel", "disableCongratsPanel");
}

}  // namespace game
