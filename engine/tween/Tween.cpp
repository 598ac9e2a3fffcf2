#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

AIRLIFT_REGISTER(Tweener);
AIRLIFT_REGISTER(TweenPosition);
AIRLIFT_REGISTER(TweenRotation);
AIRLIFT_REGISTER(TweenScale);

namespace {
// The factor is a sum of float frame steps; this keeps a tween of exactly N frames from taking N + 1.
constexpr float kFactorSlack = 1e-5f;
}  // namespace

float ApplyEase(TweenEase ease, float t) {
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::EaseIn:
            return t * t;
        case TweenEase::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case TweenEase::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void Tweener::Play(int dir) {
    direction = dir;
    restart_ = true;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    factor = direction > 0 ? 0.f : 1.f;
    restart_ = true;
    Sample(ApplyEase(easing, factor));
}

void Tweener::Update() {
    const Time& time = engine().time();
    float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (restart_) {
        restart_ = false;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;  // the part of the frame after the delay
        delayLeft_ = 0;
    }
    bool finished = false;
    if (duration <= 0) {
        factor = direction > 0 ? 1.f : 0.f;
        finished = style == TweenStyle::Once;
    } else {
        factor += static_cast<float>(direction) * dt / duration;
        switch (style) {
            case TweenStyle::Once:
                finished = direction > 0 ? factor >= 1 - kFactorSlack : factor <= kFactorSlack;
                if (finished) factor = direction > 0 ? 1.f : 0.f;
                break;
            case TweenStyle::Loop:
                factor -= std::floor(factor);
                break;
            case TweenStyle::PingPong:
                // Turn round at each end the step went past; a step of several durations is cut short.
                for (int bounce = 0; bounce < 4 && (factor > 1 || factor < 0); ++bounce) {
                    direction = factor > 1 ? -1 : 1;
                    factor = factor > 1 ? 2 - factor : -factor;
                }
                factor = Clamp01(factor);
                break;
        }
    }
    Sample(ApplyEase(easing, factor));
    if (finished) SetEnabled(false);
}

void TweenPosition::OnEnable() {
    Tweener::OnEnable();
    rect_ = gameObject().GetComponent<RectTransform>();
}

void TweenPosition::Sample(float eased) {
    const Vec3 p = from + (to - from) * eased;
    if (rect_)
        rect_->anchoredPosition = {p.x, p.y};
    else
        transform().SetLocalPosition(p);
}

void TweenRotation::Sample(float eased) {
    if (from != keptFrom_ || to != keptTo_) {
        keptFrom_ = from;
        keptTo_ = to;
        aboutXOnly_ = from.y == to.y && from.z == to.z;
        noYTurn_ = from.y == 0;
        yTurn_ = glm::angleAxis(glm::radians(from.y), kUp);
        zTurn_ = glm::angleAxis(glm::radians(from.z), kForward);
        // With no Y turn and a Z turn with no X or Y part (a wheel), the product with the X turn
        // needs two terms a value; see below.
        const auto positiveZero = [](float v) { return v == 0 && !std::signbit(v); };
        plainZTurn_ =
            noYTurn_ && positiveZero(zTurn_.x) && positiveZero(zTurn_.y) && zTurn_.w != 0 && zTurn_.z != 0;
    }
    if (!aboutXOnly_) {
        transform().SetLocalEulerAngles(from + (to - from) * eased);
        return;
    }
    // QuatFromEuler's order (Z, then X, then Y) with only the X turn worked out afresh.
    const float half = glm::radians(from.x + (to.x - from.x) * eased) * 0.5f;
    const float s = std::sin(half), c = std::cos(half);
    if (plainZTurn_) {
        // The X turn (c, s, 0, 0) times (w, 0, 0, z): the other terms of the product are zeros, which
        // change nothing but the sign of a zero; adding to 0 gives a zero the sign they give it.
        transform().SetLocalRotation(
            Quat(c * zTurn_.w, 0.f + s * zTurn_.w, 0.f - s * zTurn_.z, c * zTurn_.z));
        return;
    }
    const Quat x(c, s * kRight.x, s * kRight.y, s * kRight.z);
    transform().SetLocalRotation((noYTurn_ ? x : yTurn_ * x) * zTurn_);
}

void TweenScale::Sample(float eased) {
    transform().SetLocalScale(from + (to - from) * eased);
}

void Tweener::Describe(ClassBuilder<Tweener>& c) {
    c.Field("duration", &Tweener::duration)
        .Field("delay", &Tweener::delay)
        .Field("style", &Tweener::style)
        .Field("easing", &Tweener::easing)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("factor", &Tweener::factor, FieldKind::State)
        .Field("direction", &Tweener::direction, FieldKind::State)
        .Op("PlayForward", &Tweener::PlayForward)
        .Op("PlayReverse", &Tweener::PlayReverse)
        .Op("ResetToBeginning", &Tweener::ResetToBeginning);
}

}  // namespace engine
