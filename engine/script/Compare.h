#pragma once
// How `expect` lines compare what the game holds with what the script wrote: numbers as numbers
// within 1e-4, everything else exactly, and `~=` numbers, vectors and colours within the tolerance
// the script gives. Which rule applies follows the type of the game's value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine::script {

/// A word of a script line; quoted words keep their spaces and lose their quotes.
struct Token {
    std::string text;
    bool quoted = false;
    bool operator==(const Token&) const = default;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Near };

inline constexpr double kTolerance = 1e-4;

/// "==" "!=" "<" "<=" ">" ">=" "~="; nullopt for anything else.
std::optional<CompareOp> ParseCompareOp(std::string_view text);
std::string_view CompareOpText(CompareOp op);

/// A whole number or decimal written in full (no trailing characters, finite); nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);

/// "1,2,3", "(1, 2, 3)" or "rgba(1, 2, 3, 1)": the numbers of a vector or colour; false when a part is none.
bool ParseNumberList(std::string_view text, std::vector<double>& out);

/// The value as a script would write it: strings in double quotes, with \" \\ and \n escapes.
std::string Written(const Value& v);

struct Comparison {
    enum Result { Pass, Fail, Unfit } result = Fail;
    /// For Fail: the game's value as text (strings in quotes). For Unfit: why the two cannot be compared.
    std::string detail;
};

/// Compares actual OP expected. Numbers (int, float) take any OP; vectors and colours take ==, !=
/// and ~=; bools, strings and object names take == and != only; lists and empty values cannot be
/// compared. ~= holds when every number is within tolerance of the one written.
Comparison Compare(const Value& actual, CompareOp op, const Token& expected, double tolerance = kTolerance);

}  // namespace engine::script
