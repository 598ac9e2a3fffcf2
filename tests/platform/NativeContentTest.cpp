/*
 * Checks how the data folder is found: from an environment variable, from the source tree when
 * that is unset or empty, and through the folder the platform hands to the engine. Environment
 * variables and the engine's content folder are shared by the whole process, so every test
 * restores what it changed, two of them through scoped objects and one by hand.
 */
#include "platform/headless/NativeContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/data/ContentFolder.h"
#include "engine/data/DataReader.h"
#include "game/data/GameData.h"

namespace {

// Sets or clears AIRLIFT_DATA for one test and puts the old value back.
class ScopedContentVariable {
  public:
    explicit ScopedContentVariable(const char* value) {
        // The text is copied into a string before the variable changes, because getenv's pointer
        // may not survive setenv or unsetenv. old_ stays disengaged when there was no variable,
        // which the destructor tells apart from an empty value.
        if (const char* old = std::getenv(platform::headless::kContentVariable)) old_ = old;
        if (value)
            setenv(platform::headless::kContentVariable, value, 1);
        else
            unsetenv(platform::headless::kContentVariable);
    }
    ~ScopedContentVariable() {
        if (old_)
            setenv(platform::headless::kContentVariable, old_->c_str(), 1);
        else
            unsetenv(platform::headless::kContentVariable);
    }
    ScopedContentVariable(const ScopedContentVariable&) = delete;
    ScopedContentVariable& operator=(const ScopedContentVariable&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(NativeContent, TheVariableWinsElseTheSourceTreesDataFolder) {
    {
        ScopedContentVariable set("/opt/airlift/data");
        EXPECT_EQ(platform::headless::NativeContentFolder(), "/opt/airlift/data");
    }
    {
        // A variable that is set but empty counts as unset.
        ScopedContentVariable empty("");
        EXPECT_EQ(platform::headless::NativeContentFolder(),
                  std::filesystem::path(AIRLIFT_SOURCE_DIR) / "data");
    }
    ScopedContentVariable unset(nullptr);
    EXPECT_EQ(platform::headless::NativeContentFolder(), std::filesystem::path(AIRLIFT_SOURCE_DIR) / "data");
}

TEST(NativeContent, TheGameAsksThePlatformAndSaysSoWhenItHasNotAnswered) {
    const auto saved = engine::ContentFolder();
    engine::SetContentFolder("/somewhere/data");
    EXPECT_EQ(game::DataFolder(), "/somewhere/data");
    engine::SetContentFolder({});
    EXPECT_THROW(game::DataFolder(), engine::DataError);
    // EXPECT checks carry on after a failure, so this restore still runs when one of them fails.
    engine::SetContentFolder(saved);
}

/// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the test passes literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NativeContent, TheStoresFolderIsReadFromTheEnvironmentUnderItsOwnNames) {
    // Four different values, so a source read under the wrong name shows up in the checks below.
    ScopedEnv data("AIRLIFT_DATA_DIR", "/env/airlift");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    ScopedEnv home("HOME", "/home/pilot");
    const engine::DataDirSources sources = platform::headless::DataDirSourcesFromEnvironment("/cli");
    EXPECT_EQ(sources.commandLine, "/cli");
    EXPECT_EQ(sources.airliftDataDir, "/env/airlift");
    EXPECT_EQ(sources.xdgDataHome, "/xdg");
    EXPECT_EQ(sources.home, "/home/pilot");
}

}  // namespace
