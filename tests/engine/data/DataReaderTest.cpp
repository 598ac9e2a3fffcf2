/*
 * Checks that JSON game data is either read as the type and range asked for or refused with a
 * message naming the file and the exact field. Most tests parse a literal through Doc and then
 * call typed reads, which return a value or throw DataError; ErrorOf turns the throw into text
 * that can be compared. Tests of loading write small files to a folder private to the process and
 * remove them afterwards. Reads also leave a trace, since fields that nobody asked for can be
 * reported at the end.
 */
#include "engine/data/DataReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

/// A folder of this test process's own: ctest runs tests as parallel processes.
std::filesystem::path PrivateTempDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("airlift-test-" + std::to_string(getpid()));
    // Creating a folder that already exists is not an error, so each test can ask for it again.
    std::filesystem::create_directories(dir);
    return dir;
}

using engine::DataError;
using engine::DataReader;

// The file name is only a label for the messages; nothing is opened. Text that is not valid JSON
// would throw the library's own exception here, before a reader exists.
DataReader Doc(const char* text) {
    return DataReader::FromJson(nlohmann::json::parse(text), "levels.json");
}

// Catches DataError alone, so an exception of another type escapes and fails the test instead of
// passing as a message. The text "no error" marks a call that returned normally.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "no error";
}

TEST(DataReader, ReadsValidFields) {
    auto d = Doc(R"({"time": 90, "cash": 250, "name": "Ridge", "pos": [1, 2.5, -3], "tint": "#ff8000",
                     "tasks": [{"kind": "parking"}, {"kind": "lifter"}], "prices": [100, 200]})");
    EXPECT_FLOAT_EQ(d.Float("time", 1, 600), 90.f);
    EXPECT_EQ(d.Int("cash", 0, 100000), 250);
    EXPECT_EQ(d.String("name"), "Ridge");
    EXPECT_EQ(d.Vec3At("pos"), engine::Vec3(1, 2.5f, -3));
    const auto c = d.ColorAt("tint");
    EXPECT_FLOAT_EQ(c.r, 1.f);
    // The hex pair 80 is 128, and channels are scaled from 0..255 to 0..1.
    EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(d.Array("tasks", 1, 8)[1].String("kind"), "lifter");
    // The first pair of limits is for the number of entries, the second for each value.
    EXPECT_EQ(d.Ints("prices", 2, 2, 0, 1000), (std::vector<int>{100, 200}));
    EXPECT_EQ(d.IntOr("absent", 7, 0, 10), 7);
}

TEST(DataReader, MessagesNameTheFileAndTheField) {
    auto d = Doc(R"({"levels": [{"time": 90}, {"time": -5}, {}], "tint": "red", "prices": [1, "x"],
                     "tasks": [1]})");
    // Element readers remember their path, which is how an error inside one can say
    // "levels[1].time". They stay alive until the cases below are run, because the lambdas refer
    // to them.
    const auto levels = d.Array("levels", 3, 3);
    struct Case {
        std::function<void()> read;
        const char* expected;
    } cases[] = {
        {[&] { levels[1].Float("time", 0, 600); },
         "levels.json: levels[1].time: must be between 0 and 600 (got -5)"},
        {[&] { levels[2].Float("time", 0, 600); }, "levels.json: levels[2].time: missing"},
        {[&] { d.ColorAt("tint"); }, "levels.json: tint: must be a colour like \"#33aa55\" (got \"red\")"},
        {[&] { d.Ints("prices", 1, 4, 0, 10); },
         "levels.json: prices[1]: must be a whole number (got \"x\")"},
        {[&] { d.Array("tasks", 2, 4); }, "levels.json: tasks: must have 2 to 4 entries (has 1)"},
        {[&] { d.Array("levels", 40, 40); }, "levels.json: levels: must have 40 entries (has 3)"},
        {[&] { levels[0].Int("time", 100, 200); },
         "levels.json: levels[0].time: must be between 100 and 200 (got 90)"},
    };
    for (auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.expected);
}

TEST(DataReader, BadFilesFailWithTheirName) {
    EXPECT_NE(ErrorOf([] { DataReader::Load("/nonexistent/levels.json"); }).find("levels.json: cannot open"),
              std::string::npos);
    const auto path = PrivateTempDir() / "airlift-bad.json";
    // The temporary stream closes at the end of this statement, so the cut-off object is on disk
    // before Load opens it.
    std::ofstream(path) << "{\"time\": 9";
    const std::string e = ErrorOf([&] { DataReader::Load(path); });
    EXPECT_NE(e.find("airlift-bad.json: not valid JSON"), std::string::npos) << e;
    std::filesystem::remove(path);
}

TEST(DataReader, RefusesWhatTheLibraryWouldTakeQuietly) {
    const auto path = PrivateTempDir() / "airlift-strict.json";
    // Only part of each message is expected. For the numbers past double, the test pins the
    // field's path and leaves the wording after it open.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        // The library keeps the last of two equal keys, and stops the program on a number past double.
        {R"({"levels": [{"time": 90, "time": 20}]})", "levels[0].time: the key \"time\" appears twice"},
        {R"({"levels": [{"time": 1e400}]})", "levels[0].time: "},
        {R"({"pos": [1, -1e400, 0]})", "pos[1]: "},
        {"[1, 2]", "the top level must be an object"},
    };
    for (const Case& c : cases) {
        // Opening the stream empties the file, so each case replaces the one before.
        std::ofstream(path) << c.text;
        const std::string e = ErrorOf([&] { DataReader::Load(path); });
        EXPECT_NE(e.find("airlift-strict.json: "), std::string::npos) << c.text << ": " << e;
        EXPECT_NE(e.find(c.expected), std::string::npos) << c.text << ": " << e;
    }
    std::filesystem::remove(path);
    // A folder can bear a data file's name, and it must get a message of its own rather than a
    // parse error.
    const auto folder = PrivateTempDir() / "levels.json";
    std::filesystem::create_directories(folder);
    EXPECT_NE(ErrorOf([&] { DataReader::Load(folder); }).find("levels.json: is a folder"), std::string::npos);
    std::filesystem::remove(folder);
}

TEST(DataReader, ValuesOutOfTypeRangeAreRefused) {
    // The first number is the largest unsigned 64-bit value; squeezed into a signed type it could
    // turn into -1, so the range check must see it whole. 1e300 is a valid double but too large
    // for a float, where it would become infinite.
    auto d = Doc(R"({"big": 18446744073709551615, "far": [1, 1e300, 0], "n": 5})");
    EXPECT_EQ(ErrorOf([&] { d.Int("big", 0, 100); }),
              "levels.json: big: must be between 0 and 100 (got 18446744073709551615)");
    EXPECT_EQ(ErrorOf([&] { d.Vec3At("far"); }), "levels.json: far: must be finite");
}

TEST(DataReader, FieldsNoReadAskedForAreRefused) {
    // "about" may stand unread at either level, while "yaww" may not. Asking for the absent "yaw"
    // yields its default and must not hide the misspelt field.
    auto d = Doc(R"({"about": "a note", "levels": [{"time": 90, "yaww": 3, "about": "ok"}], "n": 1})");
    d.Int("n", 0, 5);
    const auto levels = d.Array("levels", 1, 1);
    levels[0].Float("time", 0, 600);
    levels[0].FloatOr("yaw", 0, -360, 360);  // the field meant, absent: its default
    EXPECT_EQ(ErrorOf([&] { d.RejectUnreadFields(); }),
              "levels.json: levels[0].yaww: unknown field (misspelt, or not used here)");
    // Once the field has been read, the same check passes. Reads made through an element reader
    // count for the whole document, although the check is called on the top one.
    levels[0].Int("yaww", 0, 5);
    EXPECT_EQ(ErrorOf([&] { d.RejectUnreadFields(); }), "no error");
}

TEST(DataReader, RepeatedNamesAreRefused) {
    // The message points at the later entry and names the earlier one it clashes with.
    auto d = Doc(R"({"sounds": [{"name": "rotor"}, {"name": "wind"}, {"name": "rotor"}]})");
    EXPECT_EQ(ErrorOf([&] { DataReader::RequireUniqueNames(d.Array("sounds", 1, 8)); }),
              "levels.json: sounds[2].name: \"rotor\" is already the name of sounds[0]");
}

}  // namespace
