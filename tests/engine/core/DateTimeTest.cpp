/*
 * Checks the two text forms a date is stored in, a count of ticks and a local date, by writing
 * instants out and reading them back. Further tests feed the readers malformed text and real dates
 * that the time type cannot hold, and expect no value rather than a wrong one. The last test
 * covers a clock that can be held and shifted.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include "tests/NodeSkip.h"

namespace engine {
namespace {

using std::chrono::seconds;

DateTimePoint FromUnix(int64_t s) {
    return DateTimePoint(seconds(s));
}

TEST(DateTimeTest, TickFormCountsFromYearOneWithTheLocalMark) {
    // The Unix epoch is 621355968000000000 ticks after 0001-01-01; bit 63 marks a local source.
    EXPECT_EQ(ToStoredTicks(FromUnix(0)), kTicksAtUnixEpoch | INT64_MIN);
    // Bit 63 is the sign bit, so a tick count with the local mark reads as a negative number.
    EXPECT_LT(ToStoredTicks(FromUnix(0)), 0);
    EXPECT_EQ(ToStoredTicksText(FromUnix(1)),
              fmt::format("{}", (kTicksAtUnixEpoch + 10'000'000) | INT64_MIN));
}

TEST(DateTimeTest, TickTextRoundTripsToTheTick) {
    // A tick is 100 ns, ten to a microsecond, so a time in whole microseconds survives the trip
    // exactly.
    const auto now = DateTimePoint(std::chrono::microseconds(1798146005123456LL));
    const auto back = FromStoredTicksText(ToStoredTicksText(now));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, now);
    // Unmarked tick text (a universal source) reads as the same instant.
    const auto unmarked = FromStoredTicksText(fmt::format("{}", ToStoredTicks(now) & ~INT64_MIN));
    ASSERT_TRUE(unmarked.has_value());
    EXPECT_EQ(*unmarked, now);
}

TEST(DateTimeTest, LocalTextRoundTripsToTheSecond) {
    AIRLIFT_SKIP_UNDER_NODE("this emscripten's time_t ends in 2038, and the table goes beyond");
    // The text holds whole seconds and so do these inputs, so the result can be compared exactly.
    // The last one is the final second of 2099 in UTC.
    for (int64_t s : {0LL, 1798146005LL, 1711846800LL /* near a spring clock change */, 4102444799LL}) {
        const auto text = ToLocalDateText(FromUnix(s));
        const auto back = FromLocalDateText(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, FromUnix(s)) << text;
    }
}

// The rows sit close to valid text. 9223372036854775808 is one more than a signed 64-bit number
// holds, and 3155378976000000000 is the first tick after the year 9999.
TEST(DateTimeTest, ReadersRefuseAnythingButTheirWholeForm) {
    for (const char* bad :
         {"", "abc", "12x", " -8584", "-8584 ", "9223372036854775808", "1e10", "3155378976000000000"}) {
        EXPECT_FALSE(FromStoredTicksText(bad).has_value()) << '"' << bad << '"';
    }
    for (const char* bad :
         {"", "2026-12-24", "2026-12-24 21:40", "2026-12-24T21:40:05", "2026-13-01 00:00:00",
          "2026-02-29 00:00:00", "2026-12-24 24:00:00", "2026-12-24 21:60:05", "2026-12-24 21:40:05Z",
          "12/24/2026 21:40:05", "20a6-12-24 21:40:05"}) {
        EXPECT_FALSE(FromLocalDateText(bad).has_value()) << '"' << bad << '"';
    }
    // The same day in a leap year is read, so 2026-02-29 above was refused for its year.
    EXPECT_TRUE(FromLocalDateText("2024-02-29 12:00:00").has_value());
}

TEST(DateTimeTest, DatesBeyondWhatATimePointHoldsReadAsNoDate) {
    AIRLIFT_SKIP_UNDER_NODE(
        "the browser's clock counts microseconds, so it holds the dates this test needs refused");
    // Real dates in either form, but past the years a nanosecond time point spans: reading them
    // would wrap into some other date.
    for (const char* far :
         {"0001-01-01 00:00:00", "1600-06-01 00:00:00", "2300-01-01 00:00:00", "9999-12-31 23:59:59"})
        EXPECT_FALSE(FromLocalDateText(far).has_value()) << far;
    // The first count is the start of year 1 and the last falls far beyond 2262, where signed
    // 64-bit nanoseconds counted from 1970 run out.
    for (const int64_t ticks : {int64_t{0}, kMaxDateTicks, kTicksAtUnixEpoch * 4})
        EXPECT_FALSE(FromStoredTicksText(fmt::format("{}", ticks | INT64_MIN)).has_value()) << ticks;
    // 1700 and 2200 lie inside that span of about 292 years either side of 1970, so the limit is
    // not set too tight.
    EXPECT_TRUE(FromLocalDateText("2200-01-01 00:00:00").has_value());
    EXPECT_TRUE(FromLocalDateText("1700-01-01 00:00:00").has_value());
}

TEST(DateTimeTest, SecondsBetweenFarApartInstantsDoesNotWrap) {
    AIRLIFT_SKIP_UNDER_NODE("the browser's clock counts microseconds: the far instants differ");
    const auto early = *FromLocalDateText("1700-01-01 00:00:00");
    const auto late = *FromLocalDateText("2250-01-01 00:00:00");
    // Both dates fit a nanosecond time point but the 550 years between them do not fit a 64-bit
    // nanosecond count, so subtracting the two directly would wrap.
    const double years = SecondsBetween(early, late) / (365.2425 * 86400);
    EXPECT_NEAR(years, 550, 0.01);
    EXPECT_NEAR(SecondsBetween(late, early), -SecondsBetween(early, late), 1e-3);
    EXPECT_DOUBLE_EQ(SecondsBetween(FromUnix(10), FromUnix(25)), 15);
}

TEST(WallClockTest, AHeldClockStandsStillAndShiftsFromWhereItIsHeld) {
    WallClock clock;
    const auto at = FromUnix(1798113600);
    // This shift is made before the hold and must leave no trace in the held time.
    clock.Shift(std::chrono::hours(5));
    clock.Hold(at);
    EXPECT_TRUE(clock.held());
    EXPECT_EQ(clock.NowUtc(), at) << "holding starts the shift over";
    clock.Shift(std::chrono::hours(-48));
    EXPECT_EQ(clock.NowUtc(), at - std::chrono::hours(48));
    clock.Release();
    // Releasing keeps the shift made during the hold, so the clock now runs 48 hours behind the
    // system's. The 5 s margin covers the time between the two readings.
    EXPECT_NEAR(std::chrono::duration<double>(clock.NowUtc() - std::chrono::system_clock::now()).count(),
                -48 * 3600.0, 5);
}

}  // namespace
}  // namespace engine
