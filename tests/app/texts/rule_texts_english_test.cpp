// The rule descriptions of an English window: composed from the rule's fields in English word
// order, with the almanac's names translated; a Japanese window keeps the core's texts.
#include "app/texts/rule_texts_english.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <memory>
#include <string>

#include "app/event_list/event_list_model.h"
#include "app/texts/app_translation.h"
#include "rules/holiday_op.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using test::RuleOf;

// Loads the English translation into a translator this fixture owns and installs it before each
// test. TearDown removes it again; unique_ptr then deletes it. A test may remove it earlier to
// switch a window back to Japanese.
class EnglishRuleTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    english_.reset(LoadEnglishTranslation());
    ASSERT_NE(english_, nullptr);
    QCoreApplication::installTranslator(english_.get());
  }
  void TearDown() override {
    if (english_) QCoreApplication::removeTranslator(english_.get());
  }
  std::unique_ptr<QTranslator> english_;
};

// Each case gives a rule together with the date and years texts the list shows for it in English.
TEST_F(EnglishRuleTexts, DaysAndYearsOfEachKindOfRule) {
  struct TCase {
    const char* what;
    THolidayData rule;
    const char* date;
    const char* years;
  };
  // From takes a year and month as YYYYMM: 194807 is July 1948.
  const TCase cases[] = {
      {"a date", RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1), "Jan 1", "every year"},
      {"days of two months",
       RuleOf(rkGeneral, "x").Months(MonthBit(5) | MonthBit(6)).Days(DayBit(1) | DayBit(2) | DayBit(3) | DayBit(15)),
       "May,Jun, 1-3,15", "every year"},
      {"the second Monday",
       RuleOf(rkHoliday, "成人の日")
           .Months(MonthBit(1))
           .DayMode(dmNthWeek)
           .Set(rfNumber, WeekOfMonthBit(2))
           .Weekdays(WeekdayBit(wdMonday)),
       "Jan, week 2 (Mon)", "every year"},
      {"a solar term", RuleOf(rkHoliday, "春分の日").Months(MonthBit(3)).DayMode(dmSolarTerm), "Mar, Shunbun",
       "every year"},
      {"days after a solar term",
       RuleOf(rkGeneral, "x").Months(MonthBit(3)).DayMode(dmSolarTerm).Set(rfSubType, ttAfter).Set(rfShiftDays, 3),
       "Mar, 3 days after Shunbun", "every year"},
      {"the month's end, every 4 years",
       RuleOf(rkGeneral, "x")
           .Set(rfMonthMode, mmEveryMonth)
           .DayMode(dmMonthEnd)
           .Set(rfYearType, ytInterval)
           .Set(rfYearInterval, 4),
       "every month, last day", "every 4 years"},
      {"every day of odd years", RuleOf(rkGeneral, "x").Months(MonthBit(8)).Set(rfYearType, ytOddYears),
       "Aug, every day", "odd years"},
  };
  for (const TCase& c : cases) {
    // The case is const, so a local copy is made for op.Rec to point at; the op reads the rule
    // through that pointer.
    THolidayData rule = c.rule;
    THolidayOp op;
    op.Rec = &rule;
    EXPECT_EQ(EnglishDateText(op), QString::fromUtf8(c.date)) << c.what;
    EXPECT_EQ(EnglishYearsText(op), QString::fromUtf8(c.years)) << c.what;
  }
}

TEST_F(EnglishRuleTexts, TheListFollowsTheLanguage) {
  THolidayData rule = RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1);
  THolidayOp op;
  op.Rec = &rule;
  // RuleTextsInEnglish reports whether the installed translators make the texts English; it has to
  // be true here for the English row.
  ASSERT_TRUE(RuleTextsInEnglish());
  const QStringList english = TEventListModel::RowTexts(rule);
  ASSERT_GE(english.size(), 7);
  // Column 0 shows the rule's name, column 1 its date, column 2 its kind mark, columns 4 and 5 its
  // start and end, and column 6 its years.
  EXPECT_EQ(english[0], QStringLiteral("元日"));  // names are data, never translated
  EXPECT_EQ(english[1], QStringLiteral("Jan 1"));
  EXPECT_EQ(english[2], QStringLiteral("L"));
  EXPECT_EQ(english[4], QStringLiteral("1948/07"));
  EXPECT_EQ(english[6], QStringLiteral("every year"));

  // Removing the translator mid-test is enough to switch RowTexts to the core's Japanese texts.
  QCoreApplication::removeTranslator(english_.get());
  ASSERT_FALSE(RuleTextsInEnglish());
  const QStringList japanese = TEventListModel::RowTexts(rule);
  EXPECT_EQ(japanese[1], QStringLiteral("1月1日"));
  EXPECT_EQ(japanese[2], QStringLiteral("大"));
  EXPECT_EQ(japanese[6], QStringLiteral("毎年"));
}

// The list's start and end columns in both languages: an open end shows as "---" (padded or not),
// never as its number.
TEST_F(EnglishRuleTexts, StartAndEndColumnsInBothLanguages) {
  struct TCase {
    uint32_t start, end;
    const char *english_start, *english_end, *japanese_start, *japanese_end;
  };
  // A month part of 00 shows the year alone, e.g. 200000 gives "2000" in English and "2000年" in
  // Japanese. The open end kOpenEndYM, and also 999999, show as "---" in both languages.
  const TCase cases[] = {
      {194807, kOpenEndYM, "1948/07", "---", "1948/07", "---"},
      {200000, 201012, "2000", "2010/12", "2000年", "2010/12"},
      {0, 999999, "0", "---", "0年", "---"},
      {kOpenEndYM, kOpenEndYM, "---", "---", "---", "---"},
  };
  for (const TCase& c : cases) {
    THolidayData rule = RuleOf(rkHoliday, "元日").From(c.start).Until(c.end).OnDate(1, 1);
    THolidayOp op;
    op.Rec = &rule;
    SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
    // The translator is installed again each pass, because the previous pass removed it to check
    // the Japanese texts.
    QCoreApplication::installTranslator(english_.get());
    ASSERT_TRUE(RuleTextsInEnglish());
    const QStringList english = TEventListModel::RowTexts(rule);
    ASSERT_GE(english.size(), 6);
    // The columns may be padded, so each text is trimmed before it is compared.
    EXPECT_EQ(english[4].trimmed(), QString::fromUtf8(c.english_start));
    EXPECT_EQ(english[5].trimmed(), QString::fromUtf8(c.english_end));
    QCoreApplication::removeTranslator(english_.get());
    ASSERT_FALSE(RuleTextsInEnglish());
    const QStringList japanese = TEventListModel::RowTexts(rule);
    EXPECT_EQ(japanese[4].trimmed(), QString::fromUtf8(c.japanese_start));
    EXPECT_EQ(japanese[5].trimmed(), QString::fromUtf8(c.japanese_end));
  }
}

}  // namespace
}  // namespace hol
