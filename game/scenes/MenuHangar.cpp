/*
 * Builds the whole hangar: one hidden display model per helicopter in the world, and a hidden UI
 * screen with stats, thumbnails, prices, colours and pop-up panels. The logic sits in two
 * components on a separate controller object; this code fills their lists and pointers, and
 * buttons reach them by component and operation name. One loop over the helicopters makes the
 * model, its upgrade record, its stats card and its thumbnail, so the same index selects matching
 * entries in the lists. The pop-ups are added after the other widgets, so that they are drawn over
 * them.
 */
#include "game/scenes/MenuHangar.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/Names.h"
#include "game/menus/MenuPanel.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleStatsManager.h"
#include "game/menus/VehicleUpgrade.h"
#include "game/scenes/Looks.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/UiMotion.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using menu::Btn;
using menu::Click;
using menu::Toggle;
using ui::Box;

namespace {

// Click passes this text as the component to call on the controller, so it must stay equal to the
// name VehicleSelection answers to; the same holds for the next constant.
constexpr const char* kHangar = "VehicleSelection";
constexpr const char* kUpgrades = "VehicleStatsManager";
/// Helicopters whose body takes the hangar colours.
constexpr int kColoured = 3;
constexpr float kSpinSeconds = 14;
// Later models are drawn larger: index 0 keeps kBody, index 2 is 1.16 times as big, about 1.86 by
// 1.62 by 4.87.
constexpr float kGrowthPerIndex = 0.08f;
// Width, height and length of the first model; the length runs along Z, with the cockpit towards
// +Z and the tail towards -Z.
constexpr Vec3 kBody{1.6f, 1.4f, 4.2f};

/// A display model: body in the first colour, cockpit, tail and rotor, turning slowly; hidden.
engine::GameObject& Model(engine::Scene& scene, const HelicopterData& data, int index,
                          engine::MeshRenderer*& body) {
    // The root has no parent, so hiding the hangar screen does not hide the model; its own active
    // flag decides.
    engine::GameObject& root = kit::Place(scene, "HangarHeli_" + std::to_string(index), nullptr, Vec3(0));
    const Vec3 size = kBody * (1 + kGrowthPerIndex * static_cast<float>(index));
    // A helicopter without colours still gets a paint, since front() on an empty list would be
    // undefined behaviour.
    const engine::Color paint = data.colours.empty() ? palette::Uniform : data.colours.front();
    engine::GameObject& fuselage = kit::Place(scene, "Body", &root, Vec3(0, 0, 0.2f), Vec3(90, 0, 0));
    // A capsule stands along Y, so the quarter turn about X above lays it along Z. That is why
    // length goes in the Y slot and height in the Z slot: for index 0 the size is 1.6, 2.94, 1.4.
    looks::Dress(fuselage, looks::Shape::Capsule, Vec3(size.x, size.z * 0.7f, size.y),
                 looks::MakeShared(paint, {}, 1));
    // Only the fuselage renderer is handed back, for the caller to give it another material; the
    // tail boom below takes paint as a colour of its own.
    body = fuselage.GetComponent<engine::MeshRenderer>();
    using looks::Look;
    using looks::Shape;
    looks::Part(scene, root, "Cockpit", Vec3(0, 0.15f * size.y, size.z * 0.3f),
                Look{Shape::Sphere, Vec3(size.x * 0.8f, size.y * 0.7f, size.x * 0.9f), palette::CarGlass});
    // The boom reaches into the fuselage so that no gap shows: for index 0 it spans Z from -3.99
    // to -1.05, while the fuselage begins at -1.27. The overlap widens as the models grow.
    looks::Part(scene, root, "TailBoom", Vec3(0, size.y * 0.2f, -size.z * 0.6f),
                Look{Shape::Box, Vec3(0.35f, 0.35f, size.z * 0.7f), paint});
    // The height clears the body: for index 0 the blade sits at 0.91, while fuselage and cockpit
    // both end at about 0.7.
    looks::Part(scene, root, "Rotor", Vec3(0, size.y * 0.65f, 0),
                Look{Shape::Box, Vec3(size.z * 1.3f, 0.06f, 0.3f), palette::Rotor});
    auto& spin = root.AddComponent<engine::TweenRotation>();
    // A full turn ends in the pose of angle 0, so a loop that starts from there repeats without a
    // visible jump.
    spin.to = Vec3(0, 360, 0);
    spin.duration = kSpinSeconds;
    spin.style = engine::TweenStyle::Loop;
    root.SetActive(false);
    return root;
}

/// One upgrade track: its name, four step indicators, the price of the next step and the plus button.
void Track(engine::Scene& scene, engine::GameObject& panel, const char* name, float y, const char* op,
           engine::GameObject& controller, std::vector<engine::Button*>& indicators, engine::Text*& price,
           engine::Button*& plus) {
    ui::Label(scene, panel, std::string(name) + "Label", Box{ui::kTopLeft, {68, y}, {110, 36}}, name, 20)
        .alignment = engine::TextAnchor::MiddleLeft;
    // Unbought steps are drawn greyed out (not interactable); bought ones turn green.
    for (int k = 0; k < VehicleUpgrade::kMaxLevel; ++k) {
        // Steps lie 24 apart and are 20 wide, which leaves gaps of 4: the first is at 136, the
        // fourth at 208. The price follows at 282, so raising kMaxLevel eats into the space before
        // it.
        engine::Button& step = ui::Button(
            scene, panel, std::string(name) + "Step_" + std::to_string(k + 1),
            Box{ui::kTopLeft, {136 + 24.f * static_cast<float>(k), y}, {20, 30}}, "", palette::TextLight);
        step.gameObject().GetComponent<engine::Image>()->shadow = 0;
        step.interactable = false;
        // Indicators are appended in buying order, so entry k stands for step k + 1, as in the
        // object's name.
        indicators.push_back(&step);
    }
    // The price and plus arguments are references to the caller's pointers; assigning them here is
    // what connects the record to its widgets.
    price = &ui::CoinAmount(scene, panel, std::string(name) + "Price", Box{ui::kTopLeft, {282, y}, {100, 34}},
                            "0", 22, palette::Accent);
    plus = &ui::Button(scene, panel, names::buttons::PlusButton(name), Box{ui::kTopLeft, {356, y}, {40, 40}},
                       "+", palette::Destination);
    // The operation goes to the shared controller, not to this helicopter's record, so the same op
    // name is wired on every helicopter's card.
    Click(*plus, controller, kUpgrades, op);
    // A plus sign reads small at the kit's caption size for so short a button.
    plus->gameObject().GetComponentInChildren<engine::Text>(true)->fontSize = 30;
}

/// Name, stats bars and the three upgrade tracks of one helicopter, on the left; hidden.
engine::GameObject& StatsPanel(engine::Scene& scene, engine::GameObject& screen, const HelicopterData& data,
                               int index, engine::GameObject& controller, VehicleUpgrade& record) {
    engine::GameObject& panel = ui::Card(scene, screen, "Stats_" + std::to_string(index),
                                         Box{ui::kLeft, {205, 0}, {380, 370}}, palette::Card)
                                    .gameObject();
    ui::Title(scene, panel, "Name", Box{ui::kTop, {0, -32}, {360, 44}}, data.name, 34, palette::Accent);
    const std::pair<const char*, int> stats[] = {
        {"Speed", data.statSpeed}, {"Turning", data.statTurning}, {"Altitude", data.statAltitude}};
    // The rows land at -80, -116 and -152. The upgrades title below has a fixed place at -194, so
    // a fourth stat, at -188, would run into it.
    float y = -80;
    for (const auto& [label, value] : stats) {
        ui::Label(scene, panel, std::string(label) + "Stat", Box{ui::kTopLeft, {80, y}, {130, 30}}, label, 20,
                  palette::TextMuted)
            .alignment = engine::TextAnchor::MiddleLeft;
        ui::FillBar bar = ui::Bar(scene, panel, std::string(label) + "Bar",
                                  Box{ui::kTopLeft, {260, y}, {220, 16}}, palette::Destination);
        // Stats count out of 100, so a value of 75 fills three quarters of the bar.
        bar.fill->fillAmount = static_cast<float>(value) / 100.f;
        y -= 36;
    }
    ui::Title(scene, panel, "UpgradesTitle", Box{ui::kTopLeft, {105, -194}, {180, 30}}, "UPGRADES", 22,
              palette::Accent);
    // Each call fills one group of fields in the record: indicators, price and plus button. The
    // track names are passed on as C strings, so they must end in a null character.
    Track(scene, panel, names::buttons::UpgradeTracks[0].data(), -232, "UpgradeSpeed", controller,
          record.vehicleSpeedButtons, record.vehicleSpeedPrice, record.gameCarData.vehicleSpeedPlusButton);
    Track(scene, panel, names::buttons::UpgradeTracks[1].data(), -278, "UpgradeRotateSpeed", controller,
          record.vehicleRotateSpeedButtons, record.vehicleRotateSpeedPrice,
          record.gameCarData.vehicleRotateSpeedPlusButton);
    Track(scene, panel, names::buttons::UpgradeTracks[2].data(), -324, "UpgradeHeight", controller,
          record.vehicleHeightButtons, record.vehicleHeightPrice, record.gameCarData.vehicleHeightPlusButton);
    // Every card is built in the same spot, so all start hidden and can be shown one at a time.
    panel.SetActive(false);
    return panel;
}

/// A label that the hangar shows for a while (no-video notices, the cash effect); hidden.
engine::GameObject& Notice(engine::Scene& scene, engine::GameObject& parent, const char* name,
                           const char* text, float y) {
    engine::GameObject& notice =
        ui::Title(scene, parent, name, Box{ui::kCentre, {0, y}, {700, 50}}, text, 30, palette::Accent)
            .gameObject();
    notice.SetActive(false);
    return notice;
}

// Builds the pop-ups under the hangar screen and stores each one with the component that runs it:
// purchase, one-visit and cash notices with hangar, upgrade results with upgrades. Everything
// starts hidden, because Modal and Notice both return inactive objects.
void Panels(engine::Scene& scene, engine::GameObject& screen, engine::GameObject& controller,
            VehicleSelection& hangar, VehicleStatsManager& upgrades) {
    // Not enough cash for the helicopter: cash by video, or a try for this visit.
    engine::GameObject& purchase =
        menu::Modal(scene, screen, "HeliPurchasePanel", "Not enough cash", "", &hangar.rewardCashText);
    hangar.heliPurchasePanel = &purchase;
    hangar.getCashText = &ui::Title(scene, purchase, "GetCashText", Box{ui::kCentre, {0, 60}, {600, 44}}, "",
                                    30, palette::TextLight);
    hangar.rewardCashText = purchase.transform().Find("Message")->gameObject().GetComponent<engine::Text>();
    // Modal gives its message 140 of height around 20, which would reach behind the amount at 60.
    // A smaller font lets the text do with the lower, 80 high box set below.
    hangar.rewardCashText->fontSize = 20;
    // Under the amount, clear of it.
    hangar.rewardCashText->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    hangar.rewardCashText->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {580, 80};
    hangar.watchVideoCashBtn = &menu::MainBtn(scene, purchase, "WatchVideoCashBtn",
                                              Box{ui::kBottom, {-200, 60}, {190, 64}}, "Video", "IconVideo")
                                    .gameObject();
    // The field holds the GameObject, so the button is fetched back from it; it is there because
    // MainBtn has just made it.
    Click(*hangar.watchVideoCashBtn->GetComponent<engine::Button>(), controller, kHangar, "CashOnVideo");
    // Shown by the hangar for the levels whose offer it makes.
    hangar.watchVideoCashBtn->SetActive(false);
    engine::Button& tryIt = Btn(scene, purchase, "TryHeliBtn", Box{ui::kBottom, {0, 60}, {180, 64}}, "Try it",
                                palette::ButtonSecondary, "IconPlay");
    // Two operations on one button swap the panels: the purchase card closes and the one-visit
    // offer opens. Neither grants the try by itself.
    Click(tryIt, controller, kHangar, "CloseHeliPurchasePanel");
    Click(tryIt, controller, kHangar, "ShowSessionHeliPanel");
    Click(Btn(scene, purchase, "ClosePurchaseBtn", Box{ui::kBottom, {200, 60}, {180, 64}}, "Close"),
          controller, kHangar, "CloseHeliPurchasePanel");

    // The message is fixed, so no label pointer is asked for; hangar needs only the panel itself.
    hangar.purchaseSuccessPanel =
        &menu::Modal(scene, screen, "PurchaseSuccessPanel", "Bought!", "The helicopter is yours.");
    Click(menu::MainBtn(scene, *hangar.purchaseSuccessPanel, names::buttons::SuccessOkBtn.data(),
                        Box{ui::kBottom, {0, 60}, {200, 64}}, "OK", "IconCheck"),
          controller, kHangar, "closePurchaseSuccessPanel");

    // The try is what the video pays for: no control grants it for free.
    hangar.sessionHeliPanel = &menu::Modal(scene, screen, "SessionHeliPanel", "Try it",
                                           "Fly this helicopter until you leave the hangar.");
    Click(Btn(scene, *hangar.sessionHeliPanel, "SessionVideoBtn", Box{ui::kBottom, {-110, 60}, {190, 64}},
              "Watch video", palette::Destination, "IconVideo"),
          controller, kHangar, "UnlockForSessionByVideo");
    Click(Btn(scene, *hangar.sessionHeliPanel, "SessionCloseBtn", Box{ui::kBottom, {110, 60}, {190, 64}},
              "Close"),
          controller, kHangar, "CloseSessionHeliPanel");

    hangar.noCashVideoLabel =
        &Notice(scene, screen, "NoCashVideoLabel", "No video available right now", -200);
    hangar.noVideoAvailableForCashReward =
        &Notice(scene, screen, "NoVideoForCashReward", "No video available right now", -240);
    hangar.cashParticle = &Notice(scene, screen, "CashParticle", "+ CASH", 120);

    engine::GameObject& noCash = menu::Modal(scene, screen, "NoCashPanel", "Not enough cash",
                                             "Win more missions to pay for this upgrade.");
    engine::Button& noCashOk =
        menu::MainBtn(scene, noCash, "NoCashOkBtn", Box{ui::kBottom, {0, 60}, {200, 64}}, "OK");
    // This card closes through its own MenuPanel, without an operation of the controller. The
    // second handler runs on the hangar component, although upgrades holds the pointer to the
    // card.
    Toggle(noCashOk, noCash, false);
    Click(noCashOk, controller, kHangar, "LOadGame");
    upgrades.noCashPanel = &noCash;
    // Modal sets this pointer to the message label, which starts empty, so the text has to be
    // written before the card says why the rank is too low.
    engine::Text* noLevelText = nullptr;
    upgrades.noLevelPanel = &menu::Modal(scene, screen, "NoLevelPanel", "Rank too low", "", &noLevelText);
    upgrades.noLevelText = noLevelText;
    Click(menu::MainBtn(scene, *upgrades.noLevelPanel, "NoLevelOkBtn", Box{ui::kBottom, {0, 60}, {200, 64}},
                        "OK"),
          controller, kUpgrades, "HideLevelPanel");
    upgrades.upgradeSuccessPanel =
        &menu::Modal(scene, screen, "UpgradeSuccessPanel", "Upgraded!", "Your helicopter flies better now.");
    Click(menu::MainBtn(scene, *upgrades.upgradeSuccessPanel, names::buttons::UpgradeOkBtn.data(),
                        Box{ui::kBottom, {0, 60}, {200, 64}}, "OK", "IconCheck"),
          controller, kUpgrades, "HideUpgradePanel");
}

}  // namespace

// The canvas and mainScreen links are dereferenced and must not be null; the other links are only
// stored. An empty helicopter list is accepted and gives a screen without models, thumbnails or
// swatches.
HangarObjects BuildHangar(engine::Scene& scene, const std::vector<HelicopterData>& helicopters,
                          const MenuData& data, const HangarLinks& links) {
    // The controller is an object of its own, outside the screen, so hiding the screen at the end
    // leaves its two components active.
    engine::GameObject& controller = scene.CreateObject("HangarController");
    auto& hangar = controller.AddComponent<VehicleSelection>();
    auto& upgrades = controller.AddComponent<VehicleStatsManager>();
    // The screen leaves the middle clear for the model.
    engine::GameObject& screen = ui::Group(scene, *links.canvas, "VehicleSelectionUI", Box{ui::kFill});
    // MenuPanel is what lets buttons elsewhere open or close this screen through menu::Toggle.
    screen.AddComponent<MenuPanel>();
    ui::Title(scene, screen, "Title", Box{ui::kTop, {0, -136}, {600, 70}}, "HANGAR", 50, palette::Accent);

    const int count = static_cast<int>(helicopters.size());
    std::vector<engine::GameObject*> picks;
    engine::GameObject& thumbs = ui::Group(scene, screen, "Thumbnails", Box{ui::kBottom, {0, 56}, {680, 80}});
    // Index i ties the lists together: models, prices, stats cards, locks and pick frames each
    // gain one entry per pass. A pass that skipped one of them would shift all later helicopters.
    for (int i = 0; i < count; ++i) {
        const HelicopterData& h = helicopters[i];
        engine::MeshRenderer* body = nullptr;
        engine::GameObject& model = Model(scene, h, i, body);
        hangar.vehicleList.push_back(&model);
        upgrades.gameHelicopters.push_back(&model);
        hangar.helicopterPrices.push_back(h.price);
        // The body list stops after kColoured entries, and each of those helicopters has a
        // material list of its own. Raising kColoured needs another list, since every index from 2
        // up would share the third.
        if (i < kColoured) {
            hangar.vehicleBodyList.push_back(body);
            auto& materials = i == 0 ? hangar.vehicleMaterialList_1
                                     : (i == 1 ? hangar.vehicleMaterialList_2 : hangar.vehicleMaterialList_3);
            for (const engine::Color& c : h.colours) materials.push_back(looks::MakeShared(c, {}, 1));
            // The body starts in the first colour material of the list.
            if (!materials.empty()) body->material = materials.front();
        }
        // The record is added before the stats card is built, because StatsPanel writes the card's
        // widgets into it. Both live on or point to the model of the same index.
        auto& record = model.AddComponent<VehicleUpgrade>();
        record.requireSpeedUpgradeCash = h.speedUpgradeCash;
        record.requireRotateSpeedUpgradeCash = h.rotateSpeedUpgradeCash;
        record.requireHeightUpgradeCash = h.heightUpgradeCash;
        record.requireLevelToUpgrade = h.requireLevelToUpgrade;
        hangar.StatsList.push_back(&StatsPanel(scene, screen, h, i, controller, record));

        // Centres the row for any count: four thumbnails sit at -249, -83, 83 and 249. A pitch of
        // 166 with a width of 154 leaves 12 between them; four take 652 of the group's 680, and a
        // fifth would go past it.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 166;
        engine::Button& thumb = Btn(scene, thumbs, names::buttons::ThumbButton(i).c_str(),
                                    Box{ui::kCentre, {x, 0}, {154, 66}}, h.name.c_str(), palette::CardLight);
        // The index travels as the argument, so it must equal the helicopter's place in
        // vehicleList.
        Click(thumb, controller, kHangar, "DirectVehicleShow", {i});
        Click(thumb, controller, kHangar, "LOadGame");
        picks.push_back(&ui::PickFrame(scene, thumb.gameObject()));
        engine::Image& lock = ui::Panel(scene, thumb.gameObject(), "Lock",
                                        Box{ui::kTopRight, {-8, -8}, {30, 30}}, palette::Danger, "Knob");
        // The badge lies over a corner of the thumbnail; leaving it out of pointer hits keeps that
        // corner clickable.
        lock.raycastTarget = false;
        ui::Icon(scene, lock.gameObject(), "Icon", Box{ui::kCentre, {0, 0}, {20, 20}}, "IconLock");
        hangar.vehicle_LowerLockList.push_back(&lock.gameObject());
    }

    auto& marker = thumbs.AddComponent<PickMarker>();
    marker.pick = PickMarker::Pick::Helicopter;
    // Frame i belongs to helicopter i. The vector is moved from here, so picks must not be used
    // after this line.
    marker.frames = std::move(picks);

    // Round arrows under the model, between the two side cards.
    Click(
        menu::RoundBtn(scene, screen, "LeftArrow", Box{ui::kCentre, {-90, -225}, {76, 76}}, "IconArrow", 90),
        controller, kHangar, "ArrowBtnClicked", {std::string("Left")});
    // The same arrow image serves both buttons, turned by 90 or -90 degrees, and the direction is
    // sent as text, spelled as the handler expects it.
    Click(
        menu::RoundBtn(scene, screen, "RightArrow", Box{ui::kCentre, {90, -225}, {76, 76}}, "IconArrow", -90),
        controller, kHangar, "ArrowBtnClicked", {std::string("Right")});

    engine::Image& centerLock = ui::Card(scene, screen, "CenterLock", Box{ui::kCentre, {0, 150}, {210, 60}},
                                         engine::Color{0.05f, 0.06f, 0.08f, 0.85f});
    // The sign is only a display over the model, so it takes no pointer input.
    centerLock.raycastTarget = false;
    ui::Icon(scene, centerLock.gameObject(), "Icon", Box{ui::kLeft, {36, 0}, {34, 34}}, "IconLock",
             palette::Danger);
    ui::Title(scene, centerLock.gameObject(), "Text", Box{ui::kCentre, {22, 0}, {130, 44}}, "LOCKED", 30,
              palette::TextLight);
    hangar.vehicle_CenterLock = &centerLock.gameObject();

    // Price, buying, colours and continue on the right.
    engine::GameObject& side =
        ui::Card(scene, screen, "BuyPanel", Box{menu::kRight, {-165, 0}, {300, 370}}, palette::Card)
            .gameObject();
    ui::Label(scene, side, "HangarCashLabel", Box{ui::kTop, {-70, -30}, {110, 32}}, "CASH", 20,
              palette::TextMuted)
        .alignment = engine::TextAnchor::MiddleLeft;
    hangar.totalScore =
        &ui::CoinAmount(scene, side, "HangarCash", Box{ui::kTop, {55, -30}, {150, 34}}, "0", 26);
    ui::Label(scene, side, "PriceLabel", Box{ui::kTop, {-70, -72}, {110, 32}}, "PRICE", 20,
              palette::TextMuted)
        .alignment = engine::TextAnchor::MiddleLeft;
    hangar.helicopterPrice = &ui::CoinAmount(scene, side, "PriceText", Box{ui::kTop, {55, -72}, {150, 34}},
                                             "0", 26, palette::Accent);
    engine::Button& buy = menu::MainBtn(scene, side, names::buttons::BuyBtn.data(),
                                        Box{ui::kTop, {0, -122}, {250, 56}}, "Buy", "IconCoin");
    Click(buy, controller, kHangar, "BuyHeliOnCash");
    hangar.heliCashPurchase = &buy.gameObject();
    engine::Button& tryBtn = Btn(scene, side, "WatchVideoBtn", Box{ui::kTop, {0, -184}, {250, 56}}, "Try it",
                                 palette::Destination, "IconVideo");
    // This button only opens the one-visit panel; the video is started by that panel's own button.
    Click(tryBtn, controller, kHangar, "ShowSessionHeliPanel");
    hangar.watchVideoBtn = &tryBtn.gameObject();
    ui::Label(scene, side, "ColoursLabel", Box{ui::kTop, {0, -232}, {250, 26}}, "COLOURS", 18,
              palette::TextMuted);
    // One operand is a temporary, so the conditional yields a copy of the first helicopter's
    // colours, and the const reference keeps that copy alive to the end of the function.
    const std::vector<engine::Color>& swatches =
        helicopters.empty() ? std::vector<engine::Color>{} : helicopters.front().colours;
    engine::GameObject& colours = ui::Group(scene, side, "Colours", Box{ui::kFill});
    auto& colourPick = colours.AddComponent<PickMarker>();
    colourPick.pick = PickMarker::Pick::Colour;
    // The row is centred for three swatches, at -64, 0 and 64; another count needs a different
    // offset than 1.
    for (int k = 0; k < static_cast<int>(swatches.size()); ++k) {
        engine::Button& colour =
            ui::Button(scene, colours, "Colour_" + std::to_string(k),
                       Box{ui::kTop, {(static_cast<float>(k) - 1) * 64, -268}, {48, 40}}, "", swatches[k]);
        // One click does two jobs with the same k: the controller recolours the helicopter, and
        // the marker on the colours group moves its frame.
        Click(colour, controller, kHangar, "ColorClicked", {k});
        Click(colour, colours, "PickMarker", "Picked", {k});
        colourPick.frames.push_back(&ui::PickFrame(scene, colour.gameObject()));
    }
    engine::Button& cont = menu::MainBtn(scene, side, names::buttons::ContinueBtn.data(),
                                         Box{ui::kBottom, {0, 36}, {250, 56}}, "Continue", "IconPlay");
    Click(cont, controller, kHangar, "ContinueBtnClicked");
    hangar.continueBtn = &cont.gameObject();

    engine::Button& back =
        menu::RoundBtn(scene, screen, "HangarBackBtn", Box{ui::kBottomLeft, {70, 70}, {84, 84}}, "IconBack");
    Click(back, controller, kHangar, "GOBACKClicked");
    Click(back, controller, kHangar, "BackBtnClicked");
    // Toggle calls Show on the main screen's MenuPanel, so mainScreen must carry one. It closes
    // nothing; leaving the hangar is up to the two operations above.
    Toggle(back, *links.mainScreen, true);

    // This comes after the cards and buttons are made, so the pop-ups and their dims lie over
    // them.
    Panels(scene, screen, controller, hangar, upgrades);
    // Mind the spelling: totalScoree is the top bar's cash text, while totalScore, set earlier, is
    // the one on the buy card.
    hangar.totalScoree = links.topBarCash;
    hangar.videoCash = data.videoCash;
    hangar.menuScreen = links.menuScreen;
    hangar.vehicleSelection_UI = &screen;
    hangar.mainCam = links.mainCam;
    hangar.mainScreen = links.mainScreen;
    hangar.moreGamesObj = links.moreGames;
    hangar.publisherPage = data.publisherPage;
    hangar.socialPage = data.socialPage;
    // Hiding the screen also hides the pop-ups and stats cards under it, whatever their own flags
    // say.
    screen.SetActive(false);
    return {&screen, &controller};
}

}  // namespace game
