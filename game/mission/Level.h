#pragma once
// One level of one mission mode: its countdown and its ordered tasks. Tasks are scene objects
// switched on one at a time as the HUD's task counter advances; the destination, the soldier groups
// and the cameras of the scripted views belong to the level so the contact handling can reach them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class UIManager;

class Level : public engine::Behaviour<Level> {
    AIRLIFT_CLASS(Level)

  public:
    // Scene data.
    engine::Text* TimeText = nullptr;
    /// Countdown in seconds.
    float time = 100;
    int TotalNoTask = 0;
    /// Tasks in play order; entry 1 is also the soldiers' boarding task.
    engine::ObjectList TaskList;
    engine::GameObject* FinalDestinationPanel = nullptr;
    engine::GameObject* Soldier_IN = nullptr;
    engine::GameObject* Soldier_Out = nullptr;
    engine::GameObject* Camera_IstPoint = nullptr;
    engine::GameObject* Camera_LastPoint = nullptr;
    engine::ObjectList ArmyManAsset;
    int levelCash = 0;
    int levelXp = 0;

    /// Index of the active task; -1 before the first.
    int activeTaskNo() const { return localActiveTaskNo; }

    /// Switches on the next task and every other task off; past the last one it does nothing.
    void AssignNextTask();
    /// Switches every task off.
    void DisableAllTask();
    /// The countdown's game over.
    void delayy();

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<Level>& c);

  private:
    void ShowTime();

    int localActiveTaskNo = -1;
    UIManager* ui_manager = nullptr;
    int shownSeconds_ = -1;
};

}  // namespace game
