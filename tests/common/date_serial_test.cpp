#include "common/date_serial.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "common/clock.h"
#include "common/cp932.h"
#include "support/time_zone.h"

namespace hol {
namespace {

TEST(DateSerial, KnownDatesAndWeekdays) {
  struct Case {
    int y, m, d;
    DateSerial serial;
    int weekday;
  } cases[] = {
      {1899, 12, 30, 0, 7},    {1900, 1, 1, 2, 2},    {2000, 1, 1, 36526, 7},     {2024, 1, 1, 45292, 2},
      {2024, 2, 29, 45351, 5}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    const YMD ymd = DecodeDate(c.serial);
    EXPECT_EQ(ymd.year, c.y);
    EXPECT_EQ(ymd.month, c.m);
    EXPECT_EQ(ymd.day, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.weekday);
  }
}

TEST(DateSerial, RoundTripOverFourCenturies) {
  for (DateSerial s = EncodeDate(1800, 1, 1); s <= EncodeDate(2200, 12, 31); ++s) {
    const YMD d = DecodeDate(s);
    ASSERT_TRUE(IsValidDate(d.year, d.month, d.day));
    ASSERT_EQ(EncodeDate(d.year, d.month, d.day), s);
  }
}

TEST(DateSerial, MonthLengthsAndValidity) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
  EXPECT_EQ(TryEncodeDate(2024, 2, 30), std::nullopt);
  EXPECT_EQ(TryEncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29));
  EXPECT_EQ(EncodeDate(2024, 13, 1), EncodeDate(2025, 1, 1));
  EXPECT_EQ(EncodeDate(2024, 0, 1), EncodeDate(2023, 12, 1));
}

// Today is the date where the user is, not in UTC: from 00:00 to 09:00 in Japan UTC still has
// the day before, and from 12:00 UTC a zone twelve hours behind still has it.
TEST(Clock, TodayIsTheLocalDateOfTheMoment) {
  const std::time_t may_1_utc = 1714521600;  // 2024-05-01 00:00:00 UTC
  struct TCase {
    const char* Zone;
    std::time_t Now;
    YMD Today;
  } cases[] = {
      {"JST-9", may_1_utc - 9 * 3600, {2024, 5, 1}},                    // 00:00 in Japan
      {"JST-9", may_1_utc - 9 * 3600 + 8 * 3600 + 3599, {2024, 5, 1}},  // 08:59:59 in Japan
      {"JST-9", may_1_utc - 9 * 3600 - 1, {2024, 4, 30}},               // 23:59:59 the day before
      {"XYZ12", may_1_utc + 11 * 3600, {2024, 4, 30}},                  // 23:00 twelve hours behind
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Zone) + " " + std::to_string(c.Now));
    const testing::ScopedTimeZone zone(c.Zone);
    const ScopedNow now(c.Now);
    EXPECT_EQ(Today(), EncodeDate(c.Today.year, c.Today.month, c.Today.day));
  }
}

TEST(Clock, ScopedTodayOverridesAndRestores) {
  const DateSerial real = Today();
  {
    ScopedToday fixed(EncodeDate(2024, 4, 15));
    EXPECT_EQ(Today(), EncodeDate(2024, 4, 15));
  }
  EXPECT_EQ(Today(), real);
}

TEST(Cp932, RoundTripAndInvalidBytes) {
  const std::string sjis = Sjis("祝日ソ表");
  EXPECT_EQ(sjis, std::string("\x8F\x6A\x93\xFA\x83\x5C\x95\x5C"));
  EXPECT_EQ(Cp932ToUtf8(sjis), "祝日ソ表");
  // A lone lead byte at the end and an undefined byte become U+FFFD each, the rest survives.
  EXPECT_EQ(Cp932ToUtf8(std::string("a\xA0"
                                    "b\x81")),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(Cp932ToUtf8(std::string("\xFD"
                                    "x")),
            "\xEF\xBF\xBDx");
  EXPECT_THROW(Utf8ToCp932("\xF0\x9F\x98\x80"), std::invalid_argument);
}

}  // namespace
}  // namespace hol
