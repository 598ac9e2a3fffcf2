/*
 * Sets up the engine, clock and scene that the rewards tests share, and drives them by frames and
 * clicks. The constructor only registers the scene; Load builds it and fills canvas and ui, which
 * hold nothing useful before that.
 */
#include "tests/game/rewards/RewardsFixture.h"

#include "engine/core/RunState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace game::test {

RewardsFixture::RewardsFixture() : eng(game.engine()) {
    engine::RunState::ResetAll();
    eng.wallClock().Hold(engine::DateTimePoint(std::chrono::seconds(kStartUnixSeconds)));
    // The builder reads data when the scene loads, not here, so a test can change data and call
    // Load again.
    eng.RegisterScene("RewardsMenu", [this](engine::Scene& s) {
        canvas = &s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ui = BuildRewards(s, *canvas, data);
    });
}

RewardsData RewardsFixture::TestData() {
    RewardsData d;
    d.dailyAmounts = {10, 20, 30, 40, 50, 60, 70};
    d.freeCash = FreeCashSettings{};
    d.packs = {{"pack_1", 50000},
               {"pack_2", 500000},
               {"pack_3", 5000000},
               {"pack_4", 10000000},
               {"pack_5", 20000000}};
    d.packFrom = {-797, -459, 0};
    d.packTo = {529, 337, 0};
    return d;
}

void RewardsFixture::Load() {
    eng.LoadSceneNow("RewardsMenu");
    Frames(1);
}

void RewardsFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) eng.RunFrame(kFrame);
}

void RewardsFixture::Click(engine::GameObject* button) {
    // Ends this helper alone; the calling test goes on.
    ASSERT_NE(button, nullptr);
    std::string why;
    EXPECT_TRUE(eng.ui().Click(*button, &why)) << button->name << ": " << why;
}

}  // namespace game::test
