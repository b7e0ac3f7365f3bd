// THolidayOp: the current day and whether a rule falls on it.
#include <algorithm>
#include <cstdint>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "rules/holiday_op.h"

namespace hol {

// The packed words of a rule split into the parts the evaluator reads. Matches runs for every
// rule on every day drawn, so it reads the words once here instead of field by field.
struct THolidayOp::TRuleBits {
  explicit TRuleBits(const THolidayData& r)
      : month_spec(r.MonthSpec), day_spec(r.DaySpec), year_spec(r.YearSpec), weekdays(r.Weekdays) {}
  explicit TRuleBits(const TRuleWords& w)
      : month_spec(w.MonthSpec), day_spec(w.DaySpec), year_spec(w.YearSpec), weekdays(w.Weekdays) {}

  uint32_t month_spec;
  uint32_t day_spec;
  uint32_t year_spec;
  uint32_t weekdays;

  bool OldCalendar() const { return (month_spec & kOldCalendarBit) != 0; }
  uint32_t MonthMask() const { return FieldBits(month_spec, rfMonthMask); }
  uint32_t WeekNo() const { return FieldBits(month_spec, rfWeekNo); }
  bool DayModeSet() const { return (day_spec & kDayModeBit) != 0; }
  uint32_t DayMode() const { return FieldBits(day_spec, rfDayMode); }
  uint32_t DayMask() const { return FieldBits(day_spec, rfDayMask); }
  uint32_t SubType() const { return FieldBits(day_spec, rfSubType); }
  uint32_t FromDay() const { return FieldBits(day_spec, rfFromDay); }
  uint32_t SpanDays() const { return FieldBits(day_spec, rfSpanDays); }
  uint32_t Number() const { return FieldBits(day_spec, rfNumber); }
  uint32_t Branch() const { return FieldBits(day_spec, rfBranch); }
  uint32_t ShiftDays() const { return FieldBits(day_spec, rfShiftDays); }
  uint32_t Occurrence() const { return FieldBits(day_spec, rfOccurrence); }
  uint32_t YearType() const { return FieldBits(year_spec, rfYearType); }
  uint32_t YearInterval() const { return FieldBits(year_spec, rfYearInterval); }
  uint32_t YearExcept() const { return FieldBits(year_spec, rfYearExcept); }
};

namespace {

// Whether a weekday (1 = Sunday) is in a weekday mask.
bool WeekdayIn(int weekday, uint32_t mask) { return (mask & WeekdayBit(weekday)) != 0; }

// Whether month m (1..12) is in a month mask.
bool MonthIn(int m, uint32_t mask) { return (mask & MonthBit(m)) != 0; }

// Whether day d (1..31) is in a day mask.
bool DayIn(int d, uint32_t mask) { return (mask & DayBit(d)) != 0; }

// The first month (January first) present in a month mask, or 0.
int FirstMonthOf(uint32_t mask) {
  for (int m = 1; m <= 12; ++m)
    if (MonthIn(m, mask)) return m;
  return 0;
}

// The first day present in a day mask, or 0.
int FirstDayOf(uint32_t mask) {
  for (int d = 1; d <= 31; ++d)
    if (DayIn(d, mask)) return d;
  return 0;
}

// The last year-month a span reaches: an end of a whole year covers its December.
uint64_t SpanEnd(uint32_t end_ym) { return end_ym % 100 == 0 ? uint64_t{end_ym} + 12 : end_ym; }

// Longest walk back to the first day of a doyo period (the periods last 18 or 19 days).
constexpr int kMaxDoyoDays = 40;

}  // namespace

void THolidayOp::SetDate(DateSerial date) {
  if (date == date_) return;
  const YMD ymd = DecodeDate(date);
  date_ = date;
  year_ = ymd.year;
  month_ = ymd.month;
  day_ = ymd.day;
  weekday_ = DayOfWeek(date);
  month_days_ = DaysInMonth(ymd.year, ymd.month);
  week_of_year_ = (date - EncodeDate(ymd.year, 1, 1)) / 7 + 1;
  year_month_ = static_cast<uint32_t>(ymd.year * 100 + ymd.month);
}

int THolidayOp::DayBranch(DateSerial date) {
  // The twelve-day cycle runs on unbroken before 1900 as well.
  const int64_t r = (static_cast<int64_t>(date) - 4) % kBranchCount;
  return static_cast<int>(r < 0 ? r + kBranchCount : r);
}

THolidayOp::TMonthAndDay THolidayOp::OldMonthDay(DateSerial date) {
  if (date == old_date_) return old_month_day_;
  kyureki_->Compute(date);
  const TMonthAndDay found{kyureki_->Month, kyureki_->Day};
  if (date == date_) {  // only the current day is kept; other days are asked once each
    old_date_ = date;
    old_month_day_ = found;
  }
  return found;
}

int THolidayOp::TermOf(DateSerial date) {
  TSolarMemo& m = solar_memo_[static_cast<uint32_t>(date) % solar_memo_.size()];
  if (m.Date != date) m = TSolarMemo{date, -2, -2};
  if (m.Term == -2) m.Term = static_cast<int8_t>(SolarDayIndex(date, 0));
  return m.Term;
}

int THolidayOp::DoyoOf(DateSerial date) {
  TSolarMemo& m = solar_memo_[static_cast<uint32_t>(date) % solar_memo_.size()];
  if (m.Date != date) m = TSolarMemo{date, -2, -2};
  if (m.Doyo == -2) m.Doyo = static_cast<int8_t>(SolarDayIndex(date, 1));
  return m.Doyo;
}

bool THolidayOp::Matches() {
  if (Rec == nullptr) return false;
  return Matches(TRuleWords::Of(*Rec));
}

bool THolidayOp::Matches(const TRuleWords& rec) {
  const TRuleBits b(rec);

  // 1. The span of year-months.
  if (year_month_ < rec.StartYM || year_month_ > SpanEnd(rec.EndYM)) return false;

  // 2. The years, counted from the start year.
  if (!InYears(b, rec.StartYM)) return false;

  // 3. The month, or the week of the year; old-calendar rules by month switch to the old
  // calendar's month and day.
  TMonthAndDay month_day{month_, day_};
  switch (MonthModeOfSpec(rec.MonthSpec)) {
    case mmEveryMonth:
    case mmListedMonths: {
      if (b.OldCalendar()) month_day = OldMonthDay(date_);
      // A period names its first month itself.
      const bool period = b.DayModeSet() && b.DayMode() == dmPeriod;
      const uint32_t mask = b.MonthMask();
      if (!period && mask != 0 && !MonthIn(month_day.Month, mask)) return false;
      break;
    }
    case mmWeekOfYear:
      if (static_cast<int>(b.WeekNo()) != week_of_year_) return false;
      break;
    case mmOddWeeks:
      if (week_of_year_ % 2 == 0) return false;
      break;
    default:  // mmEvenWeeks
      if (week_of_year_ % 2 != 0) return false;
      break;
  }

  // 4. The days of the month by mask (old-calendar days when step 3 switched to them).
  if (!b.DayModeSet()) {
    const uint32_t mask = b.DayMask();
    return mask == 0 || DayIn(month_day.Day, mask);
  }

  // 5. The day modes, on the Gregorian day.
  switch (b.DayMode()) {
    case dmMonthEnd: return MatchesMonthEnd(b);
    case dmNthWeek: return MatchesNthWeek(b);
    case dmPeriod: return MatchesPeriod(b);
    case dmSolarTerm: return MatchesSolarTerm(b);
    case dmBranch: return MatchesBranch(b);
    case dmDoyo: return MatchesDoyo(b);
    default: return false;  // dmUnusedAfterPeriod and dmUnusedAfterDoyo never match
  }
}

bool THolidayOp::InYears(const TRuleBits& b, uint32_t start_ym) const {
  const int64_t years = static_cast<int64_t>(year_) - static_cast<int64_t>(start_ym / 100);
  switch (b.YearType()) {
    case ytEvenYears:
      if (year_ % 2 != 0) return false;
      break;
    case ytOddYears:
      if (year_ % 2 == 0) return false;
      break;
    case ytInterval: {
      const uint32_t interval = b.YearInterval();
      if (interval == 0 || years % interval != 0) return false;
      break;
    }
    default:  // ytEveryYear
      break;
  }
  const uint32_t except = b.YearExcept();
  return !(except > 0 && years > 0 && years % except == 0);
}

bool THolidayOp::MatchesMonthEnd(const TRuleBits& b) const {
  switch (b.SubType()) {
    case meLastDay: return day_ == month_days_;
    case meLastWeekday: return day_ >= month_days_ - 6 && WeekdayIn(weekday_, b.weekdays);
    default: return true;  // every day
  }
}

bool THolidayOp::MatchesNthWeek(const TRuleBits& b) const {
  const int week = (day_ - 1) / 7 + 1;
  const uint32_t weeks = b.Number() != 0 ? b.Number() : kAllWeeksOfMonth;
  return (weeks & WeekOfMonthBit(week)) != 0 && WeekdayIn(weekday_, b.weekdays);
}

bool THolidayOp::MatchesPeriod(const TRuleBits& b) const {
  const uint32_t mask = b.MonthMask();
  const int period_month = mask == kAllMonths ? month_ : FirstMonthOf(mask);
  if (period_month == 0) return false;
  // A first day of 0 (possible only in files) is taken as the 1st.
  const int from = std::clamp(static_cast<int>(b.FromDay()), 1, DaysInMonth(year_, period_month));
  const DateSerial first = EncodeDate(year_, period_month, from);
  const int64_t offset = static_cast<int64_t>(date_) - first;
  if (offset < 0 || offset >= static_cast<int64_t>(b.SpanDays())) return false;
  switch (b.SubType()) {
    case ptEveryNDays: return b.Number() != 0 && offset % b.Number() == 0;
    case ptDigit: return static_cast<uint32_t>(day_ % 10) == b.Number();
    case ptBranch: return static_cast<uint32_t>(DayBranch(date_)) == b.Number();
    case ptWeekdays: return WeekdayIn(weekday_, b.weekdays);
    default: return true;  // ptEveryDay and the unused sub-types
  }
}

bool THolidayOp::MatchesSolarTerm(const TRuleBits& b) {
  const int term = static_cast<int>(b.Number());
  const DateSerial shift = static_cast<DateSerial>(b.ShiftDays());
  switch (b.SubType()) {
    case ttOnDay: return TermOf(date_) == term;
    case ttBefore: return TermOf(date_ + shift) == term;
    case ttAfter: return TermOf(date_ - shift) == term;
    default: return false;
  }
}

bool THolidayOp::MatchesBranch(const TRuleBits& b) {
  if (static_cast<uint32_t>(DayBranch(date_)) != b.Branch()) return false;
  const uint32_t sub = b.SubType();
  if (sub == ocEvery) return true;
  if (sub != ocFirst && sub != ocLast) return false;
  // The first (last) such day of its month: the same branch twelve days before (after) falls in
  // another month. Both months come from the same calendar: the old one when the rule asks for it.
  const DateSerial other = sub == ocFirst ? date_ - kBranchCount : date_ + kBranchCount;
  if (!b.OldCalendar()) return DecodeDate(other).month != month_;
  const int this_month = OldMonthDay(date_).Month;
  return OldMonthDay(other).Month != this_month;
}

bool THolidayOp::MatchesDoyo(const TRuleBits& b) {
  const int period = DoyoOf(date_);
  if (period < 0) return false;
  switch (b.SubType()) {
    case dyEveryNDays: {
      // Every N days, counted from the first day of this doyo period.
      const uint32_t step = b.Number();
      if (step == 0) return false;
      int offset = 0;
      while (offset < kMaxDoyoDays && DoyoOf(date_ - offset - 1) == period) ++offset;
      return static_cast<uint32_t>(offset) % step == 0;
    }
    case dyFirstDay: return DoyoOf(date_ - 1) < 0;
    case dyLastDay: return DoyoOf(date_ + 1) < 0;
    case dyBranch:
      if (static_cast<uint32_t>(DayBranch(date_)) != b.Branch()) return false;
      switch (b.Occurrence()) {
        case ocFirst: return DoyoOf(date_ - kBranchCount) < 0;
        case ocLast: return DoyoOf(date_ + kBranchCount) < 0;
        default: return true;  // ocEvery
      }
    case dyWeekdays: return WeekdayIn(weekday_, b.weekdays);
    default: return true;  // dyEveryDay and the unused sub-types
  }
}

DateSerial THolidayOp::FirstDate() const {
  if (Rec == nullptr) return date_;
  const THolidayData& rec = *Rec;
  const TRuleBits b(rec);

  int year = static_cast<int>(std::min<uint32_t>(rec.StartYM / 100, 9999));
  if (year == 0) year = year_;

  int month = 1;
  if (MonthModeOf(rec) == mmListedMonths) month = std::max(FirstMonthOf(b.MonthMask()), 1);

  const int month_days = DaysInMonth(year, month);
  int day = 1;
  if (!b.DayModeSet()) {
    day = std::max(FirstDayOf(b.DayMask()), 1);
  } else {
    switch (b.DayMode()) {
      case dmMonthEnd: day = month_days; break;
      case dmNthWeek:
      case dmSolarTerm:
      case dmBranch:
      case dmDoyo: day = 1; break;
      case dmPeriod: day = static_cast<int>(b.FromDay()); break;
      default: day = day_; break;
    }
  }
  // Rules read from files may name a day the month does not have (day 0, 31 April): keep the date
  // inside the month.
  return EncodeDate(year, month, std::clamp(day, 1, month_days));
}

}  // namespace hol
