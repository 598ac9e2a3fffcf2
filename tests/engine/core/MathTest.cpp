// The small maths helpers the game's rules lean on.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/RunState.h"

namespace {

// Ties go to the even number, so 98.5 gives 98 but 99.5 gives 100; other values go to the nearest,
// as 2.6 to 3.
TEST(Math, RoundHalfEvenGoesToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{99.5, 100}, {98.5, 98}, {0.5, 0}, {1.5, 2},  {-0.5, 0},
                                            {-1.5, -2},  {2.4, 2},   {2.6, 3}, {-2.6, -3}};
    for (auto [in, out] : cases) EXPECT_EQ(engine::RoundHalfEven(in), out) << in;
}

TEST(Math, LerpClampsTheFraction) {
    const std::tuple<float, float, float, float> cases[] = {
        {0, 10, 0.25f, 2.5f}, {0, 10, -1, 0}, {0, 10, 2, 10}, {5, -5, 0.5f, 0}, {3, 3, 0.7f, 3}};
    for (auto [a, b, t, out] : cases)
        EXPECT_FLOAT_EQ(engine::Lerp(a, b, t), out) << a << " " << b << " " << t;
    // The vector form clamps as well: a fraction of 9 stops at the end point instead of giving
    // (18, 36, 54).
    EXPECT_EQ(engine::Lerp(engine::Vec3(0), engine::Vec3(2, 4, 6), 9.f), engine::Vec3(2, 4, 6));
}

// Results lie above -180 and up to 180 inclusive, so a half turn is +180 in both directions. From
// 10 to 350 the raw 340 becomes -20.
TEST(Math, DeltaAngleWrapsIntoTheHalfOpenCircle) {
    const std::tuple<float, float, float> cases[] = {{0, 90, 90},    {350, 10, 20}, {10, 350, -20},
                                                     {0, 180, 180},  {180, 0, 180}, {0, 540, 180},
                                                     {0, -190, 170}, {720, 30, 30}};
    for (auto [a, b, d] : cases) EXPECT_FLOAT_EQ(engine::DeltaAngle(a, b), d) << a << " -> " << b;
}

// The upper bound is excluded: Range(3, 7) yields 3 to 6. An empty or reversed range returns its
// first argument.
TEST(Math, RandomWholeNumbersStayInTheHalfOpenRange) {
    engine::Random r(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        sawMin = sawMin || v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Value();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
    }
}

TEST(Math, SameSeedSameSequence) {
    engine::Random a(99), b(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// A default-made generator is the reference. After the reset, neither the seed 12345 nor the
// number already drawn may influence the sequence.
TEST(RunState, ResetPutsTheGameGeneratorBackToAFreshRun) {
    engine::Random fresh;
    engine::GameRandom().Seed(12345);
    engine::GameRandom().Range(0, 100);
    engine::RunState::ResetAll();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::GameRandom().Range(0, 1 << 30), fresh.Range(0, 1 << 30));
}

}  // namespace
