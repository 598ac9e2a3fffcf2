/*
 * Checks from one table of source values which folder ResolveDataDir picks, and that PrefsFile
 * puts prefs.db inside the folder it is given.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

namespace {

using engine::DataDirSources;
using engine::ResolveDataDir;

TEST(DataDir, SourcesTakePrecedenceInOrder) {
    const struct {
        const char* name;
        // The strings stand in order of precedence and an empty one counts as not given: "",
        // "/env", "/xdg", "/home/u" gives /env as it stands, whereas /xdg gains an airlift
        // subfolder.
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

}  // namespace
