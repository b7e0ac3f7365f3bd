/*
 * Tests the command-line parsers. ISO dates and year-months are read only when exact and real, and
 * dates are written back to the same text. Kind lists become bit masks. A command line is split
 * into positionals and valued options, and whatever cannot be read throws a usage error.
 */
#include "cli/cli_args.h"

#include <gtest/gtest.h>

namespace hol {
namespace {

// Every good case must write back to its exact text, so 0001-01-01 keeps four digits. 2023-02-29
// fails because 2023 has no such day, and year 0000 and a sign are refused.
TEST(CliArgs, IsoDates) {
  struct Case {
    const char* text;
    bool ok;
    int y, m, d;
  } cases[] = {
      {"2024-02-29", true, 2024, 2, 29}, {"0001-01-01", true, 1, 1, 1},  {"9999-12-31", true, 9999, 12, 31},
      {"2023-02-29", false, 0, 0, 0},    {"2024-1-01", false, 0, 0, 0},  {"2024-01-01x", false, 0, 0, 0},
      {"0000-01-01", false, 0, 0, 0},    {"2024/01/01", false, 0, 0, 0}, {"", false, 0, 0, 0},
      {"+024-01-01", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<DateSerial> date = ParseIsoDate(c.text);
    ASSERT_EQ(date.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(*date, EncodeDate(c.y, c.m, c.d)) << c.text;
      EXPECT_EQ(IsoDateText(*date), c.text);
    }
  }
  EXPECT_THROW(RequireIsoDate("2024-13-01"), TUsageError);
}

TEST(CliArgs, YearMonthsAndKinds) {
  const std::optional<TYearMonth> ym = ParseIsoYearMonth("2024-12");
  ASSERT_TRUE(ym.has_value());
  EXPECT_EQ(ym->Year * 100 + ym->Month, 202412);
  EXPECT_FALSE(ParseIsoYearMonth("2024-13").has_value());
  EXPECT_FALSE(ParseIsoYearMonth("2024-00").has_value());

  // Kind k sets bit k. "0" gives 0x01 and "0,1" gives 0x03; "7,7" gives 0x80 because a repeat sets
  // the same bit. An empty item, 8 and a leading zero fail.
  struct Case {
    const char* text;
    bool ok;
    uint8_t mask;
  } kinds[] = {
      {"0", true, 0x01}, {"0,1", true, 0x03}, {"7,7", true, 0x80}, {"", false, 0},
      {"8", false, 0},   {"0,", false, 0},    {"1,,2", false, 0},  {"01", false, 0},
  };
  for (const Case& c : kinds) {
    const std::optional<uint8_t> mask = ParseKindList(c.text);
    ASSERT_EQ(mask.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(*mask, c.mask) << c.text;
    }
  }
}

// A name in the second list takes the next word or the text after '=' as its value. "--" ends the
// options, and a lone "-" stays positional.
TEST(CliArgs, SplitsOptionsFromPositionals) {
  const TCommandLine line =
      SplitCommandLine({"a", "--out", "x", "b", "--kinds=0,1", "--", "--not-an-option"}, {"--out", "--kinds"});
  EXPECT_EQ(line.Positional, (std::vector<std::string>{"a", "b", "--not-an-option"}));
  EXPECT_EQ(line.Options.at("--out"), "x");
  EXPECT_EQ(line.Options.at("--kinds"), "0,1");
  EXPECT_FALSE(line.Help);
  EXPECT_TRUE(SplitCommandLine({"-h"}, {}).Help);
  EXPECT_EQ(SplitCommandLine({"-"}, {}).Positional, (std::vector<std::string>{"-"}));

  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"}, {"--out"}, {"--out", "a", "--out", "b"}, {"--flag=1"}};
  for (const auto& words : wrong) {
    EXPECT_THROW(SplitCommandLine(words, {"--out"}, {"--flag"}), TUsageError) << words[0];
  }
}

}  // namespace
}  // namespace hol
