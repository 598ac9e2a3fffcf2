#pragma once
// The skin's motion and marks: buttons that sink a little under the finger and click, panels that
// grow into place when they open (on real time, so a frozen game still animates its panels), and the
// frame round the picked level or helicopter.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class SoundController;

/// Wired to its button's press, release and click: shrinks the button while it is held and, after
/// the click's handlers ran, plays the button sound unless one of them already did (one click per
/// press; the sound controller honours the player's sound switch).
class PressFeedback : public engine::Behaviour<PressFeedback> {
    AIRLIFT_CLASS(PressFeedback)
  public:
    static constexpr float kPressedScale = 0.93f;
    /// Held flight controls stay quiet; menu buttons click.
    bool sound = true;

    void Down();
    void Up();
    void Clicked();
    void OnDisable() override { Up(); }

    static void Describe(engine::ClassBuilder<PressFeedback>& c);

  private:
    /// Moves this feedback's click binding behind every handler wired after it.
    void ClickLast();

    bool held_ = false;
    engine::Vec3 rest_{1};
    /// The controller's button-sound count at the press; -1 when no press is waiting for its click.
    int soundsAtPress_ = -1;
};

/// Grows its object from `from` to full size over `seconds` whenever the object is switched on.
class PopIn : public engine::Behaviour<PopIn> {
    AIRLIFT_CLASS(PopIn)
  public:
    float from = 0.9f;
    float seconds = 0.18f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<PopIn>& c);

  private:
    float t_ = 1;
};

class ScreenFaderSB;

/// Clears the scene's fader once the scene has shown for `delay` seconds: the screen fades in from
/// the fader's colour instead of appearing at once.
class FadeOnStart : public engine::Behaviour<FadeOnStart> {
    AIRLIFT_CLASS(FadeOnStart)
  public:
    ScreenFaderSB* fader = nullptr;
    float delay = 0;

    void Start() override;
    void Clear();

    static void Describe(engine::ClassBuilder<FadeOnStart>& c);
};

/// Frames the picked item of a row: the level picked on the level screen (while its play button
/// shows), the helicopter the hangar shows or the colour the player gave it. Each item has its own
/// hidden frame; only a change of pick switches frames.
class PickMarker : public engine::Behaviour<PickMarker> {
    AIRLIFT_CLASS(PickMarker)
  public:
    enum class Pick : int { Level = 0, Helicopter = 1, Colour = 2 };
    Pick pick = Pick::Level;
    /// One frame per item, in item order.
    std::vector<engine::GameObject*> frames;
    /// Level picks count only while this shows (the play button).
    engine::GameObject* shownWhen = nullptr;

    void OnEnable() override;
    void Update() override;
    /// A colour swatch was clicked (colour picks only).
    void Picked(int index) { picked_ = index; }

    static void Describe(engine::ClassBuilder<PickMarker>& c);

  private:
    int shown_ = -2;
    int picked_ = -1;
};

/// A lock over a control: the game switches only the lock's dim image; the lock's icon follows it,
/// and the control's own icon shows in its place once the image is off (an open bonus shows its play
/// look, not a padlock).
class LockLook : public engine::Behaviour<LockLook> {
    AIRLIFT_CLASS(LockLook)
  public:
    engine::Image* locker = nullptr;
    /// Shown while the locker image is on.
    engine::GameObject* lockIcon = nullptr;
    /// Shown while it is off.
    engine::GameObject* openIcon = nullptr;

    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<LockLook>& c);

  private:
    int shown_ = -1;  // -1 before the first frame, else whether the lock showed
};

/// Switches `target` on once the scene has shown for `delay` seconds: what it starts (the rank's
/// flourish) plays after the loading screen and the fade-in, where the player sees it.
class WakeAfter : public engine::Behaviour<WakeAfter> {
    AIRLIFT_CLASS(WakeAfter)
  public:
    engine::GameObject* target = nullptr;
    float delay = 0;

    void Start() override;
    void Wake();

    static void Describe(engine::ClassBuilder<WakeAfter>& c);
};

/// Keeps its object out of the strips the shown banners take at the top and bottom of the screen:
/// a bar slides below a top banner (or above a bottom one); a screen or card spanning the screen
/// shrinks into the band left between them, so its close button stays in reach, and the texts and
/// images it names step aside (fade out) to give a sliding bar its room. Back in place when the
/// banners go.
class BannerSafeArea : public engine::Behaviour<BannerSafeArea> {
    AIRLIFT_CLASS(BannerSafeArea)
  public:
    enum class Keep : int { Slide = 0, Shrink = 1 };
    Keep keep = Keep::Shrink;
    /// Faded out while a banner shows (decorations the sliding bar takes the place of).
    std::vector<engine::Graphic*> aside;

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<BannerSafeArea>& c);

  private:
    void Apply(float top, float bottom);

    bool measured_ = false;
    engine::Vec2 restPosition_{0};
    engine::Vec2 restSize_{0};
    std::vector<float> restAlphas_;
    float top_ = 0;
    float bottom_ = 0;
};

}  // namespace game
