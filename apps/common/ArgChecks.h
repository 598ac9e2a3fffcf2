#pragma once
// Command-line checks shared by the two programs: a bad value is refused by the parser, with the
// bounds in plain numbers, before anything opens or writes.
#include <CLI/CLI.hpp>

#include <cmath>
#include <sstream>
#include <string>

namespace app {

/// A number in [min, max]; NaN and the infinities are refused too (CLI::Range lets NaN through).
inline CLI::Validator Within(double min, double max) {
    std::ostringstream description;
    description << "in [" << min << ", " << max << "]";
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value)) return "'" + text + "' is not a number";
            if (!std::isfinite(value) || value < min || value > max) {
                std::ostringstream out;
                out << text << " is outside " << min << " to " << max;
                return out.str();
            }
            return {};
        },
        description.str());
}

}  // namespace app
