// Game and real time: the time scale as a freeze switch, the fixed-step accumulator and its cap,
// and delays that land on exact frames.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/core/EngineTestSupport.h"

namespace {

using enginetest::RunFrames;

/// Notes the frame on which each kind of delayed work fired.
class Clockwork : public engine::Behaviour<Clockwork> {
    AIRLIFT_CLASS(Clockwork)
  public:
    // Frame numbers are never negative, so -1 stands for not fired yet.
    int64_t callFrame = -1, gameWaitFrame = -1, realWaitFrame = -1;

    void Ring() { callFrame = engine().time().frameCount; }
    engine::Routine WaitGame(float s) {
        co_await engine::Seconds(s);
        gameWaitFrame = engine().time().frameCount;
    }
    engine::Routine WaitReal(float s) {
        co_await engine::RealSeconds(s);
        realWaitFrame = engine().time().frameCount;
    }
    // Starts all three kinds of delay in the same frame, so that their landing frames can be
    // compared directly.
    void StartAll(float s) {
        Invoke("Ring", s);
        StartRoutine(WaitGame(s));
        StartRoutine(WaitReal(s));
    }
    static void Describe(engine::ClassBuilder<Clockwork>& c) { c.Op("Ring", &Clockwork::Ring); }
};

/// Reads the frame time inside each callback.
class DeltaProbe : public engine::Behaviour<DeltaProbe> {
    AIRLIFT_CLASS(DeltaProbe)
  public:
    std::vector<float> fixedDeltas, updateDeltas;
    int fixedSteps = 0;
    // Each reading is and-ed in, so a single wrong one leaves it false for good. The flag must be
    // set in FixedUpdate and clear in Update.
    bool sawFixedFlag = true;
    void FixedUpdate() override {
        fixedDeltas.push_back(engine().time().deltaTime);
        sawFixedFlag = sawFixedFlag && engine().time().inFixedStep;
        ++fixedSteps;
    }
    void Update() override {
        updateDeltas.push_back(engine().time().deltaTime);
        sawFixedFlag = sawFixedFlag && !engine().time().inFixedStep;
    }
};

TEST(TimeScale, ZeroFreezesGameTimeButNotRealTime) {
    engine::Engine eng;
    auto& c = eng.CreateObject("clock").AddComponent<Clockwork>();
    // Lets one frame pass first, so the freeze has to hold a clock that has already moved.
    eng.RunFrame(enginetest::kFrame60);
    c.StartAll(1.f);
    eng.time().timeScale = 0;
    RunFrames(eng, 120);
    EXPECT_EQ(c.callFrame, -1);
    EXPECT_EQ(c.gameWaitFrame, -1);
    // The waits began on frame 1, and real time goes on through the freeze: 1 + 60 = 61.
    EXPECT_EQ(c.realWaitFrame, 61);
    // Only the frame before the freeze counts. After it the clock holds that step as rounded to
    // float, hence the cast.
    EXPECT_DOUBLE_EQ(eng.time().time, static_cast<float>(enginetest::kFrame60));
    EXPECT_EQ(eng.time().deltaTime, 0.f);

    eng.time().timeScale = 1;
    RunFrames(eng, 60);
    // Frames 2 to 121 are frozen and add nothing to the game delays. The full second is still to
    // run from there: 121 + 60 = 181.
    EXPECT_EQ(c.callFrame, 181);
    EXPECT_EQ(c.gameWaitFrame, 181);
}

TEST(TimeScale, HalfSpeedDoublesGameDelaysOnly) {
    engine::Engine eng;
    auto& c = eng.CreateObject("clock").AddComponent<Clockwork>();
    eng.time().timeScale = 0.5f;
    c.StartAll(0.5f);
    RunFrames(eng, 60);
    EXPECT_EQ(c.realWaitFrame, 30);
    EXPECT_EQ(c.callFrame, 60);
    EXPECT_EQ(c.gameWaitFrame, 60);
}

// Work scheduled during frame S for d seconds at f frames per second runs on frame S + d * f.
struct TimelineCase {
    float delay;
    double fps;
};

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(Timeline, DelaysLandOnTheExactFrame) {
    const auto [delay, fps] = GetParam();
    engine::Engine eng;
    auto& c = eng.CreateObject("clock").AddComponent<Clockwork>();
    auto& doomed = eng.CreateObject("doomed");
    // Moves the clock off zero, so the due times are worked out from a sum of frame steps.
    RunFrames(eng, 5, 1.0 / fps);
    const int64_t scheduledOn = eng.time().frameCount;
    c.StartAll(delay);
    // The delayed destroy is the fourth kind of work held to the same frame as the call and the
    // two waits.
    eng.Destroy(&doomed, delay);
    // Rounded because a float delay is seldom exact: 1.2f times 60 is slightly more than 72, and
    // the work must still land on the 72nd frame, not the 73rd.
    const int64_t expected = scheduledOn + std::llround(delay * fps);

    // Ends one frame short of the target. With 0.1 s at 60 fps the work is filed on frame 5 and
    // expected on 11, so this runs up to frame 10 and nothing may have fired.
    RunFrames(eng, static_cast<int>(expected - scheduledOn) - 1, 1.0 / fps);
    EXPECT_EQ(c.callFrame, -1);
    EXPECT_EQ(c.gameWaitFrame, -1);
    EXPECT_EQ(c.realWaitFrame, -1);
    EXPECT_NE(eng.FindIncludingInactive("doomed"), nullptr);

    eng.RunFrame(1.0 / fps);
    EXPECT_EQ(c.callFrame, expected);
    EXPECT_EQ(c.gameWaitFrame, expected);
    EXPECT_EQ(c.realWaitFrame, expected);
    EXPECT_EQ(eng.FindIncludingInactive("doomed"), nullptr);
}

// Delays such as 0.1 and 8.7 have no exact binary form, and the long ones give summed steps time
// to drift: 31.2 s at 60 fps is 1872 frames.
INSTANTIATE_TEST_SUITE_P(Delays, Timeline,
                         ::testing::Values(TimelineCase{2.f, 60}, TimelineCase{1.2f, 60},
                                           TimelineCase{7.2f, 60}, TimelineCase{8.7f, 60},
                                           TimelineCase{13.f, 60}, TimelineCase{31.2f, 60},
                                           TimelineCase{0.1f, 60}, TimelineCase{2.f, 30},
                                           TimelineCase{8.7f, 30}, TimelineCase{31.2f, 50}));

TEST(FixedStep, DeltaTimeIsTheFixedStepInsideFixedUpdate) {
    engine::Engine eng;
    auto& p = eng.CreateObject("p").AddComponent<DeltaProbe>();
    eng.time().fixedDeltaTime = 0.01f;
    RunFrames(eng, 3, 0.035);
    // Three frames of 0.035 s make 0.105 s: ten steps of 0.01 s, with the rest left over.
    EXPECT_EQ(p.fixedSteps, 10);
    for (float d : p.fixedDeltas) EXPECT_EQ(d, 0.01f);
    for (float d : p.updateDeltas) EXPECT_EQ(d, 0.035f);
    EXPECT_TRUE(p.sawFixedFlag);
}

struct StepCase {
    double dt;
    int frames;
    float timeScale;
    int maxSteps;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AccumulateOnTheScaledClockUpToTheCap) {
    const StepCase c = GetParam();
    engine::Engine eng;
    eng.time().timeScale = c.timeScale;
    eng.time().maxFixedStepsPerFrame = c.maxSteps;
    auto& p = eng.CreateObject("p").AddComponent<DeltaProbe>();
    RunFrames(eng, c.frames, c.dt);
    EXPECT_EQ(p.fixedSteps, c.expectedSteps);
    // The cases rely on a default step of 0.02 s, which is not set here. Fixed time counts only
    // the steps really run: the capped case ends at 24 * 0.02 = 0.48 s although 0.75 s went by.
    EXPECT_NEAR(eng.time().fixedTime, c.expectedSteps * 0.02, 1e-6);
}

// At half speed one second of frames gives 0.5 s of game time, so 25 steps. The last case raises
// the cap to 20, so the long frame gets the 12 whole steps that fit in 0.25 s.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedSteps,
    ::testing::Values(StepCase{1.0 / 60, 60, 1, 8, 50},  // 60 fps: five steps every six frames
                      StepCase{0.02, 10, 1, 8, 10},      // one step per frame
                      StepCase{0.05, 4, 1, 8, 10},       // 2, 3, 2, 3 with the remainder carried
                      StepCase{1.0 / 30, 3, 1, 8, 5},    // 1, 2, 2
                      StepCase{1.0 / 60, 60, 0.5f, 8, 25}, StepCase{1.0 / 60, 60, 0, 8, 0},
                      StepCase{0.25, 3, 1, 8,
                               24},  // 12.5 steps wanted per frame, 8 allowed, the rest dropped
                      StepCase{0.25, 1, 1, 20, 12}));

TEST(FrameTime, LongFramesAreCutToTheMaximumAndBadOnesCountAsZero) {
    engine::Engine eng;
    eng.RunFrame(5.0);
    EXPECT_FLOAT_EQ(eng.time().unscaledDeltaTime, eng.time().maximumDeltaTime);
    EXPECT_NEAR(eng.time().time, eng.time().maximumDeltaTime, 1e-7);
    for (double bad : {-1.0, std::nan(""), HUGE_VAL}) {
        const double before = eng.time().time;
        eng.RunFrame(bad);
        // A NaN added to the clock even once would stay there, so the clock is checked after each
        // bad frame time.
        EXPECT_TRUE(std::isfinite(eng.time().time));
        EXPECT_LE(eng.time().time - before, eng.time().maximumDeltaTime + 1e-7) << bad;
    }
}

TEST(FrameTime, ClockDrivenFramesUseTheClockDifference) {
    engine::Engine eng;
    engine::ManualClock clock;
    // Starts far from zero, so that taking the first reading itself for a frame time would show up
    // in the check below.
    clock.Advance(100);
    eng.RunFrame(clock);  // first frame has no previous reading
    EXPECT_EQ(eng.time().unscaledDeltaTime, 0.f);
    clock.Advance(0.25);
    eng.RunFrame(clock);
    EXPECT_FLOAT_EQ(eng.time().unscaledDeltaTime, 0.25f);
    EXPECT_EQ(eng.time().frameCount, 2);
}

}  // namespace
