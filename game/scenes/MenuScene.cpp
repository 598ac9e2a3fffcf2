/*
 * Builds the whole main menu in one pass: camera and light, one canvas with its screens, and the
 * wiring between their buttons. BuildMainMenuScene loads the designer data first, then calls the
 * helpers in an order set by their needs, since a button can only be wired to a screen that
 * already exists. Toggle calls show or hide a screen, while Click calls name a component and its
 * handler as strings. The helpers share state through the UIController on the canvas and through
 * references to the screens. The loading panel and the fader come last and cover the finished
 * menu.
 */
#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Canvas.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading_.h"
#include "game/menus/MenuData.h"
#include "game/menus/MenuPanel.h"
#include "game/menus/OptionsUIController.h"
#include "game/menus/Prompts.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/XPs.h"
#include "game/rewards/RewardsData.h"
#include "game/scenes/AdsBuilder.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/Looks.h"
#include "game/scenes/LuckyPanel.h"
#include "game/scenes/MenuHangar.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/MenuSprites.h"
#include "game/scenes/Palette.h"
#include "game/scenes/RewardsBuilder.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundRig.h"
#include "game/scenes/UiMotion.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using menu::Btn;
using menu::Click;
using menu::Toggle;
using ui::Box;

namespace {

// Clicks find their handler by this component name and a method name, both plain strings, so
// renaming either in the class needs the same change here.
constexpr const char* kMenu = "UIController";
/// How long the loading screen covers the menu's arrival (LoadingScreenOff's delay).
constexpr float kLoadingSeconds = 1;
/// The menu's fade-in from the loading colour: alpha per second, and the time it takes.
constexpr float kFadeSpeed = 1.6f;
// 1 / 1.6 gives 0.625 seconds for alpha to go from 1 to 0.
constexpr float kFadeInSeconds = 1 / kFadeSpeed;
constexpr Vec2 kMenuButton{280, 62};
constexpr Vec2 kSideButton{260, 66};
constexpr Vec2 kRoundButton{84, 84};
// ModePanel sizes its captions by this and centres its cards around mode 2, so another count needs
// both changed.
constexpr int kModes = 3;
// LevelScreen's offsets assume five columns and four rows; change them together with this.
constexpr int kColumns = 5;
constexpr Vec2 kLevelButton{148, 96};
// Centre to centre, so it must exceed kLevelButton: 172 - 148 leaves 24 between columns and 104 -
// 96 leaves 8 between rows.
constexpr Vec2 kLevelSpacing{172, 104};
/// The round back button every screen keeps in its bottom-left corner.
const Box kBackBox{ui::kBottomLeft, {70, 70}, kRoundButton};

// Sets up what is seen behind the canvas: the camera with its sky, a light and the floor. The
// camera object is returned because the hangar is later handed it as mainCam.
engine::GameObject& MenuCamera(engine::Scene& scene) {
    engine::GameObject& cam = kit::Place(scene, "MainCamera", nullptr, Vec3(0, 2.4f, -10), Vec3(8, 0, 0));
    cam.AddComponent<engine::Camera>();
    cam.AddComponent<engine::Skybox>().material = std::make_shared<engine::SkyMaterial>();
    kit::Place(scene, "Directional Light", nullptr, Vec3(0, 10, 0), Vec3(50, -30, 0))
        .AddComponent<engine::Light>();
    engine::GameObject& floor = kit::Place(scene, "HangarFloor", nullptr, Vec3(0, -1.3f, 0));
    looks::Dress(floor, looks::Look{looks::Shape::Box, Vec3(40, 0.2f, 40), palette::Concrete});
    return cam;
}

/// Rank number, progress bar and the flourish, top centre.
void RankDisplay(engine::Scene& scene, engine::GameObject& bar, int xpFactor) {
    engine::GameObject& group = ui::Group(scene, bar, "RankDisplay", Box{menu::kRight, {-200, 0}, {360, 70}});
    // A star badge holds the rank number.
    ui::Icon(scene, group, "RankBadge", Box{ui::kLeft, {40, 0}, {72, 72}}, "IconStar", palette::Accent);
    ui::Label(scene, group, "RankLabel", Box{ui::kLeft, {170, 16}, {180, 28}}, "RANK", 20, palette::TextMuted)
        .alignment = engine::TextAnchor::MiddleLeft;
    // The rank's own clock starts when the menu is in sight, so its flourish plays where the player
    // sees it rather than under the loading screen.
    engine::GameObject& clock = ui::Group(scene, group, "RankClock", Box{ui::kFill});
    clock.SetActive(false);
    // The waker sits on the group, which stays active, because the clock it has to wake is itself
    // switched off.
    auto& wake = group.AddComponent<WakeAfter>();
    wake.target = &clock;
    // 1 + 0.625 = 1.625 seconds, the moment the fade set up in BuildMainMenuScene ends.
    wake.delay = kLoadingSeconds + kFadeInSeconds;
    auto& xp = clock.AddComponent<XPs>();
    xp.xpFactor = xpFactor;
    // Number and bar hang from the group, not from the sleeping clock, so they are on screen
    // before XPs wakes.
    xp.noText =
        &ui::Title(scene, group, "RankNumber", Box{ui::kLeft, {40, -2}, {40, 30}}, "1", 26, palette::Card);
    xp.progressFiller =
        ui::Bar(scene, group, "RankBar", Box{ui::kLeft, {200, -12}, {240, 18}}, palette::Accent).fill;
    // The rank's clock shows its flourish on every visit, earned or not: a glint at the bar's end,
    // not a claim of experience gained.
    engine::GameObject& flourish = ui::Icon(scene, group, "RankUp", Box{ui::kLeft, {332, -12}, {30, 30}},
                                            "IconStar", palette::Destination)
                                       .gameObject();
    flourish.SetActive(false);
    xp.countParticle = &flourish;
}

/// Balances and rank across the top; returns the spendable-cash text the hangar keeps.
engine::Text* TopBar(engine::Scene& scene, engine::GameObject& canvas, UIController& controller,
                     int xpFactor) {
    engine::GameObject& bar = ui::Group(scene, canvas, "TopBar", Box{ui::kTop, {0, -45}, {1280, 90}});
    // Stretched across the top whatever the screen's width.
    auto* rect = bar.GetComponent<engine::RectTransform>();
    // Both anchors lie on the top edge, at the left and right ends. With a sizeDelta of 0 across,
    // the bar takes its parent's full width, and the 90 is its plain height. These values replace
    // the 1280 width given above.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 90};
    bar.AddComponent<BannerSafeArea>().keep = BannerSafeArea::Keep::Slide;
    ui::Panel(scene, bar, "Shade", Box{ui::kFill}, palette::Panel);
    // Two pills: the spendable cash and the gold.
    ui::Card(scene, bar, "CashPill", Box{ui::kLeft, {140, 0}, {240, 56}}, palette::Card).shadow = 0;
    // The object is called TotalScoreText but carries the CASH label. It does not go to the
    // controller: it is returned and reaches the hangar as topBarCash.
    engine::Text* cash =
        &ui::CoinAmount(scene, bar, "TotalScoreText", Box{ui::kLeft, {112, 0}, {160, 44}}, "0", 30);
    ui::Label(scene, bar, "CashLabel", Box{ui::kLeft, {226, 0}, {56, 24}}, "CASH", 15, palette::TextMuted);
    ui::Card(scene, bar, "GoldPill", Box{ui::kLeft, {400, 0}, {240, 56}}, palette::Card).shadow = 0;
    // The controller's totalCash is the figure labelled GOLD, so code that sets it changes the
    // right-hand pill, not the cash one.
    controller.totalCash = &ui::CoinAmount(scene, bar, "TotalCashText", Box{ui::kLeft, {372, 0}, {160, 44}},
                                           "0", 30, palette::Accent);
    ui::Label(scene, bar, "GoldLabel", Box{ui::kLeft, {486, 0}, {56, 24}}, "GOLD", 15, palette::TextMuted);
    RankDisplay(scene, bar, xpFactor);
    return cash;
}

// Carries two objects out of MainScreen: the screen, which other screens' buttons toggle, and the
// still empty slot, which RewardButtons fills once the rewards are built. Both pointers only refer
// to objects in the scene and own nothing.
struct MainScreenParts {
    engine::GameObject* screen = nullptr;
    engine::GameObject* rewardsSlot = nullptr;
};

/// The first screen: play, hangar, options, rating, more games, quit, the lucky level, and the slot
/// for the rewards' buttons.
MainScreenParts MainScreen(engine::Scene& scene, engine::GameObject& canvas, const MenuData& data) {
    engine::GameObject& screen = ui::Group(scene, canvas, "MainScreen", Box{ui::kFill});
    screen.AddComponent<MenuPanel>();
    // The shade spans the whole screen, so it is kept out of raycasts and cannot swallow taps.
    ui::Panel(scene, screen, "Shade", Box{ui::kFill}, palette::ShowroomShade).raycastTarget = false;
    // Under a top banner the balances slide into the title's place.
    auto& safe = screen.AddComponent<BannerSafeArea>();
    safe.aside.push_back(&ui::Title(scene, screen, "Title", Box{ui::kTop, {0, -138}, {900, 90}}, "AIRLIFT",
                                    84, palette::Accent));
    safe.aside.push_back(&ui::Label(scene, screen, "Tagline", Box{ui::kTop, {0, -200}, {700, 28}},
                                    "HELICOPTER RESCUE MISSIONS", 18, palette::TextLight));
    engine::GameObject& slot =
        ui::Group(scene, screen, "RewardsSlot", Box{ui::kLeft, {165, -60}, {280, 300}});
    BuildLuckyPanel(scene, screen, canvas, data.luckyLevels, false,
                    Box{menu::kRight, {-165, -60}, {280, 220}}, LuckyForm::Card);
    return {&screen, &slot};
}

/// The rewards' buttons in their slot: the daily bonus (its panel shows the cycle; a due day opens it
/// by itself), the free-cash popup and the cash counter with its video packs.
void RewardButtons(engine::Scene& scene, engine::GameObject& slot, UIController& controller,
                   const RewardsUi& rewards) {
    rewards.dailyBonus->AddComponent<MenuPanel>();
    rewards.cashCounter->AddComponent<MenuPanel>();
    // Three buttons at 85, 0 and -85 sit evenly about the slot's centre; at 66 high they leave 19
    // between them.
    float y = 85;
    // Captures y by reference and moves it down after each button, so the order of the calls is
    // the order on screen.
    auto next = [&](const char* name, const char* caption, const char* icon) -> engine::Button& {
        engine::Button& b =
            Btn(scene, slot, name, Box{ui::kCentre, {0, y}, kSideButton}, caption, palette::CardLight, icon);
        y -= 85;
        return b;
    };
    engine::Button& daily = next("DailyBonusBtn", "Daily Bonus", "IconStar");
    // The controller hears of the tap before the panel is shown. Of the other two buttons, Free
    // Cash only calls the controller and Get Cash only opens its panel.
    Click(daily, controller.gameObject(), kMenu, "DailyBonusBtnClicked");
    Toggle(daily, *rewards.dailyBonus, true);
    Click(next(names::buttons::FreeCashBtn.data(), "Free Cash", "IconCoin"), controller.gameObject(), kMenu,
          "FreeCashBtnClicked");
    Toggle(next("GetCashBtn", "Get Cash", "IconVideo"), *rewards.cashCounter, true);
}

// Builds one card per mode. A tap on a card shows the level screen, tells the controller which
// mode was chosen and then hides this panel. The level screen and the main screen are passed in by
// reference, so both have to be built before it.
engine::GameObject& ModePanel(engine::Scene& scene, engine::GameObject& canvas, UIController& controller,
                              engine::GameObject& levels, engine::GameObject& mainScreen) {
    engine::GameObject& modes = menu::Screen(scene, canvas, "ModePanel", "Choose a mission mode", false);
    const char* captions[kModes] = {"Mode 1", "Mode 2", "Mode 3"};
    for (int m = 1; m <= kModes; ++m) {
        // Subtracting 2 centres three cards: modes 1, 2 and 3 land at x = -290, 0 and 290, and
        // 260-wide cards leave 30 between them.
        const Box at{ui::kCentre, {static_cast<float>((m - 2) * 290), -10}, {260, 220}};
        engine::Button& b =
            Btn(scene, modes, names::buttons::ModeButton(m).c_str(), at, "", palette::CardLight);
        engine::GameObject& card = b.gameObject();
        ui::Title(scene, card, "Number", Box{ui::kCentre, {0, 30}, {200, 110}}, std::to_string(m), 96,
                  palette::Accent);
        ui::Title(scene, card, "Name", Box{ui::kBottom, {0, 40}, {220, 44}}, captions[m - 1], 32);
        // The level screen opens first, so the mode change redraws it.
        Toggle(b, levels, true);
        // The handler gets the mode counted from 1, like the button's name; only the captions
        // array is counted from 0.
        Click(b, controller.gameObject(), kMenu, "PressedMissionMode", {m});
        Toggle(b, modes, false);
    }
    engine::Button& back = menu::RoundBtn(scene, modes, "ModeBackBtn", kBackBox, "IconBack");
    Toggle(back, modes, false);
    Toggle(back, mainScreen, true);
    return modes;
}

/// The 20 level buttons of the selected mode with their locks and star marks, and the play button.
engine::GameObject& LevelScreen(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& screen = menu::Screen(scene, canvas, "LevelSelectionParent", "Choose a level", false);
    auto& levels = screen.AddComponent<LevelSelection>();
    // Collects each level's pick frame in level order, to be handed to the PickMarker after the
    // loop.
    std::vector<engine::GameObject*> picks;
    engine::GameObject& grid = ui::Group(scene, screen, "Levels", Box{ui::kCentre, {0, -40}, {880, 420}});
    for (int i = 0; i < LevelSelection::kLevels; ++i) {
        // Fills row by row from the top left. Level 8 has i = 7, so column 2 and row 1, which puts
        // it at x = 0 and y = 0.5 * 104 = 52.
        const int col = i % kColumns, row = i / kColumns;
        const Vec2 at{(static_cast<float>(col) - 2) * kLevelSpacing.x,
                      (1.5f - static_cast<float>(row)) * kLevelSpacing.y};
        engine::Button& b = ui::Button(scene, grid, names::buttons::LevelButton(i + 1),
                                       Box{ui::kCentre, at, kLevelButton}, "", palette::CardLight);
        ui::Title(scene, b.gameObject(), "Number", Box{ui::kTop, {0, -32}, {120, 46}}, std::to_string(i + 1),
                  40);
        // Levels are counted from 1 in names, captions and this argument, while the lists filled
        // below are counted from 0.
        Click(b, screen, "LevelSelection", "LevelsClick", {i + 1});
        // levelList, levelwiseStars, backImages and picks each gain one entry per pass, so index i
        // means level i + 1 in all four. Skipping a push for one level would shift every later
        // one.
        levels.levelList.push_back(&b.gameObject());
        LevelSelection::Stars stars;
        for (int s = 0; s < 3; ++s) {
            const Box slot{ui::kBottom, {static_cast<float>((s - 1) * 32), 20}, {28, 28}};
            // An unearned star stays as a dark outline under the gold one.
            ui::Icon(scene, b.gameObject(), "StarSlot_" + std::to_string(s + 1), slot, "IconStar",
                     engine::Color{0, 0, 0, 0.35f});
            // Uses the same box as the dark star, so it covers it exactly when switched on. It
            // starts off, and its pointer goes into the level's Stars.
            engine::GameObject& star = ui::Icon(scene, b.gameObject(), "Star_" + std::to_string(s + 1), slot,
                                                "IconStar", palette::StarGold)
                                           .gameObject();
            star.SetActive(false);
            stars.totalStar[s] = &star;
        }
        levels.levelwiseStars.push_back(stars);
        engine::Image& lock = ui::Card(scene, b.gameObject(), "Lock", Box{ui::kFill},
                                       engine::Color{0.06f, 0.08f, 0.11f, 0.94f});
        lock.shadow = 0;
        // The cover fills the whole button; out of raycasts, it lets a tap through to the button
        // beneath.
        lock.raycastTarget = false;
        ui::Icon(scene, lock.gameObject(), "Icon", Box{ui::kCentre, {0, 4}, {44, 44}}, "IconLock",
                 palette::TextMuted);
        // backImages holds the lock covers, not the button faces.
        levels.backImages.push_back(&lock.gameObject());
        picks.push_back(&ui::PickFrame(scene, b.gameObject()));
    }
    // A glow behind the play button once a level is picked.
    engine::Image& glow =
        ui::Card(scene, screen, "PickedBackdrop", Box{ui::kBottomRight, {-150, 66}, {264, 92}},
                 engine::Color{1, 0.75f, 0.1f, 0.35f});
    glow.shadow = 0;
    levels.bG = &glow.gameObject();
    levels.bG->SetActive(false);
    // Shares the glow's centre but is smaller, 240 by 72 against 264 by 92, so a rim of 12 shows
    // at the sides and 10 above and below. It has to be made after the glow to lie over it.
    engine::Button& play = menu::MainBtn(scene, screen, names::buttons::PlayLevelBtn.data(),
                                         Box{ui::kBottomRight, {-150, 66}, {240, 72}}, "PLAY", "IconPlay");
    Click(play, screen, "LevelSelection", "PlayBtnClicked");
    levels.playBtn = &play.gameObject();
    levels.playBtn->SetActive(false);
    auto& marker = screen.AddComponent<PickMarker>();
    // The frames can only be moved here because the loop is done; picks must not be used after
    // this.
    marker.frames = std::move(picks);
    // The play button's active state doubles as the sign that a level is picked. Copying the
    // pointer means playBtn has to be assigned first.
    marker.shownWhen = levels.playBtn;
    engine::GameObject& objectives =
        ui::Panel(scene, screen, "ObjectivesPanel", Box{ui::kBottom, {0, 70}, {500, 70}}, palette::Panel)
            .gameObject();
    objectives.SetActive(false);
    levels.totalObjectivesList.push_back(&objectives);
    return screen;
}

// Builds the options from a table of four rows, each giving a caption, a handler and the
// controller field that receives the button's image. All clicks go to the OptionsUIController on
// the screen itself, which also holds the names of the on and off pictures.
engine::GameObject& OptionsScreen(engine::Scene& scene, engine::GameObject& canvas,
                                  engine::GameObject& mainScreen) {
    // The pictures are used by name below, so they have to be in the texture library first.
    sprites::RegisterMenuSprites();
    engine::GameObject& screen = menu::Screen(scene, canvas, "OptionsPanel", "Options", false);
    auto& options = screen.AddComponent<OptionsUIController>();
    options.btnOn_Img = sprites::kSwitchOn;
    options.btnOff_Img = sprites::kSwitchOff;
    options.checkboxOn = sprites::kCheckOn;
    options.checkboxOff = sprites::kCheckOff;
    // One line of the options. The image member points at a field of the controller, so the loop
    // can store the face it has just made there; arg is null when the handler takes no argument.
    struct Row {
        const char* label;
        const char* name;
        const char* op;
        const char* arg;
        engine::Image** image;
    };
    // Order matters: the loop treats the first two rows as switches and the rest as check boxes.
    // Both check boxes share one handler and are told apart by the preference key passed to it.
    const Row rows[] = {
        {"Music", "MusicBtn", "MusicClicked", nullptr, &options.music_Img},
        {"Sound", "SoundBtn", "SoundClicked", nullptr, &options.sound_Img},
        {"Tilt the phone", "TiltCheck", "CheckBoxClicked", keys::ControlTilt.data(), &options.tilt_Img},
        {"On-screen buttons", "ButtonsCheck", "CheckBoxClicked", keys::ControlButtons.data(),
         &options.button_Img}};
    ui::Card(scene, screen, "Card", Box{ui::kCentre, {0, -40}, {640, 420}}, palette::Card);
    // Finds the card by the name given just above, so the two strings must match.
    ui::PopIn(screen.transform().Find("Card")->gameObject());
    // The rows step down by 72 and the heading takes 34 more: switches at 105 and 33, heading at
    // -31, check boxes at -73 and -145.
    float y = 105;
    int index = 0;
    for (const Row& row : rows) {
        // The two switches, then the two control check boxes under their own heading.
        if (index == 2) {
            ui::Label(scene, screen, "ControlsHeading", Box{ui::kCentre, {-110, y + 8}, {340, 30}},
                      "CONTROLS", 18, palette::TextMuted)
                .alignment = engine::TextAnchor::MiddleLeft;
            y -= 34;
        }
        auto& label = ui::Label(scene, screen, std::string(row.name) + "Label",
                                Box{ui::kCentre, {-80, y}, {400, 56}}, row.label, 30);
        label.alignment = engine::TextAnchor::MiddleLeft;
        const bool toggle = index < 2;
        // Both sizes keep the proportions of their pictures: 104 by 52 is 2 to 1 like the 96 by 48
        // switch, and the check box is 56 by 56 as drawn.
        const Vec2 size = toggle ? Vec2{104, 52} : Vec2{56, 56};
        engine::Button& b =
            ui::Button(scene, screen, row.name, Box{ui::kCentre, {200, y}, size}, "", palette::TextLight);
        engine::Image& face = *b.gameObject().GetComponent<engine::Image>();
        face.type = engine::ImageType::Simple;
        face.shadow = 0;
        // Every row starts with its off picture, whatever the stored setting is.
        face.sprite = toggle ? sprites::kSwitchOff : sprites::kCheckOff;
        std::vector<engine::Value> args;
        // The switches have no arg, so their handlers are called with an empty list.
        if (row.arg) args.emplace_back(std::string(row.arg));
        Click(b, screen, "OptionsUIController", row.op, args);
        *row.image = &face;
        y -= 72;
        ++index;
    }
    engine::Button& back = menu::RoundBtn(scene, screen, "OptionsBackBtn", kBackBox, "IconBack");
    // The controller is told before the screen is hidden, while the object that carries it is
    // still active.
    Click(back, screen, "OptionsUIController", "BackPressed");
    Toggle(back, screen, false);
    Toggle(back, mainScreen, true);
    return screen;
}

// Asks before quitting. The QuitUIController sits on the prompt itself, which is why both clicks
// target the prompt. Yes only calls its handler, while No also hides the prompt.
engine::GameObject& QuitPrompt(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& prompt =
        menu::Modal(scene, canvas, "QuitPanel", "Quit", "Do you really want to quit?");
    prompt.AddComponent<QuitUIController>();
    Click(menu::MainBtn(scene, prompt, "QuitYesBtn", Box{ui::kBottom, {-130, 60}, {220, 70}}, "Yes"), prompt,
          "QuitUIController", "YesPressed");
    engine::Button& no = Btn(scene, prompt, "QuitNoBtn", Box{ui::kBottom, {130, 60}, {220, 70}}, "No");
    Click(no, prompt, "QuitUIController", "NoPressed");
    Toggle(no, prompt, false);
    return prompt;
}

// Sends both answers to the UIController and toggles nothing itself. The controller gets the
// prompt as its moreGames pointer, set from the reference returned here.
engine::GameObject& MoreGamesPrompt(engine::Scene& scene, engine::GameObject& canvas,
                                    UIController& controller) {
    engine::GameObject& prompt =
        menu::Modal(scene, canvas, "MoreGamesPanel", "More games", "See more games from our studio?");
    Click(menu::MainBtn(scene, prompt, "MoreGamesYesBtn", Box{ui::kBottom, {-130, 60}, {220, 70}}, "Yes"),
          controller.gameObject(), kMenu, "MoreGamesYes");
    Click(Btn(scene, prompt, "MoreGamesNoBtn", Box{ui::kBottom, {130, 60}, {220, 70}}, "No"),
          controller.gameObject(), kMenu, "MoreGamesNo");
    return prompt;
}

/// The main screen's column of buttons, wired once every screen they open exists.
void MainButtons(engine::Scene& scene, engine::GameObject& mainScreen, engine::GameObject& modes,
                 engine::GameObject& options, engine::GameObject& quit, UIController& controller,
                 engine::GameObject& hangarController, engine::GameObject& hangar) {
    engine::GameObject& column =
        ui::Group(scene, mainScreen, "Buttons", Box{ui::kCentre, {0, 0}, {320, 440}});
    float y = 95;
    // As in RewardButtons, each call moves y down, so the calls below must stay in screen order.
    auto next = [&](const char* name, const char* caption, const char* icon = nullptr) -> engine::Button& {
        engine::Button& b = Btn(scene, column, name, Box{ui::kCentre, {0, y}, kMenuButton}, caption,
                                palette::ButtonSecondary, icon);
        y -= 72;
        return b;
    };
    // The big orange play button leads the column.
    engine::Button& play = menu::MainBtn(scene, column, "PlayBtn",
                                         Box{ui::kCentre, {0, y}, {kMenuButton.x, 80}}, "Play", "IconPlay");
    // Play is 80 high and the others 62, so 40 + 31 + 10 = 81 keeps the gap of 10 that the step of
    // 72 gives the rest.
    y -= 81;
    Toggle(play, mainScreen, false);
    Toggle(play, modes, true);
    engine::Button& hangarBtn = next(names::buttons::HangarBtn.data(), "Hangar");
    Toggle(hangarBtn, mainScreen, false);
    Toggle(hangarBtn, hangar, true);
    // Added after the toggles, so ShowHeli is called once the hangar screen is on. The component
    // lives on the hangar's controller object, which is separate from the screen being shown.
    Click(hangarBtn, hangarController, "VehicleSelection", "ShowHeli");
    // The options screen stands in for the main screen: nothing of it reads through the dim.
    engine::Button& optionsBtn = next("OptionsBtn", "Options", "IconGear");
    Toggle(optionsBtn, options, true);
    Toggle(optionsBtn, mainScreen, false);
    Click(next("RateUsBtn", "Rate us", "IconStar"), controller.gameObject(), kMenu, "Rateus");
    Click(next("MoreGamesBtn", "More games"), controller.gameObject(), kMenu, "MoreGameBtnClicked");
    // The main screen is not hidden here, so the quit prompt opens over it.
    Toggle(next("QuitBtn", "Quit", "IconClose"), quit, true);
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    // Pointers rather than references, because they are filled inside the try block and used after
    // it.
    const GamePlayData* gameData = nullptr;
    const MenuData* data = nullptr;
    const RewardsData* rewardsData = nullptr;
    try {
        // All three loads come before anything is created, so a DataError from any of them leaves
        // no half-built menu. Other exceptions are not caught here.
        gameData = &GamePlayData::Shared();
        data = &MenuData::Shared();
        rewardsData = &RewardsData::Shared();
    } catch (const engine::DataError& e) {
        engine::Log().error("MainMenu: {}", e.what());
        return;
    }
    BuildSoundRig(scene);
    engine::GameObject& cam = MenuCamera(scene);
    engine::GameObject& canvas = scene.CreateObject("MenuCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& controller = canvas.AddComponent<UIController>();
    controller.storePagePrefix = data->storePagePrefix;
    controller.publisherPage = data->publisherPage;

    const MainScreenParts main = MainScreen(scene, canvas, *data);
    engine::GameObject& mainScreen = *main.screen;
    engine::GameObject& levels = LevelScreen(scene, canvas);
    engine::GameObject& modes = ModePanel(scene, canvas, controller, levels, mainScreen);
    controller.LevelSelectionParent = &levels;
    // Wired here and not in LevelScreen because the two screens refer to each other: the mode
    // panel needs the levels to exist, and this button needs the mode panel.
    engine::Button& levelBack = menu::RoundBtn(scene, levels, "LevelBackBtn", kBackBox, "IconBack");
    Click(levelBack, levels, "LevelSelection", "BackBtnClicked");
    Toggle(levelBack, levels, false);
    Toggle(levelBack, modes, true);

    engine::Text* topBarCash = TopBar(scene, canvas, controller, data->xpFactor);
    engine::GameObject& options = OptionsScreen(scene, canvas, mainScreen);
    engine::GameObject& quit = QuitPrompt(scene, canvas);
    controller.moreGames = &MoreGamesPrompt(scene, canvas, controller);

    // Everything the hangar has to reach outside itself. Each linked object must exist by now;
    // moreGames, for one, is copied from the controller and would be null if the prompt were built
    // later.
    HangarLinks links;
    links.canvas = &canvas;
    links.mainScreen = &mainScreen;
    links.menuScreen = &modes;
    links.mainCam = &cam;
    links.moreGames = controller.moreGames;
    links.topBarCash = topBarCash;
    const HangarObjects hangar = BuildHangar(scene, gameData->helicopters, *data, links);
    // Waits for the hangar, since one of these buttons opens its screen and calls its controller.
    MainButtons(scene, mainScreen, modes, options, quit, controller, *hangar.controller, *hangar.screen);

    const RewardsUi rewards = BuildRewards(scene, canvas, *rewardsData);
    controller.freeCash = rewards.freeCashTemplate;
    // Fills the slot that MainScreen left empty, now that the panels these buttons open have been
    // built.
    RewardButtons(scene, *main.rewardsSlot, controller, rewards);

    // Under the loading screen: when that goes, the menu fades in from its colour.
    engine::Image& fade = ui::Panel(scene, canvas, "ScreenFader", Box{ui::kFill}, palette::PanelSolid);
    fade.color.a = 1;
    // The fader stays over the whole canvas after it has turned clear, so it must let taps
    // through.
    fade.raycastTarget = false;
    auto& fader = fade.gameObject().AddComponent<ScreenFaderSB>();
    fader.FaderImage = &fade;
    fader.speed = kFadeSpeed;
    auto& clear = fade.gameObject().AddComponent<FadeOnStart>();
    clear.fader = &fader;
    // Starts the fade when the loading screen is due to go: it runs from 1 to 1.625 seconds. Both
    // use kLoadingSeconds, so change that constant rather than this line.
    clear.delay = kLoadingSeconds;

    // Covers the arrival for a second.
    engine::GameObject& loading =
        ui::Panel(scene, canvas, "LoadingScreen", Box{ui::kFill}, palette::PanelSolid).gameObject();
    // Forces full opacity whatever alpha the palette colour has, so nothing shows through.
    loading.GetComponent<engine::Image>()->color.a = 1;
    ui::Title(scene, loading, "Text", Box{ui::kCentre, {0, 0}, {600, 80}}, "Loading...", 52, palette::Accent);
    loading.AddComponent<LoadingScreenOff>();
    BuildAds(scene);
}

}  // namespace game
