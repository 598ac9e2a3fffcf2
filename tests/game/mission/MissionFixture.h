#pragma once
// A mission scene small enough to read, built in the test: a HUD with its panels and result screens,
// a level manager with two helicopters and a few levels, the screen fader and the sound controller,
// on the real headless game (physics contacts, recorded sound). Frames are one physics step long, so
// a timeline can be checked frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/Level.h"
#include "game/mission/LevelCompleteUI.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PlayerController.h"
#include "game/mission/UIManager.h"

namespace game {
class FollowTargetCamera_;
}

namespace game::test {

class MissionFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;

    MissionFixture();

    // What the builder lays out; change before Load().
    int taskCount = 3;
    float countdown = 100;
    int levelCash = 200;
    int levelXp = 40;
    /// Levels in the manager's list, each with its own task objects.
    int levelCount = 2;

    /// Builds the scene and runs its first frame (the HUD starts: task 0 comes on).
    void Load();
    void Frames(int n);
    /// Runs whole frames for this many game-and-real seconds.
    void Seconds(double s);

    /// A trigger zone far from the helicopter; move the helicopter into it to touch it.
    engine::GameObject& MakeTrigger(const std::string& name, const std::string& tag, engine::Vec3 where);
    /// A solid block (a hurdle when tagged "Hurdles").
    engine::GameObject& MakeSolid(const std::string& name, const std::string& tag, engine::Vec3 where);
    /// Teleports the helicopter; contacts follow on the next physics step.
    void MoveHelicopterTo(engine::Vec3 where);
    void MoveHelicopterAway() { MoveHelicopterTo({0, 50, 0}); }

    /// Stored value and text of a UI label.
    static std::string TextOf(const engine::Text* t) { return t ? t->text : std::string("<no text>"); }
    bool Played(std::string_view clip) { return game.audio().PlayedSinceMark(clip); }

    app::HeadlessGame game;
    engine::Engine& eng;

    // Scene parts, set by the builder.
    UIManager* hud = nullptr;
    LevelManager* manager = nullptr;
    std::vector<engine::GameObject*> helicopters;
    std::vector<Level*> levels;
    engine::Text* timeText = nullptr;
    engine::Image* parkingFill = nullptr;
    engine::GameObject* parkingBar = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::GameObject* blast = nullptr;
    engine::GameObject* stepHint = nullptr;
    engine::GameObject* starEffect = nullptr;
    engine::GameObject* ambientSounds = nullptr;
    LevelCompleteUI* levelCompleteScreen = nullptr;
    engine::Text* levelBonusLabel = nullptr;
    engine::Text* starBonusLabel = nullptr;
    engine::Text* ringBonusLabel = nullptr;
    engine::Text* totalBonusLabel = nullptr;
    ScreenFaderSB* fader = nullptr;
    FollowTargetCamera_* chaseCamera = nullptr;
    engine::Skybox* sky = nullptr;
    engine::Light* sun = nullptr;

    /// The level the manager switched on, its helicopter and that helicopter's contact handling.
    Level& level() const { return *manager->currlevel; }
    PlayerController& player() const;
    engine::Rigidbody& body() const { return *player().body(); }
    int ActiveTaskCount() const;

  private:
    void Build(engine::Scene& s);
    void BuildHud(engine::Scene& s);
    void BuildLevels(engine::Scene& s);
    void BuildHelicopters(engine::Scene& s);
    void BuildSoundAndFader(engine::Scene& s);
    engine::GameObject& Panel(const std::string& name, engine::GameObject* parent, bool on = false);
    engine::Text& Label(const std::string& name, engine::GameObject* parent);
};

}  // namespace game::test
