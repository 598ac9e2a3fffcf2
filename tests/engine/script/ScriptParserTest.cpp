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
        {"# only a comment", {}},
        {"mark#tight", {{"mark"}}},
    };
    for (const Case& c : cases) {
        std::vector<Token> words;
        std::string error;
        EXPECT_TRUE(Tokenize(c.line, words, error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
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
    ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
    ASSERT_EQ(s.commands.size(), 13u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].verb, Verb::Fresh);
    EXPECT_EQ(c[1].verb, Verb::Pref);
    EXPECT_EQ(c[1].prefType, PrefType::Float);
    EXPECT_EQ(c[1].name, "Volume");
    EXPECT_EQ(c[1].value.text, "0.5");
    EXPECT_EQ(c[1].text, "pref float Volume 0.5");
    EXPECT_EQ(c[1].line, 2);
    EXPECT_EQ(c[2].prefType, PrefType::String);
    EXPECT_EQ(c[2].value, (Token{"buttons", true}));
    EXPECT_EQ(c[3].name, "UIController.SelectedLevel");
    EXPECT_EQ(c[4].numbers[0], 30);
    EXPECT_EQ(c[5].numbers[0], -3600);
    EXPECT_EQ(c[6].name, "HUD/UIManager.AddScore");
    EXPECT_EQ(c[6].args, (std::vector<Token>{{"5", false}, {"five", true}}));
    EXPECT_EQ(c[7].key, Key::UpArrow);
    EXPECT_EQ(c[7].phase, Phase::Down);
    EXPECT_EQ(c[8].phase, Phase::Move);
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
    };
    for (const Case& c : cases) {
        const Script s = ParseScript(std::string("mark\n") + c.line + "\n");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 2) << c.line;
        EXPECT_EQ(s.errors[0].text, c.line);
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos)
            << c.line << " gave: " << s.errors[0].message;
    }
}

TEST(ScriptParse, EveryBadLineIsReportedNotOnlyTheFirst) {
    const Script s = ParseScript("frames x\nload Demo\nfrobnicate\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
    EXPECT_EQ(s.commands.size(), 1u);
}

}  // namespace
