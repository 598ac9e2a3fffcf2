/*
 * Puts out-of-range, mistyped, valid and absent values into an in-memory preference store, reads
 * them back through the game's own getters, and checks both the value played on and the warning
 * logged. Each table row pairs a writer with a reader for one key. The loop runs the rows against
 * the fixture's single store, so a key must not appear in two rows: its second warning would be
 * missing. The fixture also sets the static mission mode that selects which keys the level getters
 * read.
 */
#include "game/core/StoredValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../engine/store/StoreTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Constants.h"
#include "game/core/UIController.h"
#include "game/menus/LevelSelection.h"

namespace {

using game::Constants;
using game::LevelSelection;

class StoredValuesTest : public ::testing::Test {
  protected:
    StoredValuesTest() {
        engine_.SetPrefs(engine::PreferenceStore::InMemory());
        // The record of keys already warned about outlives one fixture, so it is cleared here; a
        // key left in it would stay silent on the first read.
        game::ResetStoredValueWarnings();
        // Mode 2 supplies the "_2" in the keys below: the stars of level 4 are read from
        // MissionModeStars_2_4.
        game::UIController::SelectedMissionMode = 2;
    }
    // The mode is static, so it is set to 1 again for tests that run later in the same process.
    ~StoredValuesTest() override { game::UIController::SelectedMissionMode = 1; }
    engine::PreferenceStore& prefs() { return engine_.prefs(); }

  private:
    engine::Engine engine_;
};

// What a hand-edited or damaged save can hold, read where the game reads it.
TEST_F(StoredValuesTest, OutOfRangeAndMistypedValuesArePlayedSafelyWithOneWarningPerKey) {
    const struct {
        const char* name;
        const char* key;
        std::function<void(engine::PreferenceStore&)> store;
        std::function<int()> read;
        int expected;
        const char* warning;  // nullptr: a value the game takes as it is, silently
    } cases[] = {
        {"stars above 3", "MissionModeStars_2_4", [](auto& p) { p.SetInt("MissionModeStars_2_4", 9); },
         [] { return LevelSelection::GetTotalStarsInEachLevel(4); }, 3, "is 9, outside 0 to 3; playing on 3"},
        {"negative stars", "MissionModeStars_2_5", [](auto& p) { p.SetInt("MissionModeStars_2_5", -2); },
         [] { return LevelSelection::GetTotalStarsInEachLevel(5); }, 0, "outside 0 to 3; playing on 0"},
        {"stars as a text", "MissionModeStars_2_6", [](auto& p) { p.SetString("MissionModeStars_2_6", "3"); },
         [] { return LevelSelection::GetTotalStarsInEachLevel(6); }, 0, "holds a text, not a whole number"},
        {"unlocks above 20", "MissionMode_2", [](auto& p) { p.SetInt("MissionMode_2", 500); },
         [] { return LevelSelection::GetTotalUnlockLevels(); }, 20, "is 500, outside 0 to 20"},
        {"a balance as a decimal", "TotalCash", [](auto& p) { p.SetFloat("TotalCash", 99.5f); },
         [] { return Constants::GetTotalCash(); }, 0, "holds a decimal number"},
        {"a negative balance", "TotalScore", [](auto& p) { p.SetInt("TotalScore", -70); },
         [] { return Constants::GetTotalScore(); }, -70, "is -70, outside 0 to"},
        {"a sound setting of 5", "sound", [](auto& p) { p.SetInt("sound", 5); },
         [] { return Constants::isSoundOn() ? 1 : 0; }, 0, "is 5, outside 0 to 1"},
        {"stars in range", "MissionModeStars_2_7", [](auto& p) { p.SetInt("MissionModeStars_2_7", 2); },
         [] { return LevelSelection::GetTotalStarsInEachLevel(7); }, 2, nullptr},
        {"absent", "MissionModeStars_2_8", [](auto&) {},
         [] { return LevelSelection::GetTotalStarsInEachLevel(8); }, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.store(prefs());
        // Taken before the first read, so that the check at the end of the loop can tell whether
        // reading replaced the stored value with one of another type.
        const engine::PrefType type = prefs().TypeOf(c.key);
        storetest::LogCapture first;
        EXPECT_EQ(c.read(), c.expected);
        if (c.warning) {
            EXPECT_TRUE(first.Contains(std::string("stored '") + c.key + "'"));
            EXPECT_TRUE(first.Contains(c.warning));
        } else {
            EXPECT_FALSE(first.Contains("stored '"));
        }
        storetest::LogCapture again;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_FALSE(again.Contains("stored '")) << "one warning per key";
        // Reading is no reason to rewrite what the save holds.
        EXPECT_EQ(prefs().TypeOf(c.key), type);
    }
    // The type check would not notice a corrected number written back as a number. These lines do:
    // 9 is still stored although 3 was played.
    EXPECT_EQ(prefs().GetInt("MissionModeStars_2_4"), 9);
    EXPECT_EQ(prefs().GetString("MissionModeStars_2_6"), "3");
    EXPECT_EQ(prefs().GetInt("MissionMode_2"), 500);
}

}  // namespace
