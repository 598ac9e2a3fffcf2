#pragma once
// Contact handling of the player's helicopter. Its contacts with the mission's zones, rings, stars,
// hurdles and the destination decide when a task is done, when the helicopter has crashed and when
// the mission is won; between them it plays the short scripted views (soldiers boarding, soldiers
// leaving) behind screen fades, all as scheduled operations of this component. Any trigger contact
// that ends cancels every one of them that is still pending. An arrow keeps turning toward the
// current target.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Rigidbody;
}

namespace game {

class HelicopterController;
class LevelManager;
class ScreenFaderSB;
class SoundController;
class TargetMark;
class UIManager;

class PlayerController : public engine::Behaviour<PlayerController> {
    AIRLIFT_CLASS(PlayerController)

  public:
    // Scene data.
    /// Copied at a collected star's position.
    engine::GameObject* starParticlesEffect = nullptr;
    /// Fill of the parking progress bar, 0 to 1.
    engine::Image* progressbarchild = nullptr;
    engine::GameObject* progressbarparent = nullptr;
    engine::GameObject* blast = nullptr;
    /// Hint shown briefly on level 2.
    engine::GameObject* step = nullptr;
    engine::GameObject* arrowPointer = nullptr;

    /// The mission-won sequence started by the soldiers standing in the destination.
    void Final_Call();

    // Scheduled operations.
    void delayy();
    void DelayResetCam();
    void SoundRemoveDelay();
    void ResetRigidbody();
    void Delay_1stpoint();
    void Delay_second();
    void Delaystopcustomer();
    void delayyfader_in();
    void DDelay();
    void FadeoutDelay();
    void FadeinDelay();
    void HurdlesDelay();

    /// The helicopter's physics body.
    engine::Rigidbody* body() const { return body_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerStay(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;
    void OnCollisionEnter(const engine::Contact& contact) override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<PlayerController>& c);

  private:
    friend class TargetMark;
    /// The arrow's target; a mark on it forgets it when it is removed.
    void SetTarget(engine::GameObject* t);
    void TargetGone(const TargetMark& mark);
    engine::Routine ShowSteps();
    void FillProgressBar();
    void PointArrow();
    void HoldBody(bool held);
    /// Crashed image on, helicopters button off, crash sounds, audio silenced 3 s later.
    void ShowCrash();
    void StartHudTimer();
    /// Switches the level's countdown off (a crash, or a win on its way).
    void StopCountdown();
    void FadeIn();
    void FadeOut();
    float fill() const;
    void SetFill(float amount);

    bool isprogressbarstart = false;
    engine::GameObject* target = nullptr;
    UIManager* ui_manager = nullptr;
    SoundController* soundController = nullptr;
    LevelManager* levelManager = nullptr;
    ScreenFaderSB* Sf = nullptr;
    HelicopterController* hc = nullptr;
    engine::Rigidbody* body_ = nullptr;
    TargetMark* targetMark_ = nullptr;
    /// The pad whose full bar has acted, until it goes; compared, never used.
    const engine::GameObject* finishedZone_ = nullptr;
};

}  // namespace game
