/*
 * Drives the connectivity check against a simulated ping service and pins down when it answers and
 * with what. Each test creates a component, starts a check with a recording callback and then
 * steps engine frames until that callback has stored its answer. The ping service is installed
 * globally and the threshold comes from global remote settings, so the fixture sets up both before
 * a test and clears both after it. No real network or wall clock is involved, since the simulated
 * pings take their time from the engine's unscaled clock.
 */
#include "game/ads/InternetConnectivity.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/RunState.h"
#include "engine/services/RemoteSettings.h"

namespace {

using game::InternetConnectivity;

class InternetConnectivityTest : public ::testing::Test {
  protected:
    // The clock lambda reads `eng` through `this`, which works because `eng` is declared before
    // `pings` and so is built first and destroyed last.
    InternetConnectivityTest() : pings([this] { return eng.time().unscaledTime; }) {
        engine::RemoteSettings::Current().Clear();
        engine::PingService::Install(&pings);
    }
    ~InternetConnectivityTest() override {
        // This body runs before the members are destroyed, so the global pointer is cleared while
        // `pings` still exists.
        engine::PingService::Install(nullptr);
        engine::RemoteSettings::Current().Clear();
    }
    InternetConnectivity& Make() {
        auto& c = eng.CreateObject("Connectivity").AddComponent<InternetConnectivity>();
        c.address = "192.0.2.1";
        return c;
    }
    /// Runs frames until the callback came or `seconds` passed; returns the frames run.
    int RunUntilAnswered(double seconds, double frame = 1.0 / 60.0) {
        int frames = 0;
        // Without an answer the count stops at the limit: 5 seconds at 1/60 is about 300 frames. A
        // caller has to look at `answer` to tell a timeout from a late reply.
        while (!answer && frames * frame < seconds) {
            eng.RunFrame(frame);
            ++frames;
        }
        return frames;
    }
    InternetConnectivity::Callback Record() {
        return [this](bool connected, const engine::Ping& ping) {
            ++calls;
            answer = connected;
            replyMs = ping.time();
        };
    }

    engine::Engine eng;
    engine::SimulatedPingService pings;
    std::optional<bool> answer;
    int calls = 0;
    int replyMs = 0;
};

TEST_F(InternetConnectivityTest, AReplyCountsAsConnectedOnlyWhenFasterThanTheThreshold) {
    // The pair 129 and 130 pins the comparison as strict: a reply of exactly the default threshold
    // already counts as not connected.
    const struct {
        int replyMs;
        bool connected;
    } cases[] = {{40, true}, {129, true}, {130, false}, {300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replyMs);
        answer.reset();
        pings.replyMs = c.replyMs;
        InternetConnectivity& check = Make();
        check.CheckInternetConnection(Record());
        RunUntilAnswered(5);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.connected);
        EXPECT_EQ(replyMs, c.replyMs);
        EXPECT_FALSE(check.busy);
        EXPECT_EQ(check.tempTime, 0.f);
    }
}

TEST_F(InternetConnectivityTest, TheThresholdComesFromRemoteSettingsWhenTheyHaveIt) {
    EXPECT_EQ(Make().ping, 130);
    engine::RemoteSettings::Current().SetInt("pingThreshold", 60);
    InternetConnectivity& check = Make();
    EXPECT_EQ(check.ping, 60);
    // 80 ms would pass the default threshold of 130 but not the 60 from the settings, so a false
    // answer proves the setting was used.
    pings.replyMs = 80;
    check.CheckInternetConnection(Record());
    RunUntilAnswered(5);
    EXPECT_EQ(answer, false);
}

TEST_F(InternetConnectivityTest, ASecondCheckDuringAMeasurementNeverCallsBack) {
    pings.replyMs = 100;
    InternetConnectivity& check = Make();
    check.CheckInternetConnection(Record());
    int second = 0;
    check.CheckInternetConnection([&](bool, const engine::Ping&) { ++second; });
    EXPECT_EQ(pings.sent, 1);
    RunUntilAnswered(5);
    // One more second of frames gives a wrongly kept second callback time to arrive before the
    // counts are checked.
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.0 / 60.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 0);
    check.CheckInternetConnection(Record());
    EXPECT_EQ(pings.sent, 2) << "once idle it measures again";
}

TEST_F(InternetConnectivityTest, WithoutAReplyItGivesUpAfterAboutThreeTimesTheTimeOutAtSixtyFrames) {
    pings.answers = false;
    InternetConnectivity& check = Make();
    check.CheckInternetConnection(Record());
    const int frames = RunUntilAnswered(10);
    EXPECT_EQ(answer, false);
    const double seconds = frames / 60.0;
    // The bounds allow 169 to 197 frames around the expected 180, which is three seconds.
    EXPECT_GT(seconds, 2.8);
    EXPECT_LT(seconds, 3.3);
    EXPECT_EQ(replyMs, -1);
}

TEST_F(InternetConnectivityTest, TheFirstComponentKeepsTheSharedInstanceUntilItIsDestroyed) {
    InternetConnectivity& first = Make();
    Make();
    EXPECT_EQ(InternetConnectivity::_instance, &first);
    eng.Destroy(&first.gameObject());
    eng.RunFrame(1.0 / 60.0);
    EXPECT_EQ(InternetConnectivity::_instance, nullptr);
}

}  // namespace
