#pragma once
// The scene's full-screen fader. A call only starts (or pushes on) a fade; the fader then steps the
// image's alpha by itself every frame until it is opaque (fade-in: the screen goes dark) or
// transparent (fade-out: the screen clears). The alpha is not clamped, so the last step may overshoot.
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class ScreenFaderSB : public engine::Behaviour<ScreenFaderSB> {
    AIRLIFT_CLASS(ScreenFaderSB)
  public:
    // Scene data.
    engine::Image* FaderImage = nullptr;
    /// Alpha per second on top of a fixed 0.01 per step.
    float speed = 1;

    // State.
    bool IsFadeIn = false;
    bool IsFadeOut = false;

    /// The fader of the most recently started scene; null once it is gone.
    static ScreenFaderSB* SF_Instance;

    void FadeIn();
    void FadeOut();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetRunState();
    static void Describe(engine::ClassBuilder<ScreenFaderSB>& c);

  private:
    /// Adds delta to the image's alpha; returns the new alpha.
    float StepAlpha(float delta);
};

}  // namespace game
