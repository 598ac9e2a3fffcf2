/*
 * Checks the game's static helpers for balances and settings, which work on the engine's
 * preference store although no store is passed to them. The tests write on one side and read on
 * the other, raw key against helper, so that both the key's spelling and the meaning of its value
 * are held fixed. The same helpers are then reached by name through the class registry, as a
 * script would do it.
 */
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"

namespace {

using game::Constants;

class ConstantsTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty store. The
    // static fields are not part of the store and would keep what an earlier test wrote, hence the
    // separate reset.
    ConstantsTest() {
        engine_.SetPrefs(engine::PreferenceStore::InMemory());
        Constants::ResetRunState();
    }
    engine::PreferenceStore& prefs() { return engine_.prefs(); }

  private:
    engine::Engine engine_;
};

TEST_F(ConstantsTest, AFreshInstallHasEmptyBalancesSoundOnAndTilt) {
    EXPECT_EQ(Constants::GetTotalScore(), 0);
    EXPECT_EQ(Constants::GetTotalCash(), 0);
    // With nothing stored both switches read as on, because the stored value means off: 1 silences
    // and 0 lets it play.
    EXPECT_TRUE(Constants::isSoundOn());
    EXPECT_TRUE(Constants::isMusicOn());
    EXPECT_EQ(Constants::GetVehicleControl(), "tilt");
    EXPECT_FALSE(Constants::firstTime);
}

// One balance as its key and its three functions, so the same cases run on both. The Set functions
// add to the balance; they do not replace it.
struct Balance {
    const char* key;
    void (*add)(int);
    void (*consume)(int);
    int (*get)();
};

const Balance kBalances[] = {
    {"TotalScore", &Constants::SetTotalScore, &Constants::ConsumeTotalScore, &Constants::GetTotalScore},
    {"TotalCash", &Constants::SetTotalCash, &Constants::ConsumeTotalCash, &Constants::GetTotalCash},
};

TEST_F(ConstantsTest, BalancesAddSaturateAndSpendDownToZero) {
    enum Op { Add, Consume };
    // Adding stops at the limits of int: INT_MAX - 5 plus 20000000 gives INT_MAX, not a wrapped
    // negative number. Spending stops at 0, so 300 less 500 gives 0, and even a balance of -50
    // comes out as 0. Spending a negative amount raises the balance, and INT_MIN, whose opposite
    // does not fit in an int, must still end at INT_MAX.
    const struct {
        int start;
        Op op;
        int amount;
        int expected;
    } cases[] = {
        {300, Add, 250, 550},
        {300, Add, -400, -100},  // adding a negative amount has no floor
        {300, Consume, 100, 200},
        {300, Consume, 500, 0},
        {INT_MAX - 5, Add, 20000000, INT_MAX},
        {INT_MAX, Add, 20000000, INT_MAX},
        {-2000000000, Add, -200000000, INT_MIN},
        {INT_MIN + 5, Add, -20000000, INT_MIN},
        {INT_MAX, Consume, -5, INT_MAX},
        {0, Consume, INT_MIN, INT_MAX},
        {-50, Consume, 10, 0},
    };
    for (const Balance& b : kBalances) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(b.key) + " " + std::to_string(c.start) + (c.op == Add ? " + " : " - ") +
                         std::to_string(c.amount));
            prefs().SetInt(b.key, c.start);
            (c.op == Add ? b.add : b.consume)(c.amount);
            // Read both raw and through the getter, so a helper that wrote to another key could
            // not pass by agreeing with itself.
            EXPECT_EQ(prefs().GetInt(b.key), c.expected);
            EXPECT_EQ(b.get(), c.expected);
        }
    }
}

TEST_F(ConstantsTest, TheTwoBalancesAreKeptApart) {
    Constants::SetTotalScore(1000);
    Constants::SetTotalCash(70);
    Constants::ConsumeTotalScore(400);
    EXPECT_EQ(Constants::GetTotalScore(), 600);
    EXPECT_EQ(Constants::GetTotalCash(), 70);
}

TEST_F(ConstantsTest, SettingsAreReadFromTheStoreEveryTime) {
    // Written past the helpers on purpose: a value cached inside them would go stale here.
    prefs().SetInt("sound", 1);
    EXPECT_FALSE(Constants::isSoundOn()) << "a switch written by anyone applies to the next effect";
    EXPECT_TRUE(Constants::isMusicOn());
    Constants::setMusic(1);
    EXPECT_EQ(prefs().GetInt("music"), 1);
    EXPECT_FALSE(Constants::isMusicOn());
    Constants::setSound(0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt("sound", -1), 0);
    EXPECT_TRUE(Constants::isSoundOn());

    Constants::SetVehicleControl("joystick");
    EXPECT_EQ(prefs().GetString("VehicleControl"), "joystick");
    prefs().SetString("VehicleControl", "buttons");
    EXPECT_EQ(Constants::GetVehicleControl(), "buttons");
}

TEST_F(ConstantsTest, AScriptReachesOperationsAndStaticsByName) {
    const engine::ClassInfo* info = engine::ClassRegistry::Get().Find("Constants");
    ASSERT_NE(info, nullptr);
    engine::Value result;

    const engine::Operation* add = info->FindOp("SetTotalScore");
    ASSERT_NE(add, nullptr);
    const engine::Value amount[] = {250};
    // The operation is static, so it is called with no object. The store is fresh, so adding 250
    // makes the total exactly 250.
    EXPECT_TRUE(add->call(nullptr, amount, result));
    const engine::Operation* get = info->FindOp("GetTotalScore");
    ASSERT_NE(get, nullptr);
    EXPECT_TRUE(get->call(nullptr, {}, result));
    EXPECT_EQ(result, engine::Value(250));

    const engine::Operation* control = info->FindOp("GetVehicleControl");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->call(nullptr, {}, result));
    EXPECT_EQ(result, engine::Value(std::string("tilt")));

    const engine::Field* firstTime = info->FindField("firstTime");
    ASSERT_NE(firstTime, nullptr);
    // Setting the field through the registry must change the C++ static itself, which the next
    // line reads directly.
    EXPECT_TRUE(firstTime->set(nullptr, engine::Value(true)));
    EXPECT_TRUE(Constants::firstTime);
    const engine::Field* speed = info->FindField("speedUpgradePref");
    ASSERT_NE(speed, nullptr);
    // The spelling with three e's is the value in use and begins stored keys, so correcting it
    // would cut players off from their saved upgrades.
    EXPECT_EQ(speed->get(nullptr), engine::Value(std::string("SpeeedUpgrade")));
    EXPECT_NE(info->FindField("rotateSpeedUpgradePref"), nullptr);
    EXPECT_NE(info->FindField("heightUpgradePref"), nullptr);
}

TEST_F(ConstantsTest, ResetRunStatePutsTheStaticsBack) {
    // Every static is first moved off its default; otherwise a reset that skipped one would go
    // unnoticed.
    Constants::firstTime = true;
    Constants::speedUpgradePref = "changed";
    Constants::rotateSpeedUpgradePref = "changed";
    Constants::heightUpgradePref = "changed";
    Constants::ResetRunState();
    EXPECT_FALSE(Constants::firstTime);
    EXPECT_EQ(Constants::speedUpgradePref, "SpeeedUpgrade");
    EXPECT_EQ(Constants::rotateSpeedUpgradePref, "RotateSpeedUpgrade");
    EXPECT_EQ(Constants::heightUpgradePref, "heightUpgrade");
}

}  // namespace
