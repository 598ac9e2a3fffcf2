// Values, defaults and types of the preference store, and that they outlive the process's handle.
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "StoreTestSupport.h"

namespace {

using engine::PreferenceStore;
using Stored = std::variant<int, float, std::string>;

// One key and the value to store under it; the type the variant holds decides which setter and
// getter the helpers below use.
struct Case {
    std::string key;
    Stored value;
};

// Built once and returned by reference, so the write pass and both read passes walk the same list.
// Keys must differ: all rows sit in one store at the same time, and a repeated key would keep only
// its last value.
const std::vector<Case>& Cases() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The explicit length 3 in the "string nul" row keeps the bytes after the embedded zero;
    // without it the string would end at "a". The rows with quotes and SQL text would break or
    // change the kv table if keys or values were pasted into statements.
    static const std::vector<Case> cases = {
        {"zero", 0},
        {"negative", -250},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"float", 0.1f},
        {"float negative", -1234.5678f},
        {"float max", std::numeric_limits<float>::max()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float inf", inf},
        {"float -inf", -inf},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string unicode",
         std::string("Hubschrauber \xe2\x9c\x88 \xe7\x9b\xb4\xe5\x8d\x87\xe6\x9c\xba \xf0\x9f\x9a\x81")},
        {"string nul", std::string("a\0b", 3)},
        {"string long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"\xc3\xa9t\xc3\xa9 \xf0\x9f\x9a\x81", 7},
        {"x'); DROP TABLE kv; --", std::string("'; DELETE FROM kv; --")},
        {"quote\"s;and;semicolons'", std::string("\"; UPDATE kv SET ival = 0; '")},
    };
    return cases;
}

void Write(PreferenceStore& store, const Case& c) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Only the branch for the held type is compiled, so no setter is reached through an
            // implicit conversion between int and float.
            if constexpr (std::is_same_v<T, int>)
                store.SetInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(c.key, v);
            else
                store.SetString(c.key, v);
        },
        c.value);
}

// Reads with the getter of the stored type and passes a default that no row of that type in
// Cases() holds (99, 1.f, "default"), so a lost key or a changed type cannot pass for a good read.
void ExpectHolds(const PreferenceStore& store, const Case& c) {
    SCOPED_TRACE("key '" + c.key + "'");
    if (auto* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(store.GetInt(c.key, 99), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct round trip. Other
        // floats must come back exactly, with no tolerance.
        if (std::isnan(*f))
            EXPECT_TRUE(std::isnan(store.GetFloat(c.key, 1.f)));
        else
            EXPECT_EQ(store.GetFloat(c.key, 1.f), *f);
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
    EXPECT_TRUE(store.HasKey(c.key));
}

// Gives each test its own folder. Stores are locals of the test bodies, so they are closed before
// the fixture, and with it dir_, is destroyed and the folder removed.
class StoreFile : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return dir_.path() / "prefs.db"; }
    std::unique_ptr<PreferenceStore> Open() const { return PreferenceStore::Open(file()); }

  private:
    storetest::TempDir dir_;
};

TEST_F(StoreFile, EveryValueRoundTripsAndOutlivesTheHandle) {
    {
        auto store = Open();
        // Open can also hand back a store in memory, with an empty path; the first read pass would
        // then say nothing about the file.
        ASSERT_EQ(store->path(), file());
        for (const Case& c : Cases()) Write(*store, c);
        // Every value at once, so that a key that rewrote another (an unbound parameter) shows.
        for (const Case& c : Cases()) ExpectHolds(*store, c);
    }
    // The first store was destroyed with its scope, so these values can come only from the file.
    auto reopened = Open();
    for (const Case& c : Cases()) ExpectHolds(*reopened, c);
    EXPECT_TRUE(storetest::AsideFiles(file()).empty());
}

TEST_F(StoreFile, WritesReplaceValueAndTypeAcrossReopen) {
    {
        auto store = Open();
        store->SetInt("TotalScore", 300);
        store->SetInt("TotalScore", 550);
        store->SetInt("slot", 4);
        store->SetString("slot", "now text");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("TotalScore"), 550);
    EXPECT_EQ(store->GetString("slot"), "now text");
    // The text took the number's place instead of standing beside it, so an int read falls back to
    // its default.
    EXPECT_EQ(store->GetInt("slot", -1), -1);
}

// A read left pending holds a snapshot open, and then no checkpoint can ever recycle the WAL: it
// grew by about 2 KB per write, without end, on a menu that reads a balance every frame.
TEST_F(StoreFile, TheJournalStaysBoundedWhileReadsAndWritesInterleave) {
    // The store stays open to the end of the test: SQLite deletes the -wal file when the last
    // connection closes cleanly, and file_size would then throw.
    auto store = Open();
    for (int i = 0; i < 5000; ++i) {
        // Fifty keys of each kind are rewritten in turn, so the data stays small while 10000
        // writes pass through the journal. At 2 KB a write that would be about 20 MB if nothing
        // were recycled, far over the 5 MB limit.
        const std::string key = "k" + std::to_string(i % 50);
        store->SetInt(key, store->GetInt(key) + 1);
        store->SetString("s" + std::to_string(i % 50), std::string(300, 'x'));
    }
    // The automatic checkpoint runs every 1000 pages (about 4 MB).
    EXPECT_LT(std::filesystem::file_size(file().string() + "-wal"), 5u << 20);
    // 5000 rounds over 50 keys add 1 to each key 100 times; a read or write that failed on the way
    // would leave less.
    EXPECT_EQ(store->GetInt("k7"), 100);
}

TEST(PreferenceStore, AbsentKeysGiveTheDefaults) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("other", 1);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 1), 1);
    EXPECT_EQ(store->GetFloat("missing"), 0.f);
    EXPECT_EQ(store->GetFloat("missing", 1800.f), 1800.f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "tilt"), "tilt");
}

// 12 is stored in three forms, so a store that converted between types would answer 12 where the
// default is expected.
TEST(PreferenceStore, AKeyReadAsAnotherTypeGivesTheDefault) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("int", 12);
    store->SetFloat("float", 12.f);
    store->SetString("string", "12");
    const struct {
        const char* key;
        bool intRead, floatRead, stringRead;
    } cases[] = {{"int", true, false, false}, {"float", false, true, false}, {"string", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -7), c.intRead ? 12 : -7);
        EXPECT_EQ(store->GetFloat(c.key, -7.f), c.floatRead ? 12.f : -7.f);
        EXPECT_EQ(store->GetString(c.key, "dflt"), c.stringRead ? "12" : "dflt");
        // HasKey takes no account of type: the key counts as present even where a typed read gave
        // the default.
        EXPECT_TRUE(store->HasKey(c.key));
    }
}

TEST(PreferenceStore, DeleteRemovesOneKeyOrAll) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
}

}  // namespace

namespace {

// The browser build copies the file out whenever this moves; a write it missed would be lost on reload.
TEST(PreferenceStore, EveryWriteMovesTheRevisionAndReadsDoNot) {
    auto store = PreferenceStore::InMemory();
    uint64_t last = store->revision();
    // Compares with the revision seen at the previous call and then remembers the current one, so
    // each check covers only what was done since the last.
    const auto moved = [&] {
        const uint64_t now = store->revision();
        const bool m = now != last;
        last = now;
        return m;
    };
    store->SetInt("a", 1);
    EXPECT_TRUE(moved()) << "SetInt";
    // The value stays the same, yet the revision must move: it follows writes, not differences.
    store->SetInt("a", 1);
    EXPECT_TRUE(moved()) << "SetInt of the same value";
    store->SetFloat("f", 2.f);
    EXPECT_TRUE(moved()) << "SetFloat";
    store->SetString("s", "x");
    EXPECT_TRUE(moved()) << "SetString";
    (void)store->GetInt("a");
    (void)store->HasKey("s");
    EXPECT_FALSE(moved()) << "reads";
    store->DeleteKey("a");
    EXPECT_TRUE(moved()) << "DeleteKey";
    store->DeleteAll();
    EXPECT_TRUE(moved()) << "DeleteAll";
}

}  // namespace
