/*
 * Builds a complete small mission for the mission tests: sound, HUD, levels and helicopters, wired
 * together by hand. Constructing the fixture registers the scene, Load switches to it and runs one
 * frame, and Frames or Seconds then move time on. The builder runs again for each load, a replay
 * included, and refreshes the pointers the tests use. Values such as countdown, levelCount and
 * levelCash are read during the build, so a test has to set them before Load. Helpers place
 * triggers and solids and move the flying helicopter onto them.
 */
#include "tests/game/mission/MissionFixture.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/RunState.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Skybox.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundController.h"
#include "game/flight/FollowTargetCamera_.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/BaseUI.h"
#include "game/mission/CrashPopUP.h"
#include "game/mission/GameOverUI.h"

namespace game::test {

namespace {

/// A short silent clip under this name, so the recording backend can tell which sound played.
const engine::AudioClip* Clip(const std::string& name) {
    engine::AudioClip c;
    c.name = name;
    c.samples.assign(441, 0);
    // The library takes the clip over, so the returned pointer does not refer to the local
    // variable.
    return engine::AudioClipLibrary::Get().Add(std::move(c));
}

}  // namespace

// `eng` refers to the engine inside the `game` member, so `game` must be declared before it in the
// class.
MissionFixture::MissionFixture() : eng(game.engine()) {
    engine::RunState::ResetAll();
    eng.RegisterScene("TinyMission", [this](engine::Scene& s) { Build(s); });
    eng.RegisterScene("MainMenu", [](engine::Scene& s) { s.CreateObject("Menu"); });
}

void MissionFixture::Load() {
    eng.LoadSceneNow("TinyMission");
    Frames(1);
}

void MissionFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) eng.RunFrame(kFrame);
}

void MissionFixture::Seconds(double s) {
    // Rounds instead of truncating, because a quotient that falls just below a whole number would
    // lose a frame. For example, 2.1 s is 105 frames.
    Frames(static_cast<int>(std::lround(s / kFrame)));
}

// Creates an object that starts on or off as asked. A null parent puts it at the top level,
// outside the HUD or a level.
engine::GameObject& MissionFixture::Panel(const std::string& name, engine::GameObject* parent, bool on) {
    engine::GameObject& o = eng.CreateObject(name, parent);
    o.SetActive(on);
    return o;
}

engine::Text& MissionFixture::Label(const std::string& name, engine::GameObject* parent) {
    return eng.CreateObject(name, parent).AddComponent<engine::Text>();
}

// The order matters: levels take the time label made with the HUD, and helicopters take the HUD's
// parking bar and step hint and add themselves to the manager made with the levels. Both lists are
// emptied first, since they still point into the previous scene.
void MissionFixture::Build(engine::Scene& s) {
    helicopters.clear();
    levels.clear();
    BuildSoundAndFader(s);
    BuildHud(s);
    BuildLevels(s);
    BuildHelicopters(s);
}

void MissionFixture::BuildSoundAndFader(engine::Scene& s) {
    engine::GameObject& sound = s.CreateObject("SoundController");
    sound.AddComponent<engine::AudioSource>().loop = true;
    auto& sc = sound.AddComponent<SoundController>();
    sc.ingame_music_clip = Clip("ingame_music");
    sc.btn_sound_clip = Clip("button");
    sc.level_complete = Clip("level_complete");
    sc.game_over = Clip("game_over");
    sc.greenRing = Clip("green_ring");
    sc.carCrash = Clip("car_crash");
    sc.starsCollect = Clip("stars");
    sc.GreetingSoundsList = {Clip("greeting")};
    sc.CrashSoundsList = {Clip("crash")};
    sc.DialogSoundsList = {Clip("dialog")};

    engine::GameObject& faderObj = s.CreateObject("Fader");
    auto& image = faderObj.AddComponent<engine::Image>();
    // Starts fully transparent, so the fader covers nothing at first.
    image.color = {0, 0, 0, 0};
    fader = &faderObj.AddComponent<ScreenFaderSB>();
    fader->FaderImage = &image;

    ambientSounds = &s.CreateObject("Sounds");
}

void MissionFixture::BuildHud(engine::Scene& s) {
    engine::GameObject& hudObj = s.CreateObject("HUD");
    hud = &hudObj.AddComponent<UIManager>();

    engine::GameObject& over = Panel("GameOver", &hudObj);
    over.AddComponent<GameOverUI>().loadingScreen = &Panel("Loading", &over);
    hud->gameOver = &over;

    engine::GameObject& complete = Panel("LevelComplete", &hudObj);
    hud->levelComplete = &complete;
    levelCompleteScreen = &complete.AddComponent<LevelCompleteUI>();
    levelCompleteScreen->loadingScreen = &Panel("Loading", &complete);
    // The screen and the fixture share the same label object, so a test reads exactly the text the
    // screen wrote.
    levelBonusLabel = levelCompleteScreen->levelBonus_lbl = &Label("LevelBonus", &complete);
    starBonusLabel = levelCompleteScreen->starCollectBonus_lbl = &Label("StarBonus", &complete);
    ringBonusLabel = levelCompleteScreen->ringBonus_lbl = &Label("RingBonus", &complete);
    totalBonusLabel = levelCompleteScreen->totalBonus_lbl = &Label("TotalBonus", &complete);
    levelCompleteScreen->noVideoLabel = &Panel("NoVideo", &complete);
    levelCompleteScreen->doubleBonusBtn = &Panel("DoubleBonus", &complete, true);

    engine::GameObject& pause = Panel("Pause", &hudObj);
    pause.AddComponent<BaseUI>();
    hud->pause = &pause;

    hud->controlSettings = &Panel("ControlSettings", nullptr);
    hud->taskTimerPanel = &Panel("TaskTimer", &hudObj);
    hud->VehicleControlsPanel = &Panel("Controls", &hudObj, true);
    engine::GameObject& description = Panel("TaskDescription", &hudObj);
    hud->taskDescriptionPanel = &description;
    hud->taskDesPanel = &description.AddComponent<engine::TweenPosition>();
    // Switched off at the start so the description panel does not slide in before something
    // enables it.
    hud->taskDesPanel->SetEnabled(false);
    hud->msgTaskDoing = &Label("TaskText", &description);
    hud->crashedImg = &Panel("Crashed", &hudObj);
    engine::GameObject& bar = Panel("ProgressBar", &hudObj);
    hud->progressBar = &bar;
    hud->barImg = &eng.CreateObject("Fill", &bar).AddComponent<engine::Image>();
    engine::GameObject& popup = Panel("CrashPopUp", &hudObj);
    popup.AddComponent<CrashPopUP>();
    hud->crashPopUp = &popup;
    hud->mainCam = &Panel("MainCamera", nullptr, true);
    hud->vehiclesBtn = &Panel("HelicoptersButton", &hudObj, true);

    timeText = &Label("Time", &hudObj);
    // Built hidden, so a test can tell that the running level switched it on.
    timeText->gameObject().SetActive(false);
    parkingBar = &Panel("ParkingBar", &hudObj);
    parkingFill = &eng.CreateObject("ParkingFill", parkingBar).AddComponent<engine::Image>();
    parkingFill->fillAmount = 0;
    stepHint = &Panel("StepHint", &hudObj);
}

// Creates the manager, its scenery and levelCount levels. The levels start switched off, which
// leaves it to the manager to turn on the chosen one.
void MissionFixture::BuildLevels(engine::Scene& s) {
    engine::GameObject& managerObj = s.CreateObject("LevelManager");
    manager = &managerObj.AddComponent<LevelManager>();
    // Scenery: sky l and sun colour l for level l, texture sets named by set number.
    for (int l = 1; l <= 19; ++l) {
        auto sky = std::make_shared<engine::SkyMaterial>();
        sky->ambientIntensity = static_cast<float>(l);
        manager->skyList.push_back(sky);
        manager->lightColorList.push_back({static_cast<float>(l) / 19.f, 1, 1, 1});
    }
    manager->mountain = {"mountain0", "mountain1", "mountain2"};
    manager->ground = {"ground0", "ground1", "ground2"};
    manager->tree = {"tree0", "tree1", "tree2"};
    // These names differ from the numbered sets, so a material nobody has dressed can be
    // recognised.
    manager->mountain_mat = engine::MakeMaterial({1, 1, 1, 1}, "mountain_scene");
    manager->ground_mat = engine::MakeMaterial({1, 1, 1, 1}, "ground_scene");
    manager->tree_mat = engine::MakeMaterial({1, 1, 1, 1}, "tree_scene");
    chaseCamera = &s.CreateObject("ChaseCamera").AddComponent<FollowTargetCamera_>();
    sky = &s.CreateObject("Sky").AddComponent<engine::Skybox>();
    sun = &s.CreateObject("Sun").AddComponent<engine::Light>();
    // Differs from the 0 and 0.5 that dressed levels get, so an untouched sun can be told apart.
    sun->intensity = 0.8f;
    manager->mainCamSkybox = sky;
    manager->directionalLight = sun;
    for (int l = 0; l < levelCount; ++l) {
        engine::GameObject& levelObj = Panel("Level" + std::to_string(l + 1), nullptr);
        Level& lv = levelObj.AddComponent<Level>();
        lv.TimeText = timeText;
        lv.time = countdown;
        lv.TotalNoTask = taskCount;
        // Makes the pay differ by level: with levelCash at 200, the first level pays 200 and the
        // third 202.
        lv.levelCash = levelCash + l;
        lv.levelXp = levelXp;
        for (int t = 0; t < taskCount; ++t)
            lv.TaskList.push_back(&Panel("Task" + std::to_string(t), &levelObj));
        lv.FinalDestinationPanel = &Panel("DestinationPanel", &levelObj);
        lv.Soldier_IN = &Panel("SoldiersIn", &levelObj);
        lv.Soldier_Out = &Panel("SoldiersOut", &levelObj);
        lv.Camera_IstPoint = &Panel("BoardingCamera", &levelObj);
        lv.Camera_LastPoint = &Panel("LeavingCamera", &levelObj);
        lv.ArmyManAsset = {&Panel("Soldier", &levelObj)};
        // Both lists are filled in the same order, so an index in one names the same level in the
        // other.
        levels.push_back(&lv);
        manager->LevelList.push_back(&levelObj);
    }
}

// Builds two helicopters, both off until the manager picks one. They share the arrow, blast, star
// effect and parking bar.
void MissionFixture::BuildHelicopters(engine::Scene& s) {
    arrow = &s.CreateObject("Arrow");
    blast = &Panel("Blast", nullptr);
    starEffect = &Panel("StarEffect", nullptr);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& heli = Panel("Helicopter" + std::to_string(i), nullptr);
        heli.tag = "Player";
        // Starts at height 50, clear of the triggers the tests place at height 10.
        heli.transform().SetPosition({0, 50, 0});
        // Without gravity the helicopter stays where a test puts it, so contacts depend on the
        // moves alone.
        heli.AddComponent<engine::Rigidbody>().useGravity = false;
        heli.AddComponent<engine::BoxCollider>();
        // The helicopter's own flight values, which upgrades replace.
        auto& flight = heli.AddComponent<HelicopterController>();
        flight.ForwardForce = 9;
        flight.TurnForce = 2;
        flight.EffectiveHeight = 30;
        auto& pc = heli.AddComponent<PlayerController>();
        pc.progressbarchild = parkingFill;
        pc.progressbarparent = parkingBar;
        pc.blast = blast;
        pc.step = stepHint;
        pc.arrowPointer = arrow;
        pc.starParticlesEffect = starEffect;
        // Kept in the same order as the manager's list, because player() uses the manager's index
        // on this one.
        helicopters.push_back(&heli);
        manager->CarsList.push_back(&heli);
    }
}

// Adds a box 4 units wide that reports contact without blocking. The tag tells the game code what
// was touched.
engine::GameObject& MissionFixture::MakeTrigger(const std::string& name, const std::string& tag,
                                                engine::Vec3 where) {
    engine::GameObject& o = eng.CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(where);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    return o;
}

// The same box without the trigger flag, so it acts as an obstacle.
engine::GameObject& MissionFixture::MakeSolid(const std::string& name, const std::string& tag,
                                              engine::Vec3 where) {
    engine::GameObject& o = eng.CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(where);
    o.AddComponent<engine::BoxCollider>().size = {4, 4, 4};
    return o;
}

// Jumps straight to the spot by setting the transform. Nothing is touched until the caller runs a
// frame.
void MissionFixture::MoveHelicopterTo(engine::Vec3 where) {
    player().transform().SetPosition(where);
}

// The controller of the helicopter the manager chose. It needs a loaded mission, since neither the
// manager nor the component is checked for null.
PlayerController& MissionFixture::player() const {
    return *helicopters[manager->carIndex()]->GetComponent<PlayerController>();
}

// Counts the current level's tasks by their own active flag, so a task counts even if its level is
// switched off.
int MissionFixture::ActiveTaskCount() const {
    int n = 0;
    for (engine::GameObject* t : level().TaskList) n += t->activeSelf();
    return n;
}

}  // namespace game::test
