#pragma once
// Position, rotation and scale tweens. A tween plays while it is enabled: it waits `delay`, then runs
// its factor from 0 to 1 (forward) or 1 to 0 (reverse) over `duration` and poses its object at the
// eased factor. Once stops at the end and switches the tween off; Loop starts over; PingPong turns
// round at each end. Switching a tween off freezes its object where it is.
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

enum class TweenStyle : int { Once = 0, Loop = 1, PingPong = 2 };
enum class TweenEase : int { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };

/// Applies an ease to a factor in [0, 1].
float ApplyEase(TweenEase ease, float t);

class Tweener : public Component {
    AIRLIFT_CLASS(Tweener)
  public:
    // Scene data.
    float duration = 1;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    TweenEase easing = TweenEase::Linear;
    /// Runs on real time, through a frozen game.
    bool ignoreTimeScale = false;

    // State.
    /// Progress, 0 at the start pose and 1 at the end pose (before easing).
    float factor = 0;
    /// +1 playing forward, -1 playing in reverse.
    int direction = 1;

    /// Plays toward the end pose from where it stands (enables the tween).
    void PlayForward() { Play(1); }
    /// Plays back toward the start pose from where it stands (enables the tween).
    void PlayReverse() { Play(-1); }
    /// Puts the factor back to where the current direction starts and poses the object there.
    void ResetToBeginning();

    void OnEnable() override { restart_ = true; }
    void Update() override;

    static void Describe(ClassBuilder<Tweener>& c);

  protected:
    /// Poses the object at the eased factor.
    virtual void Sample(float eased) = 0;

  private:
    void Play(int dir);
    float delayLeft_ = 0;
    bool restart_ = true;  // the delay is taken up on the next update, after the designer's set-up
};

/// A tween between two poses of one kind; from and to are scene data.
template <class T>
class EndsTween : public Behaviour<T, Tweener> {
  public:
    Vec3 from{0};
    Vec3 to{0};
    static void Describe(ClassBuilder<T>& c) {
        c.template Base<Tweener>().Field("from", &T::from).Field("to", &T::to);
    }
};

/// Moves between two local positions; on a UI object the anchored position (x, y) moves instead.
class TweenPosition : public EndsTween<TweenPosition> {
    AIRLIFT_CLASS(TweenPosition)
  public:
    void OnEnable() override;

  protected:
    void Sample(float eased) override;

  private:
    RectTransform* rect_ = nullptr;
};

/// Turns between two sets of local Euler angles; the angles are interpolated, so 0 to 360 is a full
/// turn (spinning wheels), not a standstill.
class TweenRotation : public EndsTween<TweenRotation> {
    AIRLIFT_CLASS(TweenRotation)
  protected:
    void Sample(float eased) override;

  private:
    // A turn about X alone (a wheel on its axle) keeps the fixed Y and Z turns of its ends.
    Vec3 keptFrom_{NAN}, keptTo_{NAN};
    bool aboutXOnly_ = false;
    bool noYTurn_ = false;
    bool plainZTurn_ = false;
    Quat yTurn_{1, 0, 0, 0}, zTurn_{1, 0, 0, 0};
};

/// Scales between two local scales.
class TweenScale : public EndsTween<TweenScale> {
    AIRLIFT_CLASS(TweenScale)
  public:
    TweenScale() { from = to = Vec3(1); }

  protected:
    void Sample(float eased) override;
};

}  // namespace engine
