#include "engine/store/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

namespace {

using engine::DataDirSources;
using engine::ResolveDataDir;

TEST(DataDir, SourcesTakePrecedenceInOrder) {
    const struct {
        const char* name;
        DataDirSources sources;
        std::filesystem::path expected;
    } cases[] = {
        {"command line first", {"/cli", "/env", "/xdg", "/home/u"}, "/cli"},
        {"then AIRLIFT_DATA_DIR", {"", "/env", "/xdg", "/home/u"}, "/env"},
        {"then XDG_DATA_HOME", {"", "", "/xdg", "/home/u"}, "/xdg/airlift"},
        {"then HOME", {"", "", "", "/home/u"}, "/home/u/.local/share/airlift"},
        {"a relative XDG_DATA_HOME is ignored",
         {"", "", "rel/xdg", "/home/u"},
         "/home/u/.local/share/airlift"},
        {"relative folders given outright are kept", {"saves", "", "", ""}, "saves"},
        {"nothing known", {"", "", "", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveDataDir(c.sources), c.expected);
    }
    EXPECT_EQ(engine::PrefsFile("/home/u/.local/share/airlift"), "/home/u/.local/share/airlift/prefs.db");
}

/// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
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
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, TheEnvironmentIsReadUnderItsOwnNames) {
    ScopedEnv data("AIRLIFT_DATA_DIR", "/env/airlift");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    ScopedEnv home("HOME", "/home/pilot");
    const DataDirSources sources = engine::DataDirSourcesFromEnvironment("/cli");
    EXPECT_EQ(sources.commandLine, "/cli");
    EXPECT_EQ(sources.airliftDataDir, "/env/airlift");
    EXPECT_EQ(sources.xdgDataHome, "/xdg");
    EXPECT_EQ(sources.home, "/home/pilot");
}

}  // namespace
