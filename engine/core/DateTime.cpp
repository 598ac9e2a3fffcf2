#include "engine/core/DateTime.h"

#include <charconv>
#include <ctime>
#include <ratio>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int64_t kLocalMark = INT64_MIN;  // bit 63
constexpr int64_t kTicksPerSecond = 10'000'000;

using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Parses exactly `width` decimal digits at `text[at]`.
bool Digits(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The time point counts nanoseconds in 64 bits, about the years 1678 to 2262: a stored date outside
// that cannot be held, and converting it would wrap into a wrong date, so it reads as no date.
// (libc++ counts microseconds: there every 64-bit tick count fits, and the bound is the type's own.)
constexpr int64_t UnixTicksLimit(int64_t count) {
    using PerTick = std::ratio_divide<DateTimePoint::duration::period, Ticks::period>;
    if constexpr (PerTick::den == 1) {  // the time point is no finer than a tick
        constexpr int64_t most = INT64_MAX / PerTick::num;
        return count > most ? INT64_MAX : count < -most ? INT64_MIN : count * PerTick::num;
    } else {
        return count / PerTick::den * PerTick::num;
    }
}
constexpr int64_t kMinUnixTicks = UnixTicksLimit(DateTimePoint::duration::min().count());
constexpr int64_t kMaxUnixTicks = UnixTicksLimit(DateTimePoint::duration::max().count());

std::optional<DateTimePoint> FromUnixTicks(int64_t ticks) {
    if (ticks < kMinUnixTicks || ticks > kMaxUnixTicks) return std::nullopt;
    return DateTimePoint(std::chrono::duration_cast<DateTimePoint::duration>(Ticks(ticks)));
}

}  // namespace

double SecondsBetween(DateTimePoint from, DateTimePoint to) {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(to.time_since_epoch()).count() -
           std::chrono::duration_cast<Seconds>(from.time_since_epoch()).count();
}

int64_t ToStoredTicks(DateTimePoint utc) {
    const int64_t sinceEpoch = std::chrono::duration_cast<Ticks>(utc.time_since_epoch()).count();
    int64_t ticks = sinceEpoch + kTicksAtUnixEpoch;
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxDateTicks) ticks = kMaxDateTicks;
    return ticks | kLocalMark;
}

std::string ToStoredTicksText(DateTimePoint utc) {
    return fmt::format("{}", ToStoredTicks(utc));
}

std::optional<DateTimePoint> FromStoredTicksText(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    const int64_t ticks = value & ~kLocalMark;
    if (ticks > kMaxDateTicks) return std::nullopt;
    return FromUnixTicks(ticks - kTicksAtUnixEpoch);
}

std::string ToLocalDateText(DateTimePoint utc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<DateTimePoint> FromLocalDateText(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // The fields are local; take the zone offset at the instant they name (a second pass settles a
    // date on the other side of a daylight-saving change).
    const int64_t asUtcSeconds = timegm(&fields);
    // A day's margin for the zone offset taken off below.
    constexpr int64_t kDay = 86400;
    if (!FromUnixTicks((asUtcSeconds - kDay) * kTicksPerSecond) ||
        !FromUnixTicks((asUtcSeconds + kDay) * kTicksPerSecond))
        return std::nullopt;
    const auto asUtc = std::chrono::system_clock::from_time_t(static_cast<std::time_t>(asUtcSeconds));
    auto guess = asUtc - std::chrono::seconds(WallClock::LocalOffsetSeconds(asUtc));
    guess = asUtc - std::chrono::seconds(WallClock::LocalOffsetSeconds(guess));
    return guess;
}

}  // namespace engine
