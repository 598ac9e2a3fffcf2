/*
 * Pins the stepwise arithmetic of a fader that changes an image's alpha. A call to FadeIn or
 * FadeOut takes one step at once and raises a flag; later frames take further steps until the
 * alpha reaches 1 or 0, where the flag clears. The tests therefore count frames rather than
 * seconds, and also follow the static instance pointer as faders start and are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/menus/ScreenFaderSB.h"

namespace {

using namespace engine;
using game::ScreenFaderSB;

constexpr double kFrame = 1.0 / 60;
// About 0.02667: 37 steps give 0.9867 and 38 give 1.0133, which is where the frame counts below
// come from.
constexpr float kStep = 0.01f + 1.f / 60;  // one step at speed 1 and 60 frames per second

struct FaderFixture : ::testing::Test {
    Engine eng;
    Image* image = nullptr;
    ScreenFaderSB* fader = nullptr;

    void SetUp() override {
        // The instance pointer is static and would otherwise carry over from one test to the next.
        ScreenFaderSB::ResetRunState();
        GameObject& o = eng.CreateObject("Fader");
        image = &o.AddComponent<Image>();
        image->color = {0, 0, 0, 0};
        fader = &o.AddComponent<ScreenFaderSB>();
        fader->FaderImage = image;
        eng.RunFrame(kFrame);  // starts it
    }
    void TearDown() override { ScreenFaderSB::ResetRunState(); }
    /// Frames run until the flag clears (at most limit).
    int FramesUntilClear(const bool& flag, int limit = 200) {
        int n = 0;
        while (flag && n < limit) {
            eng.RunFrame(kFrame);
            ++n;
        }
        return n;
    }
};

TEST_F(FaderFixture, FadeInTakesThirtyEightStepsAndOvershoots) {
    ASSERT_EQ(ScreenFaderSB::SF_Instance, fader);
    ScreenFaderSB::SF_Instance->FadeIn();  // the call itself is the first step
    EXPECT_NEAR(image->color.a, kStep, 1e-6);
    EXPECT_EQ(FramesUntilClear(fader->IsFadeIn), 37);
    EXPECT_NEAR(image->color.a, 38 * kStep, 1e-4);
    EXPECT_GT(image->color.a, 1.f) << "the alpha is not clamped";
    EXPECT_EQ(image->color.r, 0.f);
}

TEST_F(FaderFixture, CallingFadeInAgainAddsAStepButStillEndsAtTheFirstOpaqueAlpha) {
    fader->FadeIn();
    eng.RunFrame(kFrame);
    fader->FadeIn();  // an extra step in this frame
    EXPECT_NEAR(image->color.a, 3 * kStep, 1e-5);
    // Three of the 38 steps are already taken, so 35 frames remain.
    EXPECT_EQ(FramesUntilClear(fader->IsFadeIn), 35);
    EXPECT_GE(image->color.a, 1.f);
    EXPECT_LT(image->color.a, 1.f + kStep);
}

TEST_F(FaderFixture, FadeOutOfATransparentImageEndsAtOnceBelowZero) {
    fader->FadeOut();
    EXPECT_FALSE(fader->IsFadeOut);
    // The call's own step takes 0 to about -0.0267, already past the end, so no frame is needed.
    EXPECT_NEAR(image->color.a, -kStep, 1e-6);
    image->color.a = 1;
    fader->FadeOut();
    EXPECT_EQ(FramesUntilClear(fader->IsFadeOut), 37);
    EXPECT_LE(image->color.a, 0.f);
}

TEST_F(FaderFixture, BothFlagsStepEveryFrameSoEqualFadesHoldTheAlpha) {
    image->color.a = 0.5f;
    fader->FadeIn();
    fader->FadeOut();
    for (int i = 0; i < 120; ++i) eng.RunFrame(kFrame);
    EXPECT_TRUE(fader->IsFadeIn);
    EXPECT_TRUE(fader->IsFadeOut);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
}

TEST_F(FaderFixture, TheInstanceIsTheLatestStartedFaderAndGoesWithIt) {
    GameObject& second = eng.CreateObject("Fader2");
    auto& other = second.AddComponent<ScreenFaderSB>();
    other.FaderImage = &second.AddComponent<Image>();
    eng.RunFrame(kFrame);
    EXPECT_EQ(ScreenFaderSB::SF_Instance, &other);
    eng.Destroy(&second);
    eng.RunFrame(kFrame);
    // The pointer does not fall back to the first fader, which still exists.
    EXPECT_EQ(ScreenFaderSB::SF_Instance, nullptr);
}

}  // namespace
