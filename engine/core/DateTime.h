#pragma once
// The two text forms in which saved dates live in the preference store.
//
// Tick form: the decimal text of a signed 64-bit value, the instant in universal time counted in
// 100-nanosecond ticks since 0001-01-01 00:00, with bit 63 set to mark that the source was a local
// time (so the number is negative). Written for the quit date and the free-cash anchor.
//
// Text form: local date and time as "YYYY-MM-DD hh:mm:ss", for the daily bonus's last login.
//
// Both readers are strict: the whole text must parse and the date must be real, otherwise they
// return nothing and the caller decides what a lost date means.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace engine {

using DateTimePoint = WallClock::TimePoint;

/// Ticks from 0001-01-01 to the Unix epoch.
inline constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
/// Last tick of 9999-12-31, the latest instant either form holds.
inline constexpr int64_t kMaxDateTicks = 3155378975999999999LL;

/// The tick value of `utc` with the local-time mark set.
[[nodiscard]] int64_t ToStoredTicks(DateTimePoint utc);
/// `ToStoredTicks` as decimal text.
[[nodiscard]] std::string ToStoredTicksText(DateTimePoint utc);
/// Reads tick text back (with or without the local-time mark); nothing for any other text.
[[nodiscard]] std::optional<DateTimePoint> FromStoredTicksText(std::string_view text);

/// Local date and time of `utc` as "YYYY-MM-DD hh:mm:ss".
[[nodiscard]] std::string ToLocalDateText(DateTimePoint utc);
/// Reads `ToLocalDateText` back as an instant; nothing for any other text or an impossible date.
[[nodiscard]] std::optional<DateTimePoint> FromLocalDateText(std::string_view text);

}  // namespace engine
