#pragma once
// The first scene: the timed splash (logo fades and a scale-in, then the menu; the start popup once
// per install), and the tap-to-start splash whose first ever tap goes straight into the first
// mission.
#include "engine/core/Engine.h"

namespace engine {
class Text;
class TweenScale;
}  // namespace engine

namespace game {

class FadeInController;
class FadeOutController;
class SoundController;

class splash : public engine::Behaviour<splash> {
    AIRLIFT_CLASS(splash)

  public:
    // Scene data.
    FadeOutController* fadeOut = nullptr;
    FadeInController* fadeIn = nullptr;
    engine::TweenScale* scaler = nullptr;
    engine::GameObject* startPopUp = nullptr;

    void Start() override;

    static void Describe(engine::ClassBuilder<splash>& c);

  private:
    engine::Routine Sequence();
};

class SplashUI : public engine::Behaviour<SplashUI> {
    AIRLIFT_CLASS(SplashUI)

  public:
    // Scene data.
    engine::Text* Loading_txt = nullptr;

    /// The tap: loads the menu, or on the very first run mode 1 level 1 of the mission; once.
    void SceneChange();

    void Start() override;

    static void Describe(engine::ClassBuilder<SplashUI>& c);

  private:
    bool isSceneClicked = false;
    SoundController* soundController = nullptr;
};

}  // namespace game
