// The Win32 era table: the registry's values and the lookup, also for eras known by their first
// year only (what Wine's calendar information gives).
#include "common/win32/era_table_win32.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/date_serial.h"

namespace hol::platform {
namespace {

TEST(RegistryEra, ReadsTheValuesWindowsShips) {
  const std::optional<TEraStart> heisei = ParseRegistryEra(L"1989 01 08", L"平成_平_Heisei_H");
  ASSERT_TRUE(heisei);
  EXPECT_EQ(heisei->First, EncodeDate(1989, 1, 8));
  EXPECT_TRUE(heisei->DayKnown);
  EXPECT_EQ(heisei->Era, "平成");
  EXPECT_EQ(heisei->EnglishEra, "Heisei");
  // Only the Japanese name.
  const std::optional<TEraStart> bare = ParseRegistryEra(L"2019 05 01", L"令和");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Era, "令和");
  EXPECT_EQ(bare->EnglishEra, "");
  // Names that are no date, and no name.
  for (const wchar_t* name : {L"1989 1 8", L"1989-01-08", L"1989 02 30", L"", L"abcd 01 08", L"1989 01 08 "})
    EXPECT_FALSE(ParseRegistryEra(name, L"平成_平_Heisei_H")) << "name " << name;
  EXPECT_FALSE(ParseRegistryEra(L"1989 01 08", L""));
  EXPECT_FALSE(ParseRegistryEra(L"1989 01 08", L"_平_Heisei_H"));
}

TEST(EraYearAmong, ExactDaysAndFirstYearsOnly) {
  const std::vector<TEraStart> exact = {
      {EncodeDate(1989, 1, 8), true, "平成", "Heisei"},
      {EncodeDate(2019, 5, 1), true, "令和", "Reiwa"},
  };
  EXPECT_FALSE(EraYearAmong(exact, EncodeDate(1989, 1, 7)));
  EXPECT_EQ(EraYearAmong(exact, EncodeDate(1989, 1, 8)), (TEraYear{"平成", "Heisei", 1}));
  EXPECT_EQ(EraYearAmong(exact, EncodeDate(2019, 4, 30)), (TEraYear{"平成", "Heisei", 31}));
  EXPECT_EQ(EraYearAmong(exact, EncodeDate(2019, 5, 1)), (TEraYear{"令和", "Reiwa", 1}));
  EXPECT_EQ(EraYearAmong(exact, EncodeDate(2024, 12, 31)), (TEraYear{"令和", "Reiwa", 6}));
  EXPECT_FALSE(EraYearAmong({}, EncodeDate(2024, 1, 1)));

  // An era known by its first year: that year may still be the era before's.
  const std::vector<TEraStart> by_year = {
      {EncodeDate(1989, 1, 1), false, "平成", ""},
      {EncodeDate(2019, 1, 1), false, "令和", ""},
  };
  EXPECT_FALSE(EraYearAmong(by_year, EncodeDate(1988, 12, 31)));
  EXPECT_FALSE(EraYearAmong(by_year, EncodeDate(1989, 6, 1)));
  EXPECT_EQ(EraYearAmong(by_year, EncodeDate(1990, 1, 1)), (TEraYear{"平成", "", 2}));
  EXPECT_EQ(EraYearAmong(by_year, EncodeDate(2018, 12, 31)), (TEraYear{"平成", "", 30}));
  EXPECT_FALSE(EraYearAmong(by_year, EncodeDate(2019, 12, 31)));
  EXPECT_EQ(EraYearAmong(by_year, EncodeDate(2020, 1, 1)), (TEraYear{"令和", "", 2}));
}

}  // namespace
}  // namespace hol::platform
