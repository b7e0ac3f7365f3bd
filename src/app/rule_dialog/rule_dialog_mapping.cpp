// The rule dialog's mapping between a rule and its controls: how each field is shown, how the
// controls are written back into a rule, and the checks of what the user typed.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <limits>

#include "app/rule_dialog/color_list.h"
#include "app/rule_dialog/radio_group.h"
#include "app/rule_dialog/rule_dialog.h"
#include "common/clock.h"
#include "common/errors.h"
#include "controls/qt_text.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// The largest interval and exclusion period the year fields hold (12 bits).
constexpr int32_t kMaxYearCount = 4095;

// Shows item `value` of a drop-down list, or no item when the list has none for it.
void Choose(QComboBox* list, uint32_t value) {
  // A value at or past the list's length selects no item (index -1), so with 5 items a value of 7
  // leaves the list blank rather than selecting a wrong entry.
  list->setCurrentIndex(value < static_cast<uint32_t>(list->count()) ? static_cast<int>(value)
                                                                     : -1);
}

// A mask field as a selection grid takes it.
int32_t Mask(const THolidayOp& op, int field) { return static_cast<int32_t>(op.GetField(field)); }

// A year-month number as the two-decimal text of its field: 197404 shows 1974.04.
QString YearMonthFieldText(uint32_t ym) {
  // The year is the quotient and the month the remainder, padded to two digits: 197404 gives
  // "1974.04", and 5 gives "0.05".
  return QStringLiteral("%1.%2").arg(ym / 100).arg(ym % 100, 2, 10, QLatin1Char('0'));
}

// Reads a year-month field: digits, a point and two month digits (2000.04), or a year alone.
// False with a message naming the field when the text is no year-month a rule can hold.
bool ReadYearMonth(const QString& text, const QString& field, uint32_t& value, QString& message) {
  // Empty text reads as "0": year 0, month 00, value 0.
  const QString t = text.isEmpty() ? QStringLiteral("0") : text;
  const qsizetype point = t.indexOf(u'.');
  const QString year = point < 0 ? t : t.left(point);
  QString month = point < 0 ? QString() : t.mid(point + 1);
  // More than two month digits are refused before padding, so "2000.123" never becomes month 12 or
  // 123.
  if (month.size() > 2) {
    message = QCoreApplication::translate("hol::TRuleDialog",
                                          "「%1」の月は小数点以下 2 桁 (00～12) で入力してください")
                  .arg(field);
    return false;
  }
  while (month.size() < 2) month.append(u'0');  // 2000.4 is read as month 40, as typed
  // An empty year part (text such as ".04") leaves years at 0; a non-numeric year makes
  // toULongLong clear ok.
  bool ok = true;
  qulonglong years = 0;
  if (year.size() > 10)
    ok = false;  // more than any year-month of 32 bits
  else if (!year.isEmpty())
    years = year.toULongLong(&ok);
  // Worked in 64 bits so years * 100 cannot wrap: "42949672.95" gives exactly 4294967295 and
  // passes, while "42949672.96" is over the 32-bit limit and fails below.
  const uint64_t ym = uint64_t{years} * 100 + month.toUInt();
  if (!ok || ym > std::numeric_limits<uint32_t>::max()) {
    message =
        QCoreApplication::translate("hol::TRuleDialog", "「%1」の値が大きすぎます").arg(field);
    return false;
  }
  // The month is checked only after the size, so "2000.13" and the padded "2000.4" (month 40) both
  // fail here.
  if (ym % 100 > 12) {
    message = QCoreApplication::translate(
                  "hol::TRuleDialog", "「%1」の月は 00 から 12 で入力してください (例: 2000.04)")
                  .arg(field);
    return false;
  }
  value = static_cast<uint32_t>(ym);
  return true;
}

// Reads a count of years: a whole number from 0 to max. False with a message naming the field.
bool ReadYearCount(const TValueEdit& edit, const QString& field, int32_t max, uint32_t& value,
                   QString& message) {
  // -1 marks an unreadable value, so a decimal point, a conversion error and an out-of-range
  // number all fall into the single check below.
  int32_t n = -1;
  if (!edit.text().contains(u'.')) {
    try {
      n = edit.Value();
    } catch (const EConvertError&) {
      n = -1;
    }
  }
  // With max 4095, both 4096 and -1 fail and the message names the range 0 to 4095.
  if (n < 0 || n > max) {
    message = QCoreApplication::translate("hol::TRuleDialog",
                                          "「%1」には 0 から %2 までの整数を入力してください")
                  .arg(field)
                  .arg(max);
    return false;
  }
  value = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

// --- showing a rule ---

void TRuleDialog::SetRule(const std::optional<THolidayData>& rule) {
  // With no rule, ShowDefaults fills in today's date and clears shown_, so Compose later treats
  // the rule as new.
  if (!rule) {
    ShowDefaults(Today());
    return;
  }
  TBatch batch(*this);
  // shown_ is cleared here and captured again only at the end, once every control holds this rule.
  shown_.reset();
  // set_rule_ keeps the rule as given; Compose starts from it, so fields the controls never change
  // carry over.
  set_rule_ = *rule;
  const THolidayOp op(&set_rule_);
  name_->setText(SjisToQString(op.GetText(0)));
  comment_->setText(SjisToQString(op.GetText(1)));
  ShowLook(op);
  ShowYears(op);
  ShowMonths(op);
  ShowDays(op);
  // These run only after every field holds the rule's values.
  DayChoiceChosen();
  PreviewLook();
  SubstitutionChosen();
  ControlChanged();
  // A snapshot of the controls as shown; Compose compares against it to rewrite only the parts the
  // user changed.
  shown_ = Shown();
}

// The start is the date's year with month 00: a date in 2024 passes 202400.
void TRuleDialog::SetNewRuleOn(DateSerial date) {
  TBatch batch(*this);
  ShowDefaults(date);
  start_->SetScaledValue(DecodeDate(date).year * 100);
}

void TRuleDialog::ShowDefaults(DateSerial date) {
  TBatch batch(*this);
  shown_.reset();
  // A new rule starts empty, and the start and end fields take their values from the defaults
  // below.
  set_rule_ = THolidayData{};
  name_->clear();
  comment_->clear();
  kind_->setCurrentIndex(rkPeriodic);
  end_->SetValue(9999);  // reads back as the open end 999900
  color_->setCurrentIndex(0);
  month_mode_->SetItemIndex(mmListedMonths);
  day_choice_->SetItemIndex(dcDate);
  const YMD ymd = DecodeDate(date);
  period_from_->SetValue(ymd.day);
  // Only the date's month and day are selected; for the 10th of May, the May bit and the day-10
  // bit.
  months_->SetMask(static_cast<int32_t>(MonthBit(ymd.month)));
  days_->SetMask(static_cast<int32_t>(DayBit(ymd.day)));
  DayChoiceChosen();
  PreviewLook();
  SubstitutionChosen();
  ControlChanged();
}

void TRuleDialog::ShowLook(const THolidayOp& op) {
  kind_->setCurrentIndex(static_cast<int>(op.GetField(rfKind)));
  substitute_weekdays_->SetMask(Mask(op, rfBlockDays));
  substitute_type_->SetItemIndex(static_cast<int>(op.GetField(rfSubstType)));
  KindChosen();
  bold_->setChecked(op.GetFlag(flBold));
  italic_->setChecked(op.GetFlag(flItalic));
  // A color code with no list item leaves the list blank; ColorCode then falls back to set_rule_'s
  // color through ChoiceOr, so the code is kept.
  Choose(color_, op.GetField(rfColor));
  back_mode_->SetItemIndex(static_cast<int>(op.GetField(rfBackMode)));
  size_->SetItemIndex(static_cast<int>(op.GetField(rfSize)));
}

void TRuleDialog::ShowYears(const THolidayOp& op) {
  // Values above what a signed field shows are written out digit by digit.
  for (auto [edit, field] : {std::pair{start_, rfStart}, std::pair{end_, rfEnd}}) {
    const uint32_t ym = op.GetField(field);
    // A year-month of 3000000000 is above INT32_MAX, so it is written as the text "30000000.00"
    // and ReadYearMonth reads it back as the same number.
    if (ym <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
      edit->SetScaledValue(static_cast<int32_t>(ym));
    else
      edit->setText(YearMonthFieldText(ym));
  }
  year_type_->SetItemIndex(static_cast<int>(op.GetField(rfYearType)));
  year_interval_->SetValue(static_cast<int32_t>(op.GetField(rfYearInterval)));
  year_exclusion_->SetValue(static_cast<int32_t>(op.GetField(rfYearExcept)));
}

void TRuleDialog::ShowMonths(const THolidayOp& op) {
  // A rule for every month of the old calendar can only be shown as all twelve months ticked
  // with 旧暦指定: 毎月 has no old-calendar box, and the flag would be lost.
  uint32_t month_mode = op.GetField(rfMonthMode);
  const bool old_every_month = month_mode == mmEveryMonth && op.GetFlag(flOldCalendar);
  if (old_every_month) month_mode = mmListedMonths;
  month_mode_->SetItemIndex(static_cast<int>(month_mode));
  // Both controls are disabled first; only the one the mode uses is enabled again.
  months_->setEnabled(false);
  week_of_year_->setEnabled(false);
  if (month_mode == mmListedMonths) {
    months_->SetMask(old_every_month ? static_cast<int32_t>(kAllMonths) : Mask(op, rfMonthMask));
    months_->setEnabled(true);
    old_calendar_->setChecked(op.GetFlag(flOldCalendar));
  } else if (month_mode >= mmWeekOfYear) {
    week_of_year_->SetValue(static_cast<int>(op.GetField(rfWeekNo)));
    week_of_year_->setEnabled(true);
  }
  // The old-calendar box can be used only with listed months, which is the only mode in which
  // WriteMonths stores it.
  old_calendar_->setEnabled(months_->isEnabled());
}

void TRuleDialog::ShowDays(const THolidayOp& op) {
  // Weekdays are shown in both branches, since several day modes also store weekdays.
  weekdays_->SetMask(Mask(op, rfWeekdays));
  if (op.GetFlag(flDayMode)) {
    ShowDayMode(op);
    return;
  }
  const uint32_t days = op.GetField(rfDayMask);
  days_->SetMask(static_cast<int32_t>(days));
  day_choice_->SetItemIndex(dcDate);
  // A zero day mask is shown as every day; WriteDays writes every day back as 0.
  date_type_->SetItemIndex(days != 0 ? dtListedDays : dtEveryDay);
}

void TRuleDialog::ShowDayMode(const THolidayOp& op) {
  const uint32_t sub_type = op.GetField(rfSubType);
  switch (op.GetField(rfDayMode)) {
    case dmMonthEnd:
      day_choice_->SetItemIndex(dcMonthEnd);
      // Only the last day and last weekday have a month-end choice; any other sub-type is shown as
      // every date.
      if (sub_type == meLastDay || sub_type == meLastWeekday) {
        month_end_type_->SetItemIndex(sub_type == meLastDay ? lcLastDay : lcLastWeekday);
      } else {
        // Any other sub-type falls on every day of the month.
        day_choice_->SetItemIndex(dcDate);
        date_type_->SetItemIndex(dtEveryDay);
      }
      break;
    case dmNthWeek:
      day_choice_->SetItemIndex(dcNthWeek);
      weeks_of_month_->SetMask(Mask(op, rfNumber));
      break;
    case dmPeriod:
      day_choice_->SetItemIndex(dcPeriod);
      period_from_->SetValue(static_cast<int>(op.GetField(rfFromDay)));
      period_days_->SetValue(static_cast<int>(op.GetField(rfSpanDays)));
      period_number_->SetValue(static_cast<int>(op.GetField(rfNumber)));
      // Choose leaves a list blank for an unknown sub-type, and ChoiceOr then writes the stored
      // value back unchanged.
      Choose(period_type_, sub_type);
      break;
    case dmSolarTerm:
      day_choice_->SetItemIndex(dcSolarTerm);
      Choose(solar_term_, op.GetField(rfNumber));
      Choose(solar_term_type_, sub_type);
      shift_days_->SetValue(static_cast<int>(op.GetField(rfShiftDays)));
      break;
    case dmBranch:
      day_choice_->SetItemIndex(dcDate);
      date_type_->SetItemIndex(dtBranchDay);
      Choose(branch_, op.GetField(rfBranch));
      Choose(branch_occurrence_, sub_type);
      break;
    case dmDoyo:
      day_choice_->SetItemIndex(dcDoyo);
      Choose(doyo_type_, sub_type);
      // The Doyo sub-type decides which extra field is shown: the interval for every N days, or
      // the branch and its occurrence for a branch.
      if (sub_type == dyEveryNDays) {
        doyo_interval_->SetValue(static_cast<int>(op.GetField(rfNumber)));
      } else if (sub_type == dyBranch) {
        Choose(branch_, op.GetField(rfBranch));
        Choose(branch_occurrence_, op.GetField(rfOccurrence));
      }
      break;
    default:
      // Day modes that never fall on a day: no day choice shows them, and OK keeps them.
      day_choice_->SetItemIndex(-1);
      break;
  }
}

// --- writing a rule ---

TRuleDialog::TShown TRuleDialog::Shown() const {
  // Texts are kept as typed, while the look, months and days are encoded into a scratch record, so
  // that comparing words shows any change to them.
  TShown shown;
  shown.Name = name_->text();
  shown.Comment = comment_->text();
  shown.Start = start_->text();
  shown.End = end_->text();
  shown.YearType = year_type_->ItemIndex();
  shown.YearInterval = year_interval_->text();
  shown.YearExclusion = year_exclusion_->text();
  THolidayData words;
  THolidayOp op(&words);
  WriteLook(op);
  shown.Attr = words.Attr;
  // When listed months are empty, WriteMonths reports a problem and MonthSpec keeps TShown's
  // default, so Compose sees a change and reports the same problem there.
  if (!WriteMonths(op)) shown.MonthSpec = words.MonthSpec;
  WriteDays(op);
  shown.DaySpec = words.DaySpec;
  shown.Weekdays = words.Weekdays;
  return shown;
}

std::optional<TRuleDialog::TRuleProblem> TRuleDialog::Compose(const TShown& now,
                                                              THolidayData& rule) const {
  // A new rule is written from the controls alone.
  const bool fresh = !shown_;
  // Compares one TShown member through a pointer-to-member; a new rule counts every part as
  // changed.
  const auto changed = [&](auto part) { return fresh || now.*part != (*shown_).*part; };
  rule = fresh ? THolidayData{} : set_rule_;
  THolidayOp op(&rule);
  if (changed(&TShown::Attr)) {
    // Attr is zeroed first so that any bit WriteLook does not write ends up clear, not left over
    // from the old rule.
    rule.Attr = 0;
    WriteLook(op);
  }
  // Start and end are passed separately, so an unchanged end keeps even a value its field cannot
  // show exactly.
  if (auto problem = WriteSpan(op, changed(&TShown::Start), changed(&TShown::End))) return problem;
  if (changed(&TShown::YearType) || changed(&TShown::YearInterval) ||
      changed(&TShown::YearExclusion)) {
    rule.YearSpec = 0;
    // The first problem stops Compose and is returned, leaving rule only partly written; the order
    // of the checks decides which field is reported.
    if (auto problem = WriteYears(op)) return problem;
  }
  if (changed(&TShown::MonthSpec)) {
    rule.MonthSpec = 0;
    if (auto problem = WriteMonths(op)) return problem;
  }
  if (changed(&TShown::DaySpec) || changed(&TShown::Weekdays)) {
    // Both words are cleared so that a day mode writing no weekdays leaves Weekdays at 0.
    rule.DaySpec = 0;
    rule.Weekdays = 0;
    WriteDays(op);
  }
  // Texts come last, so an encoding failure is reported only after every other field has passed.
  return WriteTexts(op, changed(&TShown::Name), changed(&TShown::Comment));
}

std::optional<TRuleDialog::TRuleProblem> TRuleDialog::WriteTexts(THolidayOp& op, bool name,
                                                                 bool comment) const {
  if (name) {
    // A name that cannot be encoded in code page 932 returns a problem with the failure text,
    // prefixed by the field.
    const TCp932Conversion text = QStringToCp932(name_->text());
    if (!text.Text) return TRuleProblem{name_, tr("名称の") + Cp932FailureText(text.Failure)};
    op.SetText(0, *text.Text);
  }
  if (comment) {
    const TCp932Conversion text = QStringToCp932(comment_->text());
    if (!text.Text) return TRuleProblem{comment_, tr("備考の") + Cp932FailureText(text.Failure)};
    op.SetText(1, *text.Text);
  }
  return std::nullopt;
}

void TRuleDialog::WriteLook(THolidayOp& op) const {
  op.SetField(rfKind, static_cast<uint32_t>(kind_->currentIndex()));
  op.SetField(rfBlockDays, static_cast<uint32_t>(substitute_weekdays_->GetMask()));
  op.SetField(rfSubstType, static_cast<uint32_t>(substitute_type_->ItemIndex()));
  op.SetFlag(flBold, bold_->isChecked());
  op.SetFlag(flItalic, italic_->isChecked());
  // The color goes through ColorCode, so a blank color list writes back the stored color.
  op.SetField(rfColor, ColorCode());
  op.SetField(rfBackMode, static_cast<uint32_t>(back_mode_->ItemIndex()));
  op.SetField(rfSize, static_cast<uint32_t>(size_->ItemIndex()));
}

std::optional<TRuleDialog::TRuleProblem> TRuleDialog::WriteSpan(THolidayOp& op, bool start,
                                                                bool end) const {
  QString message;
  uint32_t value = 0;
  // Each end is read only when it changed; a bad value returns the control to point at, together
  // with ReadYearMonth's message.
  if (start) {
    if (!ReadYearMonth(start_->text(), tr("適用開始年月"), value, message))
      return TRuleProblem{start_, message};
    op.SetField(rfStart, value);
  }
  if (end) {
    if (!ReadYearMonth(end_->text(), tr("適用終了年月"), value, message))
      return TRuleProblem{end_, message};
    op.SetField(rfEnd, value);
  }
  return std::nullopt;
}

std::optional<TRuleDialog::TRuleProblem> TRuleDialog::WriteYears(THolidayOp& op) const {
  QString message;
  uint32_t interval = 0, exclusion = 0;
  // Both counts are checked before any field is written, so a failure leaves the YearSpec that
  // Compose zeroed.
  if (!ReadYearCount(*year_interval_, tr("年間隔"), kMaxYearCount, interval, message))
    return TRuleProblem{year_interval_, message};
  if (!ReadYearCount(*year_exclusion_, tr("除外年数"), kMaxYearCount, exclusion, message))
    return TRuleProblem{year_exclusion_, message};
  op.SetField(rfYearType, static_cast<uint32_t>(year_type_->ItemIndex()));
  op.SetField(rfYearInterval, interval);
  op.SetField(rfYearExcept, exclusion);
  return std::nullopt;
}

std::optional<TRuleDialog::TRuleProblem> TRuleDialog::WriteMonths(THolidayOp& op) const {
  const int month_mode = month_mode_->ItemIndex();
  // Listed months need at least one ticked; the other modes need no mask.
  if (month_mode == mmListedMonths && months_->GetMask() == 0)
    return TRuleProblem{months_, tr("月を選択してください")};
  op.SetField(rfMonthMode, static_cast<uint32_t>(month_mode));
  // Every-month always stores the full mask; week-of-year stores only its week number, and any
  // other mode stores only the mode.
  if (month_mode == mmEveryMonth) {
    op.SetField(rfMonthMask, kAllMonths);
  } else if (month_mode == mmListedMonths) {
    // All twelve months read back as 毎月: the same rule.
    op.SetField(rfMonthMask, static_cast<uint32_t>(months_->GetMask()));
    op.SetFlag(flOldCalendar, old_calendar_->isChecked());
  } else if (month_mode == mmWeekOfYear) {
    op.SetField(rfWeekNo, static_cast<uint32_t>(week_of_year_->Value()));
  }
  return std::nullopt;
}

void TRuleDialog::WriteDays(THolidayOp& op) const {
  const int day_choice = day_choice_->ItemIndex();
  if (day_choice < 0) {
    // A day mode no choice shows: kept as it was set.
    op.Rec->DaySpec = set_rule_.DaySpec;
    op.Rec->Weekdays = set_rule_.Weekdays;
    return;
  }
  const int date_type = date_type_->ItemIndex();
  // Only a date choice with listed days or every day is stored as a day mask with flDayMode clear;
  // everything else, including a branch day under the date choice, goes through WriteDayMode.
  const bool by_mask =
      day_choice == dcDate && (date_type == dtListedDays || date_type == dtEveryDay);
  op.SetFlag(flDayMode, !by_mask);
  if (by_mask)
    op.SetField(rfDayMask,
                date_type == dtListedDays ? static_cast<uint32_t>(days_->GetMask()) : 0u);
  else
    WriteDayMode(op);
}

void TRuleDialog::WriteDayMode(THolidayOp& op) const {
  // Weekdays are stored only for the last weekday, the nth week, a period of weekdays and Doyo by
  // weekdays.
  const auto weekdays = static_cast<uint32_t>(weekdays_->GetMask());
  switch (day_choice_->ItemIndex()) {
    case dcDate:  // a branch day
      op.SetField(rfDayMode, dmBranch);
      // ChoiceOr keeps the stored value when the list shows no item.
      op.SetField(rfBranch, ChoiceOr(branch_, rfBranch));
      op.SetField(rfSubType, ChoiceOr(branch_occurrence_, rfSubType));
      break;
    case dcMonthEnd: {
      const bool last_weekday = month_end_type_->ItemIndex() == lcLastWeekday;
      op.SetField(rfDayMode, dmMonthEnd);
      op.SetField(rfSubType, last_weekday ? meLastWeekday : meLastDay);
      // A plain last day stores no weekdays.
      if (last_weekday) op.SetField(rfWeekdays, weekdays);
      break;
    }
    case dcNthWeek:
      op.SetField(rfDayMode, dmNthWeek);
      op.SetField(rfNumber, static_cast<uint32_t>(weeks_of_month_->GetMask()));
      op.SetField(rfWeekdays, weekdays);
      break;
    case dcPeriod: {
      op.SetField(rfDayMode, dmPeriod);
      op.SetField(rfFromDay, static_cast<uint32_t>(period_from_->Value()));
      op.SetField(rfSpanDays, static_cast<uint32_t>(period_days_->Value()));
      op.SetField(rfNumber, static_cast<uint32_t>(period_number_->Value()));
      const uint32_t sub_type = ChoiceOr(period_type_, rfSubType);
      op.SetField(rfSubType, sub_type);
      // A period of listed weekdays (from a file) keeps its weekdays.
      if (sub_type == ptWeekdays) op.SetField(rfWeekdays, weekdays);
      break;
    }
    case dcSolarTerm:
      op.SetField(rfDayMode, dmSolarTerm);
      op.SetField(rfNumber, ChoiceOr(solar_term_, rfNumber));
      op.SetField(rfSubType, ChoiceOr(solar_term_type_, rfSubType));
      op.SetField(rfShiftDays, static_cast<uint32_t>(shift_days_->Value()));
      break;
    case dcDoyo: {
      op.SetField(rfDayMode, dmDoyo);
      const uint32_t sub_type = ChoiceOr(doyo_type_, rfSubType);
      op.SetField(rfSubType, sub_type);
      if (sub_type == dyEveryNDays) {
        op.SetField(rfNumber, static_cast<uint32_t>(doyo_interval_->Value()));
      } else if (sub_type == dyBranch) {
        op.SetField(rfBranch, ChoiceOr(branch_, rfBranch));
        op.SetField(rfOccurrence, ChoiceOr(branch_occurrence_, rfOccurrence));
      } else if (sub_type == dyWeekdays) {
        op.SetField(rfWeekdays, weekdays);
      }
      break;
    }
    // No other index reaches here: WriteDays returns early for -1 and sends every other choice
    // here.
    default: break;
  }
}

// Returns the selected index, or, when nothing is selected, the field's value read from a copy of
// set_rule_, so values the list cannot show survive a save.
uint32_t TRuleDialog::ChoiceOr(const QComboBox* list, int field) const {
  if (list->currentIndex() >= 0) return static_cast<uint32_t>(list->currentIndex());
  THolidayData set_rule = set_rule_;
  return THolidayOp(&set_rule).GetField(field);
}

// The color list's index, or the stored color when the list is blank.
uint32_t TRuleDialog::ColorCode() const { return ChoiceOr(color_, rfColor); }

}  // namespace hol
