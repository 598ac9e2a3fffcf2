#pragma once
// The mission HUD: the play panel (task card, countdown, task timer, task description, bars, the
// target marker, the flight controls and the tutorial), the crash popup, the three result screens with their
// control choosers, the loading screen, the cut-scene overlay and the screen fader. Buttons call their
// handlers by name; the scene builder puts the components those names belong to on the objects
// listed here.
#include "engine/core/Scene.h"

namespace engine {
class Image;
class Text;
class TweenPosition;
}  // namespace engine

namespace game {

struct Hud {
    engine::GameObject* canvas = nullptr;
    /// What the player sees while flying; hidden during the cut-scene.
    engine::GameObject* playPanel = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* taskCountText = nullptr;
    engine::GameObject* taskTimerPanel = nullptr;
    engine::Text* taskTimerText = nullptr;
    engine::GameObject* taskDescriptionPanel = nullptr;
    engine::TweenPosition* taskDescriptionSlide = nullptr;
    engine::Text* taskMessage = nullptr;
    engine::GameObject* progressBar = nullptr;
    engine::Image* progressFill = nullptr;
    engine::GameObject* parkingBar = nullptr;
    engine::Image* parkingFill = nullptr;
    engine::GameObject* crashed = nullptr;
    engine::GameObject* stepHint = nullptr;
    engine::GameObject* vehiclesButton = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject *forward = nullptr, *backward = nullptr, *left = nullptr, *right = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject *tutorial = nullptr, *stepOne = nullptr, *stepTwo = nullptr;
    /// The control choosers, each on its screen: the pause screen's (the HUD copies it over the play
    /// panel on the first mission of an install) and the two result screens'.
    engine::GameObject* controlSettings = nullptr;
    engine::GameObject* gameOverControlSettings = nullptr;
    engine::GameObject* levelCompleteControlSettings = nullptr;
    engine::GameObject* crashPopUp = nullptr;
    engine::Text* crashMessage = nullptr;
    engine::GameObject* gameOver = nullptr;
    engine::GameObject* levelComplete = nullptr;
    /// Room on the level-complete screen, over its card, for the lucky level's strip.
    engine::GameObject* luckySlot = nullptr;
    engine::Text *levelBonus = nullptr, *starBonus = nullptr, *ringBonus = nullptr, *totalBonus = nullptr;
    engine::GameObject* doubleReward = nullptr;
    engine::GameObject* noVideoLabel = nullptr;
    engine::GameObject* pause = nullptr;
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* genericPopUp = nullptr;
    engine::Text *popUpTitle = nullptr, *popUpMessage = nullptr, *popUpButtonText = nullptr;
    engine::GameObject* popUpBack = nullptr;
    engine::GameObject* animationPanel = nullptr;
    engine::GameObject* skipButton = nullptr;
    /// The cut-scene's caption line, in the lower letterbox bar.
    engine::Text* cutSceneCaption = nullptr;
    engine::Image* fader = nullptr;
    engine::GameObject* indicators = nullptr;
    /// What MissionHud fills in: the timer's note, the target marker, the result screens' extras.
    engine::Text* taskTimerNote = nullptr;
    engine::GameObject *marker = nullptr, *markerArrow = nullptr;
    engine::Text* markerDistance = nullptr;
    engine::Text* heightHint = nullptr;
    engine::Text* gameOverReason = nullptr;
    engine::Image* stars[3] = {nullptr, nullptr, nullptr};
    engine::Text *experience = nullptr, *rank = nullptr;
    engine::Image* rankFill = nullptr;
};

/// Builds the HUD; the flight controls call the chase rig's handlers on `rig`.
Hud BuildHud(engine::Scene& scene, engine::GameObject& rig);

}  // namespace game
