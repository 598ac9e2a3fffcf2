#pragma once
// The soldier group. Its contacts with the boarding zone ("RingTask") and the destination
// ("FinalDestination") move the story on: boarding after more than 2 s of continuous presence in
// the zone, once per mission; at the destination the mission is won. Its animation calls the
// animation operations below by name (clip events).
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class LevelManager;
class PlayerController;
class UIManager;

class ArmyManCharacter : public engine::Behaviour<ArmyManCharacter> {
    AIRLIFT_CLASS(ArmyManCharacter)
  public:
    // Scene data.
    /// The soldiers' animation; its clip events call the animation operations.
    engine::Animator* ArmyCharacter = nullptr;
    /// Soldiers waiting at the boarding zone, hidden once boarding is done.
    engine::ObjectList ListToHidePlaySceneAnim;
    /// Alternative soldier models, hidden at start.
    engine::ObjectList modelObjectsList;

    /// Animation operation: shows the destination and marks it for the off-screen overlay.
    void EnableFinalDestination();

    void Start() override;
    void OnTriggerEnter(const engine::Contact& c) override;
    void OnTriggerStay(const engine::Contact& c) override;
    void OnTriggerExit(const engine::Contact& c) override;

    static void Describe(engine::ClassBuilder<ArmyManCharacter>& c);

  private:
    // Animation operations.
    void FadeIn();
    void FadeOut();
    void HideObjects();
    void FireManTypeModelsEnable();
    /// The level's task that holds this zone; null when none does.
    engine::GameObject* TaskHolding(engine::GameObject& zone) const;

    /// Seconds spent inside the boarding zone without leaving.
    float timer = 0;
    /// Boarding not yet done.
    bool isTriggerOnce = true;
    UIManager* ui_manager = nullptr;
    LevelManager* levelManager = nullptr;
    PlayerController* playercontroller = nullptr;
};

}  // namespace game
