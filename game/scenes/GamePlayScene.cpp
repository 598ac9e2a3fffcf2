/*
 * Assembles the mission scene from the designer data and connects its parts. BuildGamePlayScene
 * checks the data, then builds the world, the sound, the camera rig and the HUD, whose handles the
 * later steps need. The Wire functions add behaviours to the built objects and point their fields
 * at one another. The helicopters come before the levels, because each level is given their
 * checkpoint arrows. The LevelManager ends up holding the lists of both, along with the scenery it
 * dresses them in.
 */
#include "game/scenes/GamePlayScene.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/DataReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Skybox.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/flight/LookAtTargetController.h"
#include "game/flight/VehicleSettings.h"
#include "game/menus/MenuData.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/CrashPopUP.h"
#include "game/mission/GameOverUI.h"
#include "game/mission/GenericPopUp_.h"
#include "game/mission/Level.h"
#include "game/mission/LevelCompleteUI.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/UIManager.h"
#include "game/scenes/AdsBuilder.h"
#include "game/scenes/CameraRig.h"
#include "game/scenes/CutScene.h"
#include "game/scenes/EffectLifetime.h"
#include "game/scenes/EffectLooks.h"
#include "game/scenes/GamePlayData.h"
#include "game/scenes/HelicopterRig.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/LevelArrow.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/Looks.h"
#include "game/scenes/LuckyPanel.h"
#include "game/scenes/MissionHud.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundRig.h"
#include "game/scenes/WorldBuilder.h"

namespace game {

using engine::Vec3;

namespace {

/// Every helicopter starts on the base pad.
constexpr Vec3 kSpawn{0, 0, 0};
constexpr float kEffectSeconds = 2;

const engine::AudioClip* Clip(const char* name) {
    return engine::AudioClipLibrary::Get().Find(name);
}

/// A switched-off effect that plays when copied (or switched on) and then removes itself.
engine::GameObject& Effect(engine::Scene& scene, engine::GameObject* parent, const char* name,
                           EffectLook look) {
    engine::GameObject& effect = kit::Place(scene, name, parent, Vec3(0));
    effect.AddComponent<engine::ParticleEmitter>().settings = EffectSettings(look);
    effect.AddComponent<EffectLifetime>().seconds = kEffectSeconds;
    effect.SetActive(false);
    return effect;
}

// Adds the behaviour that fills in the HUD's changing words and markers. It shares several widgets
// with the UIManager that WireHud sets up, such as the task lines and the end screens.
void WireMissionHud(const Hud& hud, const CameraRig& camera, const GamePlayData& data) {
    auto& words = hud.canvas->AddComponent<MissionHud>();
    words.countdown = hud.timeText;
    words.taskLine = hud.taskCountText;
    words.timerLine = hud.taskTimerText;
    words.timerNote = hud.taskTimerNote;
    words.marker = hud.marker;
    words.markerArrow = hud.markerArrow;
    words.markerDistance = hud.markerDistance;
    words.heightHint = hud.heightHint;
    words.camera = camera.camera->GetComponent<engine::Camera>();
    words.gameOver = hud.gameOver;
    words.reason = hud.gameOverReason;
    words.levelComplete = hud.levelComplete;
    for (int i = 0; i < 3; ++i) words.stars[i] = hud.stars[i];
    words.experience = hud.experience;
    words.rank = hud.rank;
    words.rankFill = hud.rankFill;
    // These point into the data rather than copy it, so the data must outlive the scene;
    // GamePlayData::Shared keeps it for the whole run.
    words.texts = &data.hud;
    words.levels = &data.levels;
}

// Connects the screens, pop-ups, fader and flight controls. Most of it hands widgets from the HUD
// to the behaviour that drives them, so both the HUD and the camera rig must be built first.
void WireHud(const Hud& hud, const CameraRig& camera) {
    auto& ui = hud.canvas->AddComponent<UIManager>();
    ui.gameOver = hud.gameOver;
    ui.levelComplete = hud.levelComplete;
    ui.pause = hud.pause;
    ui.controlSettings = hud.controlSettings;
    ui.taskTimerPanel = hud.taskTimerPanel;
    ui.gameTotalTask_txt = hud.taskCountText;
    ui.eachTaskTimer_txt = hud.taskTimerText;
    ui.VehicleControlsPanel = hud.controls;
    ui.taskDesPanel = hud.taskDescriptionSlide;
    ui.taskDescriptionPanel = hud.taskDescriptionPanel;
    ui.msgTaskDoing = hud.taskMessage;
    ui.crashedImg = hud.crashed;
    ui.progressBar = hud.progressBar;
    ui.barImg = hud.progressFill;
    ui.crashPopUp = hud.crashPopUp;
    ui.mainCam = camera.camera;
    ui.vehiclesBtn = hud.vehiclesButton;

    // Made ahead of the table because it is needed twice: as a plain screen in the loop and under
    // its own type for the bonus labels further down.
    auto& complete = hud.levelComplete->AddComponent<LevelCompleteUI>();
    // Pairs each screen with the control chooser it opens. Building the table is also what adds
    // the screen components, and pause needs nothing beyond BaseUI.
    const std::pair<BaseUI*, engine::GameObject*> screens[] = {
        {&hud.gameOver->AddComponent<GameOverUI>(), hud.gameOverControlSettings},
        {&hud.pause->AddComponent<BaseUI>(), hud.controlSettings},
        {&complete, hud.levelCompleteControlSettings}};
    for (const auto& [screen, chooser] : screens) {
        screen->loadingScreen = hud.loadingScreen;
        screen->controlSettings = chooser;
        // Each screen has a chooser object of its own, so each chooser gets its own
        // VehicleSettings.
        chooser->AddComponent<VehicleSettings>();
    }
    complete.levelBonus_lbl = hud.levelBonus;
    complete.starCollectBonus_lbl = hud.starBonus;
    complete.ringBonus_lbl = hud.ringBonus;
    complete.totalBonus_lbl = hud.totalBonus;
    complete.doubleBonusBtn = hud.doubleReward;
    complete.noVideoLabel = hud.noVideoLabel;
    complete.scoreCounter_Clip = Clip("coin");
    hud.crashPopUp->AddComponent<CrashPopUP>().msg = hud.crashMessage;
    auto& popup = hud.genericPopUp->AddComponent<GenericPopUp_>();
    popup.title = hud.popUpTitle;
    popup.msg = hud.popUpMessage;
    popup.btnText = hud.popUpButtonText;
    popup.backBtn = hud.popUpBack;
    hud.fader->gameObject().AddComponent<ScreenFaderSB>().FaderImage = hud.fader;

    // Relies on BuildCameraRig having put a FollowTargetCamera on the rig.
    auto& follow = *camera.rig->GetComponent<FollowTargetCamera>();
    follow.forward = hud.forward;
    follow.backward = hud.backward;
    follow.leftBtn = hud.left;
    follow.rightBtn = hud.right;
    follow.joystick = hud.joystick;
    follow.toturialManager = hud.tutorial;
    follow.stepOne = hud.stepOne;
    follow.stepTwo = hud.stepTwo;
}

/// The helicopters in hangar order, each with its contact handling and its checkpoint arrow.
engine::ObjectList Helicopters(engine::Scene& scene, const GamePlayData& data, const Hud& hud,
                               const CameraRig& camera, engine::ObjectList& arrows) {
    // One star effect without a parent serves every helicopter, whereas each blast below is a
    // child of its own helicopter and moves with it.
    engine::GameObject& starEffect = Effect(scene, nullptr, "StarEffect", EffectLook::Star);
    engine::ObjectList cars;
    for (size_t i = 0; i < data.helicopters.size(); ++i) {
        // The index also sets the size, 8 percent more per place: the third helicopter, index 2,
        // is 1.16 times the base. The rig comes back switched off.
        const HelicopterRig rig = BuildHelicopter(scene, data.helicopters[i], static_cast<int>(i), kSpawn);
        auto& player = rig.root->AddComponent<PlayerController>();
        player.starParticlesEffect = &starEffect;
        player.progressbarchild = hud.parkingFill;
        player.progressbarparent = hud.parkingBar;
        player.blast = &Effect(scene, rig.root, "Blast", EffectLook::Blast);
        player.step = hud.stepHint;
        player.arrowPointer = camera.arrow;

        // The root sits at the body's centre, so for the first helicopter, 1.4 high, the arrow
        // floats 2.9 above the centre and 2.2 above the roof.
        engine::GameObject& arrow =
            kit::Place(scene, "CheckpointArrow", rig.root, Vec3(0, rig.size.y + 1.5f, 0));
        arrow.AddComponent<LookAtTargetController>();
        // The arrow turns to the checkpoint, which may lie far below; the head keeps only the heading,
        // so it points across the ground. Made after the look-at, so it levels the turned arrow.
        engine::GameObject& level = kit::Place(scene, "Level", &arrow, Vec3(0));
        level.AddComponent<LevelArrow>();
        // The quarter turn about X lays the cone's Y axis along the Z of the levelled object, and
        // the offset sets it 0.6 ahead of the pivot.
        looks::Part(scene, level, "Head", Vec3(0, 0, 0.6f),
                    looks::Look{looks::Shape::Cone, Vec3(0.6f, 0.9f, 0.6f), palette::Gate, 1},
                    Vec3(90, 0, 0));
        // Both lists grow in the same pass, so entry i of each belongs to helicopter i.
        arrows.push_back(&arrow);
        cars.push_back(rig.root);
    }
    return cars;
}

/// The scenery the level manager dresses by level number: skies and sun colours of levels 1 to 19,
/// and the three texture sets for the shared ground, mountain and tree materials.
void WireScenery(LevelManager& manager, const SceneryData& scenery, const World& world,
                 const CameraRig& camera) {
    // The three lists grow together, so one index picks a matching mountain, ground and tree
    // texture.
    for (const TextureSet& set : scenery.textureSets) {
        manager.mountain.push_back(set.mountain);
        manager.ground.push_back(set.ground);
        manager.tree.push_back(set.tree);
    }
    // These are the world's own shared materials, not copies, so dressing them changes every
    // object that uses them.
    manager.mountain_mat = world.mountain;
    manager.ground_mat = world.ground;
    manager.tree_mat = world.tree;
    for (const SkyData& sky : scenery.skies) {
        // Each sky gets a material of its own, so the list keeps the data's order and no entry
        // overwrites another.
        auto material = std::make_shared<engine::SkyMaterial>();
        material->top = sky.top;
        material->horizon = sky.horizon;
        material->bottom = sky.bottom;
        manager.skyList.push_back(std::move(material));
    }
    manager.lightColorList = scenery.lightColours;
    // The camera's skybox and the sun are what the sky and light lists are meant for, so both must
    // exist by now.
    manager.mainCamSkybox = camera.camera->GetComponent<engine::Skybox>();
    manager.directionalLight = world.sun->GetComponent<engine::Light>();
}

// Puts the Level behaviour on the level's root, combining the objects BuildLevel made with the
// time, task count and rewards from the data. All levels share the HUD's one time text.
void WireLevel(const LevelObjects& objects, const LevelData& data, const Hud& hud) {
    auto& level = objects.root->AddComponent<Level>();
    level.TimeText = hud.timeText;
    level.time = data.time;
    level.TotalNoTask = data.TotalNoTask;
    level.TaskList = objects.tasks;
    level.FinalDestinationPanel = objects.destination;
    level.Soldier_IN = objects.soldierIn;
    level.Soldier_Out = objects.soldierOut;
    level.Camera_IstPoint = objects.cameraFirst;
    level.Camera_LastPoint = objects.cameraLast;
    level.ArmyManAsset = objects.armyManAsset;
    level.levelCash = data.levelCash;
    level.levelXp = data.levelXp;
}

}  // namespace

void BuildGamePlayScene(engine::Scene& scene) {
    const GamePlayData* data = nullptr;
    // Both data sets are checked before anything is created, so a failure returns with the scene
    // untouched instead of half built.
    try {
        data = &GamePlayData::Shared();
        // The result is dropped on purpose: the call makes bad menu data fail here, not at the
        // lucky panel near the end.
        MenuData::Shared();
    } catch (const engine::DataError& e) {
        engine::Log().error("GamePlay: {}", e.what());
        return;
    }
    const World world = BuildWorld(scene, data->scenery);
    BuildSoundRig(scene);
    // The camera starts with a blank sky material of its own; the level skies are separate ones,
    // given to the manager in WireScenery.
    const CameraRig camera = BuildCameraRig(scene, std::make_shared<engine::SkyMaterial>());
    // The HUD builder takes the camera rig, so the rig has to come first.
    const Hud hud = BuildHud(scene, *camera.rig);
    WireHud(hud, camera);
    WireMissionHud(hud, camera, *data);

    // Filled by Helicopters and read by BuildLevel, so swapping those two steps would hand the
    // levels an empty list.
    engine::ObjectList arrows;
    auto& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager.CarsList = Helicopters(scene, *data, hud, camera, arrows);
    WireScenery(manager, data->scenery, world, camera);
    for (size_t i = 0; i < data->levels.size(); ++i) {
        // The index follows the data's order, and the roots are pushed in that order too.
        // LevelList therefore lines up with the level data WireMissionHud handed to the HUD.
        const LevelObjects objects = BuildLevel(scene, data->levels[i], static_cast<int>(i), arrows);
        WireLevel(objects, data->levels[i], hud);
        manager.LevelList.push_back(objects.root);
    }
    BuildLuckyPanel(scene, *hud.luckySlot, *hud.canvas, MenuData::Shared().luckyLevels, true,
                    ui::Box{ui::kFill}, LuckyForm::Strip);
    BuildCutScene(scene, hud, data->hud);
    BuildBasePeople(scene);
    BuildAds(scene);
}

}  // namespace game
