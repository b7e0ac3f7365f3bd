// The texts that describe a rule: months and days, years, spans, the list row and the name shown.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "support/rule_builder.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

using test::TRuleBuilder;
using Fields = test::TFieldValues;

// A rule of listed months with a day mode.
THolidayData DayMode(uint32_t months, uint32_t mode, Fields more) {
  // The month mode follows the mask: 0 when no month is given, so the text starts with 毎月
  // ("毎月の月末"), and 1 otherwise, so it starts with the listed months ("4月1日から…").
  Fields fields = {{rfMonthMode, months == 0 ? 0u : 1u}, {rfMonthMask, months}, {rfDayMode, mode}};
  // The case's own fields go after the month and day-mode fields, so each case adds only what its
  // day mode reads.
  fields.insert(fields.end(), more.begin(), more.end());
  // Each rule built here is open-ended and carries flDayMode, so only rfDayMode and the added
  // fields change between these cases.
  return TRuleBuilder().Until(kOpenEndYM).Set(fields).Flag(flDayMode);
}

// One row of a text table: the label tags a failing check, and the rule is turned into text and
// compared with the expected UTF-8 string.
struct TextCase {
  const char* label;
  THolidayData rule;
  const char* expected;  // UTF-8
};

// DateText joins days 1, 2 and 3 into the run 1～3 and puts lone days after commas, so {1,2,3,5}
// gives "1～3,5日". の comes after the months only when two or more months are listed, as "5月1～2日"
// and "5,6月の1～2日" show. A term, branch or period branch past its table gives "?".
TEST(RuleTexts, DateText) {
  const std::vector<TextCase> cases = {
      {"one month, one day",
       TRuleBuilder().Until(kOpenEndYM).Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(1)}, {rfDayMask, DayBit(1)}}),
       "1月1日"},
      {"two months, runs of days",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1},
                 {rfMonthMask, MonthBit(1) | MonthBit(7)},
                 {rfDayMask, DayBit(1) | DayBit(2) | DayBit(3) | DayBit(5)}}),
       "1,7月の1～3,5日"},
      {"every day of every month", TRuleBuilder().Until(kOpenEndYM), "毎月の毎日"},
      {"one month, two days: no の",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(5)}, {rfDayMask, DayBit(1) | DayBit(2)}}),
       "5月1～2日"},
      {"two months, two days",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(5) | MonthBit(6)}, {rfDayMask, DayBit(1) | DayBit(2)}}),
       "5,6月の1～2日"},
      {"lone days and a run",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1},
                 {rfMonthMask, MonthBit(1)},
                 {rfDayMask, DayBit(1) | DayBit(3) | DayBit(4) | DayBit(5) | DayBit(31)}}),
       "1月1,3～5,31日"},
      {"every month, one day", TRuleBuilder().Until(kOpenEndYM).Set({{rfDayMask, DayBit(15)}}), "毎月15日"},
      {"a run that ends on the 31st",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(1)}, {rfDayMask, DayBit(30) | DayBit(31)}}),
       "1月30～31日"},
      {"old calendar",
       TRuleBuilder()
           .Until(kOpenEndYM)
           .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(8)}, {rfDayMask, DayBit(15)}})
           .Flag(flOldCalendar),
       "旧暦 8月15日"},
      {"old calendar flag in month mode 0", TRuleBuilder().Until(kOpenEndYM).Flag(flOldCalendar), "毎月の毎日"},
      {"week number", TRuleBuilder().Until(kOpenEndYM).Set({{rfMonthMode, 2}, {rfWeekNo, 5}}), "通算 5 週目の毎日"},
      {"odd weeks", TRuleBuilder().Until(kOpenEndYM).Set({{rfMonthMode, 3}}), "通算奇数週の毎日"},
      {"even weeks", TRuleBuilder().Until(kOpenEndYM).Set({{rfMonthMode, 4}}), "通算偶数週の毎日"},
      {"month end", DayMode(0, 0, {{rfSubType, 0}}), "毎月の月末"},
      {"last weekdays", DayMode(0, 0, {{rfSubType, 7}, {rfWeekdays, WeekdayBit(wdMonday) | WeekdayBit(wdFriday)}}),
       "毎月の最終 (月,金曜)"},
      {"last weekday without weekdays", DayMode(MonthBit(1), 0, {{rfSubType, 7}}), "1月の最終"},
      {"month end, other sub-type", DayMode(MonthBit(1), 0, {{rfSubType, 3}}), "1月"},
      {"second week, Monday", DayMode(MonthBit(1), 1, {{rfNumber, 0x08}, {rfWeekdays, WeekdayBit(wdMonday)}}),
       "1月 2週 (月曜)"},
      {"weeks 1 and 3", DayMode(MonthBit(1), 1, {{rfNumber, 0x10 | 0x04}, {rfWeekdays, WeekdayBit(wdSunday)}}),
       "1月 1,3週 (日曜)"},
      {"every week", DayMode(0, 1, {{rfNumber, 0}, {rfWeekdays, WeekdayBit(wdSaturday)}}), "毎月 毎週 (土曜)"},
      {"period, every day", DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 7}}), "4月1日から 7日間の毎日"},
      {"period, every 3 days",
       DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 7}, {rfSubType, 1}, {rfNumber, 3}}),
       "4月1日から 7日間の3日おき"},
      {"period, digit", DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 30}, {rfSubType, 2}, {rfNumber, 5}}),
       "4月1日から 30日間の5のつく日"},
      {"period, branch", DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 30}, {rfSubType, 3}, {rfNumber, 1}}),
       "4月1日から 30日間の丑の日"},
      {"period, weekdays",
       DayMode(MonthBit(4), 2,
               {{rfFromDay, 1}, {rfSpanDays, 30}, {rfSubType, 7}, {rfWeekdays, WeekdayBit(wdSaturday)}}),
       "4月1日から 30日間の (土曜)"},
      {"period, unused sub-type", DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 30}, {rfSubType, 5}}),
       "4月1日から 30日間の"},
      {"unused day mode 3", DayMode(MonthBit(4), 3, {}), "4月"},
      {"solar term", DayMode(MonthBit(3), 4, {{rfNumber, 0}}), "3月の春分日"},
      {"days before a term", DayMode(MonthBit(3), 4, {{rfNumber, 0}, {rfSubType, 1}, {rfShiftDays, 2}}),
       "3月の春分日の 2日前"},
      {"days after a term", DayMode(MonthBit(9), 4, {{rfNumber, 12}, {rfSubType, 2}, {rfShiftDays, 3}}),
       "9月の秋分日の 3日後"},
      {"branch days", DayMode(0, 5, {{rfBranch, 1}}), "毎月の丑の日"},
      {"first branch day", DayMode(0, 5, {{rfBranch, 1}, {rfSubType, 1}}), "毎月 最初の丑の日"},
      {"last branch day", DayMode(0, 5, {{rfBranch, 11}, {rfSubType, 2}}), "毎月 最後の亥の日"},
      {"branch day, unused sub-type", DayMode(0, 5, {{rfBranch, 1}, {rfSubType, 3}}), "毎月"},
      {"doyo, every day", DayMode(0, 6, {{rfSubType, 0}}), "毎月土用の毎日"},
      {"doyo, every 5 days", DayMode(0, 6, {{rfSubType, 1}, {rfNumber, 5}}), "毎月土用5日おき"},
      {"doyo, first day", DayMode(0, 6, {{rfSubType, 2}}), "毎月土用の初日"},
      {"doyo, last day", DayMode(0, 6, {{rfSubType, 3}}), "毎月土用の最後"},
      {"doyo, branch days", DayMode(0, 6, {{rfSubType, 4}, {rfBranch, 1}, {rfOccurrence, 0}}), "毎月土用の丑の日"},
      {"doyo, first branch day", DayMode(0, 6, {{rfSubType, 4}, {rfBranch, 1}, {rfOccurrence, 1}}),
       "毎月土用 最初の丑の日"},
      {"doyo, last branch day", DayMode(0, 6, {{rfSubType, 4}, {rfBranch, 1}, {rfOccurrence, 2}}),
       "毎月土用 最後の丑の日"},
      {"doyo, other occurrence", DayMode(0, 6, {{rfSubType, 4}, {rfBranch, 1}, {rfOccurrence, 3}}), "毎月土用"},
      {"doyo, weekdays", DayMode(0, 6, {{rfSubType, 7}, {rfWeekdays, WeekdayBit(wdSunday)}}), "毎月土用 (日曜)"},
      {"term beyond the table", DayMode(MonthBit(3), 4, {{rfNumber, 24}}), "3月の?日"},
      {"branch beyond the cycle", DayMode(0, 5, {{rfBranch, 12}}), "毎月の?の日"},
      {"period branch beyond the cycle",
       DayMode(MonthBit(4), 2, {{rfFromDay, 1}, {rfSpanDays, 30}, {rfSubType, 3}, {rfNumber, 15}}),
       "4月1日から 30日間の?の日"},
  };
  for (const TextCase& c : cases) {
    // The op gets a copy, so the constant table entry is never handed to it.
    THolidayData rec = c.rule;
    // DateText gives CP932 bytes, so they are turned into UTF-8 before they are compared with the
    // literal.
    EXPECT_EQ(Cp932ToUtf8(THolidayOp(&rec).DateText()), c.expected) << c.label;
  }
}

TEST(RuleTexts, YearsText) {
  // YearsText shows an exclusion only with the marker the builder writes. This record keeps
  // exclusion 4 but sets the two-bit field at bits 28-29 to 2, so the text falls back to 毎年.
  THolidayData marker2 = TRuleBuilder().Until(kOpenEndYM).Set({{rfYearExcept, 4}});
  marker2.YearSpec = (marker2.YearSpec & ~0x30000000u) | 0x20000000u;
  // With year type 3 and the interval left 0, ORing 0x1003 gives 4096 + 3 = 4099, the figure the
  // case expects. The interval is therefore read from all 16 low bits.
  THolidayData wide = TRuleBuilder().Until(kOpenEndYM).Set({{rfYearType, 3}});
  wide.YearSpec |= 0x1003;  // bits 12-15 from a file belong to the interval
  // Year type 0 reads 毎年, and a non-zero exclusion adds "で<n>年毎に除外" after the year part. An
  // exclusion of 0 adds nothing.
  const std::vector<TextCase> cases = {
      {"every year", TRuleBuilder().Until(kOpenEndYM), "毎年"},
      {"even years", TRuleBuilder().Until(kOpenEndYM).Set({{rfYearType, 1}}), "偶数年"},
      {"odd years", TRuleBuilder().Until(kOpenEndYM).Set({{rfYearType, 2}}), "奇数年"},
      {"interval", TRuleBuilder().Until(kOpenEndYM).Set({{rfYearType, 3}, {rfYearInterval, 3}}), "3年間隔"},
      {"16-bit interval", wide, "4099年間隔"},
      {"exclusion", TRuleBuilder().Until(kOpenEndYM).Set({{rfYearExcept, 4}}), "毎年で4年毎に除外"},
      {"interval with exclusion",
       TRuleBuilder().Until(kOpenEndYM).Set({{rfYearType, 3}, {rfYearInterval, 2}, {rfYearExcept, 3}}),
       "2年間隔で3年毎に除外"},
      {"exclusion 0", TRuleBuilder().Until(kOpenEndYM).Set({{rfYearExcept, 0}}), "毎年"},
      {"marker 2 shows no exclusion", marker2, "毎年"},
  };
  for (const TextCase& c : cases) {
    // Each case again works on a copy of its table entry.
    THolidayData rec = c.rule;
    EXPECT_EQ(Cp932ToUtf8(THolidayOp(&rec).YearsText()), c.expected) << c.label;
  }
}

TEST(RuleTexts, YearMonthAndWeekdayTexts) {
  // 999912, 999900 and anything larger print " --- ". Month 00 prints only the year with 年 (197400
  // → "1974年", 0 → "0年"). Any other month is printed as it stands, so 197413 gives "1974/13".
  const std::vector<std::pair<uint32_t, const char*>> year_months = {
      {999912, " --- "},   {999900, " --- "},   {4000000000u, " --- "},
      {197404, "1974/04"}, {202410, "2024/10"}, {202412, "2024/12"},
      {197400, "1974年"},  {0, "0年"},          {197413, "1974/13"}};
  // The year-month is streamed with a failure so the case can be found.
  for (const auto& [ym, expected] : year_months) EXPECT_EQ(Cp932ToUtf8(YearMonthText(ym)), expected) << ym;

  // Only the seven low bits name weekdays, listed from Sunday. 0x80 alone gives "", and Sunday |
  // 0x80 gives " (日曜)". An empty mask gives no brackets at all.
  const std::vector<std::pair<uint32_t, const char*>> weekdays = {
      {0, ""},
      {0x80, ""},
      {WeekdayBit(wdMonday) | WeekdayBit(wdFriday), " (月,金曜)"},
      {0x7F, " (日,月,火,水,木,金,土曜)"},
      {WeekdayBit(wdSunday) | 0x80, " (日曜)"}};
  for (const auto& [mask, expected] : weekdays) EXPECT_EQ(Cp932ToUtf8(WeekdayText(mask)), expected) << mask;
}

TEST(RuleTexts, RowTextSplitsIntoTheColumns) {
  struct Case {
    const char* name;
    const char* comment;
  };
  // Names and comments with commas, quotes, an empty name and a comment of just two quotes must
  // come back unchanged from SplitCommaText, so the row quotes and escapes its text columns.
  for (const Case& c : std::vector<Case>{{"憲法記念日", ""}, {"He said \"hi\", ok", "a, \"b\" c"}, {"", "\"\""}}) {
    // These fields give the expected columns: May 3 as the date, substitute type 1 as 大, start
    // 1948/07, and open end shown as ---.
    THolidayData rec = TRuleBuilder()
                           .Until(kOpenEndYM)
                           .Set({{rfSize, 0},
                                 {rfSubstType, 1},
                                 {rfStart, 194807},
                                 {rfMonthMode, 1},
                                 {rfMonthMask, MonthBit(5)},
                                 {rfDayMask, DayBit(3)}})
                           .Name(c.name)
                           .Comment(c.comment);
    THolidayOp op(&rec);
    const std::vector<std::string> columns = SplitCommaText(op.RowText());
    // A wrong column count stops the case before the whole row is compared.
    ASSERT_EQ(columns.size(), 8u) << c.name;
    std::vector<std::string> utf8;
    for (const std::string& col : columns) utf8.push_back(Cp932ToUtf8(col));
    // The sixth column is "---" here, while the raw row at the end holds " --- ". The split
    // therefore drops the spaces around an unquoted column.
    EXPECT_EQ(utf8, (std::vector<std::string>{c.name, "5月3日", "大", ">>", "1948/07", "---", "毎年", c.comment}));
  }
  // This record sets no size and no comment, so the raw row can be matched byte for byte.
  THolidayData rec = TRuleBuilder()
                         .Until(kOpenEndYM)
                         .Set({{rfSubstType, 1},
                               {rfStart, 194807},
                               {rfMonthMode, 1},
                               {rfMonthMask, MonthBit(5)},
                               {rfDayMask, DayBit(3)}})
                         .Name("憲法記念日");
  THolidayOp op(&rec);
  // Name, date and comment are quoted, even an empty comment (""). The other columns are bare, and
  // the end column keeps its spaces.
  EXPECT_EQ(Cp932ToUtf8(op.RowText()), "\"憲法記念日\",\"5月3日\",大,>>,1948/07, --- ,毎年,\"\"");
}

// Kind 6 adds ":" and the shown year minus the start year, and the start month plays no part. For
// 199400 or 199405 in 2024 that gives 2024 − 1994 = 30. Start 0 gives 2024, a later start gives -1
// and the same year gives 0. Kind 5 shows the name alone.
TEST(RuleTexts, DisplayName) {
  struct Case {
    int kind;
    uint32_t start;
    int year;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {6, 199400, 2024, "誕生日:30"}, {6, 199405, 2024, "誕生日:30"}, {6, 0, 2024, "誕生日:2024"},
      {6, 202500, 2024, "誕生日:-1"}, {6, 202400, 2024, "誕生日:0"},  {5, 199400, 2024, "誕生日"},
  };
  for (const Case& c : cases) {
    THolidayData rec = TRuleBuilder()
                           .Until(kOpenEndYM)
                           .Set({{rfKind, static_cast<uint32_t>(c.kind)}, {rfStart, c.start}})
                           .Name("誕生日");
    THolidayOp op(&rec);
    // Kind and start are streamed with a failure to tell the cases apart.
    EXPECT_EQ(Cp932ToUtf8(op.DisplayName(c.year)), c.expected) << c.kind << " " << c.start;
  }
}

TEST(RuleTexts, NoRecordGivesEmptyTexts) {
  // An op made with no record gives an empty string from every text method, DisplayName included.
  const THolidayOp op;
  EXPECT_EQ(op.DateText(), "");
  EXPECT_EQ(op.YearsText(), "");
  EXPECT_EQ(op.RowText(), "");
  EXPECT_EQ(op.DisplayName(2024), "");
}

}  // namespace
}  // namespace hol
