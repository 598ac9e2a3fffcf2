#include "engine/core/DateTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::seconds;

DateTimePoint FromUnix(int64_t s) {
    return DateTimePoint(seconds(s));
}

TEST(DateTimeTest, TickFormCountsFromYearOneWithTheLocalMark) {
    // The Unix epoch is 621355968000000000 ticks after 0001-01-01; bit 63 marks a local source.
    EXPECT_EQ(ToStoredTicks(FromUnix(0)), kTicksAtUnixEpoch | INT64_MIN);
    EXPECT_LT(ToStoredTicks(FromUnix(0)), 0);
    EXPECT_EQ(ToStoredTicksText(FromUnix(1)),
              fmt::format("{}", (kTicksAtUnixEpoch + 10'000'000) | INT64_MIN));
}

TEST(DateTimeTest, TickTextRoundTripsToTheTick) {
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
    for (int64_t s : {0LL, 1798146005LL, 1711846800LL /* near a spring clock change */, 4102444799LL}) {
        const auto text = ToLocalDateText(FromUnix(s));
        const auto back = FromLocalDateText(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, FromUnix(s)) << text;
    }
}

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
    EXPECT_TRUE(FromLocalDateText("2024-02-29 12:00:00").has_value());
}

}  // namespace
}  // namespace engine
