/*
 * Covers the way from script text to commands without running anything. Tokenize splits one line
 * into words and remembers which were quoted; ParseScript then turns each line into either a
 * command with its parts filled in or an error with its line number, text and message. The tests
 * read the parts by position in the commands list, so adding a line to a script in the middle
 * shifts the indexes after it.
 */
#include <gtest/gtest.h>

#include "engine/script/ScriptParser.h"

namespace {

using namespace engine;
using namespace engine::script;

TEST(ScriptTokenize, QuotesCommentsAndEscapes) {
    struct Case {
        const char* line;
        std::vector<Token> words;
    };
    const Case cases[] = {
        {"  load   Demo  ", {{"load", false}, {"Demo", false}}},
        {"frames 3 # three frames", {{"frames", false}, {"3", false}}},
        {"expect text Title == \"Level # 1\"",
         {{"expect"}, {"text"}, {"Title"}, {"=="}, {"Level # 1", true}}},
        {"pref string K \"say \\\"hi\\\" \\\\\"", {{"pref"}, {"string"}, {"K"}, {"say \"hi\" \\", true}}},
        {"pref string K \"\"", {{"pref"}, {"string"}, {"K"}, {"", true}}},
        {"expect text T == \"Line 1\\nLine 2\"",
         {{"expect"}, {"text"}, {"T"}, {"=="}, {"Line 1\nLine 2", true}}},
        {"expect text T == \"a\\\\nb\"", {{"expect"}, {"text"}, {"T"}, {"=="}, {"a\\nb", true}}},
        {"set X.s \"\\q\"", {{"set"}, {"X.s"}, {"\\q", true}}},
        {"# only a comment", {}},
        {"mark#tight", {{"mark"}}},
    };
    for (const Case& c : cases) {
        std::vector<Token> words;
        std::string error;
        EXPECT_TRUE(Tokenize(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
    // Quotes must wrap a whole word: one left open, one that opens in the middle of a word and one
    // followed directly by more text are all refused.
    for (const char* bad : {"load \"Demo", "load De\"mo\"", "load \"Demo\"x"}) {
        std::vector<Token> words;
        std::string error;
        EXPECT_FALSE(Tokenize(bad, words, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(ScriptParse, ValidLinesGiveTheirParts) {
    const Script s = ParseScript(
        "fresh\n"
        "pref float Volume 0.5   # comment\n"
        "pref string VehicleControl \"buttons\"\n"
        "static UIController.SelectedLevel 3\n"
        "fps 30\n"
        "clock -3600\n"
        "call HUD/UIManager.AddScore 5 \"five\"\n"
        "key UpArrow down\n"
        "touch 2 move 10.5 -4\n"
        "tilt 10 0 -20\n"
        "expect fill Gauge.image <= 0.75\n"
        "expect active Panel false\n"
        "expect not-played \"crash\"\n"
        "\n");
    // The message is streamed only when the check fails, and then errors has at least one entry,
    // so errors[0] is not touched on an empty list.
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    // Fourteen lines give thirteen commands because the blank last line makes none. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].verb, Verb::Fresh);
    EXPECT_EQ(c[1].verb, Verb::Pref);
    EXPECT_EQ(c[1].prefType, PrefType::Float);
    EXPECT_EQ(c[1].name, "Volume");
    EXPECT_EQ(c[1].value.text, "0.5");
    // The kept text ends before the comment and the blanks in front of it, and line numbers count
    // from 1.
    EXPECT_EQ(c[1].text, "pref float Volume 0.5");
    EXPECT_EQ(c[1].line, 2);
    EXPECT_EQ(c[2].prefType, PrefType::String);
    // Comparing whole tokens also checks the quoted flag, which tells the text "buttons" from a
    // bare word.
    EXPECT_EQ(c[2].value, (Token{"buttons", true}));
    EXPECT_EQ(c[3].name, "UIController.SelectedLevel");
    EXPECT_EQ(c[4].numbers[0], 30);
    EXPECT_EQ(c[5].numbers[0], -3600);
    EXPECT_EQ(c[6].name, "HUD/UIManager.AddScore");
    EXPECT_EQ(c[6].args, (std::vector<Token>{{"5", false}, {"five", true}}));
    EXPECT_EQ(c[7].key, Key::UpArrow);
    EXPECT_EQ(c[7].phase, Phase::Down);
    EXPECT_EQ(c[8].phase, Phase::Move);
    // A touch puts its finger number and its two coordinates into the same numbers array: 2, then
    // 10.5 and -4.
    EXPECT_EQ(c[8].numbers[0], 2);
    EXPECT_EQ(c[8].numbers[1], 10.5);
    EXPECT_EQ(c[8].numbers[2], -4);
    EXPECT_EQ(c[9].numbers[2], -20);
    EXPECT_EQ(c[10].check, Check::Fill);
    EXPECT_EQ(c[10].op, CompareOp::Le);
    EXPECT_EQ(c[10].name, "Gauge.image");
    EXPECT_EQ(c[11].check, Check::Active);
    EXPECT_EQ(c[11].value.text, "false");
    EXPECT_EQ(c[12].check, Check::NotPlayed);
    EXPECT_EQ(c[12].value.text, "crash");
}

TEST(ScriptParse, MalformedLinesAreErrorsNamingTheProblem) {
    struct Case {
        const char* line;
        const char* message;  // part of the error
    };
    // The rows look for only part of each message, so wording around it may change. Range rows sit
    // just past a limit where that matters: -2147483649 is one below the smallest 32-bit int, and
    // 1e300 fits a double but not a float. A clock needs either a signed offset or a full date,
    // and a date that does not exist, such as 30 February, is refused like a misspelt one.
    const Case cases[] = {
        {"frobnicate", "no command named 'frobnicate'"},
        {"expect", "expect what?"},
        {"expect colour X == 1", "no check named 'colour'"},
        {"load", "expected load SCENE"},
        {"load A B", "expected load SCENE"},
        {"frames -1", "'-1' is not a whole number of at least 0"},
        {"frames 2.5", "'2.5' is not a whole number"},
        {"touch 99999999999 down 0 0", "is not a whole number"},
        {"seconds soon", "'soon' is not a number of at least 0"},
        {"fps 0", "fps must be above 0"},
        {"clock 60", "with a sign"},
        {"clock +1.5", "with a sign"},
        {"pref long K 1", "'long' is not one of int|float|string"},
        {"pref int K 1.5", "'1.5' is not a whole number"},
        {"pref float K x", "'x' is not a number"},
        {"pref string K bare", "double quotes"},
        {"static SelectedLevel 1", "is not of the form Class.field"},
        {"call Blink", "is not of the form TARGET.Operation"},
        {"key Banana down", "no key named 'Banana'"},
        {"key W pressed", "'pressed' is not one of down|up"},
        {"touch 1 tap 0 0", "'tap' is not one of down|move|up"},
        {"tilt 1 2", "expected tilt X Y Z"},
        {"expect pref K = 1", "'=' is not one of == != < <= > >="},
        {"expect text Title == Ready", "write TEXT in double quotes"},
        {"expect active Panel yes", "'yes' is not one of true|false"},
        {"expect fill Gauge > full", "'full' is not a number"},
        {"expect timescale == x", "'x' is not a number"},
        {"expect played crash", "write CLIP in double quotes"},
        {"load \"Demo", "not closed"},
        // Counts are bounded before anything runs.
        {"frames 1000000000", "at most 216000 frames a line"},
        {"frames 2147483647", "at most 216000 frames a line"},
        {"seconds 1e9", "at most 3600 seconds a line"},
        {"realseconds 1e9", "at most 3600 seconds a line"},
        {"fps 100000", "fps must be at most 240"},
        {"pref int K 1e15", "'1e15' is not a whole number from -2147483648 to 2147483647"},
        {"pref int K -2147483649", "is not a whole number from"},
        {"pref float F 1e300", "'1e300' is not a number in the range of a float"},
        {"tilt 1e30 0 0", "is not a number from -10000000 to 10000000"},
        {"set Probe.count", "expected set TARGET.field VALUE"},
        {"set count 3", "is not of the form TARGET.field"},
        {"place Heli 1 2", "expected place OBJECT X Y Z [YAW]"},
        {"place Heli 1 2 3 90 5", "expected place OBJECT X Y Z [YAW]"},
        {"place Heli 1 two 3", "'two' is not a number"},
        {"fresh all", "'all' is not keep"},
        {"clock 2027-02-30T00:00:00", "or a date YYYY-MM-DDTHH:MM:SS (UTC)"},
        {"clock 2027-01-01", "or a date"},
        {"clock 2027-01-01T24:00:00", "or a date"},
        {"clock 2027-01-01T10:00:00+02", "or a date"},
        {"expect field A.b ~= 1", "expected expect field TARGET.field OP VALUE TOLERANCE"},
        {"expect field A.b ~= 1 -0.5", "'-0.5' is not a tolerance of at least 0"},
        {"expect field A.b ~= 1 0.1 2", "expected expect field"},
        {"expect field A.b >== 1", "is not one of == != < <= > >= ~="},
        {"expect text T ~= \"a\" 1", "~= compares numbers, not texts"},
        {"expect position Heli 1 2 3 4", "'1' is not one of"},
        {"expect position Heli < 1 2 3", "a position or rotation takes == != or ~="},
        {"expect rotation Heli == 0 90", "expected expect rotation OBJECT OP X Y Z"},
        {"expect position Heli ~= 1 2 3", "expected expect position OBJECT OP X Y Z TOLERANCE"},
        {"expect distance Heli == 3", "expected expect distance OBJECT OBJECT OP VALUE"},
        {"expect distance Heli Pad == far", "'far' is not a number"},
        {"expect anim Heli == 1", "'Heli' is not of the form OBJECT.param"},
        {"expect anim-state Heli", "expected expect anim-state OBJECT STATE"},
        {"expect playing", "expected expect playing OBJECT"},
        {"expect silent A B", "expected expect silent OBJECT"},
        {"expect result 3", "expected expect result OP VALUE"},
        {"expect count Probe == many", "'many' is not a number"},
        {"expect count Probe 3", "expected expect count CLASS|OBJECT OP VALUE"},
    };
    for (const Case& c : cases) {
        // The harmless mark in front puts the tested line second, so a parser that reported a
        // fixed line number would be caught. Exactly one error is allowed, which rules out
        // follow-up errors from the same line. The error keeps the line as written, so a row here
        // must have no trailing comment or outer blanks.
        const Script s = ParseScript(std::string("mark\n") + c.line + "\n");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 2) << c.line;
        EXPECT_EQ(s.errors[0].text, c.line);
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos)
            << c.line << " gave: " << s.errors[0].message;
    }
}

TEST(ScriptParse, NewFormsGiveTheirParts) {
    const Script s = ParseScript(
        "set HUD/UIManager.list[2].label \"two\"\n"
        "place Heli 1 -2 3.5\n"
        "place Heli 1 2 3 -90\n"
        "fresh keep\n"
        "clock 2027-01-02T03:04:05Z\n"
        "clock 1970-01-01T00:00:00\n"
        "expect field A.b ~= 0.5 0.01\n"
        "expect position Heli ~= 1 2 3 0.5\n"
        "expect distance Heli Pad <= 4\n"
        "expect anim Customer.CanWalk == true\n"
        "expect anim-state Customer \"Stand\"\n"
        "expect result != 3\n"
        "fresh\n");
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].verb, Verb::Set);
    EXPECT_EQ(c[0].name, "HUD/UIManager.list[2].label");
    EXPECT_EQ(c[0].value, (Token{"two", true}));
    EXPECT_EQ(c[1].verb, Verb::Place);
    // numberCount tells whether the optional yaw was written: three numbers mean a position alone,
    // four mean that numbers[3] holds the yaw.
    EXPECT_EQ(c[1].numberCount, 3);
    EXPECT_EQ(c[1].numbers[1], -2);
    EXPECT_EQ(c[2].numberCount, 4);
    EXPECT_EQ(c[2].numbers[3], -90);
    // The flag depends on the verb: for fresh it records the word keep, for clock that a date was
    // given and not an offset.
    EXPECT_TRUE(c[3].flag);
    EXPECT_FALSE(c[12].flag);
    EXPECT_TRUE(c[4].flag);
    // 2027-01-02 is 20820 days after 1970-01-01.
    EXPECT_EQ(c[4].numbers[0], 20820.0 * 86400 + 3 * 3600 + 4 * 60 + 5);
    // A date without the trailing Z is read as UTC as well, so the start of 1970 gives 0 whatever
    // the machine's time zone.
    EXPECT_EQ(c[5].numbers[0], 0);
    EXPECT_EQ(c[6].op, CompareOp::Near);
    EXPECT_EQ(c[6].value.text, "0.5");
    EXPECT_EQ(c[6].tolerance, 0.01);
    EXPECT_EQ(c[7].check, Check::Position);
    // With ~= the last number goes to tolerance and not into numbers, so the three coordinates
    // keep the same places as with == and !=.
    EXPECT_EQ(c[7].numbers[2], 3);
    EXPECT_EQ(c[7].tolerance, 0.5);
    EXPECT_EQ(c[8].name, "Heli");
    EXPECT_EQ(c[8].other, "Pad");
    EXPECT_EQ(c[8].op, CompareOp::Le);
    EXPECT_EQ(c[9].check, Check::Anim);
    EXPECT_EQ(c[9].name, "Customer.CanWalk");
    EXPECT_EQ(c[10].value.text, "Stand");
    EXPECT_EQ(c[11].check, Check::Result);
    EXPECT_EQ(c[11].op, CompareOp::Ne);
}

TEST(ScriptParse, EveryBadLineIsReportedNotOnlyTheFirst) {
    const Script s = ParseScript("frames x\nload Demo\nfrobnicate\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
    // The good line between two bad ones is still parsed into a command. Holding back a script
    // with errors is therefore left to the runner, which ParseErrorsRunNothing in the runner's
    // tests checks.
    EXPECT_EQ(s.commands.size(), 1u);
}

}  // namespace
