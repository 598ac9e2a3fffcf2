#pragma once
// Reading the store where a value has a range. A save edited by hand, written by an older build or
// damaged can hold a negative balance, stars above 3 or a text where a number belongs; the game
// plays on the nearest value it understands and says so once per key, and leaves the stored value
// alone until the game itself writes that key.
#include <string_view>

namespace game {

/// What a read does with a whole number outside its range.
enum class OutOfRange {
    Clamp,  // plays on the nearest bound
    Keep,   // plays on the value: the balances, whose own arithmetic may take them below 0
};

/// The int stored under key (fallback when absent). A value outside [min, max] gives the nearest
/// bound (or itself, with Keep), a value of another type the fallback; either with one warning per key.
int StoredInt(std::string_view key, int fallback, int min, int max, OutOfRange outside = OutOfRange::Clamp);

/// True the first time a run asks about `key`: a component that falls back from a bad stored value
/// says so once, not on every scene load that reads it again.
bool FirstWarningAbout(std::string_view key);

/// Forgets which keys were warned about (with the other run-wide state).
void ResetStoredValueWarnings();

}  // namespace game
