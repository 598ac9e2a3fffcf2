/*
 * Holds the names defined in code against the places that use them as plain text: the shipped JSON
 * data, the driver scripts and the scenes once built. The first two tests read files and look each
 * name up in the defined set. The third goes the other way, loading each scene and searching it
 * for the objects that other code expects. Because a search through nothing would pass, the file
 * readers also check that they found something to compare.
 */
#include "game/core/Names.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/PrefKeys.h"
#include "platform/headless/NativeContent.h"

namespace {

using namespace game;

// An exact, case-sensitive search. The array's size is deduced, so lists of different lengths can
// use the same function.
template <size_t N>
bool Defined(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A file that is missing or malformed makes the parser throw, which GoogleTest reports as a
// failure, so no test goes on with empty data.
nlohmann::json ReadData(const char* file) {
    std::ifstream in(platform::headless::NativeContentFolder() / file);
    return nlohmann::json::parse(in);
}

// The shipped data names task zones and cut-scene shots by text. The loaders look up the names they
// know, so a name left behind in the data after a rename would be skipped without a word (a caption
// lost, a task text never shown); every name the data uses must be a defined one.
TEST(Names, DataFilesUseOnlyDefinedNames) {
    const nlohmann::json hud = ReadData("hud.json");
    // An empty section would let the loop below pass without checking a name; a section that is
    // absent throws in at().
    ASSERT_FALSE(hud.at("cutScene").empty());
    for (const auto& [shot, caption] : hud.at("cutScene").items())
        EXPECT_TRUE(Defined(names::shots::All, shot)) << "hud.json cutScene." << shot << " is no shot";
    ASSERT_FALSE(hud.at("tasks").empty());
    for (const auto& [zone, words] : hud.at("tasks").items())
        EXPECT_TRUE(Defined(names::zones::All, zone)) << "hud.json tasks." << zone << " is no task zone";
    const nlohmann::json levels = ReadData("levels.json");
    // Counts the kinds seen, since levels without tasks would otherwise pass unnoticed.
    int kinds = 0;
    for (const auto& level : levels.at("levels"))
        for (const auto& task : level.at("tasks")) {
            const std::string kind = task.at("kind").get<std::string>();
            ++kinds;
            EXPECT_TRUE(Defined(names::zones::All, kind))
                << "levels.json: level " << level.value("name", "?") << " has task kind " << kind;
        }
    EXPECT_GT(kinds, 0);
}

// Driver scripts load scenes by name; each one they name is a defined scene.
TEST(Names, DriverScriptsLoadDefinedScenes) {
    const std::string_view defined[] = {names::scenes::Splash, names::scenes::MainMenu,
                                        names::scenes::GamePlay, names::scenes::Demo};
    int loads = 0;
    // The failing scripts name wrong scenes on purpose.
    const auto dir = std::filesystem::path(AIRLIFT_SOURCE_DIR) / "tests" / "scripts" / "pass";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Other files may lie in the folder; only driver scripts are read.
        if (entry.path().extension() != ".drive") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string verb, scene;
            words >> verb;
            // An expectation wraps another command, so the real verb is the second word: "expect
            // scene GamePlay" is read as scene, then GamePlay.
            if (verb == "expect") words >> verb;
            if (verb != "load" && verb != "scene") continue;
            // A verb with no word after it, or with only a comment, names no scene and is not
            // counted. Reading a word succeeds only when it has at least one character, so front()
            // is valid here.
            if (!(words >> scene) || scene.front() == '#') continue;
            ++loads;
            EXPECT_NE(std::find(std::begin(defined), std::end(defined), scene), std::end(defined))
                << entry.path().filename() << " names scene \"" << scene << "\"";
        }
    }
    EXPECT_GT(loads, 0) << "no script loads a scene: the reading above no longer matches the scripts";
}

// The names that code outside the builders finds objects by are present in the scenes built from data.
TEST(Names, BuiltScenesHoldTheNamesOthersLookUp) {
    // Static run state outlives single tests, so it is reset before the game is built; otherwise
    // the scenes could depend on which tests ran earlier.
    engine::RunState::ResetAll();
    app::HeadlessGame game;
    // The composed names are kept in named strings because the table below holds only string
    // views, which own no text. A view of a temporary string would dangle as soon as the table was
    // built.
    const std::string mode1 = names::buttons::ModeButton(1), mode3 = names::buttons::ModeButton(3),
                      level1 = names::buttons::LevelButton(1), level20 = names::buttons::LevelButton(20),
                      thumb0 = names::buttons::ThumbButton(0),
                      plus = names::buttons::PlusButton(names::buttons::UpgradeTracks[2]),
                      choiceButtons =
                          std::string(names::buttons::ChoicePrefix) + std::string(keys::ControlButtons);
    // Each scene is listed with the objects that must exist in it. The numbered buttons are
    // sampled, such as levels 1 and 20, not listed in full.
    const struct {
        std::string_view scene;
        std::vector<std::string_view> objects;
    } cases[] = {
        {names::scenes::Splash, {names::buttons::TapToStart}},
        {names::scenes::MainMenu,
         {names::buttons::PlayLevelBtn, names::buttons::HangarBtn, names::buttons::FreeCashBtn,
          names::buttons::BuyBtn, names::buttons::SuccessOkBtn, names::buttons::UpgradeOkBtn,
          names::buttons::ContinueBtn, names::objects::DailyBonus, mode1, mode3, level1, level20, thumb0,
          plus}},
        {names::scenes::GamePlay, {names::buttons::SpeedUp,    names::buttons::SpeedDown,
                                   names::buttons::Forward,    names::buttons::Backward,
                                   names::buttons::Left,       names::buttons::Right,
                                   names::buttons::PauseBtn,   names::buttons::ResumeBtn,
                                   names::buttons::ReplayBtn,  names::buttons::HomeBtn,
                                   names::buttons::NextBtn,    names::buttons::SkipBtn,
                                   names::buttons::CloseBtn,   names::objects::Joystick,
                                   names::objects::StepOne,    names::objects::StepOneText,
                                   names::objects::Sounds,     names::objects::Camera,
                                   names::shots::Camera_Start, names::shots::Camera0,
                                   names::shots::Camera2,      names::shots::Camera3,
                                   names::shots::cameralast,   names::buttons::ControlsBtn,
                                   names::buttons::BackBtn,    choiceButtons}},
    };
    for (const auto& c : cases) {
        game.Load(c.scene);
        // Loading an unknown scene can end in a fallback scene, so the name is checked before the
        // search. Without this, the errors below would be about objects missing from the wrong
        // scene.
        ASSERT_EQ(game.engine().activeScene().name(), c.scene);
        // The search includes inactive objects, since a panel or button that is hidden when the
        // scene loads must still be there to be found.
        for (std::string_view name : c.objects)
            EXPECT_NE(game.engine().FindIncludingInactive(name), nullptr)
                << "no object \"" << name << "\" in " << c.scene;
    }
    // The take-off hint's text is the named object itself, so the desk keys can rewrite it directly.
    game.Load(names::scenes::GamePlay);
    // The scene is loaded anew, so the pointer belongs to the scene now active; it must be found
    // before its component is asked for.
    const engine::GameObject* hint = game.engine().FindIncludingInactive(names::objects::StepOneText);
    ASSERT_NE(hint, nullptr);
    // The text component has to sit on this very object, because GetComponent is asked of it and
    // not of a child.
    EXPECT_NE(hint->GetComponent<engine::Text>(), nullptr);
}

}  // namespace
