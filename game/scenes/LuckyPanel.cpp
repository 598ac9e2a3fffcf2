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

void BuildLuckyPanel(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& modalParent,
                     const std::vector<int>& luckyLevels, bool cleared) {
    engine::GameObject& panel =
        ui::Card(scene, parent, "LuckyLevelPanel", Box{menu::kRight, {-165, -60}, {280, 220}}, palette::Card)
            .gameObject();
    ui::Icon(scene, panel, "Clover", Box{ui::kTopLeft, {34, -32}, {30, 30}}, "IconStar", palette::Accent);
    ui::Title(scene, panel, "Title", Box{ui::kTop, {14, -32}, {200, 36}}, "LUCKY LEVEL", 26, palette::Accent);
    auto& lucky = panel.AddComponent<GameStatePanel>();
    lucky.luckyLevels = luckyLevels;
    lucky.isLevelClearState = cleared;
    lucky.ref_BonusText = &ui::Label(scene, panel, "BonusText", Box{ui::kCentre, {0, 20}, {250, 40}}, "", 24,
                                     palette::TextMuted);
    engine::Button& bonus =
        menu::MainBtn(scene, panel, "BonusBtn", Box{ui::kBottom, {0, 50}, {200, 60}}, "Bonus", "IconPlay");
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
    lucky.ref_HandPointing = &ui::Title(scene, panel, "HandPointing", Box{ui::kBottom, {130, 86}, {70, 30}},
                                        "TAP!", 22, palette::Accent)
                                  .gameObject();
    lucky.ref_HandPointing->SetActive(false);
    engine::Text* message = nullptr;
    engine::GameObject& congrats =
        menu::Modal(scene, modalParent, "CongratsPanel", "Lucky level!", "", &message);
    lucky.ref_congratsPanel = &congrats;
    lucky.ref_bonusMsg = message;
    lucky.ref_inventory =
        &ui::Panel(scene, congrats, "Prize", Box{ui::kCentre, {0, -60}, {90, 90}}, palette::StarGold);
    lucky.ref_inventorySprites = {"Knob", "UISprite", "Knob", "UISprite"};
    Click(menu::MainBtn(scene, congrats, "CollectBtn", Box{ui::kBottom, {0, 50}, {220, 60}}, "Collect",
                        "IconCoin"),
          panel, "GameStatePanel", "disableCongratsPanel");
}

}  // namespace game
