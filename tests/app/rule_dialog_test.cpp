// The rule dialog: every rule it can write survives loading and OK field by field, the handlers
// enable what each choice uses, the checks on OK keep the dialog open with a message, and the
// live line follows the controls.
#include "app/rule_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "../controls/qt_test_support.h"
#include "app/color_list.h"
#include "app/radio_group.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"
#include "scripted_prompts.h"

namespace hol::test {
namespace {

// Names of the 24 rule fields, in the index order that GetField takes. ExpectSameRule labels field
// i with entry i, so this order must follow the field indices, and its length must match the loop
// bound of 24.
constexpr const char* kFieldNames[] = {"rfKind",       "rfSubstType", "rfSize",      "rfBackMode",  "rfColor",
                                       "rfBlockDays",  "rfStart",     "rfEnd",       "rfYearType",  "rfYearInterval",
                                       "rfYearExcept", "rfMonthMode", "rfMonthMask", "rfWeekNo",    "rfWeekdays",
                                       "rfDayMode",    "rfDayMask",   "rfSubType",   "rfFromDay",   "rfSpanDays",
                                       "rfNumber",     "rfBranch",    "rfShiftDays", "rfOccurrence"};
// Names of the seven flags, in the index order that GetFlag takes. They label the seven flag
// checks in ExpectSameRule.
constexpr const char* kFlagNames[] = {"flBold",    "flItalic",      "flAnniversary",    "flHasWeekdays",
                                      "flDayMode", "flOldCalendar", "flNationalHoliday"};

// Compares two rules field by field, flag by flag and text by text, then word by word.
void ExpectSameRule(const THolidayData& want, const THolidayData& got) {
  // The accessors are built over pointers to local copies, so the const arguments are never handed
  // to them.
  THolidayData a = want, b = got;
  THolidayOp wa(&a), gb(&b);
  // Each field is checked on its own, so a failure names the field that differs rather than only
  // reporting that the rules differ.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(wa.GetField(i), gb.GetField(i)) << kFieldNames[i];
  for (int i = 0; i < 7; ++i) EXPECT_EQ(wa.GetFlag(i), gb.GetFlag(i)) << kFieldNames[0] << kFlagNames[i];
  EXPECT_EQ(wa.GetText(0), gb.GetText(0));
  EXPECT_EQ(wa.GetText(1), gb.GetText(1));
  // The whole rules are compared last, so a difference that the field, flag and text checks do not
  // show still fails.
  EXPECT_EQ(want, got) << "the packed words differ";
}

// A rule as the dialog writes one: name, comment, kind 定期, April 2000 on, every year, every
// month, every day; then the case's own fields.
THolidayData MakeRule(const std::function<void(THolidayOp&)>& fill) {
  // A default rule, filled through the accessor. Text 0 is the name, as the new-rule test reads it
  // back from the Name box.
  THolidayData rule;
  THolidayOp op(&rule);
  op.SetText(0, Sjis("テスト行事"));
  // The comment holds a comma and double quotes, so every round trip also carries these characters
  // through loading and OK.
  op.SetText(1, Sjis("備考, \"引用\""));
  op.SetField(rfKind, rkPeriodic);
  op.SetField(rfSize, dsMedium);
  // Start and end are stored as year times 100 plus month. 2000 and 4 give 200004, the same value
  // that the entry "2000.04" stores in the number cases.
  op.SetField(rfStart, 200004);
  // kOpenEndYM is what an end entered as "9999" stores; see the open_end number case.
  op.SetField(rfEnd, kOpenEndYM);
  op.SetField(rfMonthMode, mmEveryMonth);
  // Every month is written with the full twelve-month mask. The all-twelve-months test shows OK
  // writes it this way.
  op.SetField(rfMonthMask, kAllMonths);
  // A null fill leaves the base rule as it is, as in the every_day_every_month case.
  if (fill) fill(op);
  return rule;
}

// Sets a day mode with its sub-type.
void DayMode(THolidayOp& op, uint32_t mode, uint32_t sub_type) {
  // The flag goes with the mode. Rules with listed days or every day are written without it (see
  // the new-rule and month-end tests), so a case that leaves it off means a plain day mask.
  op.SetFlag(flDayMode, true);
  op.SetField(rfDayMode, mode);
  op.SetField(rfSubType, sub_type);
}

// Sets a month mode of weeks of the year, without the month mask of MakeRule.
void WeeksOfYear(THolidayOp& op, uint32_t mode) {
  // The mask from MakeRule is cleared. The round-trip cases expect the dialog to write these month
  // modes back with a zero mask, and the week-of-year test shows MonthList disabled in that mode.
  op.SetField(rfMonthMode, mode);
  op.SetField(rfMonthMask, 0);
}

// A fixture with today held at 1 June 2026, so new-rule defaults and the dates on the live line
// come out the same on every run. prompts_ records each message instead of showing it. Members are
// built in declaration order, so today_ and prompts_ exist before dialog_ is built with them.
class RuleDialogTest : public testing::Test {
 protected:
  ScopedToday today_{EncodeDate(2026, 6, 1)};
  TScriptedPrompts prompts_;
  // Built after prompts_, which it takes, because members are initialised in declaration order.
  TForm2 dialog_{prompts_};

  // Loads a rule, presses OK and gives the rule written.
  THolidayData RoundTrip(const THolidayData& rule) {
    // LoadRule takes a pointer. A null pointer loads a new rule, as the new-rule tests do.
    dialog_.LoadRule(&rule);
    // A refused OK leaves its reason in the last error prompt. Streaming that text makes the
    // failure explain itself.
    EXPECT_TRUE(dialog_.OkBtnClick()) << prompts_.Last("error").Text.toStdString();
    // Until an OK succeeds, WorkRecord equals a default rule; the refusal and cancel tests check
    // this.
    return dialog_.WorkRecord();
  }
  // The rule written by OK, read through an accessor.
  uint32_t Field(int index) {
    // A fresh copy is read on each call, so Field and Flag report what the latest successful OK
    // wrote.
    THolidayData rule = dialog_.WorkRecord();
    return THolidayOp(&rule).GetField(index);
  }
  bool Flag(int index) {
    THolidayData rule = dialog_.WorkRecord();
    return THolidayOp(&rule).GetFlag(index);
  }
  // The last error message shown.
  std::string LastError() const { return prompts_.Last("error").Text.toStdString(); }
};

// --- every rule the dialog can write comes back unchanged ---

struct RoundTripCase {
  // Becomes the test name through the instantiation's name generator.
  const char* label;
  // May be null to test the base rule from MakeRule alone.
  std::function<void(THolidayOp&)> fill;
};

// Joins the dialog fixture with a RoundTripCase parameter.
class RuleDialogRoundTrip : public RuleDialogTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(RuleDialogRoundTrip, LoadThenOkGivesTheSameRule) {
  const THolidayData rule = MakeRule(GetParam().fill);
  ExpectSameRule(rule, RoundTrip(rule));
  // Loading a rule the dialog can write, then pressing OK, must record no prompt in Asked.
  EXPECT_EQ(prompts_.Asked.size(), 0u);
}

// Each fill starts from MakeRule's base, so it sets only what differs from a periodic, every-year,
// every-month, every-day rule. Several lambdas chain calls with the built-in comma operator, which
// runs them left to right.
const RoundTripCase kRoundTrips[] = {
    // Days of the month.
    {"listed_days",
     [](THolidayOp& op) {
       op.SetField(rfMonthMode, mmListedMonths);
       // Listed months January and July, with days 1, 2 and 31.
       op.SetField(rfMonthMask, MonthBit(1) | MonthBit(7));
       op.SetField(rfDayMask, DayBit(1) | DayBit(2) | DayBit(31));
     }},
    {"every_day_every_month", nullptr},
    {"old_calendar_day",
     [](THolidayOp& op) {
       op.SetField(rfMonthMode, mmListedMonths);
       op.SetField(rfMonthMask, MonthBit(8));
       // The old-calendar flag with one listed month. It is stored as a flag, apart from the month
       // mode.
       op.SetFlag(flOldCalendar, true);
       op.SetField(rfDayMask, DayBit(15));
     }},
    {"old_calendar_every_month",
     [](THolidayOp& op) {
       // The old calendar with every month. The all-twelve-months test shows this rule reopens as
       // twelve listed months, and OK gives this same rule back.
       op.SetFlag(flOldCalendar, true);
       op.SetField(rfDayMask, DayBit(15));
     }},
    {"branch_every", [](THolidayOp& op) { DayMode(op, dmBranch, ocEvery), op.SetField(rfBranch, 1); }},
    {"branch_first", [](THolidayOp& op) { DayMode(op, dmBranch, ocFirst), op.SetField(rfBranch, 11); }},
    {"branch_last", [](THolidayOp& op) { DayMode(op, dmBranch, ocLast), op.SetField(rfBranch, 0); }},
    // Month end.
    {"month_end_last_day", [](THolidayOp& op) { DayMode(op, dmMonthEnd, meLastDay); }},
    {"month_end_last_friday",
     [](THolidayOp& op) {
       DayMode(op, dmMonthEnd, meLastWeekday);
       // The last-weekday sub-type takes its day from the weekday mask, here Friday.
       op.SetField(rfWeekdays, WeekdayBit(wdFriday));
     }},
    // N-th week.
    {"second_monday",
     [](THolidayOp& op) {
       // For the N-th week mode, the sub-type is 0 and rfNumber is a mask of weeks of the month.
       // WeekOfMonthBit(2) picks the second week.
       DayMode(op, dmNthWeek, 0);
       op.SetField(rfNumber, WeekOfMonthBit(2));
       op.SetField(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"every_week_weekend",
     [](THolidayOp& op) {
       DayMode(op, dmNthWeek, 0);
       // No week bit in rfNumber; the label names this case every week.
       op.SetField(rfWeekdays, WeekdayBit(wdSunday) | WeekdayBit(wdSaturday));
     }},
    // Periods, each sub-type of the list.
    {"period_every_day",
     [](THolidayOp& op) {
       DayMode(op, dmPeriod, ptEveryDay);
       op.SetField(rfFromDay, 25);
       // Sets the start day and the length of the period.
       op.SetField(rfSpanDays, 10);
     }},
    {"period_every_3_days",
     [](THolidayOp& op) {
       DayMode(op, dmPeriod, ptEveryNDays);
       op.SetField(rfFromDay, 1);
       op.SetField(rfSpanDays, 365);
       // rfNumber holds the step of the every-N-days sub-type.
       op.SetField(rfNumber, 3);
     }},
    {"period_digit",
     [](THolidayOp& op) {
       DayMode(op, dmPeriod, ptDigit);
       op.SetField(rfFromDay, 31);
       // A span of 0 and a start day of 31 are edge values that must come back unchanged.
       op.SetField(rfSpanDays, 0);
       op.SetField(rfNumber, 5);
     }},
    {"period_branch",
     [](THolidayOp& op) {
       DayMode(op, dmPeriod, ptBranch);
       op.SetField(rfFromDay, 10);
       op.SetField(rfSpanDays, 7);
       // For the period branch sub-type, the branch goes in rfNumber, not in rfBranch.
       op.SetField(rfNumber, 11);
     }},
    // Solar terms.
    {"term_day",
     [](THolidayOp& op) { DayMode(op, dmSolarTerm, ttOnDay), op.SetField(rfNumber, 0), op.SetField(rfShiftDays, 1); }},
    {"term_before",
     [](THolidayOp& op) {
       // Term 23 with a shift of 1 day.
       DayMode(op, dmSolarTerm, ttBefore), op.SetField(rfNumber, 23), op.SetField(rfShiftDays, 1);
     }},
    {"term_after",
     [](THolidayOp& op) {
       // A shift of 15 days is the largest that MoveDate offers; see the solar-term shift test.
       DayMode(op, dmSolarTerm, ttAfter), op.SetField(rfNumber, 12), op.SetField(rfShiftDays, 15);
     }},
    // Doyo, every sub-type of the list.
    {"doyo_every_day", [](THolidayOp& op) { DayMode(op, dmDoyo, dyEveryDay); }},
    {"doyo_every_n_days", [](THolidayOp& op) { DayMode(op, dmDoyo, dyEveryNDays), op.SetField(rfNumber, 31); }},
    {"doyo_first_day", [](THolidayOp& op) { DayMode(op, dmDoyo, dyFirstDay); }},
    {"doyo_last_day", [](THolidayOp& op) { DayMode(op, dmDoyo, dyLastDay); }},
    {"doyo_first_ox_day",
     [](THolidayOp& op) {
       DayMode(op, dmDoyo, dyBranch);
       op.SetField(rfBranch, 1);
       // For Doyo, the branch sits in rfBranch and the first or last choice in rfOccurrence.
       op.SetField(rfOccurrence, ocFirst);
     }},
    {"doyo_last_branch_day",
     [](THolidayOp& op) {
       DayMode(op, dmDoyo, dyBranch);
       // Branch 11 with the last occurrence.
       op.SetField(rfBranch, 11);
       op.SetField(rfOccurrence, ocLast);
     }},
    {"doyo_unused_5", [](THolidayOp& op) { DayMode(op, dmDoyo, 5); }},
    {"doyo_weekdays",
     [](THolidayOp& op) {
       DayMode(op, dmDoyo, dyWeekdays);
       // The weekday sub-type takes its days from rfWeekdays.
       op.SetField(rfWeekdays, WeekdayBit(wdWednesday));
     }},
    // Weeks of the year.
    {"week_of_year",
     [](THolidayOp& op) {
       // Week-of-year rules pair with the N-th week day mode. The week-of-year test shows the
       // dialog forces that day choice.
       WeeksOfYear(op, mmWeekOfYear);
       op.SetField(rfWeekNo, 53);
       // rfNumber stays 0 because the dialog disables and clears WeekList in week-of-year mode.
       DayMode(op, dmNthWeek, 0);
       op.SetField(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"odd_weeks",
     [](THolidayOp& op) {
       WeeksOfYear(op, mmOddWeeks);
       DayMode(op, dmNthWeek, 0);
       op.SetField(rfWeekdays, WeekdayBit(wdTuesday));
     }},
    {"even_weeks_second_week",
     [](THolidayOp& op) {
       WeeksOfYear(op, mmEvenWeeks);
       DayMode(op, dmNthWeek, 0);
       // Unlike week-of-year, the odd and even week modes keep a week-of-month mask, and it comes
       // back unchanged.
       op.SetField(rfNumber, WeekOfMonthBit(2));
       op.SetField(rfWeekdays, WeekdayBit(wdThursday));
     }},
    {"week_of_year_by_listed_days",
     [](THolidayOp& op) {
       // Loaded without a day mode, this week-of-year rule keeps its listed day.
       WeeksOfYear(op, mmWeekOfYear);
       op.SetField(rfWeekNo, 2);
       op.SetField(rfDayMask, DayBit(10));
     }},
    // Years, span, look and substitution.
    {"every_4_years_except_every_100",
     [](THolidayOp& op) {
       op.SetField(rfYearType, ytInterval);
       op.SetField(rfYearInterval, 4);
       // Every fourth year, except every hundredth.
       op.SetField(rfYearExcept, 100);
     }},
    {"largest_interval_and_exclusion",
     [](THolidayOp& op) {
       op.SetField(rfYearType, ytInterval);
       // 4095 is the largest interval and exclusion stored; 4096 is refused in the number cases.
       op.SetField(rfYearInterval, 4095);
       op.SetField(rfYearExcept, 4095);
     }},
    {"odd_years_closed_span",
     [](THolidayOp& op) {
       op.SetField(rfYearType, ytOddYears);
       // A start of 0 is what a new rule shows as "0.00".
       op.SetField(rfStart, 0);
       // 203012 is December 2030.
       op.SetField(rfEnd, 203012);
     }},
    {"even_years", [](THolidayOp& op) { op.SetField(rfYearType, ytEvenYears), op.SetField(rfYearExcept, 3); }},
    {"huge_span_end", [](THolidayOp& op) { op.SetField(rfEnd, 4294967212u); }},
    {"holiday_moves_later",
     [](THolidayOp& op) {
       op.SetField(rfKind, rkHoliday);
       op.SetField(rfSubstType, stLater);
       // For the holiday kind, only Sunday comes back as the blocked day. The national-holiday
       // test shows OK writes Sunday whatever the grid holds, so other bits here would not
       // survive.
       op.SetField(rfBlockDays, WeekdayBit(wdSunday));
     }},
    {"day_off_cancelled_on_holidays_and_weekends",
     [](THolidayOp& op) {
       op.SetField(rfKind, rkDayOff);
       op.SetField(rfSubstType, stCancel);
       // The day-off kind keeps the national-holiday bit alongside the weekend bits.
       op.SetField(rfBlockDays, kBlockNationalHoliday | WeekdayBit(wdSunday) | WeekdayBit(wdSaturday));
     }},
    {"moves_earlier", [](THolidayOp& op) { op.SetField(rfSubstType, stEarlier), op.SetField(rfBlockDays, 0x7F); }},
    {"look",
     [](THolidayOp& op) {
       op.SetField(rfKind, rkAnniversary);
       op.SetFlag(flBold, true);
       op.SetFlag(flItalic, true);
       // The colour is stored as a code; its shown colour is checked in the colour tests.
       op.SetField(rfColor, 271);
       op.SetField(rfBackMode, bmExceptWeekend);
       // The smallest display size, against MakeRule's medium.
       op.SetField(rfSize, dsSmallest);
     }},
    {"kinds_and_sizes",
     [](THolidayOp& op) {
       op.SetField(rfKind, rkSpecial);
       op.SetField(rfColor, 15);
       op.SetField(rfBackMode, bmExceptSunday);
       op.SetField(rfSize, dsLarge);
     }},
    // Values no control shows, as a definition file can hold them: kept as they were.
    {"kept_colour_code_above_the_list", [](THolidayOp& op) { op.SetField(rfColor, 4000); }},
    {"kept_period_of_weekdays",
     [](THolidayOp& op) {
       // No control shows this period sub-type, yet the loaded value is written back as it was.
       DayMode(op, dmPeriod, ptWeekdays);
       op.SetField(rfFromDay, 1);
       op.SetField(rfSpanDays, 14);
       op.SetField(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"kept_unused_day_mode_3",
     [](THolidayOp& op) {
       // Day mode 3 with sub-type 5 and its number and weekdays; all are kept untouched by loading
       // and OK.
       DayMode(op, dmUnused3, 5);
       op.SetField(rfNumber, 9);
       op.SetField(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"kept_unused_day_mode_7", [](THolidayOp& op) { DayMode(op, dmUnused7, 0); }},
    {"kept_term_index_above_the_list",
     [](THolidayOp& op) { DayMode(op, dmSolarTerm, ttOnDay), op.SetField(rfNumber, 30), op.SetField(rfShiftDays, 1); }},
};

// Each case is named by its label. Google Test needs these names to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, RuleDialogRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.label; });

// --- new rules ---

TEST_F(RuleDialogTest, NewRuleIsForTodayEveryYear) {
  // Overrides the fixture's today with 15 April 2024. The new-rule defaults follow it: month 4 and
  // day 15.
  ScopedToday april(EncodeDate(2024, 4, 15));
  dialog_.LoadRule(nullptr);
  EXPECT_EQ(dialog_.Kind->currentIndex(), static_cast<int>(rkPeriodic));
  // A new rule opens as listed months holding only today's month, not as every month.
  EXPECT_EQ(dialog_.MonthGroup->ItemIndex(), static_cast<int>(mmListedMonths));
  EXPECT_EQ(static_cast<uint32_t>(dialog_.MonthList->GetMask()), MonthBit(4));
  EXPECT_TRUE(dialog_.MonthList->isEnabled());
  EXPECT_TRUE(dialog_.QRekiCheck->isEnabled());
  // WeekNum is used only in week-of-year mode.
  EXPECT_FALSE(dialog_.WeekNum->isEnabled());
  EXPECT_EQ(dialog_.DayGroup->ItemIndex(), dcDate);
  EXPECT_EQ(dialog_.DateType->ItemIndex(), dtListedDays);
  EXPECT_EQ(static_cast<uint32_t>(dialog_.SelectDays->GetMask()), DayBit(15));
  EXPECT_TRUE(dialog_.SelectDays->isEnabled());
  // DateValue shows the same day as the day grid.
  EXPECT_EQ(dialog_.DateValue->Value(), 15);
  // Start 0 is shown as "0.00"; the open end is shown as "9999".
  EXPECT_EQ(dialog_.Start->text(), QStringLiteral("0.00"));
  EXPECT_EQ(dialog_.Terminate->text(), QStringLiteral("9999"));
  EXPECT_EQ(dialog_.CellColors->ItemIndex(), static_cast<int>(bmNone));
  EXPECT_EQ(dialog_.DispSize->ItemIndex(), static_cast<int>(dsMedium));
  EXPECT_EQ(dialog_.ColorList->currentIndex(), 0);
  EXPECT_EQ(dialog_.ColorVal->text(), QStringLiteral("#808080"));

  // A name is needed before OK accepts; see the empty-name test.
  dialog_.Name->setText(QStringLiteral("創立記念日"));
  ASSERT_TRUE(dialog_.OkBtnClick());
  EXPECT_EQ(Field(rfKind), rkPeriodic);
  EXPECT_EQ(Field(rfMonthMode), mmListedMonths);
  EXPECT_EQ(Field(rfMonthMask), MonthBit(4));
  // Listed days are written as a day mask, without the day-mode flag.
  EXPECT_FALSE(Flag(flDayMode));
  EXPECT_EQ(Field(rfDayMask), DayBit(15));
  EXPECT_EQ(Field(rfStart), 0u);
  EXPECT_EQ(Field(rfEnd), kOpenEndYM);
  EXPECT_EQ(Field(rfYearType), ytEveryYear);
  THolidayData rule = dialog_.WorkRecord();
  // DateText gives the rule's date in words, here for month 4 and day 15.
  EXPECT_EQ(THolidayOp(&rule).DateText(), Sjis("4月15日"));
  EXPECT_EQ(THolidayOp(&rule).GetText(0), Sjis("創立記念日"));
}

TEST_F(RuleDialogTest, NewRuleOnACalendarDayStartsInItsYear) {
  // The start is the date's year with month 00: 2025 gives "2025.00", stored as 202500. The month
  // and day come from the date.
  dialog_.LoadNewRuleOn(EncodeDate(2025, 11, 3));
  EXPECT_EQ(dialog_.Start->text(), QStringLiteral("2025.00"));
  EXPECT_EQ(static_cast<uint32_t>(dialog_.MonthList->GetMask()), MonthBit(11));
  EXPECT_EQ(static_cast<uint32_t>(dialog_.SelectDays->GetMask()), DayBit(3));
  dialog_.Name->setText(QStringLiteral("文化祭"));
  ASSERT_TRUE(dialog_.OkBtnClick());
  EXPECT_EQ(Field(rfStart), 202500u);
  EXPECT_EQ(Field(rfEnd), kOpenEndYM);
  EXPECT_EQ(Field(rfKind), rkPeriodic);
  EXPECT_EQ(Field(rfDayMask), DayBit(3));
}

// --- edge cases of loading and writing ---

TEST_F(RuleDialogTest, NationalHolidayBlocksSundaysOnlyWhateverTheGridShows) {
  // A holiday rule moved later, loaded again on each pass of the loop.
  const THolidayData rule = MakeRule([](THolidayOp& op) {
    op.SetField(rfKind, rkHoliday);
    op.SetField(rfSubstType, stLater);
  });
  // One pass with a substitution and one without. The blocked days come out the same either way.
  for (int subst : {static_cast<int>(stLater), static_cast<int>(stNone)}) {
    SCOPED_TRACE(subst);
    dialog_.LoadRule(&rule);
    dialog_.SubsType->SetItemIndex(subst);
    // The grid holds the national-holiday bit and Monday, but OK writes Sunday alone for this
    // kind.
    dialog_.SubsWeek->SetMask(static_cast<int32_t>(kBlockNationalHoliday | WeekdayBit(wdMonday)));
    ASSERT_TRUE(dialog_.OkBtnClick());
    EXPECT_EQ(Field(rfBlockDays), WeekdayBit(wdSunday));
    // The substitution type is stored as chosen, apart from the blocked days.
    EXPECT_EQ(Field(rfSubstType), static_cast<uint32_t>(subst));
  }
}

TEST_F(RuleDialogTest, NoSubstitutionBlocksNoDay) {
  // A new rule, given a name so that OK can succeed.
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("x"));
  dialog_.SubsType->SetItemIndex(stLater);
  dialog_.SubsWeek->SetMask(static_cast<int32_t>(WeekdayBit(wdSaturday)));
  dialog_.SubsType->SetItemIndex(stNone);  // the handler runs on the change
  EXPECT_EQ(dialog_.SubsWeek->GetMask(), 0);
  dialog_.SubsWeek->SetMask(static_cast<int32_t>(WeekdayBit(wdSaturday)));  // and OK runs it again
  ASSERT_TRUE(dialog_.OkBtnClick());
  EXPECT_EQ(Field(rfBlockDays), 0u);
}

TEST_F(RuleDialogTest, KindChosenByTheUserRunsItsHandlerAndRefreshesTheSample) {
  dialog_.LoadRule(nullptr);
  // Monday is set first so that a change made by the handler shows.
  dialog_.SubsWeek->SetMask(static_cast<int32_t>(WeekdayBit(wdMonday)));
  dialog_.Kind->setCurrentIndex(rkHoliday);  // a choice made by code runs nothing
  EXPECT_EQ(static_cast<uint32_t>(dialog_.SubsWeek->GetMask()), WeekdayBit(wdMonday));
  EXPECT_EQ(dialog_.ColorVal->text(), QStringLiteral("#808080"));
  emit dialog_.Kind->activated(rkHoliday);  // the user's choice
  EXPECT_EQ(static_cast<uint32_t>(dialog_.SubsWeek->GetMask()), WeekdayBit(wdSunday));
  // The handler for the holiday kind sets Sunday as the blocked day and refreshes the colour text.
  EXPECT_EQ(dialog_.ColorVal->text(), QStringLiteral("#4444FF"));
}

TEST_F(RuleDialogTest, YearTypeChangeResetsTheExclusionAndSwitchesTheInterval) {
  // An every-year rule with an exclusion of 5.
  const THolidayData rule = MakeRule([](THolidayOp& op) { op.SetField(rfYearExcept, 5); });
  dialog_.LoadRule(&rule);
  EXPECT_EQ(dialog_.YearExcept->text(), QStringLiteral("5"));
  EXPECT_TRUE(dialog_.YearInterval->isEnabled());  // every year: the year handler never ran
  // SetItemIndex on the current index sends no change, as the radio-group test shows, so the
  // exclusion stays.
  dialog_.YearTypes->SetItemIndex(ytEveryYear);    // no change: nothing runs
  EXPECT_EQ(dialog_.YearExcept->text(), QStringLiteral("5"));
  // A click on another button is a real change. Choosing an interval resets the exclusion to 0.
  dialog_.YearTypes->Button(ytInterval)->click();
  EXPECT_TRUE(dialog_.YearInterval->isEnabled());
  EXPECT_EQ(dialog_.YearExcept->text(), QStringLiteral("0"));
  // The exclusion is set to 7 so that the next reset can be seen.
  dialog_.YearExcept->SetValue(7);
  // Even years disable the interval and again reset the exclusion.
  dialog_.YearTypes->SetItemIndex(ytEvenYears);
  EXPECT_FALSE(dialog_.YearInterval->isEnabled());
  EXPECT_EQ(dialog_.YearExcept->text(), QStringLiteral("0"));

  const THolidayData every4 = MakeRule([](THolidayOp& op) {
    op.SetField(rfYearType, ytInterval);
    op.SetField(rfYearInterval, 4);
    op.SetField(rfYearExcept, 100);
  });
  // Loading a rule with an interval runs the year handler too, yet the loaded exclusion of 100
  // stays.
  dialog_.LoadRule(&every4);
  EXPECT_TRUE(dialog_.YearInterval->isEnabled());
  EXPECT_EQ(dialog_.YearExcept->text(), QStringLiteral("100"));  // set after the cascade
}

TEST_F(RuleDialogTest, BranchDayOpensAsDateWithBranch) {
  const THolidayData rule = MakeRule([](THolidayOp& op) {
    // The branch day mode, with first as its sub-type and branch 4.
    DayMode(op, dmBranch, ocFirst);
    op.SetField(rfBranch, 4);
  });
  dialog_.LoadRule(&rule);
  EXPECT_EQ(dialog_.DayGroup->ItemIndex(), dcDate);
  EXPECT_EQ(dialog_.DateType->ItemIndex(), dtBranchDay);
  // ShiName shows the branch as its index; ShiTimes shows the sub-type.
  EXPECT_EQ(dialog_.ShiName->currentIndex(), 4);
  EXPECT_EQ(dialog_.ShiTimes->currentIndex(), static_cast<int>(ocFirst));
  EXPECT_TRUE(dialog_.ShiGroup->isEnabled());
  EXPECT_TRUE(dialog_.ShiName->isEnabled());
  // A branch day uses the weekday mask but not the day grid; the date-type test shows the same
  // split.
  EXPECT_FALSE(dialog_.SelectDays->isEnabled());
  EXPECT_TRUE(dialog_.WeekMask->isEnabled());
}

TEST_F(RuleDialogTest, MonthEndWithAnotherSubTypeOpensAsEveryDay) {
  // Sub-type 3 is neither last day nor last weekday, so the dialog opens this rule as every day.
  const THolidayData rule = MakeRule([](THolidayOp& op) { DayMode(op, dmMonthEnd, 3); });
  dialog_.LoadRule(&rule);
  EXPECT_EQ(dialog_.DayGroup->ItemIndex(), dcDate);
  EXPECT_EQ(dialog_.DateType->ItemIndex(), dtEveryDay);
  ASSERT_TRUE(dialog_.OkBtnClick());
  // Every day is written as an empty day mask without the flag, which is also MakeRule's base
  // rule.
  EXPECT_FALSE(Flag(flDayMode));  // every day, as the sub-type meant
  EXPECT_EQ(Field(rfDayMask), 0u);
}

TEST_F(RuleDialogTest, ColorValShowsTheColourBlueFirst) {
  struct Case {
    TRuleKind kind;
    int code;
    const char* shown;
  };
  // Holiday and day-off rules with code 0 show a colour of their own. The periodic and general
  // rows show the colour of their code. The kind and code streamed on failure name the row.
  for (const Case& c : {Case{rkHoliday, 0, "#4444FF"}, Case{rkDayOff, 0, "#8888FF"}, Case{rkPeriodic, 16, "#164CEE"},
                        Case{rkPeriodic, 4, "#FF0000"}, Case{rkGeneral, 271, "#414F33"}}) {
    const THolidayData rule = MakeRule([&](THolidayOp& op) {
      op.SetField(rfKind, c.kind);
      op.SetField(rfColor, static_cast<uint32_t>(c.code));
    });
    dialog_.LoadRule(&rule);
    EXPECT_EQ(dialog_.ColorVal->text().toStdString(), c.shown) << c.kind << "/" << c.code;
  }
}

TEST_F(RuleDialogTest, ColourChosenByTheUserRefreshesTheSample) {
  dialog_.LoadRule(nullptr);
  // setCurrentIndex alone runs no handler. The emitted activated signal stands for the user's
  // pick.
  dialog_.ColorList->setCurrentIndex(4);
  emit dialog_.ColorList->activated(4);
  EXPECT_EQ(dialog_.ColorVal->text(), QStringLiteral("#FF0000"));
  // The sample caption's text colour is updated along with ColorVal.
  EXPECT_EQ(dialog_.DispFont->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The comma expression sets the name before OK, inside the one assertion.
  ASSERT_TRUE((dialog_.Name->setText("x"), dialog_.OkBtnClick()));
  EXPECT_EQ(Field(rfColor), 4u);
}

TEST_F(RuleDialogTest, BoldAndItalicShowOnTheSampleCaptionOnly) {
  dialog_.LoadRule(nullptr);
  // A new rule starts without bold.
  EXPECT_FALSE(dialog_.DispFont->font().bold());
  // Each check box changes only the DispFont caption's font.
  dialog_.BoldCheck->setChecked(true);
  EXPECT_TRUE(dialog_.DispFont->font().bold());
  EXPECT_FALSE(dialog_.DispFont->font().italic());
  dialog_.ItalicCheck->setChecked(true);
  EXPECT_TRUE(dialog_.DispFont->font().italic());
  dialog_.BoldCheck->setChecked(false);
  EXPECT_FALSE(dialog_.DispFont->font().bold());
  // The controls inside keep their own look.
  EXPECT_TRUE(dialog_.BoldCheck->font().bold());
  EXPECT_FALSE(dialog_.BoldCheck->font().italic());
  EXPECT_TRUE(dialog_.ItalicCheck->font().italic());
  // DispSample does not take the italic style either.
  EXPECT_FALSE(dialog_.DispSample->font().italic());
}

TEST_F(RuleDialogTest, ColourListDrawsSwatches) {
  dialog_.LoadRule(nullptr);
  // The kind is set by code, so no handler runs. The swatch for item 0 still follows the holiday
  // kind.
  dialog_.Kind->setCurrentIndex(rkHoliday);
  EXPECT_EQ(dialog_.ColorList->count(), kColorListCount);
  QImage image(20, 10, QImage::Format_RGB32);
  // A black canvas and a green brush make both the painted pixels and the brush restore visible.
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setBrush(Qt::green);
  dialog_.ColorListDrawItem(painter, 0, QRect(0, 0, 20, 10), false);
  EXPECT_EQ(painter.brush().color(), QColor(Qt::green));  // the canvas gets its brush back
  painter.end();
  // The corner of the item gets the window colour as background; the centre gets the swatch.
  EXPECT_EQ(PixelAt(image, {0, 0}), FromQColor(ToQColor(clWindow)));
  EXPECT_EQ(PixelAt(image, {10, 5}), RGB(255, 68, 68));  // item 0: the kind's own colour

  QImage second(20, 20, QImage::Format_RGB32);
  QPainter p2(&second);
  // Item 16 is drawn in the top row and item 1, marked as selected, in the bottom row.
  dialog_.ColorListDrawItem(p2, 16, QRect(0, 0, 20, 10), false);
  dialog_.ColorListDrawItem(p2, 1, QRect(0, 10, 20, 10), true);
  p2.end();
  EXPECT_EQ(PixelAt(second, {10, 5}), RGB(238, 76, 22));
  EXPECT_EQ(PixelAt(second, {10, 15}), RGB(255, 0, 0));
  // A selected item gets a frame in the highlight colour at its edge.
  EXPECT_EQ(PixelAt(second, {0, 10}), FromQColor(ToQColor(clHighlight)));  // the focus frame
}

TEST_F(RuleDialogTest, OpenColourListShowsEverySwatchInRowsOf16) {
  dialog_.LoadRule(nullptr);
  // Shown, with events processed, so the popup has real geometry.
  dialog_.show();
  dialog_.ColorList->setCurrentIndex(40);
  dialog_.ColorList->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = dialog_.ColorList->view();
  const int side = dialog_.ColorList->SwatchSide();
  // Index 16 starts the second row, at one swatch side down.
  const QRect second_row = view->visualRect(view->model()->index(16, 0));
  EXPECT_EQ(second_row.topLeft(), QPoint(0, side));
  const QRect last = view->visualRect(view->model()->index(kColorListCount - 1, 0));
  // The last item sits at column 15 of row 16. As index 16×16+15 = 271, this assumes 272 items.
  EXPECT_EQ(last.topLeft(), QPoint(15 * side, 16 * side));
  // The whole last swatch lies inside the viewport, so every swatch is visible without scrolling.
  EXPECT_TRUE(view->viewport()->rect().contains(last));
  dialog_.ColorList->hidePopup();
  dialog_.hide();
}

// --- the handlers ---

TEST_F(RuleDialogTest, DayChoiceEnablesTheControlsItUses) {
  struct Case {
    TDayChoice choice;
    // DateType, SelectDays, LastType, WeekList, WeekMask, ShiGroup, PerioGrp, SekkiGrp, DoyoGrp
    std::vector<bool> enabled;
  };
  const Case cases[] = {
      {dcDate, {true, true, false, false, false, false, false, false, false}},
      {dcMonthEnd, {false, false, true, false, false, false, false, false, false}},
      {dcNthWeek, {false, false, false, true, true, false, false, false, false}},
      {dcPeriod, {false, false, false, false, true, false, true, false, false}},
      {dcSolarTerm, {false, false, false, false, false, false, false, true, false}},
      {dcDoyo, {false, false, false, false, false, true, false, false, true}},
  };
  // The table lists the enabled state of each control, in the order of the controls vector.
  dialog_.LoadRule(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // A button click is a real change, so the day handler runs.
    dialog_.DayGroup->Button(c.choice)->click();
    const std::vector<QWidget*> controls = {dialog_.DateType, dialog_.SelectDays, dialog_.LastType,
                                            dialog_.WeekList, dialog_.WeekMask,   dialog_.ShiGroup,
                                            dialog_.PerioGrp, dialog_.SekkiGrp,   dialog_.DoyoGrp};
    for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->isEnabled(), c.enabled[i]) << i;
    // The clear button follows the day grid.
    EXPECT_EQ(dialog_.ClearDay->isEnabled(), dialog_.SelectDays->isEnabled());
  }
}

TEST_F(RuleDialogTest, DateTypeAndLastTypeEnableTheirControls) {
  dialog_.LoadRule(nullptr);
  struct Case {
    TDateChoice choice;
    bool days, branch, weekdays;
  };
  // Every day and branch day use the weekday mask; listed days use the grid instead. Only branch
  // day enables the branch controls.
  for (const Case& c : {Case{dtEveryDay, false, false, true}, Case{dtBranchDay, false, true, true},
                        Case{dtListedDays, true, false, false}}) {
    dialog_.DateType->SetItemIndex(c.choice);
    EXPECT_EQ(dialog_.SelectDays->isEnabled(), c.days) << c.choice;
    EXPECT_EQ(dialog_.ShiGroup->isEnabled(), c.branch) << c.choice;
    EXPECT_EQ(dialog_.ShiTimes->isEnabled(), c.branch) << c.choice;
    EXPECT_EQ(dialog_.WeekMask->isEnabled(), c.weekdays) << c.choice;
  }
  // Month end without a sub-type choice leaves the weekday mask off.
  dialog_.DayGroup->SetItemIndex(dcMonthEnd);
  EXPECT_FALSE(dialog_.WeekMask->isEnabled());
  // The last-weekday sub-type turns the weekday mask on, and last day turns it off again.
  dialog_.LastType->SetItemIndex(lcLastWeekday);
  EXPECT_TRUE(dialog_.WeekMask->isEnabled());
  dialog_.LastType->SetItemIndex(lcLastDay);
  EXPECT_FALSE(dialog_.WeekMask->isEnabled());
}

TEST_F(RuleDialogTest, ClearDayEmptiesTheDayGrid) {
  dialog_.LoadRule(nullptr);
  // A new rule holds today's day, so the grid starts non-empty and the clear can be seen.
  ASSERT_NE(dialog_.SelectDays->GetMask(), 0);
  dialog_.ClearDay->click();
  EXPECT_EQ(dialog_.SelectDays->GetMask(), 0);
}

TEST_F(RuleDialogTest, SetGroupEnabledSwitchesTheGroupAndItsControls) {
  // Called without loading a rule; the group and the controls inside it switch together.
  dialog_.SetGroupEnabled(dialog_.SekkiGrp, true);
  EXPECT_TRUE(dialog_.MoveDate->isEnabled());
  dialog_.SetGroupEnabled(dialog_.SekkiGrp, false);
  EXPECT_FALSE(dialog_.SekkiGrp->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(dialog_.SekkiName), static_cast<QWidget*>(dialog_.SekkiDate),
                     static_cast<QWidget*>(dialog_.MoveDate)})
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(RuleDialogTest, RadioGroupRunsItsHandlerOnlyOnARealChange) {
  TRadioGroup group(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b")});
  std::vector<int> changes;
  QObject::connect(&group, &TRadioGroup::itemIndexChanged, [&](int i) { changes.push_back(i); });
  // From none to 0 emits 0; setting 0 again and clicking the checked button emit nothing; the
  // click on b emits 1; -1 emits -1. Index 7 matches no button, so the index stays -1 and nothing
  // is emitted.
  group.SetItemIndex(0);
  group.SetItemIndex(0);
  group.Button(0)->click();  // the user clicks the chosen item again
  group.Button(1)->click();
  group.SetItemIndex(-1);
  group.SetItemIndex(7);  // no such item: still none
  EXPECT_EQ(changes, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(group.ItemIndex(), -1);
  // With no item chosen, no button stays checked.
  EXPECT_FALSE(group.Button(1)->isChecked());
}

// --- the decisions on OK ---

TEST_F(RuleDialogTest, EmptyNameKeepsTheDialogOpenAndStoresNothing) {
  // The second name holds ASCII spaces and an ideographic space. Both names count as empty.
  for (const char* name : {"", "  \u3000"}) {
    dialog_.LoadRule(nullptr);
    dialog_.Name->setText(QString::fromUtf8(name));
    EXPECT_FALSE(dialog_.OkBtnClick());
    EXPECT_EQ(LastError(), "名称を入力してください");
    // On refusal, the focus goes to the control to fix, and WorkRecord stays a default rule.
    EXPECT_EQ(dialog_.focusWidget(), dialog_.Name);
    EXPECT_EQ(dialog_.WorkRecord(), THolidayData{});
  }
  // Pressing OK with the button leaves the dialog open.
  dialog_.OkBtn->click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  // Three errors in all: one from each pass of the loop and one from the button.
  EXPECT_EQ(prompts_.Count("error"), 3);
}

TEST_F(RuleDialogTest, ListedMonthsWithoutAMonthKeepTheDialogOpen) {
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("x"));
  // Listed months with an empty mask.
  dialog_.MonthList->SetMask(0);
  EXPECT_FALSE(dialog_.OkBtnClick());
  EXPECT_EQ(LastError(), "月を選択してください");
  EXPECT_EQ(dialog_.focusWidget(), dialog_.MonthList);
  EXPECT_EQ(dialog_.WorkRecord(), THolidayData{});
  // The refusal goes through an error prompt only; no message prompt is recorded.
  EXPECT_EQ(prompts_.Count("message"), 0);
}

TEST_F(RuleDialogTest, AllTwelveMonthsAreStoredAsEveryMonth) {
  for (bool old_calendar : {false, true}) {
    SCOPED_TRACE(old_calendar);
    dialog_.LoadRule(nullptr);
    dialog_.Name->setText(QStringLiteral("x"));
    // All twelve months picked as listed months, once in each calendar.
    dialog_.MonthList->SetMask(static_cast<int32_t>(kAllMonths));
    dialog_.QRekiCheck->setChecked(old_calendar);
    ASSERT_TRUE(dialog_.OkBtnClick());
    EXPECT_TRUE(prompts_.Asked.empty());
    // Twelve listed months are written as every month, with the full mask and with the
    // old-calendar flag as checked.
    EXPECT_EQ(Field(rfMonthMode), mmEveryMonth);
    EXPECT_EQ(Field(rfMonthMask), kAllMonths);
    EXPECT_EQ(Flag(flOldCalendar), old_calendar);

    // Opened again: 毎月, or all twelve months of the old calendar.
    TForm2 again(prompts_);
    const THolidayData stored = dialog_.WorkRecord();
    again.LoadRule(&stored);
    // Every month reopens as every month; with the old calendar, it reopens as twelve listed
    // months.
    EXPECT_EQ(again.MonthGroup->ItemIndex(), static_cast<int>(old_calendar ? mmListedMonths : mmEveryMonth));
    EXPECT_EQ(again.QRekiCheck->isChecked(), old_calendar);
    ASSERT_TRUE(again.OkBtnClick());
    ExpectSameRule(stored, again.WorkRecord());
  }
}

TEST_F(RuleDialogTest, WeekOfYearFixesTheWeekdaysOfTheWholeWeek) {
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("週番"));
  // Solar term is chosen first, so the forced switch to N-th week can be seen.
  dialog_.DayGroup->SetItemIndex(dcSolarTerm);
  dialog_.MonthGroup->Button(mmWeekOfYear)->click();
  // Week-of-year mode forces the N-th week day choice and locks the choices that do not apply.
  EXPECT_EQ(dialog_.DayGroup->ItemIndex(), dcNthWeek);
  EXPECT_FALSE(dialog_.DayGroup->isEnabled());
  EXPECT_FALSE(dialog_.WeekList->isEnabled());
  EXPECT_EQ(dialog_.WeekList->GetMask(), 0);
  EXPECT_TRUE(dialog_.WeekMask->isEnabled());
  EXPECT_TRUE(dialog_.WeekNum->isEnabled());
  EXPECT_FALSE(dialog_.MonthList->isEnabled());
  EXPECT_FALSE(dialog_.QRekiCheck->isEnabled());
  EXPECT_FALSE(dialog_.SekkiGrp->isEnabled());
  dialog_.WeekNum->SetValue(10);
  dialog_.WeekMask->SetMask(static_cast<int32_t>(WeekdayBit(wdMonday)));
  ASSERT_TRUE(dialog_.OkBtnClick());
  EXPECT_EQ(Field(rfMonthMode), mmWeekOfYear);
  EXPECT_EQ(Field(rfWeekNo), 10u);
  // rfNumber is 0 because WeekList is cleared in this mode.
  EXPECT_EQ(Field(rfDayMode), dmNthWeek);
  EXPECT_EQ(Field(rfNumber), 0u);
  EXPECT_EQ(Field(rfWeekdays), WeekdayBit(wdMonday));

  // Week 10 of 2026 runs from 5 to 11 March; its Monday is the 9th.
  THolidayData rule = dialog_.WorkRecord();
  THolidayOp op(&rule);
  // The 2nd and 16th are the Mondays a week before and after the 9th, so a rule that matched every
  // Monday would fail here.
  for (int day = 2; day <= 16; ++day) {
    op.SetDate(EncodeDate(2026, 3, day));
    EXPECT_EQ(op.Matches(), day == 9) << day;
  }

  // Back to every month: the day choices are the user's again.
  dialog_.MonthGroup->Button(mmEveryMonth)->click();
  // Leaving week-of-year mode unlocks the day choices again.
  EXPECT_TRUE(dialog_.DayGroup->isEnabled());
  EXPECT_TRUE(dialog_.WeekList->isEnabled());
}

struct NumberCase {
  const char* label;
  std::function<void(TForm2&)> enter;
  const char* field;    // the field the message names; null when the entry is accepted
  int problem_field;    // index of the control to fix: 0 Start, 1 Terminate, 2 YearInterval, 3 YearExcept
  uint32_t start, end;  // stored when accepted
};

class RuleDialogNumbers : public RuleDialogTest, public testing::WithParamInterface<NumberCase> {};

// Each entry is refused with its field named, or stored as entered.
TEST_P(RuleDialogNumbers, StoredAsEnteredOrRefusedWithTheFieldNamed) {
  const NumberCase& c = GetParam();
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("x"));
  // The interval year type enables YearInterval, so its entry is read and checked.
  dialog_.YearTypes->SetItemIndex(ytInterval);
  c.enter(dialog_);
  const bool accepted = dialog_.OkBtnClick();
  // A null field marks an entry that must be accepted.
  if (!c.field) {
    ASSERT_TRUE(accepted) << LastError();
    EXPECT_EQ(Field(rfStart), c.start);
    EXPECT_EQ(Field(rfEnd), c.end);
    return;
  }
  EXPECT_FALSE(accepted);
  EXPECT_NE(LastError().find(c.field), std::string::npos) << LastError();
  // The order of these controls follows the index in problem_field.
  QWidget* fields[] = {dialog_.Start, dialog_.Terminate, dialog_.YearInterval, dialog_.YearExcept};
  EXPECT_EQ(dialog_.focusWidget(), fields[c.problem_field]);
  EXPECT_EQ(dialog_.WorkRecord(), THolidayData{});
  // A refused OK also puts its message on the live line.
  EXPECT_EQ(dialog_.RuleLine->text().toStdString(), LastError());  // the live line says it too
}

// "2000.04" gives 200004. "2000" and "2000.00" both give 200000. 42949672.12 gives 4294967212,
// which fits in 32 bits, while 42949673.00 would give 4294967300 and is refused. The month needs
// two digits: "2000.4" reads as month 40 per its label. Month 13 and three month digits are
// refused. The interval and exclusion counts must be whole numbers no greater than 4095.
const NumberCase kNumberCases[] = {
    {"year_month", [](TForm2& d) { d.Start->setText("2000.04"), d.Terminate->setText("2010.12"); }, nullptr, 0, 200004,
     201012},
    {"whole_years", [](TForm2& d) { d.Start->setText("2000"), d.Terminate->setText("2000.00"); }, nullptr, 0, 200000,
     200000},
    {"open_end", [](TForm2& d) { d.Terminate->setText("9999"); }, nullptr, 0, 0, kOpenEndYM},
    {"largest_year_month", [](TForm2& d) { d.Terminate->setText("42949672.12"); }, nullptr, 0, 0, 4294967212u},
    {"month_40", [](TForm2& d) { d.Start->setText("2000.4"); }, "適用開始年月", 0, 0, 0},
    {"month_13", [](TForm2& d) { d.Terminate->setText("2000.13"); }, "適用終了年月", 1, 0, 0},
    {"three_month_digits", [](TForm2& d) { d.Start->setText("2000.101"); }, "適用開始年月", 0, 0, 0},
    {"beyond_32_bits", [](TForm2& d) { d.Start->setText("42949673.00"); }, "適用開始年月", 0, 0, 0},
    {"beyond_any_number", [](TForm2& d) { d.Terminate->setText("99999999999999999999"); }, "適用終了年月", 1, 0, 0},
    {"interval_4096", [](TForm2& d) { d.YearInterval->setText("4096"); }, "年間隔", 2, 0, 0},
    {"interval_beyond_32_bits", [](TForm2& d) { d.YearInterval->setText("99999999999"); }, "年間隔", 2, 0, 0},
    {"interval_with_point", [](TForm2& d) { d.YearInterval->setText("1.5"); }, "年間隔", 2, 0, 0},
    {"exclusion_5000", [](TForm2& d) { d.YearExcept->setText("5000"); }, "除外年数", 3, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Entries, RuleDialogNumbers, testing::ValuesIn(kNumberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.label; });

TEST_F(RuleDialogTest, LargestCountsAreStored) {
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("x"));
  // The interval year type makes both counts take effect.
  dialog_.YearTypes->SetItemIndex(ytInterval);
  dialog_.YearInterval->setText(QStringLiteral("4095"));
  dialog_.YearExcept->setText(QStringLiteral("4095"));
  ASSERT_TRUE(dialog_.OkBtnClick());
  EXPECT_EQ(Field(rfYearInterval), 4095u);
  EXPECT_EQ(Field(rfYearExcept), 4095u);
}

TEST_F(RuleDialogTest, ShiftFromASolarTermOffersWhatItsFieldHolds) {
  // The shift range is fixed at construction; no rule is loaded. A value over the top is cut to
  // 15.
  EXPECT_EQ(dialog_.MoveDate->Min(), 1);
  EXPECT_EQ(dialog_.MoveDate->Max(), 15);
  dialog_.MoveDate->SetValue(31);
  EXPECT_EQ(dialog_.MoveDate->Value(), 15);
}

TEST_F(RuleDialogTest, TextsThatCodePage932CannotHoldAreRefused) {
  dialog_.LoadRule(nullptr);
  // The trailing character cannot be held in code page 932. The message names the name field.
  dialog_.Name->setText(QString::fromUtf8("誕生日 \xF0\x9F\x8E\x82"));
  EXPECT_FALSE(dialog_.OkBtnClick());
  EXPECT_NE(LastError().find("名称"), std::string::npos);
  dialog_.Name->setText(QStringLiteral("誕生日"));
  // The comment holds one character the code page holds and one it does not. Only the one that
  // fails is quoted.
  dialog_.Comment->setText(QString::fromUtf8("\xE2\x84\x83 \xC3\xA9"));  // ℃ is there, é is not
  EXPECT_FALSE(dialog_.OkBtnClick());
  EXPECT_EQ(LastError(), "備考の「\u00E9」はシフトJISで保存できません");
  // The focus goes to the field whose text is refused.
  EXPECT_EQ(dialog_.focusWidget(), dialog_.Comment);
  dialog_.Comment->clear();
  // A character beyond the Basic Multilingual Plane is held in QString as a surrogate pair. The
  // message quotes it whole.
  dialog_.Name->setText(QString::fromUtf8("\U00020BB7野家"));
  EXPECT_FALSE(dialog_.OkBtnClick());
  EXPECT_EQ(LastError(), "名称の「\U00020BB7」はシフトJISで保存できません");
}

TEST_F(RuleDialogTest, JisFormsOfInputMethodsAreStoredAsTheirCodePageCharacters) {
  // U+301C WAVE DASH and U+2212 MINUS SIGN, as input methods type 0x8160 and 0x817C.
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QString::fromUtf8("\u301C\u2212"));
  dialog_.Comment->setText(QString::fromUtf8("\u2014\u00A2"));
  ASSERT_TRUE(dialog_.OkBtnClick()) << LastError();
  // The dialog writes these characters as the code-page bytes shown, not as a refusal.
  EXPECT_EQ(dialog_.WorkRecord().Name, "\x81\x60\x81\x7C");
  // The dash and cent sign become 0x815C and 0x8191.
  EXPECT_EQ(dialog_.WorkRecord().Comment, "\x81\x5C\x81\x91");
}

// --- the buttons ---

TEST_F(RuleDialogTest, OkAcceptsAndCancelOrEscapeRejectWithoutWriting) {
  dialog_.LoadRule(nullptr);
  dialog_.Name->setText(QStringLiteral("x"));
  dialog_.OkBtn->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  // OK is the default button.
  EXPECT_TRUE(dialog_.OkBtn->isDefault());

  TForm2 cancelled(prompts_);
  cancelled.LoadRule(nullptr);
  cancelled.Name->setText(QStringLiteral("x"));
  cancelled.CancelBtn->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  // Cancel leaves WorkRecord as a default rule.
  EXPECT_EQ(cancelled.WorkRecord(), THolidayData{});

  TForm2 escaped(prompts_);
  escaped.LoadRule(nullptr);
  // The result is set to Accepted first, so Rejected can come only from the Escape key.
  escaped.setResult(QDialog::Accepted);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&escaped, &escape);
  EXPECT_EQ(escaped.result(), QDialog::Rejected);
  // Right after loading, the focus is on the name.
  EXPECT_EQ(escaped.focusWidget(), escaped.Name);  // the name has the focus first
}

// --- the live line ---

TEST_F(RuleDialogTest, LiveLineShowsTheRuleAndItsNextThreeDays) {
  const THolidayData rule = MakeRule([](THolidayOp& op) {
    op.SetField(rfMonthMode, mmListedMonths);
    op.SetField(rfMonthMask, MonthBit(1));
    DayMode(op, dmNthWeek, 0);
    op.SetField(rfNumber, WeekOfMonthBit(2));
    op.SetField(rfWeekdays, WeekdayBit(wdMonday));
  });
  dialog_.LoadRule(&rule);
  // Today is 1 June 2026, so January 2026 has passed. The next three second Mondays of January
  // fall in 2027, 2028 and 2029.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("1月 2週 (月曜)\n次回: 2027/01/11, 2028/01/10, 2029/01/08"));

  // A click on a weekday cell changes the line at once.
  dialog_.show();
  // Shown and laid out first, so CellRect gives real geometry for the click.
  QApplication::processEvents();
  const QRect tuesday = dialog_.WeekMask->CellRect(2, 0);
  Click(dialog_.WeekMask, tuesday.center());
  // With a second weekday, the three nearest dates include two days in January 2027.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("1月 2週 (月,火曜)\n次回: 2027/01/11, 2027/01/12, 2028/01/10"));

  // A span that ends before today.
  dialog_.Terminate->setText(QStringLiteral("2020.12"));
  // An end before today leaves no date within ten years.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("1月 2週 (月,火曜)\n次回: 10 年以内にありません"));
}

TEST_F(RuleDialogTest, LiveLineCountsTodayAndStopsAfterTenYears) {
  dialog_.LoadRule(nullptr);  // today, 1 June, every year
  // Today itself counts as the first date.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("6月1日\n次回: 2026/06/01, 2027/06/01, 2028/06/01"));
  dialog_.Start->setText(QStringLiteral("2036.00"));
  // A start in 2036 leaves one date inside the ten-year window from today.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("6月1日\n次回: 2036/06/01"));
  dialog_.Start->setText(QStringLiteral("2037.00"));
  // 1 June 2037 is past the window, so no date is found.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("6月1日\n次回: 10 年以内にありません"));
  dialog_.MonthList->SetMask(0);
  dialog_.DayGroup->SetItemIndex(dcMonthEnd);  // any change refreshes the line
  // When OK would refuse the rule, the live line shows the same message instead of dates.
  EXPECT_EQ(dialog_.RuleLine->text(), QStringLiteral("月を選択してください"));
}

// --- the layout ---

TEST_F(RuleDialogTest, LayoutShowsEveryTextWhole) {
  dialog_.LoadRule(nullptr);
  dialog_.show();
  QApplication::processEvents();
  const QSize size = dialog_.size();
  // The dialog must fit within 680 by 620.
  EXPECT_LE(size.width(), 680);
  EXPECT_LE(size.height(), 620);
  for (QWidget* w : dialog_.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    // Labels, buttons and combo boxes show text. Each one that is visible must be at least as wide
    // as its minimum size hint.
    const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w);
    // RuleLine is left out; its text changes with the rule.
    if (!text || w == dialog_.RuleLine) continue;
    EXPECT_GE(w->width(), w->minimumSizeHint().width())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  dialog_.hide();
}

}  // namespace
}  // namespace hol::test
