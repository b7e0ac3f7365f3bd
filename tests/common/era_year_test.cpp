/*
 * Checks that EraYearOf maps a date serial to its era and year, that EraYearText writes year 1 as
 * 元年 while EnglishEraYearText writes it as 1, and that EraYearsBetween lists each era year of a
 * span once, in order, for EraYearsText to join with "/". Tests that need each era's exact first
 * day ask SystemKnowsEraDays first and skip when it says no.
 */
#include "common/era_year.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/date_serial.h"

namespace hol {
namespace {

// The Japanese text of a date's era year, or "-" for none.
std::string EraTextOf(int year, int month, int day) {
  const std::optional<TEraYear> era = EraYearOf(EncodeDate(year, month, day));
  // "-" stands for no era year, so the case table can put dates before the first era year beside
  // era texts.
  return era ? EraYearText(*era) : "-";
}

// Wine without the era table of Windows knows only the current era by its first year
// (scripts/test-windows gives its prefix the table Windows ships).
bool SystemKnowsEraDays() {
#ifdef _WIN32
  // 1989-01-07 is the last day of 昭和 64, so only a calendar that names the day 平成 began gives an
  // era year here.
  return EraYearOf(EncodeDate(1989, 1, 7)).has_value();
#else
  // Off Windows the check always passes, so no test skips.
  return true;
#endif
}

TEST(EraYear, ChangesOnTheDayOfEachEra) {
  if (!SystemKnowsEraDays()) GTEST_SKIP() << "the system's Japanese calendar names no era's first day";
  struct Case {
    int y, m, d;
    const char* era;
  } cases[] = {
      {1872, 12, 31, "-"},        {1873, 1, 1, "明治6年"},    {1912, 7, 29, "明治45年"}, {1912, 7, 30, "大正元年"},
      {1926, 12, 24, "大正15年"}, {1926, 12, 25, "昭和元年"}, {1927, 1, 1, "昭和2年"},   {1989, 1, 7, "昭和64年"},
      {1989, 1, 8, "平成元年"},   {1990, 1, 1, "平成2年"},    {2019, 4, 30, "平成31年"}, {2019, 5, 1, "令和元年"},
      {2019, 12, 31, "令和元年"}, {2020, 1, 1, "令和2年"},    {2027, 6, 15, "令和9年"},
  };
  for (const Case& c : cases) EXPECT_EQ(EraTextOf(c.y, c.m, c.d), c.era) << c.y << "-" << c.m << "-" << c.d;
}

TEST(EraYear, NothingOutsideTheProgramsYears) {
  EXPECT_FALSE(EraYearOf(EncodeDate(1868, 10, 23)));
  // The boundary itself: one day before kFirstEraYearDate already has no era year.
  EXPECT_FALSE(EraYearOf(kFirstEraYearDate - 1));
  EXPECT_FALSE(EraYearOf(EncodeDate(9999, 12, 31) + 1));
  // -693594 is one less than the serial of 0001-01-01, which is -693593, so it lies before year 1.
  EXPECT_FALSE(EraYearOf(-693594));  // 0000-12-31
}

TEST(EraYear, EnglishNames) {
  if (!SystemKnowsEraDays()) GTEST_SKIP() << "the system's Japanese calendar names no era's first day";
  const std::optional<TEraYear> reiwa = EraYearOf(EncodeDate(2027, 1, 1));
  ASSERT_TRUE(reiwa);
  EXPECT_EQ(reiwa->Era, "令和");
  EXPECT_EQ(reiwa->Year, 9);
  EXPECT_EQ(EnglishEraYearText(*reiwa), "Reiwa 9");
  const std::optional<TEraYear> heisei = EraYearOf(EncodeDate(1989, 1, 8));
  ASSERT_TRUE(heisei);
  EXPECT_EQ(EnglishEraYearText(*heisei), "Heisei 1");
  // Without an English name the Japanese one stands in.
  EXPECT_EQ(EnglishEraYearText(TEraYear{"令和", "", 3}), "令和 3");
}

TEST(EraYearsBetween, TheEraYearsOfASpanInOrder) {
  if (!SystemKnowsEraDays()) GTEST_SKIP() << "the system's Japanese calendar names no era's first day";
  const auto texts = [](DateSerial first, DateSerial last) { return EraYearsText(EraYearsBetween(first, last)); };
  EXPECT_EQ(texts(EncodeDate(1989, 1, 1), EncodeDate(1989, 12, 31)), "昭和64年/平成元年");
  EXPECT_EQ(texts(EncodeDate(2019, 4, 1), EncodeDate(2019, 4, 30)), "平成31年");
  EXPECT_EQ(texts(EncodeDate(2019, 5, 1), EncodeDate(2019, 5, 31)), "令和元年");
  EXPECT_EQ(texts(EncodeDate(2019, 1, 1), EncodeDate(2019, 12, 31)), "平成31年/令和元年");
  EXPECT_EQ(texts(EncodeDate(1872, 1, 1), EncodeDate(1872, 12, 31)), "");
  EXPECT_EQ(texts(EncodeDate(1872, 12, 1), EncodeDate(1873, 1, 31)), "明治6年");
  // A span whose first day comes after its last day gives no era years.
  EXPECT_EQ(texts(EncodeDate(2024, 2, 1), EncodeDate(2024, 1, 1)), "");
  // Across several years every era year appears once: 明治45年, 大正元年 .. 15年, 昭和元年.
  const std::vector<TEraYear> taisho = EraYearsBetween(EncodeDate(1912, 1, 1), EncodeDate(1926, 12, 31));
  // 17 = 明治45年, the fifteen years of 大正, and 昭和元年, because 1926-12-25 onward belongs to 昭和.
  ASSERT_EQ(taisho.size(), 17u);
  EXPECT_EQ(EraYearText(taisho.front()), "明治45年");
  // Index 0 holds 明治45年, so index i holds 大正 year i.
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(taisho[static_cast<size_t>(i)].Year, i);
  EXPECT_EQ(EraYearText(taisho.back()), "昭和元年");
  // The English texts are joined with "/" in the order they are given.
  EXPECT_EQ(EnglishEraYearsText({TEraYear{"平成", "Heisei", 31}, TEraYear{"令和", "Reiwa", 1}}), "Heisei 31/Reiwa 1");
}

}  // namespace
}  // namespace hol
