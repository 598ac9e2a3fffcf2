/*
 * Pins down how a script's expected text is judged against a value from the game. The type of the
 * game value decides how the text is read, and the outcome is one of three: Pass, Fail with the
 * value found, or Unfit with the reason when the two cannot be compared at all. The first test
 * covers the parsing of operators and numbers on which the second, a table of comparisons,
 * depends.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/script/Compare.h"

namespace {

using namespace engine;
using namespace engine::script;

TEST(ScriptCompare, ParsesOperatorsAndNumbers) {
    EXPECT_EQ(ParseCompareOp(">="), CompareOp::Ge);
    EXPECT_EQ(ParseCompareOp("!="), CompareOp::Ne);
    EXPECT_FALSE(ParseCompareOp("=").has_value());
    EXPECT_FALSE(ParseCompareOp("=>").has_value());
    EXPECT_EQ(ParseCompareOp("~="), CompareOp::Near);
    EXPECT_EQ(ParseNumber("-2.5e1"), -25.0);
    // A number has to fill the whole word: surrounding blanks, trailing letters, a doubled sign
    // and the words inf and nan all give no value.
    for (const char* bad : {"", " 1", "1 ", "1x", "inf", "nan", "--1"}) EXPECT_FALSE(ParseNumber(bad)) << bad;
}

TEST(ScriptCompare, RulesFollowTheTypeOfTheGameValue) {
    using R = Comparison::Result;
    struct Case {
        // Rows wrap texts in std::string and cast null to GameObject*, so that each row itself
        // settles which type the Value holds.
        Value actual;
        const char* op;
        Token expected;
        R result;
        const char* detail;  // found value (Fail) or part of the reason (Unfit); null to skip
    };
    // Numbers closer than 1e-4 count as equal for the ordering operators too: 2.5 and 2.50005
    // differ by 0.00005, so < fails and <= passes. Quotes around the expected word do not matter
    // to a number, while a string is never read as one, so "1.0" differs from 1. In doubles 2.5 -
    // 2.4 comes out a hair above 0.1, so the first ~= row also pins the edge of the tolerance.
    const Case cases[] = {
        // Numbers: any operator, within 1e-4.
        {3, "==", {"3"}, R::Pass, nullptr},
        {3, "==", {"3.00005"}, R::Pass, nullptr},
        {3, "==", {"3.0002"}, R::Fail, "3"},
        {3, "!=", {"3.00005"}, R::Fail, "3"},
        {0.1f, "==", {"0.1"}, R::Pass, nullptr},
        {2.5f, "<", {"2.50005"}, R::Fail, "2.5"},
        {2.5f, "<=", {"2.50005"}, R::Pass, nullptr},
        {2.5f, "<", {"3"}, R::Pass, nullptr},
        {2.5f, ">", {"2.49"}, R::Pass, nullptr},
        {2.5f, ">=", {"2.6"}, R::Fail, "2.5"},
        {7, ">=", {"7"}, R::Pass, nullptr},
        {7, "==", {"seven"}, R::Unfit, "'seven' is not a number"},
        {7, "==", {"7", true}, R::Pass, nullptr},
        // Strings: exactly, == and != only.
        {std::string("buttons"), "==", {"buttons", true}, R::Pass, nullptr},
        {std::string("Buttons"), "==", {"buttons", true}, R::Fail, "\"Buttons\""},
        {std::string("1.0"), "==", {"1"}, R::Fail, "\"1.0\""},
        {std::string("a"), "!=", {"b"}, R::Pass, nullptr},
        {std::string("10"), ">", {"9"}, R::Unfit, "> needs numbers"},
        {std::string("Free\nCash \"now\""),
         "==",
         {"Free Cash", true},
         R::Fail,
         "\"Free\\nCash \\\"now\\\"\""},
        {std::string("Free\nCash"), "==", {"Free\nCash", true}, R::Pass, nullptr},
        // Bools.
        {true, "==", {"true"}, R::Pass, nullptr},
        {false, "==", {"true"}, R::Fail, "false"},
        {false, "!=", {"true"}, R::Pass, nullptr},
        {true, "==", {"1"}, R::Unfit, "not true or false"},
        // Vectors and colours: each part within 1e-4.
        {Vec3(1, 2, 3), "==", {"1,2,3.00001"}, R::Pass, nullptr},
        {Vec3(1, 2, 3), "==", {"(1, 2, 3)"}, R::Pass, nullptr},
        {Vec3(1, 2, 3), "!=", {"1,2,4"}, R::Pass, nullptr},
        {Vec3(1, 2, 3), "==", {"1,2"}, R::Unfit, "3 numbers"},
        {Color{1, 0, 0, 1}, "==", {"rgba(1, 0, 0, 1)"}, R::Pass, nullptr},
        {Color{1, 0, 0, 1}, "==", {"1,0,0,0.5"}, R::Fail, nullptr},
        // Objects by name; nothing compares with a missing value or a list.
        {static_cast<GameObject*>(nullptr), "==", {"null"}, R::Pass, nullptr},
        {static_cast<GameObject*>(nullptr), "==", {"Lamp"}, R::Fail, "null"},
        {Value{}, "==", {"0"}, R::Unfit, "cannot be compared"},
        {ObjectList{}, "==", {"0"}, R::Unfit, "cannot be compared"},
        // ~=: numbers, vectors and colours within the tolerance given.
        {2.5f, "~=", {"2.4"}, R::Pass, nullptr},
        {2.5f, "~=", {"2.3"}, R::Fail, "2.5"},
        {Vec3(1, 2, 3), "~=", {"1.05,1.95,3.1"}, R::Pass, nullptr},
        {Vec3(1, 2, 3), "~=", {"1,2,3.2"}, R::Fail, "(1, 2, 3)"},
        {Color{1, 0, 0, 1}, "~=", {"0.95,0,0.05,1"}, R::Pass, nullptr},
        {std::string("a"), "~=", {"a"}, R::Unfit, "~= needs numbers, vectors or colours"},
        {true, "~=", {"true"}, R::Unfit, "~= needs numbers, vectors or colours"},
    };
    for (const Case& c : cases) {
        // The tolerance of 0.1 is handed to every row but may only affect ~=; otherwise 3 ==
        // 3.0002 would pass. Each op in the table must be one that ParseCompareOp accepts, as its
        // result is dereferenced directly.
        const Comparison got = Compare(c.actual, *ParseCompareOp(c.op), c.expected, 0.1);
        const std::string what = ToString(c.actual) + " " + c.op + " " + c.expected.text;
        EXPECT_EQ(got.result, c.result) << what << " (" << got.detail << ")";
        if (c.detail) {
            EXPECT_NE(got.detail.find(c.detail), std::string::npos) << what << ": " << got.detail;
        }
    }
}

}  // namespace
