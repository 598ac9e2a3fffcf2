#include "game/scenes/LuckyPanel.h"

#include "engine/ui/Button.h"
#include "game/menus/GameStatePanel.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/Palette.h"

namespace game {

using menu::Btn;
using menu::Click;
using ui::Box;

void BuildLuckyPanel(engine::Scene& scene, engine::GameObject& parent, engine::GameObject& modalParent,
                     const std::vector<int>& luckyLevels, bool cleared) {
    engine::GameObject& panel = ui::Panel(scene, parent, "LuckyLevelPanel",
                                          Box{menu::kRight, {-190, -40}, {320, 220}}, palette::Panel)
                                    .gameObject();
    ui::Label(scene, panel, "Title", Box{ui::kTop, {0, -30}, {300, 40}}, "LUCKY LEVEL", 26, palette::Accent);
    auto& lucky = panel.AddComponent<GameStatePanel>();
    lucky.luckyLevels = luckyLevels;
    lucky.isLevelClearState = cleared;
    lucky.ref_BonusText = &ui::Label(scene, panel, "BonusText", Box{ui::kCentre, {0, 20}, {300, 40}}, "", 28);
    engine::Button& bonus = Btn(scene, panel, "BonusBtn", Box{ui::kBottom, {0, 50}, {220, 60}}, "Bonus");
    bonus.interactable = false;
    lucky.ref_Bonus_btn = &bonus;
    Click(bonus, panel, "GameStatePanel", "showRewardPOP");
    lucky.ref_Locker =
        &ui::Panel(scene, bonus.gameObject(), "Locker", Box{ui::kFill}, engine::Color{0, 0, 0, 0.5f});
    lucky.ref_Locker->raycastTarget = false;
    lucky.ref_HandPointing = &ui::Label(scene, panel, "HandPointing", Box{ui::kBottom, {150, 50}, {80, 40}},
                                        "TAP!", 24, palette::Accent)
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
    Click(Btn(scene, congrats, "CollectBtn", Box{ui::kBottom, {0, 50}, {220, 60}}, "Collect"), panel,
          "GameStatePanel", "disableCongratsPanel");
}

}  // namespace game
