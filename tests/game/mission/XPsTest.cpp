/*
 * Checks the rank display: the experience each rank needs, and the rank-up it performs after its
 * flourish. Rank and experience live in the preferences XPLevel and LevelXps, so a test writes
 * them first, calls Show to build and start a display, then lets about a second pass. The display
 * reads the stored values, writes back the new rank and surplus, and updates its text and bar.
 */
#include "game/mission/XPs.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"

namespace {

class XPsTest : public ::testing::Test {
  protected:
    XPsTest() {
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::RunState::ResetAll();
    }
    /// A rank display on a fresh object, started; returns it before its flourish has run.
    game::XPs& Show() {
        engine::GameObject& obj = eng.CreateObject("Rank");
        auto& xp = obj.AddComponent<game::XPs>();
        xp.noText = &eng.CreateObject("No", &obj).AddComponent<engine::Text>();
        xp.progressFiller = &eng.CreateObject("Bar", &obj).AddComponent<engine::Image>();
        xp.countParticle = &eng.CreateObject("Flourish", &obj);
        eng.RunFrame(1.0 / 60);
        return xp;
    }
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) eng.RunFrame(1.0 / 60);
    }
    engine::Engine eng;
};

TEST_F(XPsTest, ThresholdsGrowBy124PerRank) {
    auto& xp = Show();
    // From rank 1 on the threshold is 224 + 124 * (rank - 1), so rank 3 needs 224 + 248 = 472.
    // Rank 0 and below give 0.
    for (const auto& [rank, threshold] :
         {std::pair{0, 0}, {-1, 0}, {1, 224}, {2, 348}, {3, 472}, {4, 596}, {5, 720}})
        EXPECT_EQ(xp.getXP(rank), threshold) << rank;
}

struct RankCase {
    int rank, xp;
    int rankAfter, xpAfter;
};

TEST_F(XPsTest, OneRankUpPerShowingAfterTheFlourishWithTheSurplusCarried) {
    // 700 at rank 1 leaves 700 - 224 = 476, which would also pass rank 2's 348, yet only one rank
    // is gained per showing. Reaching the threshold exactly is enough (224 leaves 0), while 471 is
    // one short of 472.
    for (const RankCase& c : {RankCase{1, 300, 2, 76}, RankCase{1, 700, 2, 476}, RankCase{2, 476, 3, 128},
                              RankCase{3, 471, 3, 471}, RankCase{1, 224, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.xp));
        eng.prefs().SetInt("XPLevel", c.rank);
        eng.prefs().SetInt("LevelXps", c.xp);
        auto& xp = Show();
        EXPECT_TRUE(xp.countParticle->activeSelf());
        EXPECT_EQ(eng.prefs().GetInt("XPLevel"), c.rank) << "nothing before the flourish ends";
        Seconds(1.05);
        EXPECT_FALSE(xp.countParticle->activeSelf());
        EXPECT_EQ(eng.prefs().GetInt("XPLevel"), c.rankAfter);
        EXPECT_EQ(eng.prefs().GetInt("LevelXps"), c.xpAfter);
        EXPECT_EQ(xp.noText->text, std::to_string(c.rankAfter));
        // The surplus can exceed the next threshold, as 476 / 348 does, so the fill is capped at
        // 1.
        EXPECT_FLOAT_EQ(
            xp.progressFiller->fillAmount,
            std::min(1.f, static_cast<float>(c.xpAfter) / static_cast<float>(xp.getXP(c.rankAfter))));
        eng.Destroy(&xp.gameObject());
        eng.RunFrame(1.0 / 60);
    }
}

TEST_F(XPsTest, AFreshStoreIsRankOneAndCumulativeExperienceCountsPassedRanks) {
    auto& xp = Show();
    EXPECT_EQ(xp.LevelNo(), 1);
    EXPECT_EQ(xp.LevelXP(), 0);
    eng.prefs().SetInt("XPLevel", 3);
    eng.prefs().SetInt("LevelXps", 10);
    // The thresholds of the ranks already passed plus the current experience: 224 + 348 + 10 =
    // 582.
    EXPECT_EQ(xp.getCumulativeXp(), 582);
}

}  // namespace
