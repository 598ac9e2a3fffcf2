#pragma once
// The mission's scripted opening: camera shots, fades and the customer walking off, about 31 s,
// played on the first mission after each visit to the menu ("VideoPlayCounter" 0) and skippable.
// The script is a chain of this component's own operations, each scheduled by name after a fixed
// delay; finishing or skipping cancels whatever is still pending.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace game {

class Task_1 : public engine::Behaviour<Task_1> {
    AIRLIFT_CLASS(Task_1)
  public:
    // Scene data.
    engine::GameObject* Camera_Start = nullptr;
    engine::GameObject* Camera2 = nullptr;
    engine::GameObject* Camera3 = nullptr;
    engine::GameObject* cameralast = nullptr;
    /// Not used by the script.
    engine::GameObject* Camera0 = nullptr;
    /// Carries an animator and a CharacterBehaviour.
    engine::GameObject* customer = nullptr;
    engine::GameObject* Taxi1 = nullptr;
    engine::GameObject* Taxi2 = nullptr;
    engine::GameObject* Femeale_EndPoint = nullptr;
    /// Not used by the script.
    const engine::AnimatorController* Civilian = nullptr;
    engine::GameObject* Animation_Panel = nullptr;
    engine::GameObject* SkipBtn = nullptr;
    engine::GameObject* GamePlay_Panel = nullptr;

    /// The skip button.
    void Skip_Button();

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<Task_1>& c);

  private:
    void Wait1();
    void Wait2();
    void Wait3();
    void Wait4();
    void Wait5();
    void Wait6();
    void Wait7();
    void Wait8();
    void Wait9();
    void Wait10();
    void Wait11();
    void Wait12();
    void GameStart();
    void Scene1_Show();

    /// The customer is walking.
    bool Movementchk = false;
};

}  // namespace game
