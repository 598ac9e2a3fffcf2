/*
 * Decides whether a game value satisfies a comparison written in a script. Compare picks the rule
 * from the type the value holds: numbers go through Holds, vectors and colours through
 * CompareComponents part by part, and the rest are matched as true or false or as text. The
 * outcome is Pass, Fail with the actual value written out, or Unfit with the reason. ParseNumber
 * is the gate for number text, both for single numbers and for the parts of a list.
 */
#include "engine/script/Compare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::script {

namespace {

// Indexed by CompareOp, so the order must follow the enum: ParseCompareOp casts an index to the
// enum and CompareOpText casts back.
constexpr std::string_view kOpTexts[] = {"==", "!=", "<", "<=", ">", ">=", "~="};

bool Holds(double a, CompareOp op, double b, double tolerance = kTolerance) {
    // Equality uses the fixed kTolerance, and the ordered operators build on it so that they agree
    // with ==. 1.00005 against 1 counts as equal, so < and > fail while <= and >= hold.
    const bool eq = std::fabs(a - b) <= kTolerance;
    switch (op) {
        // The extra slack grows with the written number: for 2000 it is 0.002.
        case CompareOp::Near:
            // Floats read back as doubles carry a little error; a value at the edge is within.
            return std::fabs(a - b) <= tolerance + 1e-6 * std::max(1.0, std::fabs(b));
        case CompareOp::Eq:
            return eq;
        case CompareOp::Ne:
            return !eq;
        case CompareOp::Lt:
            return !eq && a < b;
        case CompareOp::Le:
            return eq || a < b;
        case CompareOp::Gt:
            return !eq && a > b;
        case CompareOp::Ge:
            return eq || a > b;
    }
    return false;
}

Comparison Unfit(std::string why) {
    return {Comparison::Unfit, std::move(why)};
}

Comparison Verdict(bool holds, const Value& actual) {
    return holds ? Comparison{Comparison::Pass, {}} : Comparison{Comparison::Fail, Written(actual)};
}

/// Equality of a vector or colour with a written list of its components.
Comparison CompareComponents(const Value& actual, const std::vector<double>& parts, CompareOp op,
                             const Token& expected, double tolerance) {
    std::vector<double> want;
    if (!ParseNumberList(expected.text, want) || want.size() != parts.size())
        return Unfit("'" + expected.text + "' is not " + std::to_string(parts.size()) +
                     " numbers separated by commas");
    // != cannot be asked of each part, so the parts are tested for equality and the total is
    // negated: (1, 2, 3) != 1,2,4 holds because one part differs.
    const CompareOp each = op == CompareOp::Near ? op : CompareOp::Eq;
    bool eq = true;
    for (size_t i = 0; i < parts.size(); ++i) eq = eq && Holds(parts[i], each, want[i], tolerance);
    return Verdict(op == CompareOp::Ne ? !eq : eq, actual);
}

}  // namespace

bool ParseNumberList(std::string_view text, std::vector<double>& out) {
    const size_t open = text.find('(');
    if (open != std::string_view::npos) {
        // Nothing or rgba may stand before the bracket, and the closing bracket must be the last
        // character.
        const std::string_view prefix = text.substr(0, open);
        if ((!prefix.empty() && prefix != "rgba") || text.back() != ')') return false;
        text = text.substr(open + 1, text.size() - open - 2);
    }
    out.clear();
    for (;;) {
        const size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        auto n = ParseNumber(part);
        // An empty part, as in "1,,2" or after a trailing comma, fails here too. out may then hold
        // the numbers before it.
        if (!n) return false;
        out.push_back(*n);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

std::string Written(const Value& v) {
    const auto* text = std::get_if<std::string>(&v);
    if (!text) return ToString(v);
    // As a script writes it, so a found text stays on its output line.
    std::string out = "\"";
    for (const char c : *text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
    for (size_t i = 0; i < std::size(kOpTexts); ++i)
        if (kOpTexts[i] == text) return static_cast<CompareOp>(i);
    return std::nullopt;
}

std::string_view CompareOpText(CompareOp op) {
    return kOpTexts[static_cast<size_t>(op)];
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty() || text.front() == ' ' || text.size() > 64) return std::nullopt;
    // strtod needs a terminated string, which a view does not promise.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Stopping short of the end refuses "12x"; the finite test refuses "inf", "nan" and overflow
    // such as "1e999".
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

Comparison Compare(const Value& actual, CompareOp op, const Token& expected, double tolerance) {
    const bool equality = op == CompareOp::Eq || op == CompareOp::Ne;
    if (std::holds_alternative<int>(actual) || std::holds_alternative<float>(actual)) {
        auto want = ParseNumber(expected.text);
        if (!want) return Unfit("'" + expected.text + "' is not a number");
        const double have =
            std::holds_alternative<int>(actual) ? std::get<int>(actual) : std::get<float>(actual);
        return Verdict(Holds(have, op, *want, tolerance), actual);
    }
    if (std::holds_alternative<std::monostate>(actual) || std::holds_alternative<ObjectList>(actual))
        return Unfit("a " +
                     std::string(std::holds_alternative<ObjectList>(actual) ? "list" : "missing value") +
                     " cannot be compared");
    const bool spatial = std::holds_alternative<Vec3>(actual) || std::holds_alternative<Color>(actual);
    // Numbers have returned by now, so the ordered operators are refused here, and ~= passes just
    // for vectors and colours.
    if (!equality && !(spatial && op == CompareOp::Near))
        return Unfit(std::string(CompareOpText(op)) + " needs " +
                     (op == CompareOp::Near ? "numbers, vectors or colours" : "numbers") +
                     ", but the value is '" + ToString(actual) + "'");
    if (auto* v = std::get_if<Vec3>(&actual))
        return CompareComponents(actual, {v->x, v->y, v->z}, op, expected, tolerance);
    if (auto* c = std::get_if<Color>(&actual))
        return CompareComponents(actual, {c->r, c->g, c->b, c->a}, op, expected, tolerance);
    if (auto* b = std::get_if<bool>(&actual)) {
        if (expected.text != "true" && expected.text != "false")
            return Unfit("'" + expected.text + "' is not true or false");
        // The match is compared with whether equality was asked for, so != passes on a mismatch:
        // true != false gives false == false, which holds.
        return Verdict((*b == (expected.text == "true")) == (op == CompareOp::Eq), actual);
    }
    // Strings, and objects or components by their object's name.
    return Verdict((ToString(actual) == expected.text) == (op == CompareOp::Eq), actual);
}

}  // namespace engine::script
