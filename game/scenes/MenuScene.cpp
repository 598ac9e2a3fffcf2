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

namespace game {

using engine::Vec2;
using engine::Vec3;
using menu::Btn;
using menu::Click;
using menu::Toggle;
using ui::Box;

namespace {

constexpr const char* kMenu = "UIController";
constexpr Vec2 kMenuButton{300, 70};
constexpr int kModes = 3;
constexpr int kColumns = 5;
constexpr Vec2 kLevelButton{150, 96};
constexpr Vec2 kLevelSpacing{190, 118};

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
    engine::GameObject& group = ui::Group(scene, bar, "RankDisplay", Box{ui::kTop, {0, -45}, {360, 70}});
    ui::Label(scene, group, "RankLabel", Box{ui::kLeft, {50, 12}, {100, 40}}, "RANK", 24, palette::Accent);
    auto& xp = group.AddComponent<XPs>();
    xp.xpFactor = xpFactor;
    xp.noText = &ui::Label(scene, group, "RankNumber", Box{ui::kLeft, {50, -18}, {100, 40}}, "1", 34);
    xp.progressFiller =
        ui::Bar(scene, group, "RankBar", Box{menu::kRight, {-130, 0}, {240, 26}}, palette::Accent).fill;
    engine::GameObject& flourish =
        ui::Label(scene, group, "RankUp", Box{menu::kRight, {-130, -32}, {240, 30}}, "+XP", 24,
                  palette::Destination)
            .gameObject();
    flourish.SetActive(false);
    xp.countParticle = &flourish;
}

/// Balances and rank across the top; returns the spendable-cash text the hangar keeps.
engine::Text* TopBar(engine::Scene& scene, engine::GameObject& canvas, UIController& controller,
                     int xpFactor) {
    engine::GameObject& bar =
        ui::Panel(scene, canvas, "TopBar", Box{ui::kTop, {0, -45}, {1280, 90}}, palette::Panel).gameObject();
    ui::Label(scene, bar, "CashLabel", Box{ui::kLeft, {90, 15}, {160, 36}}, "CASH", 22, palette::Accent);
    engine::Text* cash =
        &ui::Label(scene, bar, "TotalScoreText", Box{ui::kLeft, {90, -15}, {160, 36}}, "0", 30);
    ui::Label(scene, bar, "GoldLabel", Box{ui::kLeft, {260, 15}, {160, 36}}, "GOLD", 22, palette::Accent);
    controller.totalCash =
        &ui::Label(scene, bar, "TotalCashText", Box{ui::kLeft, {260, -15}, {160, 36}}, "0", 30);
    RankDisplay(scene, bar, xpFactor);
    return cash;
}

struct MainScreenParts {
    engine::GameObject* screen = nullptr;
    engine::GameObject* rewardsSlot = nullptr;
};

/// The first screen: play, hangar, options, rating, more games, quit, the lucky level, and the slot
/// for the rewards' buttons.
MainScreenParts MainScreen(engine::Scene& scene, engine::GameObject& canvas, const MenuData& data) {
    engine::GameObject& screen = ui::Group(scene, canvas, "MainScreen", Box{ui::kFill});
    screen.AddComponent<MenuPanel>();
    ui::Label(scene, screen, "Title", Box{ui::kTop, {0, -150}, {900, 110}}, "AIRLIFT", 96, palette::Accent);
    engine::GameObject& slot =
        ui::Group(scene, screen, "RewardsSlot", Box{ui::kLeft, {190, -40}, {320, 300}});
    BuildLuckyPanel(scene, screen, canvas, data.luckyLevels, false);
    return {&screen, &slot};
}

/// The rewards' buttons in their slot: the daily bonus (its panel shows the cycle; a due day opens it
/// by itself), the free-cash popup and the cash counter with its video packs.
void RewardButtons(engine::Scene& scene, engine::GameObject& slot, UIController& controller,
                   const RewardsUi& rewards) {
    rewards.dailyBonus->AddComponent<MenuPanel>();
    rewards.cashCounter->AddComponent<MenuPanel>();
    float y = 85;
    auto next = [&](const char* name, const char* caption) -> engine::Button& {
        engine::Button& b = Btn(scene, slot, name, Box{ui::kCentre, {0, y}, kMenuButton}, caption);
        y -= 85;
        return b;
    };
    engine::Button& daily = next("DailyBonusBtn", "Daily Bonus");
    Click(daily, controller.gameObject(), kMenu, "DailyBonusBtnClicked");
    Toggle(daily, *rewards.dailyBonus, true);
    Click(next(names::buttons::FreeCashBtn.data(), "Free Cash"), controller.gameObject(), kMenu,
          "FreeCashBtnClicked");
    Toggle(next("GetCashBtn", "Get Cash"), *rewards.cashCounter, true);
}

engine::GameObject& ModePanel(engine::Scene& scene, engine::GameObject& canvas, UIController& controller,
                              engine::GameObject& levels, engine::GameObject& mainScreen) {
    engine::GameObject& modes = menu::Screen(scene, canvas, "ModePanel", "Choose a mission mode", false);
    const char* captions[kModes] = {"Mode 1", "Mode 2", "Mode 3"};
    for (int m = 1; m <= kModes; ++m) {
        engine::Button& b =
            Btn(scene, modes, names::buttons::ModeButton(m).c_str(),
                Box{ui::kCentre, {static_cast<float>((m - 2) * 340), 0}, {300, 160}}, captions[m - 1]);
        // The level screen opens first, so the mode change redraws it.
        Toggle(b, levels, true);
        Click(b, controller.gameObject(), kMenu, "PressedMissionMode", {m});
        Toggle(b, modes, false);
    }
    engine::Button& back = Btn(scene, modes, "ModeBackBtn", Box{ui::kBottom, {0, 80}, {220, 70}}, "Back");
    Toggle(back, modes, false);
    Toggle(back, mainScreen, true);
    return modes;
}

/// The 20 level buttons of the selected mode with their locks and star marks, and the play button.
engine::GameObject& LevelScreen(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& screen = menu::Screen(scene, canvas, "LevelSelectionParent", "Choose a level", false);
    auto& levels = screen.AddComponent<LevelSelection>();
    engine::GameObject& grid = ui::Group(scene, screen, "Levels", Box{ui::kCentre, {0, -40}, {960, 520}});
    for (int i = 0; i < LevelSelection::kLevels; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        const Vec2 at{(static_cast<float>(col) - 2) * kLevelSpacing.x,
                      (1.5f - static_cast<float>(row)) * kLevelSpacing.y};
        engine::Button& b =
            ui::Button(scene, grid, names::buttons::LevelButton(i + 1), Box{ui::kCentre, at, kLevelButton},
                       std::to_string(i + 1), palette::ButtonFace);
        Click(b, screen, "LevelSelection", "LevelsClick", {i + 1});
        levels.levelList.push_back(&b.gameObject());
        LevelSelection::Stars stars;
        for (int s = 0; s < 3; ++s) {
            engine::GameObject& star =
                ui::Panel(scene, b.gameObject(), "Star_" + std::to_string(s + 1),
                          Box{ui::kBottom, {static_cast<float>((s - 1) * 34), 16}, {26, 26}},
                          palette::StarGold, "Knob")
                    .gameObject();
            star.SetActive(false);
            stars.totalStar[s] = &star;
        }
        levels.levelwiseStars.push_back(stars);
        engine::Image& lock =
            ui::Panel(scene, b.gameObject(), "Lock", Box{ui::kFill}, engine::Color{0, 0, 0, 0.55f});
        lock.raycastTarget = false;
        ui::Label(scene, lock.gameObject(), "Text", Box{ui::kTop, {0, -16}, {140, 26}}, "LOCKED", 18,
                  palette::TextLight);
        levels.backImages.push_back(&lock.gameObject());
    }
    levels.bG = &ui::Panel(scene, screen, "PickedBackdrop", Box{ui::kBottomRight, {-170, 70}, {300, 100}},
                           palette::Accent)
                     .gameObject();
    levels.bG->SetActive(false);
    engine::Button& play = Btn(scene, screen, names::buttons::PlayLevelBtn.data(),
                               Box{ui::kBottomRight, {-170, 70}, {260, 76}}, "PLAY");
    Click(play, screen, "LevelSelection", "PlayBtnClicked");
    levels.playBtn = &play.gameObject();
    levels.playBtn->SetActive(false);
    engine::GameObject& objectives =
        ui::Panel(scene, screen, "ObjectivesPanel", Box{ui::kBottom, {0, 70}, {500, 70}}, palette::Panel)
            .gameObject();
    objectives.SetActive(false);
    levels.totalObjectivesList.push_back(&objectives);
    return screen;
}

engine::GameObject& OptionsScreen(engine::Scene& scene, engine::GameObject& canvas) {
    sprites::RegisterMenuSprites();
    engine::GameObject& screen = menu::Screen(scene, canvas, "OptionsPanel", "Options", false);
    auto& options = screen.AddComponent<OptionsUIController>();
    options.btnOn_Img = sprites::kSwitchOn;
    options.btnOff_Img = sprites::kSwitchOff;
    options.checkboxOn = sprites::kCheckOn;
    options.checkboxOff = sprites::kCheckOff;
    struct Row {
        const char* label;
        const char* name;
        const char* op;
        const char* arg;
        engine::Image** image;
    };
    const Row rows[] = {
        {"Music", "MusicBtn", "MusicClicked", nullptr, &options.music_Img},
        {"Sound", "SoundBtn", "SoundClicked", nullptr, &options.sound_Img},
        {"Tilt the phone", "TiltCheck", "CheckBoxClicked", keys::ControlTilt.data(), &options.tilt_Img},
        {"On-screen buttons", "ButtonsCheck", "CheckBoxClicked", keys::ControlButtons.data(),
         &options.button_Img}};
    float y = 160;
    for (const Row& row : rows) {
        ui::Label(scene, screen, std::string(row.name) + "Label", Box{ui::kCentre, {-120, y}, {360, 60}},
                  row.label, 32);
        engine::Button& b =
            ui::Button(scene, screen, row.name, Box{ui::kCentre, {160, y}, {70, 70}}, "", palette::TextLight);
        std::vector<engine::Value> args;
        if (row.arg) args.emplace_back(std::string(row.arg));
        Click(b, screen, "OptionsUIController", row.op, args);
        *row.image = b.gameObject().GetComponent<engine::Image>();
        y -= 100;
    }
    engine::Button& back = Btn(scene, screen, "OptionsBackBtn", Box{ui::kBottom, {0, 80}, {220, 70}}, "Back");
    Click(back, screen, "OptionsUIController", "BackPressed");
    Toggle(back, screen, false);
    return screen;
}

engine::GameObject& QuitPrompt(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& prompt =
        menu::Modal(scene, canvas, "QuitPanel", "Quit", "Do you really want to quit?");
    prompt.AddComponent<QuitUIController>();
    Click(Btn(scene, prompt, "QuitYesBtn", Box{ui::kBottom, {-130, 60}, {220, 70}}, "Yes"), prompt,
          "QuitUIController", "YesPressed");
    engine::Button& no = Btn(scene, prompt, "QuitNoBtn", Box{ui::kBottom, {130, 60}, {220, 70}}, "No");
    Click(no, prompt, "QuitUIController", "NoPressed");
    Toggle(no, prompt, false);
    return prompt;
}

engine::GameObject& MoreGamesPrompt(engine::Scene& scene, engine::GameObject& canvas,
                                    UIController& controller) {
    engine::GameObject& prompt =
        menu::Modal(scene, canvas, "MoreGamesPanel", "More games", "See more games from our studio?");
    Click(Btn(scene, prompt, "MoreGamesYesBtn", Box{ui::kBottom, {-130, 60}, {220, 70}}, "Yes"),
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
        ui::Group(scene, mainScreen, "Buttons", Box{ui::kCentre, {0, -60}, {320, 440}});
    float y = 170;
    auto next = [&](const char* name, const char* caption) -> engine::Button& {
        engine::Button& b = Btn(scene, column, name, Box{ui::kCentre, {0, y}, kMenuButton}, caption);
        y -= 85;
        return b;
    };
    engine::Button& play = next("PlayBtn", "Play");
    Toggle(play, mainScreen, false);
    Toggle(play, modes, true);
    engine::Button& hangarBtn = next(names::buttons::HangarBtn.data(), "Hangar");
    Toggle(hangarBtn, mainScreen, false);
    Toggle(hangarBtn, hangar, true);
    Click(hangarBtn, hangarController, "VehicleSelection", "ShowHeli");
    Toggle(next("OptionsBtn", "Options"), options, true);
    Click(next("RateUsBtn", "Rate us"), controller.gameObject(), kMenu, "Rateus");
    Click(next("MoreGamesBtn", "More games"), controller.gameObject(), kMenu, "MoreGameBtnClicked");
    Toggle(next("QuitBtn", "Quit"), quit, true);
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    const GamePlayData* gameData = nullptr;
    const MenuData* data = nullptr;
    const RewardsData* rewardsData = nullptr;
    try {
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
    engine::Button& levelBack =
        Btn(scene, levels, "LevelBackBtn", Box{ui::kBottomLeft, {150, 70}, {220, 70}}, "Back");
    Click(levelBack, levels, "LevelSelection", "BackBtnClicked");
    Toggle(levelBack, levels, false);
    Toggle(levelBack, modes, true);

    engine::Text* topBarCash = TopBar(scene, canvas, controller, data->xpFactor);
    engine::GameObject& options = OptionsScreen(scene, canvas);
    engine::GameObject& quit = QuitPrompt(scene, canvas);
    controller.moreGames = &MoreGamesPrompt(scene, canvas, controller);

    HangarLinks links;
    links.canvas = &canvas;
    links.mainScreen = &mainScreen;
    links.menuScreen = &modes;
    links.mainCam = &cam;
    links.moreGames = controller.moreGames;
    links.topBarCash = topBarCash;
    const HangarObjects hangar = BuildHangar(scene, gameData->helicopters, *data, links);
    MainButtons(scene, mainScreen, modes, options, quit, controller, *hangar.controller, *hangar.screen);

    const RewardsUi rewards = BuildRewards(scene, canvas, *rewardsData);
    controller.freeCash = rewards.freeCashTemplate;
    RewardButtons(scene, *main.rewardsSlot, controller, rewards);

    // Covers the arrival for a second.
    engine::GameObject& loading =
        ui::Panel(scene, canvas, "LoadingScreen", Box{ui::kFill}, palette::PanelSolid).gameObject();
    ui::Label(scene, loading, "Text", Box{ui::kCentre, {0, 0}, {600, 80}}, "Loading...", 48);
    loading.AddComponent<LoadingScreenOff>();
    BuildAds(scene);
}

}  // namespace game
