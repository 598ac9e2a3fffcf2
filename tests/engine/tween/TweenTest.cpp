/*
 * Runs position, rotation and scale tweens through an Engine in steps of 0.1 s and checks the
 * poses, factors and on/off state they leave. The fixture tests add a tween to an object, set its
 * ends and timing, and then run whole frames, as it is the frames that move it. Results are read
 * from the object's transform, or from its RectTransform for a UI object. The last test runs no
 * frames and looks up the tweens' members by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

struct TweenFixture : ::testing::Test {
    Engine eng;
    GameObject* obj = nullptr;

    void SetUp() override { obj = &eng.CreateObject("Thing"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(0.1);
    }
    // Adds a T to obj and sets its ends and duration before any frame runs. Delay, style and the
    // rest keep their defaults until the test changes them through the returned reference.
    template <class T>
    T& Tween(Vec3 from, Vec3 to, float duration = 1) {
        auto& t = obj->AddComponent<T>();
        t.from = from;
        t.to = to;
        t.duration = duration;
        return t;
    }
};

TEST_F(TweenFixture, OnceReachesTheEndOnTheLastFrameAndSwitchesItselfOff) {
    auto& t = Tween<TweenPosition>({0, 0, 0}, {10, 0, 0});
    t.delay = 0.3f;
    Frames(3);
    EXPECT_NEAR(obj->transform().localPosition().x, 0, 1e-3) << "still waiting out the delay";
    // Eight frames are 0.8 s; less the 0.3 s delay, half of the 1 s run is done, so x is 5.
    Frames(5);
    EXPECT_NEAR(obj->transform().localPosition().x, 5, 1e-3);
    // This makes 1.2 s, 0.9 of the run, so the tween is still on. The thirteenth frame completes
    // 0.3 + 1 s, sets the exact end and switches it off.
    Frames(4);
    EXPECT_TRUE(t.enabled());
    Frames(1);
    EXPECT_EQ(obj->transform().localPosition().x, 10);
    EXPECT_FALSE(t.enabled());
}

TEST_F(TweenFixture, ReverseRunsBackFromWhereItStandsAndResetPosesTheStart) {
    auto& t = Tween<TweenScale>({1, 1, 1}, {3, 3, 3});
    Frames(5);  // 0.5 s of scaling: factor 0.5
    t.PlayReverse();
    // Going back from factor 0.5 takes five frames, not the ten of a full run.
    Frames(5);
    EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(t.enabled());

    t.direction = 1;
    t.ResetToBeginning();
    EXPECT_EQ(t.factor, 0);
    t.PlayForward();
    Frames(10);
    EXPECT_EQ(obj->transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenFixture, LoopedRotationKeepsSpinningFullTurnsUntilSwitchedOff) {
    auto& t = Tween<TweenRotation>({0, 0, 0}, {0, 360, 0}, 0.4f);
    t.style = TweenStyle::Loop;
    Frames(5);  // 1.25 turns
    // 450 degrees in all, which is the same pose as 90.
    EXPECT_NEAR(obj->transform().localEulerAngles().y, 90, 1e-2);
    t.SetEnabled(false);
    const Quat held = obj->transform().localRotation();
    Frames(7);
    EXPECT_EQ(obj->transform().localRotation(), held);
}

TEST_F(TweenFixture, RotationPosesTheInterpolatedAnglesWhicheverAxesTurn) {
    // A wheel on its axle (X alone, over fixed Y and Z turns), then ends changed mid-run to turn
    // about every axis: each frame the pose is the one the interpolated Euler angles give.
    auto& t = Tween<TweenRotation>({0, 30, 90}, {360, 30, 90}, 0.5f);
    t.style = TweenStyle::Loop;
    const auto expectPose = [&](const char* what) {
        const Vec3 e = t.from + (t.to - t.from) * t.factor;
        const Quat want = QuatFromEuler(e);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared with 1, whatever its sign.
        EXPECT_GE(std::abs(glm::dot(obj->transform().localRotation(), want)), 1 - 1e-5f) << what;
    };
    // Seven frames are 0.7 s of a 0.5 s loop, so poses after the wrap are checked too.
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        expectPose("about X");
    }
    t.from = {10, 0, 90};
    t.to = {370, 0, 90};
    Frames(1);
    expectPose("about X, no Y turn");
    t.from = {0, 0, 0};
    t.to = {90, 180, 45};
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        expectPose("about every axis");
    }
}

TEST_F(TweenFixture, PingPongTurnsRoundAtEachEnd) {
    auto& t = Tween<TweenPosition>({0, 0, 0}, {0, 4, 0});
    t.style = TweenStyle::PingPong;
    Frames(13);  // 1.3 s: up to 4 and 0.3 of the way back
    EXPECT_NEAR(obj->transform().localPosition().y, 2.8f, 1e-3);
    EXPECT_EQ(t.direction, -1);
    Frames(9);  // 2.2 s: back down and 0.2 up again
    EXPECT_NEAR(obj->transform().localPosition().y, 0.8f, 1e-3);
    EXPECT_EQ(t.direction, 1);
}

TEST_F(TweenFixture, PositionOfAUiObjectMovesItsAnchoredPosition) {
    auto& rect = obj->AddComponent<RectTransform>();
    Tween<TweenPosition>({-200, 50, 0}, {0, 50, 0}, 0.5f);
    Frames(5);
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, 50));
    EXPECT_EQ(obj->transform().localPosition(), Vec3(0));
}

TEST_F(TweenFixture, GameTimeTweensFreezeWithTheGameAndRealTimeOnesDoNot) {
    auto& game = Tween<TweenScale>({1, 1, 1}, {2, 2, 2});
    GameObject& other = eng.CreateObject("Other");
    auto& real = other.AddComponent<TweenScale>();
    real.from = {1, 1, 1};
    real.to = {2, 2, 2};
    real.ignoreTimeScale = true;
    eng.time().timeScale = 0;
    // Each frame still brings 0.1 s of real time, so eleven of them carry the real-time tween past
    // its 1 s end, while game time stands still.
    Frames(11);
    EXPECT_EQ(game.factor, 0);
    EXPECT_EQ(real.factor, 1);
}

}  // namespace

namespace {

TEST(TweenTable, ConcreteTweensOfferTheirEndsAndTheSharedTiming) {
    for (const engine::ClassInfo* c :
         {&engine::ClassOf<engine::TweenPosition>(), &engine::ClassOf<engine::TweenRotation>(),
          &engine::ClassOf<engine::TweenScale>()}) {
        EXPECT_NE(c->FindField("from"), nullptr) << c->name;
        EXPECT_NE(c->FindField("duration"), nullptr) << c->name;
        EXPECT_NE(c->FindOp("PlayReverse"), nullptr) << c->name;
        EXPECT_TRUE(c->create) << c->name;
    }
}

}  // namespace
