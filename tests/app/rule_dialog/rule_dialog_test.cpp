// The rule dialog: every rule it can write survives loading and OK field by field, the handlers
// enable what each choice uses, the checks on OK keep the dialog open with a message, and the
// live line follows the controls.
#include "app/rule_dialog/rule_dialog.h"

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
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/rule_dialog/color_list.h"
#include "app/rule_dialog/radio_group.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/definition_format.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"
#include "scripted_prompts.h"
#include "support/qt_test_support.h"
#include "support/rule_builder.h"
#include "texts_whole.h"

namespace hol {

// The tests' view of the rule dialog: its controls, OK as a result, and the handlers the tests
// call directly.
class TRuleDialogTestAccess {
 public:
  // Holds only a reference, so the dialog must outlive this object; the fixture declares ui_ after
  // dialog_, so it is built after the dialog and destroyed before it.
  explicit TRuleDialogTestAccess(TRuleDialog& dialog) : dialog_(dialog) {}

  // Each accessor hands out the dialog's own widget. A test that changes one through it changes
  // the dialog itself, as a user would, and the dialog's handlers see the change.
  QLineEdit* Name() const { return dialog_.name_; }
  QLineEdit* Comment() const { return dialog_.comment_; }
  QComboBox* Kind() const { return dialog_.kind_; }
  QGroupBox* SubstituteWeekdaysGroup() const { return dialog_.substitute_weekdays_group_; }
  TSelectGrid* SubstituteWeekdays() const { return dialog_.substitute_weekdays_; }
  TRadioGroup* SubstituteType() const { return dialog_.substitute_type_; }
  QGroupBox* SpanGroup() const { return dialog_.span_group_; }
  TValueEdit* Start() const { return dialog_.start_; }
  TValueEdit* End() const { return dialog_.end_; }
  TRadioGroup* YearType() const { return dialog_.year_type_; }
  TValueEdit* YearInterval() const { return dialog_.year_interval_; }
  TValueEdit* YearExclusion() const { return dialog_.year_exclusion_; }
  TRadioGroup* BackMode() const { return dialog_.back_mode_; }
  QGroupBox* LookGroup() const { return dialog_.look_group_; }
  QCheckBox* Bold() const { return dialog_.bold_; }
  QCheckBox* Italic() const { return dialog_.italic_; }
  QLabel* ColorLabel() const { return dialog_.color_label_; }
  TColorList* Color() const { return dialog_.color_; }
  QLabel* ColorValue() const { return dialog_.color_value_; }
  TRadioGroup* Size() const { return dialog_.size_; }
  TRadioGroup* MonthMode() const { return dialog_.month_mode_; }
  TSelectGrid* Months() const { return dialog_.months_; }
  TValueSpin* WeekOfYear() const { return dialog_.week_of_year_; }
  QCheckBox* OldCalendar() const { return dialog_.old_calendar_; }
  TRadioGroup* DayChoice() const { return dialog_.day_choice_; }
  TRadioGroup* DateType() const { return dialog_.date_type_; }
  TSelectGrid* Days() const { return dialog_.days_; }
  QPushButton* ClearDaysButton() const { return dialog_.clear_days_button_; }
  TRadioGroup* MonthEndType() const { return dialog_.month_end_type_; }
  QGroupBox* BranchGroup() const { return dialog_.branch_group_; }
  QComboBox* Branch() const { return dialog_.branch_; }
  QComboBox* BranchOccurrence() const { return dialog_.branch_occurrence_; }
  TSelectGrid* WeeksOfMonth() const { return dialog_.weeks_of_month_; }
  TSelectGrid* Weekdays() const { return dialog_.weekdays_; }
  QGroupBox* SolarTermGroup() const { return dialog_.solar_term_group_; }
  QComboBox* SolarTerm() const { return dialog_.solar_term_; }
  QComboBox* SolarTermType() const { return dialog_.solar_term_type_; }
  TValueSpin* ShiftDays() const { return dialog_.shift_days_; }
  QGroupBox* DoyoGroup() const { return dialog_.doyo_group_; }
  QComboBox* DoyoType() const { return dialog_.doyo_type_; }
  TValueSpin* DoyoInterval() const { return dialog_.doyo_interval_; }
  QGroupBox* PeriodGroup() const { return dialog_.period_group_; }
  TValueSpin* PeriodFrom() const { return dialog_.period_from_; }
  TValueSpin* PeriodDays() const { return dialog_.period_days_; }
  TValueSpin* PeriodNumber() const { return dialog_.period_number_; }
  QComboBox* PeriodType() const { return dialog_.period_type_; }
  QLabel* RuleLine() const { return dialog_.rule_line_; }
  QPushButton* OkButton() const { return dialog_.ok_button_; }
  QPushButton* CancelButton() const { return dialog_.cancel_button_; }

  // Presses OK: whether the dialog closed with OK (Rule() written).
  bool PressOk() {
    // accept() is the dialog's OK path. Resetting the result to Rejected first means a refused OK
    // reads as false even after an earlier press left the dialog Accepted.
    dialog_.setResult(QDialog::Rejected);
    dialog_.accept();
    return dialog_.result() == QDialog::Accepted;
  }
  // Paints one entry of the colour list onto the given canvas, so a test can read the swatch back
  // pixel by pixel from an image.
  void DrawColorItem(QPainter& canvas, int index, const QRect& rect, bool focused) {
    dialog_.DrawColorItem(canvas, index, rect, focused);
  }
  // Enables or disables a group box through the dialog's own routine, which also switches the
  // controls inside it.
  void SetGroupEnabled(QGroupBox* group, bool on) { dialog_.SetGroupEnabled(group, on); }

 private:
  TRuleDialog& dialog_;
};

}  // namespace hol

namespace hol::test {
namespace {

// Labels for the field indices 0 to 23 that THolidayOp::GetField takes, in the same order. They
// only name the field in a failure message.
constexpr const char* kFieldNames[] = {"rfKind",       "rfSubstType", "rfSize",      "rfBackMode",  "rfColor",
                                       "rfBlockDays",  "rfStart",     "rfEnd",       "rfYearType",  "rfYearInterval",
                                       "rfYearExcept", "rfMonthMode", "rfMonthMask", "rfWeekNo",    "rfWeekdays",
                                       "rfDayMode",    "rfDayMask",   "rfSubType",   "rfFromDay",   "rfSpanDays",
                                       "rfNumber",     "rfBranch",    "rfShiftDays", "rfOccurrence"};
// Labels for the flag indices 0 to 6 that THolidayOp::GetFlag takes, in the same order.
constexpr const char* kFlagNames[] = {"flBold",    "flItalic",      "flAnniversary",    "flHasWeekdays",
                                      "flDayMode", "flOldCalendar", "flNationalHoliday"};

// Compares two rules field by field, flag by flag and text by text, then word by word.
void ExpectSameRule(const THolidayData& want, const THolidayData& got) {
  // The accessors are given pointers to local copies, so the caller's rules are never touched by
  // the comparison.
  THolidayData a = want, b = got;
  THolidayOp wa(&a), gb(&b);
  // The counts 24 and 7 are the entry counts of kFieldNames and kFlagNames, so every field and
  // flag the accessors read is checked and named on a mismatch.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(wa.GetField(i), gb.GetField(i)) << kFieldNames[i];
  for (int i = 0; i < 7; ++i) EXPECT_EQ(wa.GetFlag(i), gb.GetFlag(i)) << kFieldNames[0] << kFlagNames[i];
  // Text 0 is the rule's name, as NewRuleIsForTodayEveryYear shows through the same accessor.
  EXPECT_EQ(wa.GetText(0), gb.GetText(0));
  EXPECT_EQ(wa.GetText(1), gb.GetText(1));
  // Comparing the whole structure last catches any bit that no field accessor reads.
  EXPECT_EQ(want, got) << "the packed words differ";
}

// A rule as the dialog writes one: name, comment, kind 定期, April 2000 on, every year, every
// month, every day; then the case's own fields.
THolidayData MakeRule(const std::function<void(TRuleBuilder&)>& fill) {
  // From(200004) is year × 100 + month, so it means April 2000. The end stays open, and the month
  // mode lists all twelve months so every day of the year matches before fill narrows it.
  TRuleBuilder rule;
  rule.Name("テスト行事")
      .Comment("備考, \"引用\"")
      .Kind(rkPeriodic)
      .Set(rfSize, dsMedium)
      .From(200004)
      .Until(kOpenEndYM)
      .Set(rfMonthMode, mmEveryMonth)
      .Set(rfMonthMask, kAllMonths);
  // A null fill leaves the base rule as it is; the every_day_every_month case relies on this.
  if (fill) fill(rule);
  return rule;
}

class RuleDialogTest : public ::testing::Test {
 protected:
  // Pins today to 1 June 2026 before the dialog is built. New-rule defaults and the live line's
  // next dates are read from it, and the captions table depends on the 1st.
  ScopedToday today_{EncodeDate(2026, 6, 1)};
  TScriptedPrompts prompts_;
  // Built after prompts_, which it takes by reference. Every message the dialog shows lands in
  // prompts_, where the tests read it.
  TRuleDialog dialog_{prompts_};
  TRuleDialogTestAccess ui_{dialog_};

  // Loads a rule, presses OK and gives the rule written.
  THolidayData RoundTrip(const THolidayData& rule) {
    // SetRule loads every control from the rule. Pressing OK then writes Rule() back from the
    // controls, so the result shows what loading and writing lose.
    dialog_.SetRule(rule);
    EXPECT_TRUE(ui_.PressOk()) << prompts_.Last("error").Text.toStdString();
    // After a refused OK, Rule() is the empty THolidayData{}, as the tests for refused entries
    // expect.
    return dialog_.Rule();
  }
  // The rule written by OK, read through an accessor.
  uint32_t Field(int index) {
    // Reads a single field from the last rule OK wrote; it reads the empty rule when OK was
    // refused.
    THolidayData rule = dialog_.Rule();
    return THolidayOp(&rule).GetField(index);
  }
  bool Flag(int index) {
    THolidayData rule = dialog_.Rule();
    return THolidayOp(&rule).GetFlag(index);
  }
  // The last error message shown.
  std::string LastError() const { return prompts_.Last("error").Text.toStdString(); }
};

// --- every rule the dialog can write comes back unchanged ---

struct RoundTripCase {
  // Becomes the name of the test through the INSTANTIATE lambda below, so it may hold only
  // letters, digits and underscores.
  const char* label;
  std::function<void(TRuleBuilder&)> fill;
};

// Each row of kRoundTrips runs as its own test, with a fresh fixture and a fresh dialog.
class RuleDialogRoundTrip : public RuleDialogTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RuleDialogRoundTrip, LoadThenOkGivesTheSameRule) {
  // The case's fields are laid over MakeRule's base, so every row shares the name, comment, kind
  // and span.
  const THolidayData rule = MakeRule(GetParam().fill);
  ExpectSameRule(rule, RoundTrip(rule));
  // Loading and OK on a well-formed rule must show no message and ask no question.
  EXPECT_EQ(prompts_.Asked.size(), 0u);
}

// Grouped by the part of the rule each row exercises. Rows under "kept" hold values no control can
// show; they must come back as stored.
const RoundTripCase kRoundTrips[] = {
    // Days of the month.
    {"listed_days",
     [](TRuleBuilder& rule) {
       // Listed months January and July with days 1, 2 and 31 exercise both grids at their edges.
       rule.Set(rfMonthMode, mmListedMonths);
       rule.Set(rfMonthMask, MonthBit(1) | MonthBit(7));
       rule.Set(rfDayMask, DayBit(1) | DayBit(2) | DayBit(31));
     }},
    {"every_day_every_month", nullptr},
    {"old_calendar_day",
     [](TRuleBuilder& rule) {
       // An old-calendar day in one listed month; the next row keeps the old-calendar flag with
       // every month.
       rule.Set(rfMonthMode, mmListedMonths);
       rule.Set(rfMonthMask, MonthBit(8));
       rule.Flag(flOldCalendar, true);
       rule.Set(rfDayMask, DayBit(15));
     }},
    {"old_calendar_every_month",
     [](TRuleBuilder& rule) {
       rule.Flag(flOldCalendar, true);
       rule.Set(rfDayMask, DayBit(15));
     }},
    {"branch_every", [](TRuleBuilder& rule) { rule.DayMode(dmBranch).Set(rfSubType, ocEvery), rule.Set(rfBranch, 1); }},
    {"branch_first",
     [](TRuleBuilder& rule) { rule.DayMode(dmBranch).Set(rfSubType, ocFirst), rule.Set(rfBranch, 11); }},
    {"branch_last", [](TRuleBuilder& rule) { rule.DayMode(dmBranch).Set(rfSubType, ocLast), rule.Set(rfBranch, 0); }},
    // Month end.
    {"month_end_last_day", [](TRuleBuilder& rule) { rule.DayMode(dmMonthEnd).Set(rfSubType, meLastDay); }},
    {"month_end_last_friday",
     [](TRuleBuilder& rule) {
       // The last-weekday sub-type reads the weekday mask, so a weekday is set here; the last-day
       // row above sets none.
       rule.DayMode(dmMonthEnd).Set(rfSubType, meLastWeekday);
       rule.Set(rfWeekdays, WeekdayBit(wdFriday));
     }},
    // N-th week.
    {"second_monday",
     [](TRuleBuilder& rule) {
       // Sub-type 0 with week-of-month bit 2 and Monday: the second Monday of every month.
       rule.DayMode(dmNthWeek).Set(rfSubType, 0);
       rule.Set(rfNumber, WeekOfMonthBit(2));
       rule.Set(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"every_week_weekend",
     [](TRuleBuilder& rule) {
       rule.DayMode(dmNthWeek).Set(rfSubType, 0);
       // No week-of-month bit is set; only the weekday mask differs from the row above.
       rule.Set(rfWeekdays, WeekdayBit(wdSunday) | WeekdayBit(wdSaturday));
     }},
    // Periods, each sub-type of the list.
    {"period_every_day",
     [](TRuleBuilder& rule) {
       // Each period row uses a different sub-type, with its own start day, span and number, so
       // each maps onto its own list item and back.
       rule.DayMode(dmPeriod).Set(rfSubType, ptEveryDay);
       rule.Set(rfFromDay, 25);
       rule.Set(rfSpanDays, 10);
     }},
    {"period_every_3_days",
     [](TRuleBuilder& rule) {
       rule.DayMode(dmPeriod).Set(rfSubType, ptEveryNDays);
       rule.Set(rfFromDay, 1);
       rule.Set(rfSpanDays, 365);
       rule.Set(rfNumber, 3);
     }},
    {"period_digit",
     [](TRuleBuilder& rule) {
       // A span of 0 days starting on the 31st is stored and must come back as 0, not raised to a
       // control's minimum.
       rule.DayMode(dmPeriod).Set(rfSubType, ptDigit);
       rule.Set(rfFromDay, 31);
       rule.Set(rfSpanDays, 0);
       rule.Set(rfNumber, 5);
     }},
    {"period_branch",
     [](TRuleBuilder& rule) {
       // ptBranch is the period sub-type this row tests; its number 11 is the largest branch index
       // used elsewhere in the table.
       rule.DayMode(dmPeriod).Set(rfSubType, ptBranch);
       rule.Set(rfFromDay, 10);
       rule.Set(rfSpanDays, 7);
       rule.Set(rfNumber, 11);
     }},
    // Solar terms.
    {"term_day",
     [](TRuleBuilder& rule) {
       // Term index 0 with a shift of 1; the next two rows use index 23 and the shift's maximum of
       // 15 that ShiftDays offers.
       rule.DayMode(dmSolarTerm).Set(rfSubType, ttOnDay), rule.Set(rfNumber, 0), rule.Set(rfShiftDays, 1);
     }},
    {"term_before",
     [](TRuleBuilder& rule) {
       rule.DayMode(dmSolarTerm).Set(rfSubType, ttBefore), rule.Set(rfNumber, 23), rule.Set(rfShiftDays, 1);
     }},
    {"term_after",
     [](TRuleBuilder& rule) {
       rule.DayMode(dmSolarTerm).Set(rfSubType, ttAfter), rule.Set(rfNumber, 12), rule.Set(rfShiftDays, 15);
     }},
    // Doyo, every sub-type of the list.
    {"doyo_every_day", [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, dyEveryDay); }},
    {"doyo_every_n_days",
     [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, dyEveryNDays), rule.Set(rfNumber, 31); }},
    {"doyo_first_day", [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, dyFirstDay); }},
    {"doyo_last_day", [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, dyLastDay); }},
    {"doyo_first_ox_day",
     [](TRuleBuilder& rule) {
       // The doyo branch form keeps its occurrence in rfOccurrence, not in rfSubType as the plain
       // branch day does.
       rule.DayMode(dmDoyo).Set(rfSubType, dyBranch);
       rule.Set(rfBranch, 1);
       rule.Set(rfOccurrence, ocFirst);
     }},
    {"doyo_last_branch_day",
     [](TRuleBuilder& rule) {
       rule.DayMode(dmDoyo).Set(rfSubType, dyBranch);
       rule.Set(rfBranch, 11);
       rule.Set(rfOccurrence, ocLast);
     }},
    {"doyo_unused_5", [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, 5); }},
    {"doyo_weekdays",
     [](TRuleBuilder& rule) {
       // Doyo restricted to a weekday reads the weekday mask.
       rule.DayMode(dmDoyo).Set(rfSubType, dyWeekdays);
       rule.Set(rfWeekdays, WeekdayBit(wdWednesday));
     }},
    // Weeks of the year.
    {"week_of_year",
     [](TRuleBuilder& rule) {
       // Week 53, with the month mask cleared, because the week-of-year month modes do not use it.
       rule.Set(rfMonthMode, mmWeekOfYear).Set(rfMonthMask, 0);
       rule.Set(rfWeekNo, 53);
       rule.DayMode(dmNthWeek).Set(rfSubType, 0);
       rule.Set(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"odd_weeks",
     [](TRuleBuilder& rule) {
       // Odd and even weeks keep no week number. The second row also keeps a week-of-month bit.
       rule.Set(rfMonthMode, mmOddWeeks).Set(rfMonthMask, 0);
       rule.DayMode(dmNthWeek).Set(rfSubType, 0);
       rule.Set(rfWeekdays, WeekdayBit(wdTuesday));
     }},
    {"even_weeks_second_week",
     [](TRuleBuilder& rule) {
       rule.Set(rfMonthMode, mmEvenWeeks).Set(rfMonthMask, 0);
       rule.DayMode(dmNthWeek).Set(rfSubType, 0);
       rule.Set(rfNumber, WeekOfMonthBit(2));
       rule.Set(rfWeekdays, WeekdayBit(wdThursday));
     }},
    {"week_of_year_by_listed_days",
     [](TRuleBuilder& rule) {
       // A week of the year combined with a day mask rather than a day mode.
       rule.Set(rfMonthMode, mmWeekOfYear).Set(rfMonthMask, 0);
       rule.Set(rfWeekNo, 2);
       rule.Set(rfDayMask, DayBit(10));
     }},
    // Years, span, look and substitution.
    {"every_4_years_except_every_100",
     [](TRuleBuilder& rule) {
       // Every fourth year except every hundredth.
       rule.Set(rfYearType, ytInterval);
       rule.Set(rfYearInterval, 4);
       rule.Set(rfYearExcept, 100);
     }},
    {"largest_interval_and_exclusion",
     [](TRuleBuilder& rule) {
       // 4095 is the largest interval and exclusion the entry fields accept; 4096 is refused in
       // kNumberCases.
       rule.Set(rfYearType, ytInterval);
       rule.Set(rfYearInterval, 4095);
       rule.Set(rfYearExcept, 4095);
     }},
    {"odd_years_closed_span",
     [](TRuleBuilder& rule) {
       // A closed span from 0 to December 2030, encoded as year × 100 + month.
       rule.Set(rfYearType, ytOddYears);
       rule.Set(rfStart, 0);
       rule.Set(rfEnd, 203012);
     }},
    {"even_years", [](TRuleBuilder& rule) { rule.Set(rfYearType, ytEvenYears), rule.Set(rfYearExcept, 3); }},
    {"huge_span_end", [](TRuleBuilder& rule) { rule.Set(rfEnd, 4294967212u); }},
    {"holiday_moves_later",
     [](TRuleBuilder& rule) {
       // A holiday moved later when it falls on a Sunday; the kind's own handler is not run by
       // loading.
       rule.Set(rfKind, rkHoliday);
       rule.Set(rfSubstType, stLater);
       rule.Set(rfBlockDays, WeekdayBit(wdSunday));
     }},
    {"day_off_cancelled_on_holidays_and_weekends",
     [](TRuleBuilder& rule) {
       // The blocked-day mask can hold the national-holiday bit next to weekday bits.
       rule.Set(rfKind, rkDayOff);
       rule.Set(rfSubstType, stCancel);
       rule.Set(rfBlockDays, kBlockNationalHoliday | WeekdayBit(wdSunday) | WeekdayBit(wdSaturday));
     }},
    {"moves_earlier", [](TRuleBuilder& rule) { rule.Set(rfSubstType, stEarlier), rule.Set(rfBlockDays, 0x7F); }},
    {"look",
     [](TRuleBuilder& rule) {
       // Bold, italic, colour code 271 and the smallest size: every look control moved off its
       // default at once.
       rule.Set(rfKind, rkAnniversary);
       rule.Flag(flBold, true);
       rule.Flag(flItalic, true);
       rule.Set(rfColor, 271);
       rule.Set(rfBackMode, bmExceptWeekend);
       rule.Set(rfSize, dsSmallest);
     }},
    {"kinds_and_sizes",
     [](TRuleBuilder& rule) {
       rule.Set(rfKind, rkSpecial);
       rule.Set(rfColor, 15);
       rule.Set(rfBackMode, bmExceptSunday);
       rule.Set(rfSize, dsLarge);
     }},
    // Values no control shows, as a definition file can hold them: kept as they were.
    {"kept_colour_code_above_the_list", [](TRuleBuilder& rule) { rule.Set(rfColor, 4000); }},
    {"kept_period_of_weekdays",
     [](TRuleBuilder& rule) {
       // A period of weekdays is a sub-type the period list does not offer, yet the rule must
       // survive OK unchanged.
       rule.DayMode(dmPeriod).Set(rfSubType, ptWeekdays);
       rule.Set(rfFromDay, 1);
       rule.Set(rfSpanDays, 14);
       rule.Set(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"kept_unused_day_mode_3",
     [](TRuleBuilder& rule) {
       // Day modes 3 and 7 have no control of their own; their sub-type, number and weekdays must
       // still come back as stored.
       rule.DayMode(dmUnusedAfterPeriod).Set(rfSubType, 5);
       rule.Set(rfNumber, 9);
       rule.Set(rfWeekdays, WeekdayBit(wdMonday));
     }},
    {"kept_unused_day_mode_7", [](TRuleBuilder& rule) { rule.DayMode(dmUnusedAfterDoyo).Set(rfSubType, 0); }},
    {"kept_term_index_above_the_list",
     [](TRuleBuilder& rule) {
       // Term index 30 lies above the list of solar terms, yet it is kept as stored.
       rule.DayMode(dmSolarTerm).Set(rfSubType, ttOnDay), rule.Set(rfNumber, 30), rule.Set(rfShiftDays, 1);
     }},
};

// The lambda names each instance after its label, for example
// Rules/RuleDialogRoundTrip.LoadThenOkGivesTheSameRule/look.
INSTANTIATE_TEST_SUITE_P(Rules, RuleDialogRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.label; });

// --- OK on a rule left alone gives it back exactly, whatever a file holds ---

// The saved definition line of a rule.
std::string SavedLine(const THolidayData& rule) {
  // AppendDefinitionLine appends to the string, so it starts empty and holds exactly one rule's
  // line.
  std::string line;
  AppendDefinitionLine(line, rule);
  return line;
}

// Sets every bit a field is read from (on) or clears them, in the field's own word.
void SetFieldBits(THolidayData& rule, TRuleField field, bool on) {
  // kFieldBits says, for each field, which word holds it, the mask it is read with and the shift.
  // For example, a mask of 0x7 with a shift of 4 touches the bits 0x70.
  const TFieldBits& f = kFieldBits[static_cast<size_t>(field)];
  const uint32_t bits = f.ReadMask << f.Shift;
  // The words differ in width, so the result is cast back to the word's own type. Bits above that
  // width are dropped.
  auto apply = [&](auto& word) {
    using Word = std::remove_reference_t<decltype(word)>;
    word = static_cast<Word>(on ? (word | bits) : (word & ~bits));
  };
  // Each case names a word of THolidayData, so a new word needs a case here or its fields are
  // never changed.
  switch (f.Word) {
    case TRuleWord::Attr: apply(rule.Attr); break;
    case TRuleWord::MonthSpec: apply(rule.MonthSpec); break;
    case TRuleWord::DaySpec: apply(rule.DaySpec); break;
    case TRuleWord::Weekdays: apply(rule.Weekdays); break;
    case TRuleWord::StartYM: apply(rule.StartYM); break;
    case TRuleWord::EndYM: apply(rule.EndYM); break;
    case TRuleWord::YearSpec: apply(rule.YearSpec); break;
  }
}

class RuleDialogUntouched : public RuleDialogTest {
 protected:
  // Sets the rule, presses OK and expects it back: field by field, word by word and as the
  // saved line, without a message.
  void ExpectSurvivesOk(const THolidayData& rule, const std::string& label) {
    // The label is printed with any failure inside, so a failure names the rule that caused it.
    SCOPED_TRACE(label);
    dialog_.SetRule(rule);
    // ASSERT stops the check here: the comparisons below would only report the empty rule of a
    // refused OK.
    ASSERT_TRUE(ui_.PressOk()) << LastError();
    ExpectSameRule(rule, dialog_.Rule());
    // The saved line is compared as well, so the written rule must also reproduce the file text
    // byte for byte.
    EXPECT_EQ(SavedLine(rule), SavedLine(dialog_.Rule()));
    EXPECT_TRUE(prompts_.Asked.empty());
  }
};

TEST_F(RuleDialogUntouched, EveryNationalHolidayComesBack) {
  // Reads the national holidays from the data file in the source tree, the same rules a user
  // opens.
  THolidays holidays;
  holidays.LoadFromFile(HOLIDAY_SOURCE_DIR "/data/Holiday.def");
  // More than 30 rules must load, so a missing or unread file fails here instead of passing on
  // zero rules.
  ASSERT_GT(holidays.Count(), 30);
  for (int i = 0; i < holidays.Count(); ++i) {
    const THolidayData& rule = *holidays.Items(i);
    // Each rule is labelled by its start year-month and its name converted from CP932.
    ExpectSurvivesOk(rule, std::to_string(rule.StartYM) + " " + Cp932ToUtf8(rule.Name));
  }
}

TEST_F(RuleDialogUntouched, EveryFieldAtItsExtremesComesBack) {
  // Every field is driven to zero and to all ones inside several surroundings, because how a field
  // is read depends on the day form and the month code around it.
  const THolidayData base = MakeRule(nullptr);
  // The day part in each of its forms: a day mask, and each day mode; the months in each stored
  // month code.
  std::vector<std::pair<std::string, THolidayData>> contexts;
  // Mode -1 stands for the day-mask form, DayBit(1). Modes 0 to 7 set the day-mode bit with the
  // mode placed at bit 28, covering each mode, the unused 3 and 7 included.
  for (int mode = -1; mode <= 7; ++mode) {
    THolidayData rule = base;
    rule.DaySpec = mode < 0 ? DayBit(1) : kDayModeBit | static_cast<uint32_t>(mode) << 28;
    contexts.emplace_back("day mode " + std::to_string(mode), rule);
  }
  for (uint16_t code = 1; code <= 3; ++code) {
    THolidayData rule = base;
    // Month codes 1 to 3 go into the top four bits of the 16-bit word, with 10 in the low bits.
    rule.MonthSpec = static_cast<uint16_t>(code << 12 | 10);
    contexts.emplace_back("month code " + std::to_string(code), rule);
  }
  // That is 12 surroundings × kFieldCount fields × 2 values, each run through a full load and OK.
  for (const auto& [context, rule] : contexts) {
    for (int field = 0; field < kFieldCount; ++field) {
      for (bool on : {false, true}) {
        THolidayData extreme = rule;
        SetFieldBits(extreme, static_cast<TRuleField>(field), on);
        ExpectSurvivesOk(extreme, context + ", " + kFieldNames[field] + (on ? " all ones" : " zero"));
      }
    }
  }
  // Every bit of every word, and none.
  THolidayData full = base;
  // Every bit of every word set, whatever field reads it or not.
  full.Attr = full.DaySpec = full.StartYM = full.EndYM = full.YearSpec = 0xFFFFFFFFu;
  full.MonthSpec = 0xFFFF;
  full.Weekdays = 0xFF;
  ExpectSurvivesOk(full, "every bit");
  // A rule with every word zero; only its name is filled in.
  THolidayData empty;
  empty.Name = Sjis("空");
  ExpectSurvivesOk(empty, "no bit");
}

TEST_F(RuleDialogUntouched, TextsAFileCanHoldComeBack) {
  // Bytes that do not form Shift JIS text. An untouched rule must hand them back as loaded, even
  // though the dialog could not write them from typed text.
  const std::string not_shift_jis = "\x81\x7F\xA0\xFD\xFE\xFF";
  for (const auto& [name, comment] : std::vector<std::pair<std::string, std::string>>{
           {"", ""},
           {"  ", Sjis("　")},
           {Sjis("名称") + not_shift_jis, not_shift_jis},
           {std::string(40000, 'x'), std::string(40000, 'y')},
       }) {
    // Each pair stands as both name and comment: empty, blank with a full-width space, invalid
    // bytes, and 40000 bytes. None of them may be refused when nothing is changed.
    THolidayData rule = MakeRule(nullptr);
    rule.Name = name;
    rule.Comment = comment;
    ExpectSurvivesOk(rule, std::to_string(name.size()) + " bytes");
  }
  // A change elsewhere needs a name.
  dialog_.SetRule(MakeRule([](TRuleBuilder& rule) { rule.NameBytes(""); }));
  // Any changed control makes OK check the whole rule, so the empty name loaded above is now
  // refused.
  ui_.Bold()->setChecked(true);
  EXPECT_FALSE(ui_.PressOk());
  EXPECT_EQ(LastError(), "名称を入力してください");
}

TEST_F(RuleDialogUntouched, AChangedPartIsWrittenAsShownAndTheOthersStayAsTheyWere) {
  // 春分の日 as the national holidays store it, with a shift of 0 the spin box cannot show, and a
  // colour code above the list.
  const THolidayData equinox = MakeRule([](TRuleBuilder& rule) {
    // Shift 0 lies below ShiftDays' minimum of 1, and colour 4000 lies beyond the list. Neither
    // can be shown, so both must survive edits elsewhere.
    rule.DayMode(dmSolarTerm).Set(rfSubType, ttOnDay);
    rule.Set(rfNumber, 0);
    rule.Set(rfShiftDays, 0);
    rule.Set(rfColor, 4000);
  });
  dialog_.SetRule(equinox);
  // The spin box shows its minimum, 1, even though the rule holds 0.
  EXPECT_EQ(ui_.ShiftDays()->Value(), 1);
  ui_.Name()->setText(QStringLiteral("春の日"));
  // "2001.00" is year 2001 with month 00, stored as 200100.
  ui_.Start()->setText(QStringLiteral("2001.00"));
  ASSERT_TRUE(ui_.PressOk());
  // The name and span were changed, but the day part and the colour were not, so they keep their
  // stored values.
  EXPECT_EQ(Field(rfShiftDays), 0u);
  EXPECT_EQ(Field(rfColor), 4000u);
  EXPECT_EQ(Field(rfStart), 200100u);
  EXPECT_EQ(Cp932ToUtf8(dialog_.Rule().Name), "春の日");
  EXPECT_EQ(dialog_.Rule().Comment, equinox.Comment);

  // A change of the days writes them as the controls show them.
  ui_.SolarTerm()->setCurrentIndex(12);
  // Changing the term rewrites the whole day part from the controls: the term index becomes 12 and
  // the shift becomes the 1 the spin box shows. The colour is still untouched, so it stays at
  // 4000.
  ASSERT_TRUE(ui_.PressOk());
  EXPECT_EQ(Field(rfNumber), 12u);
  EXPECT_EQ(Field(rfShiftDays), 1u);
  EXPECT_EQ(Field(rfColor), 4000u);
}

// OK on an existing rule writes the one part the user changed, whatever its new value: a count
// typed alone into its field, or the first item of a list (whose index is 0).
TEST_F(RuleDialogUntouched, APartChangedAloneIsWritten) {
  // Each case loads an existing rule, changes one control and expects exactly one field to change.
  // The values 0 and first-item cases check that a change is noticed even when the new value is
  // zero.
  struct TCase {
    const char* label;
    std::function<void(TRuleBuilder&)> rule;  // the existing rule, on MakeRule
    std::function<void(TRuleDialogTestAccess&)> change;
    int field;  // the field the change writes
    uint32_t value;
  };
  // An interval rule, so the interval and exclusion fields are enabled and read.
  const auto interval = [](TRuleBuilder& rule) {
    rule.Set(rfYearType, ytInterval).Set(rfYearInterval, 4).Set(rfYearExcept, 100);
  };
  const auto term = [](TRuleBuilder& rule) {
    rule.DayMode(dmSolarTerm).Set(rfSubType, ttAfter).Set(rfNumber, 12).Set(rfShiftDays, 3);
  };
  const auto branch = [](TRuleBuilder& rule) { rule.DayMode(dmBranch).Set(rfSubType, ocFirst).Set(rfBranch, 11); };
  const auto doyo_branch = [](TRuleBuilder& rule) {
    rule.DayMode(dmDoyo).Set(rfSubType, dyBranch).Set(rfBranch, 11).Set(rfOccurrence, ocLast);
  };
  // Builds a change that types into the exclusion field alone, without touching the year type.
  const auto text = [](const QString& value) {
    return [value](TRuleDialogTestAccess& d) { d.YearExclusion()->setText(value); };
  };
  // For colour 0, index 0 writes kColorOfKind rather than 0. For the doyo branch, the occurrence
  // goes to rfOccurrence while the plain branch's goes to rfSubType.
  const TCase cases[] = {
      {"an exclusion on a rule without one", nullptr, text(QStringLiteral("50")), rfYearExcept, 50},
      {"another exclusion", interval, text(QStringLiteral("400")), rfYearExcept, 400},
      {"no exclusion", interval, text(QStringLiteral("0")), rfYearExcept, 0},
      {"the interval", interval, [](TRuleDialogTestAccess& d) { d.YearInterval()->setText(QStringLiteral("3")); },
       rfYearInterval, 3},
      {"the end", nullptr, [](TRuleDialogTestAccess& d) { d.End()->setText(QStringLiteral("2030.03")); }, rfEnd,
       203003},
      {"colour 0", [](TRuleBuilder& rule) { rule.Set(rfColor, 5); },
       [](TRuleDialogTestAccess& d) { d.Color()->setCurrentIndex(0); }, rfColor, kColorOfKind},
      {"春分", term, [](TRuleDialogTestAccess& d) { d.SolarTerm()->setCurrentIndex(0); }, rfNumber, 0},
      {"の日", term, [](TRuleDialogTestAccess& d) { d.SolarTermType()->setCurrentIndex(0); }, rfSubType, ttOnDay},
      {"子", branch, [](TRuleDialogTestAccess& d) { d.Branch()->setCurrentIndex(0); }, rfBranch, 0},
      {"毎回", branch, [](TRuleDialogTestAccess& d) { d.BranchOccurrence()->setCurrentIndex(0); }, rfSubType, ocEvery},
      {"子 of doyo", doyo_branch, [](TRuleDialogTestAccess& d) { d.Branch()->setCurrentIndex(0); }, rfBranch, 0},
      {"毎回 of doyo", doyo_branch, [](TRuleDialogTestAccess& d) { d.BranchOccurrence()->setCurrentIndex(0); },
       rfOccurrence, ocEvery},
      {"doyo every day", [](TRuleBuilder& rule) { rule.DayMode(dmDoyo).Set(rfSubType, dyLastDay); },
       [](TRuleDialogTestAccess& d) { d.DoyoType()->setCurrentIndex(0); }, rfSubType, dyEveryDay},
      {"a period of every day",
       [](TRuleBuilder& rule) {
         rule.DayMode(dmPeriod).Set(rfSubType, ptEveryNDays).Set(rfFromDay, 1).Set(rfSpanDays, 30).Set(rfNumber, 3);
       },
       [](TRuleDialogTestAccess& d) { d.PeriodType()->setCurrentIndex(0); }, rfSubType, ptEveryDay},
  };
  // The loop reuses one dialog. SetRule reloads every control, so no case inherits an earlier
  // case's change.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    const THolidayData rule = MakeRule(c.rule);
    dialog_.SetRule(rule);
    c.change(ui_);
    ASSERT_TRUE(ui_.PressOk()) << LastError();
    // The expected rule is the loaded one with the single field set through THolidayOp, so every
    // other bit must come through unchanged.
    THolidayData want = rule;
    THolidayOp(&want).SetField(c.field, c.value);
    ExpectSameRule(want, dialog_.Rule());
  }
}

// --- new rules ---

TEST_F(RuleDialogTest, NewRuleIsForTodayEveryYear) {
  // A nested ScopedToday overrides the fixture's 1 June for this test, so the defaults follow 15
  // April 2024.
  ScopedToday april(EncodeDate(2024, 4, 15));
  // std::nullopt asks for a new rule. Its month and day are today's, which gives April and the
  // 15th.
  dialog_.SetRule(std::nullopt);
  EXPECT_EQ(ui_.Kind()->currentIndex(), static_cast<int>(rkPeriodic));
  EXPECT_EQ(ui_.MonthMode()->ItemIndex(), static_cast<int>(mmListedMonths));
  EXPECT_EQ(static_cast<uint32_t>(ui_.Months()->GetMask()), MonthBit(4));
  EXPECT_TRUE(ui_.Months()->isEnabled());
  EXPECT_TRUE(ui_.OldCalendar()->isEnabled());
  EXPECT_FALSE(ui_.WeekOfYear()->isEnabled());
  EXPECT_EQ(ui_.DayChoice()->ItemIndex(), dcDate);
  EXPECT_EQ(ui_.DateType()->ItemIndex(), dtListedDays);
  EXPECT_EQ(static_cast<uint32_t>(ui_.Days()->GetMask()), DayBit(15));
  EXPECT_TRUE(ui_.Days()->isEnabled());
  EXPECT_EQ(ui_.PeriodFrom()->Value(), 15);
  // "0.00" and "9999" are how the span fields show an open start and an open end; OK stores them
  // as 0 and kOpenEndYM.
  EXPECT_EQ(ui_.Start()->text(), QStringLiteral("0.00"));
  EXPECT_EQ(ui_.End()->text(), QStringLiteral("9999"));
  EXPECT_EQ(ui_.BackMode()->ItemIndex(), static_cast<int>(bmNone));
  EXPECT_EQ(ui_.Size()->ItemIndex(), static_cast<int>(dsMedium));
  EXPECT_EQ(ui_.Color()->currentIndex(), 0);
  // Item 0 is the kind's own colour. For a periodic rule the label shows grey, written as #RRGGBB.
  EXPECT_EQ(ui_.ColorValue()->text(), QStringLiteral("#808080"));

  ui_.Name()->setText(QStringLiteral("創立記念日"));
  ASSERT_TRUE(ui_.PressOk());
  EXPECT_EQ(Field(rfKind), rkPeriodic);
  EXPECT_EQ(Field(rfMonthMode), mmListedMonths);
  EXPECT_EQ(Field(rfMonthMask), MonthBit(4));
  // A listed day is stored as a day mask, so the day-mode flag stays off.
  EXPECT_FALSE(Flag(flDayMode));
  EXPECT_EQ(Field(rfDayMask), DayBit(15));
  EXPECT_EQ(Field(rfStart), 0u);
  EXPECT_EQ(Field(rfEnd), kOpenEndYM);
  EXPECT_EQ(Field(rfYearType), ytEveryYear);
  THolidayData rule = dialog_.Rule();
  // DateText turns the stored month and day mask back into text, which proves the rule means 15
  // April.
  EXPECT_EQ(THolidayOp(&rule).DateText(), Sjis("4月15日"));
  EXPECT_EQ(THolidayOp(&rule).GetText(0), Sjis("創立記念日"));
}

TEST_F(RuleDialogTest, NewRuleOnACalendarDayStartsInItsYear) {
  // A new rule on 3 November 2025 takes that month and day, and starts at the beginning of that
  // year instead of at 0.
  dialog_.SetNewRuleOn(EncodeDate(2025, 11, 3));
  EXPECT_EQ(ui_.Start()->text(), QStringLiteral("2025.00"));
  EXPECT_EQ(static_cast<uint32_t>(ui_.Months()->GetMask()), MonthBit(11));
  EXPECT_EQ(static_cast<uint32_t>(ui_.Days()->GetMask()), DayBit(3));
  ui_.Name()->setText(QStringLiteral("文化祭"));
  ASSERT_TRUE(ui_.PressOk());
  // "2025.00" stored as 2025 × 100 + 0 = 202500.
  EXPECT_EQ(Field(rfStart), 202500u);
  EXPECT_EQ(Field(rfEnd), kOpenEndYM);
  EXPECT_EQ(Field(rfKind), rkPeriodic);
  EXPECT_EQ(Field(rfDayMask), DayBit(3));
}

// --- edge cases of loading and writing ---

TEST_F(RuleDialogTest, NationalHolidayBlocksSundaysOnlyWhateverTheGridShows) {
  // A holiday that moves later, loaded and then given a blocked-day grid holding the
  // national-holiday bit and Monday.
  const THolidayData rule = MakeRule([](TRuleBuilder& rule) {
    rule.Set(rfKind, rkHoliday);
    rule.Set(rfSubstType, stLater);
  });
  // Both with substitution and without it, OK writes Sunday alone for a holiday, whatever the grid
  // holds.
  for (int subst : {static_cast<int>(stLater), static_cast<int>(stNone)}) {
    SCOPED_TRACE(subst);
    dialog_.SetRule(rule);
    ui_.SubstituteType()->SetItemIndex(subst);
    // SetMask sets the grid as code would; no handler clears the mask here.
    ui_.SubstituteWeekdays()->SetMask(static_cast<int32_t>(kBlockNationalHoliday | WeekdayBit(wdMonday)));
    ASSERT_TRUE(ui_.PressOk());
    EXPECT_EQ(Field(rfBlockDays), WeekdayBit(wdSunday));
    EXPECT_EQ(Field(rfSubstType), static_cast<uint32_t>(subst));
  }
}

TEST_F(RuleDialogTest, NoSubstitutionBlocksNoDay) {
  // A new rule is periodic, unlike the holiday above, so the grid is read as shown, after the
  // no-substitution rule is applied.
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("x"));
  ui_.SubstituteType()->SetItemIndex(stLater);
  ui_.SubstituteWeekdays()->SetMask(static_cast<int32_t>(WeekdayBit(wdSaturday)));
  ui_.SubstituteType()->SetItemIndex(stNone);  // the handler runs on the change
  EXPECT_EQ(ui_.SubstituteWeekdays()->GetMask(), 0);
  ui_.SubstituteWeekdays()->SetMask(static_cast<int32_t>(WeekdayBit(wdSaturday)));  // and OK runs it again
  ASSERT_TRUE(ui_.PressOk());
  // The Saturday set again after the handler ran is cleared once more by OK, so no blocked day is
  // stored.
  EXPECT_EQ(Field(rfBlockDays), 0u);
}

TEST_F(RuleDialogTest, KindChosenByTheUserRunsItsHandlerAndRefreshesTheSample) {
  dialog_.SetRule(std::nullopt);
  // Monday is set as the blocked day, so a later change made by the kind's handler is visible.
  ui_.SubstituteWeekdays()->SetMask(static_cast<int32_t>(WeekdayBit(wdMonday)));
  ui_.Kind()->setCurrentIndex(rkHoliday);  // a choice made by code runs nothing
  EXPECT_EQ(static_cast<uint32_t>(ui_.SubstituteWeekdays()->GetMask()), WeekdayBit(wdMonday));
  EXPECT_EQ(ui_.ColorValue()->text(), QStringLiteral("#808080"));
  emit ui_.Kind()->activated(rkHoliday);  // the user's choice
  // The holiday handler sets Sunday as the blocked day and switches the colour sample to the
  // holiday colour.
  EXPECT_EQ(static_cast<uint32_t>(ui_.SubstituteWeekdays()->GetMask()), WeekdayBit(wdSunday));
  EXPECT_EQ(ui_.ColorValue()->text(), QStringLiteral("#FF4444"));
}

TEST_F(RuleDialogTest, YearTypeChangeResetsTheExclusionAndSwitchesTheInterval) {
  // An every-year rule whose exclusion is 5, a value no handler would set.
  const THolidayData rule = MakeRule([](TRuleBuilder& rule) { rule.Set(rfYearExcept, 5); });
  dialog_.SetRule(rule);
  EXPECT_EQ(ui_.YearExclusion()->text(), QStringLiteral("5"));
  EXPECT_TRUE(ui_.YearInterval()->isEnabled());  // every year: the year handler never ran
  ui_.YearType()->SetItemIndex(ytEveryYear);     // no change: nothing runs
  EXPECT_EQ(ui_.YearExclusion()->text(), QStringLiteral("5"));
  // A click on another year type is a real change: the handler enables the interval field and
  // resets the exclusion to 0.
  ui_.YearType()->Button(ytInterval)->click();
  EXPECT_TRUE(ui_.YearInterval()->isEnabled());
  EXPECT_EQ(ui_.YearExclusion()->text(), QStringLiteral("0"));
  ui_.YearExclusion()->SetValue(7);
  // Even years disable the interval field, and the exclusion is reset again, from the 7 set just
  // above.
  ui_.YearType()->SetItemIndex(ytEvenYears);
  EXPECT_FALSE(ui_.YearInterval()->isEnabled());
  EXPECT_EQ(ui_.YearExclusion()->text(), QStringLiteral("0"));

  const THolidayData every_fourth_year = MakeRule([](TRuleBuilder& rule) {
    rule.Set(rfYearType, ytInterval);
    rule.Set(rfYearInterval, 4);
    rule.Set(rfYearExcept, 100);
  });
  // Loading runs the year handler, which resets the exclusion. The loaded 100 is written after
  // that, so it is what the field shows.
  dialog_.SetRule(every_fourth_year);
  EXPECT_TRUE(ui_.YearInterval()->isEnabled());
  EXPECT_EQ(ui_.YearExclusion()->text(), QStringLiteral("100"));  // set after the cascade
}

TEST_F(RuleDialogTest, BranchDayOpensAsDateWithBranch) {
  const THolidayData rule = MakeRule([](TRuleBuilder& rule) {
    rule.DayMode(dmBranch).Set(rfSubType, ocFirst);
    rule.Set(rfBranch, 4);
  });
  // A branch day has no day choice of its own. It opens under the date choice with the branch-day
  // type, its branch and its occurrence.
  dialog_.SetRule(rule);
  EXPECT_EQ(ui_.DayChoice()->ItemIndex(), dcDate);
  EXPECT_EQ(ui_.DateType()->ItemIndex(), dtBranchDay);
  EXPECT_EQ(ui_.Branch()->currentIndex(), 4);
  EXPECT_EQ(ui_.BranchOccurrence()->currentIndex(), static_cast<int>(ocFirst));
  EXPECT_TRUE(ui_.BranchGroup()->isEnabled());
  EXPECT_TRUE(ui_.Branch()->isEnabled());
  // The branch type turns off the day grid but keeps the weekday grid on.
  EXPECT_FALSE(ui_.Days()->isEnabled());
  EXPECT_TRUE(ui_.Weekdays()->isEnabled());
}

TEST_F(RuleDialogTest, MonthEndWithAnotherSubTypeOpensAsEveryDay) {
  // Month-end sub-type 3 is neither of the two month-end choices, so the dialog shows it as every
  // day.
  const THolidayData rule = MakeRule([](TRuleBuilder& rule) { rule.DayMode(dmMonthEnd).Set(rfSubType, 3); });
  dialog_.SetRule(rule);
  EXPECT_EQ(ui_.DayChoice()->ItemIndex(), dcDate);
  // Showing it as every day does not rewrite it; only a change to the days does.
  EXPECT_EQ(ui_.DateType()->ItemIndex(), dtEveryDay);
  // OK with the days untouched gives the rule back as it was ...
  ASSERT_TRUE(ui_.PressOk());
  ExpectSameRule(rule, dialog_.Rule());
  // ... and once the user changes the days, they are written as shown.
  ui_.DateType()->Button(dtListedDays)->click();
  // Once the listed-days type is chosen, the grid is what OK writes: a day mask with the day-mode
  // flag off.
  ui_.Days()->SetMask(static_cast<int32_t>(DayBit(10)));
  ASSERT_TRUE(ui_.PressOk());
  EXPECT_FALSE(Flag(flDayMode));
  EXPECT_EQ(Field(rfDayMask), DayBit(10));
}

TEST_F(RuleDialogTest, ColorValShowsTheColourRedFirst) {
  struct Case {
    TRuleKind kind;
    int code;
    const char* shown;
  };
  // The stored value is 0x00BBGGRR; the label reads #RRGGBB as everywhere else on the desktop.
  for (const Case& c : {Case{rkHoliday, 0, "#FF4444"}, Case{rkDayOff, 0, "#FF8888"}, Case{rkPeriodic, 16, "#EE4C16"},
                        Case{rkPeriodic, 4, "#0000FF"}, Case{rkGeneral, 271, "#334F41"}}) {
    // Each case is loaded fresh. The label shows the sample colour of the kind's own colour (code
    // 0) or of a list code.
    const THolidayData rule = MakeRule([&](TRuleBuilder& rule) {
      rule.Set(rfKind, c.kind);
      rule.Set(rfColor, static_cast<uint32_t>(c.code));
    });
    dialog_.SetRule(rule);
    EXPECT_EQ(ui_.ColorValue()->text().toStdString(), c.shown) << c.kind << "/" << c.code;
  }
}

TEST_F(RuleDialogTest, ColourChosenByTheUserRefreshesTheSample) {
  // The list is set by code, then activated is emitted as a user's pick would emit it, because
  // only the user's choice runs the sample handler.
  dialog_.SetRule(std::nullopt);
  ui_.Color()->setCurrentIndex(4);
  emit ui_.Color()->activated(4);
  EXPECT_EQ(ui_.ColorValue()->text(), QStringLiteral("#0000FF"));  // the blue the sample shows
  // The sample is the look group's caption colour, set through its palette's WindowText.
  EXPECT_EQ(ui_.LookGroup()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // The comma expression fills in the name first, so OK is not refused for an empty name.
  ASSERT_TRUE((ui_.Name()->setText("x"), ui_.PressOk()));
  EXPECT_EQ(Field(rfColor), 4u);
}

TEST_F(RuleDialogTest, BoldAndItalicShowOnTheSampleCaptionOnly) {
  // A new rule starts neither bold nor italic, so each box's effect on the caption can be seen on
  // its own.
  dialog_.SetRule(std::nullopt);
  EXPECT_FALSE(ui_.LookGroup()->font().bold());
  ui_.Bold()->setChecked(true);
  // Checking the box alone updates the caption. No OK is needed for the sample to follow.
  EXPECT_TRUE(ui_.LookGroup()->font().bold());
  EXPECT_FALSE(ui_.LookGroup()->font().italic());
  ui_.Italic()->setChecked(true);
  EXPECT_TRUE(ui_.LookGroup()->font().italic());
  ui_.Bold()->setChecked(false);
  EXPECT_FALSE(ui_.LookGroup()->font().bold());
  // The controls inside keep their own look.
  EXPECT_TRUE(ui_.Bold()->font().bold());
  EXPECT_FALSE(ui_.Bold()->font().italic());
  EXPECT_TRUE(ui_.Italic()->font().italic());
  EXPECT_FALSE(ui_.ColorLabel()->font().italic());
}

TEST_F(RuleDialogTest, ColourListDrawsSwatches) {
  // The kind is set by code, so no handler runs, yet item 0 below is drawn in the holiday colour.
  // Drawing therefore reads the kind from the list as it stands.
  dialog_.SetRule(std::nullopt);
  ui_.Kind()->setCurrentIndex(rkHoliday);
  EXPECT_EQ(ui_.Color()->count(), kColorListCount);
  // A black image makes every pixel the painter leaves alone read as black.
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // A green brush set beforehand checks that drawing restores the canvas' brush afterwards.
  painter.setBrush(Qt::green);
  ui_.DrawColorItem(painter, 0, QRect(0, 0, 20, 10), false);
  EXPECT_EQ(painter.brush().color(), QColor(Qt::green));  // the canvas gets its brush back
  painter.end();
  // The corner of an unfocused item is drawn in the window colour around the swatch, not left
  // black.
  EXPECT_EQ(PixelAt(image, {0, 0}), FromQColor(ToQColor(clWindow)));
  EXPECT_EQ(PixelAt(image, {10, 5}), RGB(255, 68, 68));  // item 0: the kind's own colour

  QImage second(20, 20, QImage::Format_RGB32);
  QPainter second_painter(&second);
  // Item 16 and item 1 are drawn into two rows of one image. The second is focused, so its frame
  // is drawn too.
  ui_.DrawColorItem(second_painter, 16, QRect(0, 0, 20, 10), false);
  ui_.DrawColorItem(second_painter, 1, QRect(0, 10, 20, 10), true);
  second_painter.end();
  EXPECT_EQ(PixelAt(second, {10, 5}), RGB(238, 76, 22));
  EXPECT_EQ(PixelAt(second, {10, 15}), RGB(255, 0, 0));
  // The focused item's corner carries the highlight colour of the focus frame.
  EXPECT_EQ(PixelAt(second, {0, 10}), FromQColor(ToQColor(clHighlight)));  // the focus frame
}

TEST_F(RuleDialogTest, OpenColourListShowsEverySwatchInRowsOfSixteen) {
  dialog_.SetRule(std::nullopt);
  // The popup needs a shown dialog, and processEvents lets the view lay out before its rectangles
  // are read.
  dialog_.show();
  ui_.Color()->setCurrentIndex(40);
  ui_.Color()->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = ui_.Color()->view();
  // SwatchSide is the side of one square cell in the popup grid.
  const int side = ui_.Color()->SwatchSide();
  // Item 16 opens the second row at x 0, so each row holds 16 swatches.
  const QRect second_row = view->visualRect(view->model()->index(16, 0));
  EXPECT_EQ(second_row.topLeft(), QPoint(0, side));
  const QRect last = view->visualRect(view->model()->index(kColorListCount - 1, 0));
  // The last item sits in column 15 of row 16, which makes it index 16 × 16 + 15 = 271. The list
  // therefore holds 272 colours, and 271 is the largest code used in the tables above.
  EXPECT_EQ(last.topLeft(), QPoint(15 * side, 16 * side));
  // The popup's viewport must hold the whole grid, down to the last swatch.
  EXPECT_TRUE(view->viewport()->rect().contains(last));
  ui_.Color()->hidePopup();
  dialog_.hide();
}

// --- every caption writes its own code ---

// A caption of a radio group or drop-down list, the field its choice writes and the named code.
struct CaptionCase {
  const char* control;
  const char* caption;
  int field;
  uint32_t code;
};

// Rows of one control must follow the control's item order, because EveryCaptionHasItsCode
// compares the two lists in order.
const CaptionCase kCaptions[] = {
    {"Kind", "祝日", rfKind, rkHoliday},
    {"Kind", "休日", rfKind, rkDayOff},
    {"Kind", "定期", rfKind, rkPeriodic},
    {"Kind", "行事", rfKind, rkFunction},
    {"Kind", "記念日", rfKind, rkMemorial},
    {"Kind", "一般", rfKind, rkGeneral},
    {"Kind", "年数付", rfKind, rkAnniversary},
    {"Kind", "特殊", rfKind, rkSpecial},
    {"SubstituteType", "無", rfSubstType, stNone},
    {"SubstituteType", "後へ", rfSubstType, stLater},
    {"SubstituteType", "前へ", rfSubstType, stEarlier},
    {"SubstituteType", "取消", rfSubstType, stCancel},
    {"YearType", "毎年", rfYearType, ytEveryYear},
    {"YearType", "偶数年", rfYearType, ytEvenYears},
    {"YearType", "奇数年", rfYearType, ytOddYears},
    {"YearType", "間隔", rfYearType, ytInterval},
    {"BackMode", "指定無し", rfBackMode, bmNone},
    {"BackMode", "イベント色", rfBackMode, bmAlways},
    {"BackMode", "日曜除外", rfBackMode, bmExceptSunday},
    {"BackMode", "土日除外", rfBackMode, bmExceptWeekend},
    {"Size", "大", rfSize, dsLarge},
    {"Size", "中", rfSize, dsMedium},
    {"Size", "小", rfSize, dsSmall},
    {"Size", "最小", rfSize, dsSmallest},
    {"MonthMode", "毎月", rfMonthMode, mmEveryMonth},
    {"MonthMode", "指定月", rfMonthMode, mmListedMonths},
    {"MonthMode", "通算指定週", rfMonthMode, mmWeekOfYear},
    {"MonthMode", "通算奇数週", rfMonthMode, mmOddWeeks},
    {"MonthMode", "通算偶数週", rfMonthMode, mmEvenWeeks},
    // Today is 1 June: the listed day of a new rule is the 1st.
    {"DayChoice", "日付", rfDayMask, DayBit(1)},
    {"DayChoice", "月末", rfDayMode, dmMonthEnd},
    {"DayChoice", "N 週目", rfDayMode, dmNthWeek},
    {"DayChoice", "期間", rfDayMode, dmPeriod},
    {"DayChoice", "24節気", rfDayMode, dmSolarTerm},
    {"DayChoice", "土用", rfDayMode, dmDoyo},
    {"DateType", "指定日", rfDayMask, DayBit(1)},
    {"DateType", "毎日", rfDayMask, 0},
    {"DateType", "支日", rfDayMode, dmBranch},
    {"MonthEndType", "月末日", rfSubType, meLastDay},
    {"MonthEndType", "最終曜日", rfSubType, meLastWeekday},
    {"BranchOccurrence", "毎回", rfSubType, ocEvery},
    {"BranchOccurrence", "最初", rfSubType, ocFirst},
    {"BranchOccurrence", "最後", rfSubType, ocLast},
    {"SolarTermType", "の日", rfSubType, ttOnDay},
    {"SolarTermType", "の前", rfSubType, ttBefore},
    {"SolarTermType", "の後", rfSubType, ttAfter},
    {"DoyoType", "毎日", rfSubType, dyEveryDay},
    {"DoyoType", "日付間隔", rfSubType, dyEveryNDays},
    {"DoyoType", "初日", rfSubType, dyFirstDay},
    {"DoyoType", "最終日", rfSubType, dyLastDay},
    {"DoyoType", "支日で指定", rfSubType, dyBranch},
    {"DoyoType", "曜日指定", rfSubType, dyWeekdays},
    {"PeriodType", "日まで毎日", rfSubType, ptEveryDay},
    {"PeriodType", "日おきに", rfSubType, ptEveryNDays},
    {"PeriodType", "の付く日", rfSubType, ptDigit},
    {"PeriodType", "日間", rfSubType, ptBranch},
    // The names of the branches and the solar terms, first, last and in between.
    {"Branch", "子の日", rfBranch, 0},
    {"Branch", "午の日", rfBranch, 6},
    {"Branch", "亥の日", rfBranch, 11},
    {"SolarTerm", "春分", rfNumber, 0},
    {"SolarTerm", "夏至", rfNumber, 6},
    {"SolarTerm", "秋分", rfNumber, 12},
    {"SolarTerm", "冬至", rfNumber, 18},
    {"SolarTerm", "啓蟄", rfNumber, 23},
};

// Controls whose every caption has a row above (the doyo list's two "(未使用)" items aside).
const char* const kCompleteControls[] = {
    "Kind",     "SubstituteType", "YearType",         "BackMode",      "Size",     "MonthMode", "DayChoice",
    "DateType", "MonthEndType",   "BranchOccurrence", "SolarTermType", "DoyoType", "PeriodType"};

class RuleDialogCaptions : public RuleDialogTest {
 protected:
  // The control of a row, after choosing what it is read under.
  QWidget* Prepare(const std::string& control) {
    // Each entry pairs a control with the day choice to click before it is read; -1 means no day
    // choice is needed. std::map::at throws for a name not listed here.
    const std::map<std::string, std::pair<int, QWidget*>> controls = {
        {"Kind", {-1, ui_.Kind()}},
        {"SubstituteType", {-1, ui_.SubstituteType()}},
        {"YearType", {-1, ui_.YearType()}},
        {"BackMode", {-1, ui_.BackMode()}},
        {"Size", {-1, ui_.Size()}},
        {"MonthMode", {-1, ui_.MonthMode()}},
        {"DayChoice", {-1, ui_.DayChoice()}},
        {"DateType", {dcDate, ui_.DateType()}},
        {"MonthEndType", {dcMonthEnd, ui_.MonthEndType()}},
        {"BranchOccurrence", {dcDate, ui_.BranchOccurrence()}},
        {"Branch", {dcDate, ui_.Branch()}},
        {"SolarTermType", {dcSolarTerm, ui_.SolarTermType()}},
        {"SolarTerm", {dcSolarTerm, ui_.SolarTerm()}},
        {"DoyoType", {dcDoyo, ui_.DoyoType()}},
        {"PeriodType", {dcPeriod, ui_.PeriodType()}},
    };
    const auto& [day_choice, widget] = controls.at(control);
    // A click runs the day-choice handler, which enables the control's group, as it would for a
    // user.
    if (day_choice >= 0) ui_.DayChoice()->Button(day_choice)->click();
    // The branch list and its occurrence list are only in use under the branch-day date type, so
    // that type is clicked as well.
    if (control == "Branch" || control == "BranchOccurrence") ui_.DateType()->Button(dtBranchDay)->click();
    return widget;
  }
};

// The captions of a radio group or a drop-down list, in item order.
QStringList Captions(QWidget* control) {
  // Items are gathered in order: the buttons of a TRadioGroup, or the entries of a QComboBox. Any
  // other widget gives an empty list, and the caller's ASSERT_GE fails.
  QStringList captions;
  if (auto* group = qobject_cast<TRadioGroup*>(control)) {
    for (int i = 0; i < group->Count(); ++i) captions << group->Button(i)->text();
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    for (int i = 0; i < list->count(); ++i) captions << list->itemText(i);
  }
  return captions;
}

TEST_F(RuleDialogCaptions, EachCaptionWritesTheCodeItNames) {
  // Each row starts from a new rule named "x", so OK is never refused for the name and earlier
  // rows leave nothing behind.
  for (const CaptionCase& c : kCaptions) {
    SCOPED_TRACE(std::string(c.control) + " " + c.caption);
    dialog_.SetRule(std::nullopt);
    ui_.Name()->setText(QStringLiteral("x"));
    QWidget* control = Prepare(c.control);
    // The caption is looked up by its text, so the test holds if items are reordered but fails if
    // a caption changes.
    const int item = static_cast<int>(Captions(control).indexOf(QString::fromUtf8(c.caption)));
    ASSERT_GE(item, 0);
    // The caption must occur exactly once, or indexOf could pick an item writing another code.
    ASSERT_EQ(Captions(control).count(QString::fromUtf8(c.caption)), 1);
    // Chosen as the user chooses.
    if (auto* group = qobject_cast<TRadioGroup*>(control)) {
      group->Button(item)->click();
    } else {
      // A list is chosen as the user chooses: the index is set, then activated is emitted to run
      // its handler.
      auto* list = qobject_cast<QComboBox*>(control);
      list->setCurrentIndex(item);
      emit list->activated(item);
    }
    ASSERT_TRUE(ui_.PressOk()) << LastError();
    EXPECT_EQ(Field(c.field), c.code);
    // A listed or every-day date is stored as a day mask, so the day-mode flag must be off.
    if (c.field == rfDayMask) {
      EXPECT_FALSE(Flag(flDayMode));
    }
    // Day modes and sub-types live in the day-mode form, so the flag must be on.
    if (c.field == rfDayMode || c.field == rfSubType) {
      EXPECT_TRUE(Flag(flDayMode));
    }
  }
}

TEST_F(RuleDialogCaptions, EveryCaptionHasItsCode) {
  for (const char* control : kCompleteControls) {
    SCOPED_TRACE(control);
    QStringList listed;
    for (const CaptionCase& c : kCaptions)
      if (std::string(c.control) == control) listed << QString::fromUtf8(c.caption);
    // Captions in the control's item order, after preparing the day choice and date type it needs.
    QStringList shown = Captions(Prepare(control));
    // Unused items are taken out before comparing, since they write no code the table names.
    shown.removeAll(QStringLiteral("(未使用)"));
    // The comparison is in order, so the captions table must list a control's rows in item order
    // and cover every item.
    EXPECT_EQ(shown, listed);
  }
}

// --- the handlers ---

TEST_F(RuleDialogTest, DayChoiceEnablesTheControlsItUses) {
  // The flags follow the order of the controls vector below, one per control.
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
  // One new rule for all cases, so each click changes the choice from the one before.
  dialog_.SetRule(std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    ui_.DayChoice()->Button(c.choice)->click();
    // The nine controls and groups the day choices switch, in the order of the flags in each case.
    const std::vector<QWidget*> controls = {ui_.DateType(),     ui_.Days(),           ui_.MonthEndType(),
                                            ui_.WeeksOfMonth(), ui_.Weekdays(),       ui_.BranchGroup(),
                                            ui_.PeriodGroup(),  ui_.SolarTermGroup(), ui_.DoyoGroup()};
    for (size_t i = 0; i < controls.size(); ++i) EXPECT_EQ(controls[i]->isEnabled(), c.enabled[i]) << i;
    // The clear button follows the day grid's state under every choice.
    EXPECT_EQ(ui_.ClearDaysButton()->isEnabled(), ui_.Days()->isEnabled());
  }
}

TEST_F(RuleDialogTest, DateTypeAndLastTypeEnableTheirControls) {
  dialog_.SetRule(std::nullopt);
  struct Case {
    TDateChoice choice;
    bool days, branch, weekdays;
  };
  // Every day and branch day use the weekday grid, while listed days use only the day grid. The
  // branch group and its occurrence list follow the branch type.
  for (const Case& c : {Case{dtEveryDay, false, false, true}, Case{dtBranchDay, false, true, true},
                        Case{dtListedDays, true, false, false}}) {
    // SetItemIndex runs the handler here because each case is a real change from the one before.
    ui_.DateType()->SetItemIndex(c.choice);
    EXPECT_EQ(ui_.Days()->isEnabled(), c.days) << c.choice;
    EXPECT_EQ(ui_.BranchGroup()->isEnabled(), c.branch) << c.choice;
    EXPECT_EQ(ui_.BranchOccurrence()->isEnabled(), c.branch) << c.choice;
    EXPECT_EQ(ui_.Weekdays()->isEnabled(), c.weekdays) << c.choice;
  }
  // Month end starts on the last-day type, so the weekday grid is off until the last-weekday type
  // is chosen.
  ui_.DayChoice()->SetItemIndex(dcMonthEnd);
  EXPECT_FALSE(ui_.Weekdays()->isEnabled());
  ui_.MonthEndType()->SetItemIndex(lcLastWeekday);
  EXPECT_TRUE(ui_.Weekdays()->isEnabled());
  ui_.MonthEndType()->SetItemIndex(lcLastDay);
  EXPECT_FALSE(ui_.Weekdays()->isEnabled());
}

TEST_F(RuleDialogTest, ClearDayEmptiesTheDayGrid) {
  dialog_.SetRule(std::nullopt);
  // A new rule starts with today's day set, so the clear button has something to empty.
  ASSERT_NE(ui_.Days()->GetMask(), 0);
  ui_.ClearDaysButton()->click();
  EXPECT_EQ(ui_.Days()->GetMask(), 0);
}

TEST_F(RuleDialogTest, SetGroupEnabledSwitchesTheGroupAndItsControls) {
  // Enabling the group also enables the shift spin box inside it, as the next checks do for
  // disabling.
  ui_.SetGroupEnabled(ui_.SolarTermGroup(), true);
  EXPECT_TRUE(ui_.ShiftDays()->isEnabled());
  ui_.SetGroupEnabled(ui_.SolarTermGroup(), false);
  EXPECT_FALSE(ui_.SolarTermGroup()->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(ui_.SolarTerm()), static_cast<QWidget*>(ui_.SolarTermType()),
                     static_cast<QWidget*>(ui_.ShiftDays())})
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(RuleDialogTest, RadioGroupRunsItsHandlerOnlyOnARealChange) {
  // A group built on its own, outside the dialog, to check its change signal.
  TRadioGroup group(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b")});
  std::vector<int> changes;
  QObject::connect(&group, &TRadioGroup::itemIndexChanged, [&](int i) { changes.push_back(i); });
  // Two sets of the same index emit only once; that single 0 is the first entry of changes.
  group.SetItemIndex(0);
  group.SetItemIndex(0);
  group.Button(0)->click();  // the user clicks the chosen item again
  group.Button(1)->click();
  // Index -1 unchecks every button and is reported as a change.
  group.SetItemIndex(-1);
  group.SetItemIndex(7);  // no such item: still none
  // Only the three real changes are reported: to 0, to 1 and to none.
  EXPECT_EQ(changes, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_FALSE(group.Button(1)->isChecked());
}

// --- the decisions on OK ---

TEST_F(RuleDialogTest, EmptyNameKeepsTheDialogOpenAndStoresNothing) {
  // A name of only blanks, a full-width space among them, counts as empty.
  for (const char* name : {"", "  \u3000"}) {
    dialog_.SetRule(std::nullopt);
    ui_.Name()->setText(QString::fromUtf8(name));
    EXPECT_FALSE(ui_.PressOk());
    EXPECT_EQ(LastError(), "名称を入力してください");
    // Focus moves to the name so the user can type it at once.
    EXPECT_EQ(dialog_.focusWidget(), ui_.Name());
    // Nothing is written, so Rule() stays the empty rule.
    EXPECT_EQ(dialog_.Rule(), THolidayData{});
  }
  // Pressing OK with the button leaves the dialog open.
  ui_.OkButton()->click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  // Two errors come from the loop and one from the button, which still has the blank name from the
  // loop's last pass.
  EXPECT_EQ(prompts_.Count("error"), 3);
}

TEST_F(RuleDialogTest, ListedMonthsWithoutAMonthKeepTheDialogOpen) {
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("x"));
  // A cleared month grid under listed months leaves the rule with no month.
  ui_.Months()->SetMask(0);
  EXPECT_FALSE(ui_.PressOk());
  EXPECT_EQ(LastError(), "月を選択してください");
  EXPECT_EQ(dialog_.focusWidget(), ui_.Months());
  EXPECT_EQ(dialog_.Rule(), THolidayData{});
  // The refusal is shown as an error only, and not also as a message.
  EXPECT_EQ(prompts_.Count("message"), 0);
}

TEST_F(RuleDialogTest, AllTwelveMonthsAreStoredAsEveryMonth) {
  for (bool old_calendar : {false, true}) {
    SCOPED_TRACE(old_calendar);
    dialog_.SetRule(std::nullopt);
    ui_.Name()->setText(QStringLiteral("x"));
    // All twelve months ticked is stored as every month, whether the old calendar is set or not.
    ui_.Months()->SetMask(static_cast<int32_t>(kAllMonths));
    ui_.OldCalendar()->setChecked(old_calendar);
    ASSERT_TRUE(ui_.PressOk());
    EXPECT_TRUE(prompts_.Asked.empty());
    EXPECT_EQ(Field(rfMonthMode), mmEveryMonth);
    EXPECT_EQ(Field(rfMonthMask), kAllMonths);
    EXPECT_EQ(Flag(flOldCalendar), old_calendar);

    // Opened again: 毎月, or all twelve months of the old calendar.
    TRuleDialog again(prompts_);
    // A second dialog on the same prompts loads the stored rule, as reopening the rule would.
    TRuleDialogTestAccess again_ui(again);
    const THolidayData stored = dialog_.Rule();
    again.SetRule(stored);
    // On the old calendar, every month opens as all twelve listed months; otherwise it opens as
    // every month.
    EXPECT_EQ(again_ui.MonthMode()->ItemIndex(), static_cast<int>(old_calendar ? mmListedMonths : mmEveryMonth));
    EXPECT_EQ(again_ui.OldCalendar()->isChecked(), old_calendar);
    ASSERT_TRUE(again_ui.PressOk());
    // The reopened rule survives OK unchanged in both cases.
    ExpectSameRule(stored, again.Rule());
  }
}

TEST_F(RuleDialogTest, WeekOfYearFixesTheWeekdaysOfTheWholeWeek) {
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("週番"));
  // A solar-term day is chosen first, to show that the week-of-year mode overrides it.
  ui_.DayChoice()->SetItemIndex(dcSolarTerm);
  ui_.MonthMode()->Button(mmWeekOfYear)->click();
  // The week-of-year mode fixes the day choice to the n-th week and disables it, along with the
  // week-of-month grid, which it also clears.
  EXPECT_EQ(ui_.DayChoice()->ItemIndex(), dcNthWeek);
  EXPECT_FALSE(ui_.DayChoice()->isEnabled());
  EXPECT_FALSE(ui_.WeeksOfMonth()->isEnabled());
  // A cleared week-of-month grid stores rfNumber as 0, as checked after OK.
  EXPECT_EQ(ui_.WeeksOfMonth()->GetMask(), 0);
  EXPECT_TRUE(ui_.Weekdays()->isEnabled());
  EXPECT_TRUE(ui_.WeekOfYear()->isEnabled());
  EXPECT_FALSE(ui_.Months()->isEnabled());
  EXPECT_FALSE(ui_.OldCalendar()->isEnabled());
  EXPECT_FALSE(ui_.SolarTermGroup()->isEnabled());
  ui_.WeekOfYear()->SetValue(10);
  ui_.Weekdays()->SetMask(static_cast<int32_t>(WeekdayBit(wdMonday)));
  ASSERT_TRUE(ui_.PressOk());
  EXPECT_EQ(Field(rfMonthMode), mmWeekOfYear);
  EXPECT_EQ(Field(rfWeekNo), 10u);
  EXPECT_EQ(Field(rfDayMode), dmNthWeek);
  // No week of the month is stored, so the week number alone picks the week.
  EXPECT_EQ(Field(rfNumber), 0u);
  EXPECT_EQ(Field(rfWeekdays), WeekdayBit(wdMonday));

  // Week 10 of 2026 runs from 5 to 11 March; its Monday is the 9th.
  THolidayData rule = dialog_.Rule();
  THolidayOp op(&rule);
  // 2 to 16 March covers the week before, week 10 and the week after, so exactly one day must
  // match.
  for (int day = 2; day <= 16; ++day) {
    op.SetDate(EncodeDate(2026, 3, day));
    EXPECT_EQ(op.Matches(), day == 9) << day;
  }

  // Back to every month: the day choices are the user's again.
  ui_.MonthMode()->Button(mmEveryMonth)->click();
  EXPECT_TRUE(ui_.DayChoice()->isEnabled());
  EXPECT_TRUE(ui_.WeeksOfMonth()->isEnabled());
}

struct NumberCase {
  const char* label;
  std::function<void(TRuleDialogTestAccess&)> enter;
  const char* field;    // the field the message names; null when the entry is accepted
  int problem_field;    // index of the control to fix: 0 Start, 1 Terminate, 2 YearInterval, 3 YearExcept
  // Checked only when field is null, meaning the entry is accepted.
  uint32_t start, end;  // stored when accepted
};

class RuleDialogNumbers : public RuleDialogTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RuleDialogNumbers, StoredAsEnteredOrRefusedWithTheFieldNamed) {
  const NumberCase& c = GetParam();
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("x"));
  // The interval year type enables the interval and exclusion fields, so their entries are checked
  // on OK.
  ui_.YearType()->SetItemIndex(ytInterval);
  c.enter(ui_);
  const bool accepted = ui_.PressOk();
  // A null field marks an accepted entry: the stored start and end are checked, and nothing else.
  if (!c.field) {
    ASSERT_TRUE(accepted) << LastError();
    EXPECT_EQ(Field(rfStart), c.start);
    EXPECT_EQ(Field(rfEnd), c.end);
    return;
  }
  EXPECT_FALSE(accepted);
  // The message must name the refused field, for example 年間隔 for an interval.
  EXPECT_NE(LastError().find(c.field), std::string::npos) << LastError();
  // problem_field indexes this array, so its order must stay Start, End, YearInterval,
  // YearExclusion.
  QWidget* fields[] = {ui_.Start(), ui_.End(), ui_.YearInterval(), ui_.YearExclusion()};
  EXPECT_EQ(dialog_.focusWidget(), fields[c.problem_field]);
  EXPECT_EQ(dialog_.Rule(), THolidayData{});
  // The live line shows the same text as the error.
  EXPECT_EQ(ui_.RuleLine()->text().toStdString(), LastError());  // the live line says it too
}

// Years and year-months are year × 100 + month. "42949672.12" gives 4294967212, which fits in 32
// bits, while "42949673.00" gives 4294967300, above 4294967295, and is refused.
const NumberCase kNumberCases[] = {
    {"year_month", [](TRuleDialogTestAccess& d) { d.Start()->setText("2000.04"), d.End()->setText("2010.12"); },
     nullptr, 0, 200004, 201012},
    {"whole_years", [](TRuleDialogTestAccess& d) { d.Start()->setText("2000"), d.End()->setText("2000.00"); }, nullptr,
     0, 200000, 200000},
    {"open_end", [](TRuleDialogTestAccess& d) { d.End()->setText("9999"); }, nullptr, 0, 0, kOpenEndYM},
    {"largest_year_month", [](TRuleDialogTestAccess& d) { d.End()->setText("42949672.12"); }, nullptr, 0, 0,
     4294967212u},
    {"month_40", [](TRuleDialogTestAccess& d) { d.Start()->setText("2000.4"); }, "適用開始年月", 0, 0, 0},
    {"month_13", [](TRuleDialogTestAccess& d) { d.End()->setText("2000.13"); }, "適用終了年月", 1, 0, 0},
    {"three_month_digits", [](TRuleDialogTestAccess& d) { d.Start()->setText("2000.101"); }, "適用開始年月", 0, 0, 0},
    {"beyond_32_bits", [](TRuleDialogTestAccess& d) { d.Start()->setText("42949673.00"); }, "適用開始年月", 0, 0, 0},
    {"beyond_any_number", [](TRuleDialogTestAccess& d) { d.End()->setText("99999999999999999999"); }, "適用終了年月", 1,
     0, 0},
    {"interval_4096", [](TRuleDialogTestAccess& d) { d.YearInterval()->setText("4096"); }, "年間隔", 2, 0, 0},
    {"interval_beyond_32_bits", [](TRuleDialogTestAccess& d) { d.YearInterval()->setText("99999999999"); }, "年間隔", 2,
     0, 0},
    {"interval_with_point", [](TRuleDialogTestAccess& d) { d.YearInterval()->setText("1.5"); }, "年間隔", 2, 0, 0},
    {"exclusion_5000", [](TRuleDialogTestAccess& d) { d.YearExclusion()->setText("5000"); }, "除外年数", 3, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Entries, RuleDialogNumbers, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.label; });

TEST_F(RuleDialogTest, LargestCountsAreStored) {
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("x"));
  ui_.YearType()->SetItemIndex(ytInterval);
  // 4095 is accepted in both fields; 4096 and 5000 are refused in kNumberCases.
  ui_.YearInterval()->setText(QStringLiteral("4095"));
  ui_.YearExclusion()->setText(QStringLiteral("4095"));
  ASSERT_TRUE(ui_.PressOk());
  EXPECT_EQ(Field(rfYearInterval), 4095u);
  EXPECT_EQ(Field(rfYearExcept), 4095u);
}

TEST_F(RuleDialogTest, ShiftFromASolarTermOffersWhatItsFieldHolds) {
  // No rule is loaded: the range is set when the dialog is built.
  EXPECT_EQ(ui_.ShiftDays()->Min(), 1);
  EXPECT_EQ(ui_.ShiftDays()->Max(), 15);
  // A value above the range is clamped to 15, not refused.
  ui_.ShiftDays()->SetValue(31);
  EXPECT_EQ(ui_.ShiftDays()->Value(), 15);
}

TEST_F(RuleDialogTest, TextsThatShiftJisCannotHoldAreRefused) {
  dialog_.SetRule(std::nullopt);
  // The name's last character cannot be written in Shift JIS, so OK is refused with a message
  // naming 名称.
  ui_.Name()->setText(QString::fromUtf8("誕生日 \xF0\x9F\x8E\x82"));
  EXPECT_FALSE(ui_.PressOk());
  EXPECT_NE(LastError().find("名称"), std::string::npos);
  ui_.Name()->setText(QStringLiteral("誕生日"));
  ui_.Comment()->setText(QString::fromUtf8("\xE2\x84\x83 \xC3\xA9"));  // ℃ is there, é is not
  EXPECT_FALSE(ui_.PressOk());
  // The message quotes the one character that cannot be saved and names the field. Focus then
  // moves to that field.
  EXPECT_EQ(LastError(), "備考の「\u00E9」はシフトJISで保存できません");
  EXPECT_EQ(dialog_.focusWidget(), ui_.Comment());
  ui_.Comment()->clear();
  // A character beyond the basic plane is quoted whole in the message.
  ui_.Name()->setText(QString::fromUtf8("\U00020BB7野家"));
  EXPECT_FALSE(ui_.PressOk());
  EXPECT_EQ(LastError(), "名称の「\U00020BB7」はシフトJISで保存できません");
}

TEST_F(RuleDialogTest, JisFormsOfInputMethodsAreStoredAsTheirCodePageCharacters) {
  // U+301C WAVE DASH and U+2212 MINUS SIGN, as input methods type 0x8160 and 0x817C.
  dialog_.SetRule(std::nullopt);
  // The name's two characters are stored as the code-page bytes named above. The comment's two
  // characters are likewise stored as the two-byte codes in the check below.
  ui_.Name()->setText(QString::fromUtf8("\u301C\u2212"));
  ui_.Comment()->setText(QString::fromUtf8("\u2014\u00A2"));
  ASSERT_TRUE(ui_.PressOk()) << LastError();
  EXPECT_EQ(dialog_.Rule().Name, "\x81\x60\x81\x7C");
  EXPECT_EQ(dialog_.Rule().Comment, "\x81\x5C\x81\x91");
}

// --- the buttons ---

TEST_F(RuleDialogTest, OkAcceptsAndCancelOrEscapeRejectWithoutWriting) {
  dialog_.SetRule(std::nullopt);
  ui_.Name()->setText(QStringLiteral("x"));
  // A click on OK with a valid name accepts the dialog.
  ui_.OkButton()->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  // OK is the default button, so Enter presses it.
  EXPECT_TRUE(ui_.OkButton()->isDefault());

  TRuleDialog cancelled(prompts_);
  TRuleDialogTestAccess cancelled_ui(cancelled);
  cancelled.SetRule(std::nullopt);
  cancelled_ui.Name()->setText(QStringLiteral("x"));
  cancelled_ui.CancelButton()->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(cancelled.Rule(), THolidayData{});

  TRuleDialog escaped(prompts_);
  escaped.SetRule(std::nullopt);
  // The result is preset to Accepted, so the check below shows that Escape itself rejects.
  escaped.setResult(QDialog::Accepted);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key is sent straight to the dialog, which needs no show.
  QApplication::sendEvent(&escaped, &escape);
  EXPECT_EQ(escaped.result(), QDialog::Rejected);
  // Focus starts in the name field.
  EXPECT_EQ(escaped.focusWidget(), TRuleDialogTestAccess(escaped).Name());  // the name has the focus first
}

// --- the live line ---

TEST_F(RuleDialogTest, LiveLineShowsTheRuleAndItsNextThreeDays) {
  const THolidayData rule = MakeRule([](TRuleBuilder& rule) {
    rule.Set(rfMonthMode, mmListedMonths);
    rule.Set(rfMonthMask, MonthBit(1));
    rule.DayMode(dmNthWeek).Set(rfSubType, 0);
    rule.Set(rfNumber, WeekOfMonthBit(2));
    rule.Set(rfWeekdays, WeekdayBit(wdMonday));
  });
  // The second Monday of January. Today is 1 June 2026, so the first three dates fall in 2027,
  // 2028 and 2029.
  dialog_.SetRule(rule);
  // The line shows the rule's text, then the next three dates it matches.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("1月 2週 (月曜)\n次回: 2027/01/11, 2028/01/10, 2029/01/08"));

  // A click on a weekday cell changes the line at once.
  dialog_.show();
  // Events are processed so the grid has its size before the cell is read.
  QApplication::processEvents();
  // Cell (2, 0) is the Tuesday cell of the weekday grid; a real click goes through the grid's
  // mouse handling.
  const QRect tuesday = ui_.Weekdays()->CellRect(2, 0);
  Click(ui_.Weekdays(), tuesday.center());
  // Adding Tuesday makes 12 January 2027 the second date, so the third one moves into 2028.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("1月 2週 (月,火曜)\n次回: 2027/01/11, 2027/01/12, 2028/01/10"));

  // A span that ends before today.
  ui_.End()->setText(QStringLiteral("2020.12"));
  // An end in 2020, before today, leaves no date to show.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("1月 2週 (月,火曜)\n次回: 10 年以内にありません"));
}

TEST_F(RuleDialogTest, LiveLineCountsTodayAndStopsAfterTenYears) {
  dialog_.SetRule(std::nullopt);  // today, 1 June, every year
  // Today itself counts as the first date.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("6月1日\n次回: 2026/06/01, 2027/06/01, 2028/06/01"));
  ui_.Start()->setText(QStringLiteral("2036.00"));
  // The search covers ten years from today. A start in 2036 leaves only 1 June 2036 inside that
  // window.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("6月1日\n次回: 2036/06/01"));
  ui_.Start()->setText(QStringLiteral("2037.00"));
  // A start in 2037 leaves no date within the ten years.
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("6月1日\n次回: 10 年以内にありません"));
  ui_.Months()->SetMask(0);
  // Changing the day choice refreshes the line. With no month ticked, the line shows the month
  // error instead of dates.
  ui_.DayChoice()->SetItemIndex(dcMonthEnd);  // any change refreshes the line
  EXPECT_EQ(ui_.RuleLine()->text(), QStringLiteral("月を選択してください"));
}

// --- the layout ---

TEST_F(RuleDialogTest, LayoutShowsEveryTextWhole) {
  dialog_.SetRule(std::nullopt);
  // The size and the text checks need the dialog shown and laid out.
  dialog_.show();
  QApplication::processEvents();
  const QSize size = dialog_.size();
  // The laid-out dialog must fit within 680 × 620.
  EXPECT_LE(size.width(), 680);
  EXPECT_LE(size.height(), 620);
  ExpectTextsWhole(dialog_, {ui_.RuleLine()});
  dialog_.hide();
}

}  // namespace
}  // namespace hol::test
