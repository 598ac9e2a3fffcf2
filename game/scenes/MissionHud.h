#pragma once
// What the mission HUD says, beside what the mission's own components write: the current task in
// words, the countdown as m:ss (red near the end), why the flight controls are away while a task
// timer runs, the marker on the current target (at the screen edge, with its distance, when it is out
// of view), and the result screens' reason, stars, experience and rank bar.
//
// It only reads the mission's state and writes texts, images and layout, after the frame's updates.
// Texts are rebuilt only when what they show changes, so a steady frame builds no string.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/data/HudData.h"

namespace engine {
class BoxCollider;
class Camera;
class Canvas;
}  // namespace engine

namespace game {

class Level;
class LevelManager;
class UIManager;
struct LevelData;

/// "m:ss" of whole seconds (negative shows as 0:00).
std::string CountdownText(int seconds);
/// "Task n/total: words".
std::string TaskLine(int index, int total, const std::string& words);
/// The task timer's template with "{}" replaced by the seconds.
std::string TimerLine(const std::string& pattern, int seconds);
/// Stars a won mission shows: one for finishing, one for the star picked up, one for finishing without
/// a game over on the way; the tally the level selection stores after a fresh run.
int StarsWon(bool starCollected, bool diedOnce);
/// The experience needed to leave a rank (124 per rank plus 100, as the rank display counts).
int RankThreshold(int rank);

class MissionHud : public engine::Behaviour<MissionHud> {
    AIRLIFT_CLASS(MissionHud)
  public:
    // Scene data.
    engine::Text* countdown = nullptr;
    engine::Text* taskLine = nullptr;
    engine::Text* timerLine = nullptr;
    engine::Text* timerNote = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* markerArrow = nullptr;
    engine::Text* markerDistance = nullptr;
    /// Near a zone: climb, go lower or hold (the chase view cannot show the zone's height).
    engine::Text* heightHint = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* gameOver = nullptr;
    engine::Text* reason = nullptr;
    engine::GameObject* levelComplete = nullptr;
    engine::Image* stars[3] = {nullptr, nullptr, nullptr};
    engine::Text* experience = nullptr;
    engine::Text* rank = nullptr;
    engine::Image* rankFill = nullptr;
    /// Words and level data, owned by the run's designer data.
    const HudTexts* texts = nullptr;
    const std::vector<LevelData>* levels = nullptr;

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<MissionHud>& c);

  private:
    void ShowCountdown(const Level& level);
    void ShowTask(const Level& level);
    void ShowTimer();
    void ShowMarker(const Level& level);
    /// `settle` is the height the helicopter's present power holds it at; `grounded` whether it
    /// stands on the ground.
    void ShowHeightHint(const engine::GameObject& target, const engine::Vec3& helicopter, float settle,
                        bool grounded);
    void ShowResults(const Level* level);
    engine::GameObject* Target(const Level& level) const;

    UIManager* ui_ = nullptr;
    LevelManager* manager_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    const Level* level_ = nullptr;
    const LevelData* levelData_ = nullptr;
    int shownSeconds_ = -1;
    std::string shownCountdown_;
    int shownTask_ = -2;
    int shownTimer_ = -1;
    int shownDistance_ = -1;
    std::vector<engine::BoxCollider*> hintBoxes_;
    int shownHint_ = -1;
    bool reasonShown_ = false;
    float resultSeconds_ = -1;
    int starsWon_ = 0;
    float rankFrom_ = 0, rankTo_ = 0;
};

}  // namespace game
