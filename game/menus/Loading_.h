#pragma once
// The level loading panel: its continue button fills a progress bar a fixed 0.01 per frame and
// loads the mission 0.9 s later; and a loading screen that hides itself a second after it shows.
#include "engine/core/Engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SoundController;

class Loading_ : public engine::Behaviour<Loading_> {
    AIRLIFT_CLASS(Loading_)

  public:
    /// Fill added per frame, not per second.
    static constexpr float kFillPerFrame = 0.01f;

    // Scene data.
    engine::Image* ProgressBarSlider = nullptr;
    engine::GameObject* ProgressBarPanel = nullptr;
    engine::GameObject* continueBtn = nullptr;
    engine::Text* levelNo = nullptr;

    void ContinueBtnClicked();

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<Loading_>& c);

  private:
    engine::Routine LoadAfterDelay();

    bool isProgBarStart = false;
    SoundController* soundController = nullptr;
};

class LoadingScreenOff : public engine::Behaviour<LoadingScreenOff> {
    AIRLIFT_CLASS(LoadingScreenOff)

  public:
    void HideLoading();
    void OnEnable() override;
    static void Describe(engine::ClassBuilder<LoadingScreenOff>& c);
};

}  // namespace game
