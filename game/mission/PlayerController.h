#pragma once
// Contact handling of the player's helicopter. Its contacts with the mission's zones, rings, stars,
// hurdles and the destination decide when a task is done, when the helicopter has crashed and when
// the mission is won; between them it plays the short scripted views (soldiers boarding, soldiers
// leaving) behind screen fades, all as scheduled operations of this component. Any trigger contact
// that ends cancels every one of them that is still pending. An arrow keeps turning toward the
// current target.
#include <string>
#include <vector>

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
    HelicopterController* helicopter() const { return hc; }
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
    /// Marks every object the arrow may point at, in the scene's order: the tagged objects are found
    /// again only once objects have been added, not searched for on every frame the arrow has no
    /// target. Tags are given as objects are made (before the next frame) and never change.
    void MarkTargets();
    /// The first shown, not removed, object of `marks`, as the scene's search by tag would find it.
    static engine::GameObject* FirstShown(const std::vector<TargetMark*>& marks);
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
    std::vector<TargetMark*> taskMarks_, destinationMarks_;
    uint64_t markedActive_ = ~0ull, markedPersistent_ = ~0ull;  // the scenes' additions when marked
    /// The pad whose full bar has acted, until it goes; compared, never used.
    const engine::GameObject* finishedZone_ = nullptr;
};

}  // namespace game
