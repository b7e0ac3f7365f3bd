/*
 * Tests of the date readers. ParseLeadingInt reads an optional minus and digits, wrapping modulo
 * 2^32. ParseExactDate reads numbers between '/' or '.', takes a missing year from today and
 * rejects days that do not exist. ParseWrittenDate accepts the wider forms files use and leaves
 * Year empty when none is written; with DayFirst it reads the yearless and year-last forms day
 * first. DateOrderFitOf tells which of the two orders a text fits, and ScopedToday fixes today for
 * the tests.
 */
#include "textfiles/date_parse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/clock.h"
#include "common/cp932.h"

namespace hol {
namespace {

TEST(ParseLeadingInt, ReadsDigitsAsFarAsTheyGo) {
  struct Case {
    std::string text;
    int32_t value;
    std::string label;
  };
  const Case cases[] = {
      {"123abc", 123, "stops at a non-digit"},
      {"-42", -42, "minus sign"},
      {"+7", 0, "no plus sign"},
      {" 7", 0, "no blank skipped"},
      {"", 0, "empty"},
      {"-", 0, "lone minus"},
      {"--3", 0, "double minus"},
      {"2147483647", INT32_MAX, "largest"},
      {"-2147483648", INT32_MIN, "smallest"},
      {"2147483648", INT32_MIN, "wraps past the largest"},
      {"4294967297", 1, "wraps a full turn"},
      {"99999999999999999999999", -159383553, "long run wraps modulo 2^32"},
  };
  // "2147483648" is 2^31 and wraps to INT32_MIN, and "4294967297" is 2^32 + 1, which wraps to 1.
  for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.label;
}

TEST(ParseExactDate, TakesOnlyRealDatesAsWritten) {
  const ScopedToday today(EncodeDate(2031, 6, 15));
  struct Case {
    std::string text;
    std::optional<DateSerial> date;
    std::string label;
  };
  // Today is in 2031, which has no 29 February. With a fourth part, or a zero last part, only two
  // parts are read, so "2024" becomes the month and the date fails. Months and years are checked
  // in full, not as their low 16 bits.
  const Case cases[] = {
      {"12/25", EncodeDate(2031, 12, 25), "this year"},
      {"2024/2/29", EncodeDate(2024, 2, 29), "leap day"},
      {"2024.12.31 note", EncodeDate(2024, 12, 31), "dots, text after the date"},
      {"99/12/31", EncodeDate(1900, 12, 31), "year below 1900 read as 1900"},
      {"2024/12.25", EncodeDate(2024, 12, 25), "mixed separators"},
      {"3/4 extra", EncodeDate(2031, 3, 4), "text after month and day"},
      {"2024/12/25/7", std::nullopt, "a fourth part stops at two: month 2024"},
      {"12", std::nullopt, "no separator"},
      {"12/", std::nullopt, "an empty last part: one part"},
      {"/", std::nullopt, "a lone separator"},
      {"2/29", std::nullopt, "29 February of a year that has none"},
      {"2024/2/30", std::nullopt, "a day its month does not have"},
      {"13/1", std::nullopt, "month 13"},
      {"2000/13/45", std::nullopt, "month and day out of range"},
      {"2024/4/0", std::nullopt, "zero day: two parts, month 2024"},
      {"0/0/0", std::nullopt, "all zero"},
      {"2024/65541/3", std::nullopt, "a month that its low 16 bits would make 5"},
      {"65536/3/4", std::nullopt, "year beyond 9999"},
      {"date", std::nullopt, "a header word"},
      {"", std::nullopt, "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseExactDate(c.text), c.date) << c.label;
}

// The date forms of real files, and what holds no date as written.
TEST(ParseWrittenDate, ReadsTheFormsRealFilesWrite) {
  struct Case {
    std::string text;
    std::optional<TWrittenDate> date;
  };
  const auto d = [](std::optional<int> y, int m, int day) { return std::optional<TWrittenDate>({y, m, day}); };
  const std::optional<TWrittenDate> none;
  // Unlike ParseExactDate, a yearless 2/29 is accepted, and so are ISO forms, eight digits and a
  // time after the date. Mixed separators, a two-digit year, year 0 or 10000 and letters straight
  // after the day are all rejected.
  const Case cases[] = {
      {"3/7", d({}, 3, 7)},
      {"2/29", d({}, 2, 29)},
      {"2024/5/3", d(2024, 5, 3)},
      {"2020-01-01", d(2020, 1, 1)},
      {"1990.12.31", d(1990, 12, 31)},
      {"12/25/1990", d(1990, 12, 25)},
      {"19800503", d(1980, 5, 3)},
      {Sjis("3月15日"), d({}, 3, 15)},
      {Sjis("2000年1月15日"), d(2000, 1, 15)},
      {"--04-01", d({}, 4, 1)},
      {"--0229", d({}, 2, 29)},
      {"2024-05-03T10:00:00Z", d(2024, 5, 3)},
      {"2024/5/3 10:00", d(2024, 5, 3)},
      {"2023/2/29", none},
      {"2024/13/1", none},
      {"4/31", none},
      {"--02-30", none},
      {"2024-5/3", none},
      {"20/1/1", none},
      {"10000/1/1", none},
      {"0/1/1", none},
      {"date", none},
      {"", none},
      {"2024", none},
      {"1/2x", none},
      {"99999999999/1/1", none},
  };
  for (const Case& c : cases) {
    const std::optional<TWrittenDate> got = ParseWrittenDate(c.text);
    // An ASSERT, so a case whose presence differs ends the test before the parts of a value that
    // is not there are compared.
    ASSERT_EQ(got.has_value(), c.date.has_value()) << c.text;
    if (!got) continue;
    EXPECT_EQ(got->Year, c.date->Year) << c.text;
    EXPECT_EQ(got->Month, c.date->Month) << c.text;
    EXPECT_EQ(got->Day, c.date->Day) << c.text;
  }
}

// Day first: the forms without a year before them read the other way round, the others as
// they are; how a text fits either order.
TEST(ParseWrittenDate, DayFirstAndTheOrdersADateFits) {
  struct Case {
    std::string text;
    std::optional<TWrittenDate> dayFirst;
    TDateOrderFit fit;
  };
  const auto d = [](std::optional<int> y, int m, int day) { return std::optional<TWrittenDate>({y, m, day}); };
  // "28-07" fits only day first, "3/25" only month first and "30/2" neither. Year-first,
  // eight-digit, kanji and --MM-DD forms read the same either way, while "31.12.1999" puts its
  // year last and is read day first.
  const Case cases[] = {
      {"28-07", d({}, 7, 28), TDateOrderFit::DayFirstOnly},
      {"01-04", d({}, 4, 1), TDateOrderFit::Both},
      {"3/25", std::nullopt, TDateOrderFit::MonthFirstOnly},
      {"5/5", d({}, 5, 5), TDateOrderFit::Same},
      {"31.12.1999", d(1999, 12, 31), TDateOrderFit::DayFirstOnly},
      {"4/7/2021", d(2021, 7, 4), TDateOrderFit::Both},
      {"2020-01-13", d(2020, 1, 13), TDateOrderFit::Same},
      {"20200113", d(2020, 1, 13), TDateOrderFit::Same},
      {Sjis("1月13日"), d({}, 1, 13), TDateOrderFit::Same},
      {"--12-01", d({}, 12, 1), TDateOrderFit::Same},
      {"30/2", std::nullopt, TDateOrderFit::NoDate},
      {"x", std::nullopt, TDateOrderFit::NoDate},
  };
  for (const Case& c : cases) {
    const std::optional<TWrittenDate> got = ParseWrittenDate(c.text, TDateOrder::DayFirst);
    ASSERT_EQ(got.has_value(), c.dayFirst.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(got->Year, c.dayFirst->Year) << c.text;
      EXPECT_EQ(got->Month, c.dayFirst->Month) << c.text;
      EXPECT_EQ(got->Day, c.dayFirst->Day) << c.text;
    }
    EXPECT_EQ(DateOrderFitOf(c.text), c.fit) << c.text;
  }
}

}  // namespace
}  // namespace hol
