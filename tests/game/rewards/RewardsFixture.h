#pragma once
// A small menu scene for the rewards: a canvas with what BuildRewards puts under it, on the real
// headless game, with the wall clock held at a known instant so tests can move it by exact amounts.
// Frames are 0.02 s, so 1 s is 50 frames.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "apps/common/HeadlessGame.h"
#include "engine/core/DateTime.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/rewards/RewardsData.h"
#include "game/scenes/RewardsBuilder.h"

namespace game::test {

class RewardsFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;
    /// 2026-12-24 12:00:00 UTC, away from any clock change.
    static constexpr int64_t kStartUnixSeconds = 1798113600;

    RewardsFixture();

    /// Amounts that tell the days apart; change before Load().
    RewardsData data = TestData();
    static RewardsData TestData();

    /// Builds the scene ("MainMenu" would hold the same parts) and runs its first frame.
    void Load();
    void Frames(int n);
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    /// Moves the wall clock (as a player's device would between visits).
    void Advance(std::chrono::seconds by) { eng.wallClock().Shift(by); }
    engine::DateTimePoint Now() { return eng.wallClock().NowUtc(); }

    /// Clicks a button as a touch at its centre would; fails the test when it cannot be clicked.
    void Click(engine::GameObject* button);
    static std::string TextOf(const engine::Text* t) { return t ? t->text : std::string("<no text>"); }
    engine::PreferenceStore& prefs() { return eng.prefs(); }

    app::HeadlessGame game;
    engine::Engine& eng;
    engine::GameObject* canvas = nullptr;
    RewardsUi ui;
};

}  // namespace game::test
