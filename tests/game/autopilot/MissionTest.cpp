/*
 * Plays whole missions in headless games and checks the returned result against the level data,
 * the preference store and the state left in the scene. Each flown mission gets a game of its own,
 * so the balance found afterwards comes from that one mission and what was seeded before it. The
 * last test flies nothing: it fills in results by hand and checks the text that explains a
 * shortfall.
 */
#include "game/autopilot/Mission.h"

#include <gtest/gtest.h>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/scenes/GamePlayData.h"

namespace {

const game::LevelData& LevelOf(int mode, int level) {
    return game::GamePlayData::Shared().levels[static_cast<size_t>(game::LevelIndex(mode, level))];
}

/// What a won mission pays: the level's cash, 5 per ring, 50 for any star.
void ExpectPaid(const game::MissionResult& r, const game::LevelData& level) {
    // The star bonus is flat: 3 rings and 2 stars add 15 + 50 to the level's cash, the same as 3
    // rings and 1 star.
    EXPECT_EQ(r.cash, level.levelCash + 5 * r.rings + (r.stars > 0 ? 50 : 0));
    EXPECT_EQ(r.xp, level.levelXp);
}

TEST(Mission, FirstMissionOfAnInstallIsWonAndPaidOnce) {
    app::HeadlessGame headless;
    const game::MissionResult r =
        game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, {1, 1, -1});
    ASSERT_TRUE(r.won) << app::MissionJson(r);
    EXPECT_EQ(r.Shortfall(), "") << app::MissionJson(r);
    EXPECT_GT(r.flownThrough.stars, 0) << "the first level's star lies on the way";
    EXPECT_LT(r.gameSeconds, LevelOf(1, 1).time);
    ExpectPaid(r, LevelOf(1, 1));
    engine::PreferenceStore& prefs = headless.engine().prefs();
    // The store began without a score, so a second payment would show here as twice the mission's
    // cash.
    EXPECT_EQ(prefs.GetInt(game::keys::TotalScore), r.cash) << "paid once into a fresh store";
    // The pilot went through the first-run screens as a player: chose the buttons, skipped the cut-scene.
    EXPECT_EQ(prefs.GetString(game::keys::VehicleControl), "buttons");
    EXPECT_EQ(prefs.GetInt(game::keys::ControlSelected), 1);
    EXPECT_EQ(prefs.GetInt(game::keys::VideoPlayCounter), 1);
    // ...and answered the take-off hint with the throttle button (the flags alone leave it up).
    auto* camera = headless.engine().FindObjectOfType<game::FollowTargetCamera>();
    // Both pointers are tested with an ASSERT because the next line goes through them.
    ASSERT_TRUE(camera && camera->stepOne);
    EXPECT_FALSE(camera->stepOne->activeSelf());
}

TEST(Mission, AnotherStoredSchemeIsFlownWithTheButtonsAndKept) {
    // The store is filled before the game takes ownership of it, so the start-up already sees a
    // player who has chosen a scheme. Afterwards it can be reached only through the engine.
    auto store = engine::PreferenceStore::InMemory();
    store->SetInt(game::keys::ControlSelected, 1);
    store->SetInt(game::keys::ControlsPopUpOnceShow, 1);
    store->SetString(game::keys::VehicleControl, "tilt");
    store->SetInt(game::keys::TotalScore, 1000);
    app::HeadlessGame headless(std::move(store));
    // The three numbers are mode, level and helicopter. This mission names helicopter 3, which the
    // result must repeat, where the other tests pass -1.
    const game::MissionResult r =
        game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, {2, 4, 3});
    ASSERT_TRUE(r.won) << app::MissionJson(r);
    EXPECT_EQ(r.helicopter, 3);
    ExpectPaid(r, LevelOf(2, 4));
    // The pay is added to the 1000 already stored instead of replacing it.
    EXPECT_EQ(headless.engine().prefs().GetInt(game::keys::TotalScore), 1000 + r.cash);
    EXPECT_EQ(headless.engine().prefs().GetString(game::keys::VehicleControl), "tilt");
}

TEST(Mission, LandingCircleLevelIsFinishedByTheSoldiers) {
    // Checks the premise first: if the level data stopped ending this level at the circle, the
    // mission could still be won without testing that ending.
    ASSERT_TRUE(LevelOf(1, 3).endsAtCircle());
    app::HeadlessGame headless;
    const game::MissionResult r =
        game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, {1, 3, -1});
    ASSERT_TRUE(r.won) << app::MissionJson(r);
    ExpectPaid(r, LevelOf(1, 3));
}

struct ShortfallCase {
    game::PickupCounts offered, sighted, flown;
    int rings, stars, gates;
    const char* says;
};

TEST(Mission, AWonMissionFallsShortWhenItMissesWhatItFlewThroughOrTheSceneLacksAPickup) {
    const game::PickupCounts level{3, 1, 2};
    // A pickup type falls short when fewer were collected than flown through, or when the scene
    // shows fewer than the level offers. Collecting more is fine: the second case has 2 rings with
    // 0 flown through and expects no text. The last case flies through 2 rings, 1 star and 2 gates
    // but collects 0, 1 and 1, so rings and gates are named, joined by a semicolon, and stars are
    // left out.
    for (const ShortfallCase c : {
             ShortfallCase{level, level, {1, 1, 2}, 1, 1, 2, ""},
             ShortfallCase{level, level, {0, 0, 0}, 2, 0, 0, ""},
             ShortfallCase{level, level, {1, 1, 2}, 1, 0, 2, "stars: collected 0 of the 1 flown through"},
             ShortfallCase{
                 level, {3, 1, 0}, {1, 1, 0}, 1, 1, 0, "gates: the level offers 2 but the scene shows 0"},
             ShortfallCase{
                 level,
                 level,
                 {2, 1, 2},
                 0,
                 1,
                 1,
                 "rings: collected 0 of the 2 flown through; gates: collected 1 of the 2 flown through"},
         }) {
        game::MissionResult r;
        r.won = true;
        r.offered = c.offered;
        r.sighted = c.sighted;
        r.flownThrough = c.flown;
        r.rings = c.rings;
        r.stars = c.stars;
        r.gates = c.gates;
        EXPECT_EQ(r.Shortfall(), c.says);
    }
}

}  // namespace
