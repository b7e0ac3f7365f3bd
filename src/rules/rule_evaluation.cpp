// THolidayOp: the current day and whether a rule falls on it.
#include <algorithm>
#include <cstdint>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "rules/holiday_op.h"

namespace hol {
namespace {

// The packed words of a rule split into the parts the evaluator reads. Matches runs for every
// rule on every day drawn, so it reads the words once here instead of field by field.
struct TRuleBits {
  explicit TRuleBits(const THolidayData& r)
      : month_spec(r.MonthSpec), day_spec(r.DaySpec), year_spec(r.YearSpec) {}

  uint32_t month_spec;
  uint32_t day_spec;
  uint32_t year_spec;

  bool OldCalendar() const { return (month_spec & 0x8000u) != 0; }
  uint32_t MonthCode() const { return (month_spec >> 12) & 3u; }
  uint32_t MonthMask() const { return month_spec & 0xFFFu; }
  uint32_t WeekNo() const { return month_spec & 0x7Fu; }
  bool DayModeSet() const { return (day_spec & 0x80000000u) != 0; }
  uint32_t DayMode() const { return (day_spec >> 28) & 7u; }
  uint32_t DayMask() const { return day_spec & 0x7FFFFFFFu; }
  uint32_t SubType() const { return (day_spec >> 25) & 7u; }
  uint32_t FromDay() const { return (day_spec >> 20) & 0x1Fu; }
  uint32_t SpanDays() const { return (day_spec >> 11) & 0x1FFu; }
  uint32_t Number() const { return day_spec & 0x1Fu; }
  uint32_t Branch() const { return day_spec & 0xFu; }
  uint32_t ShiftDays() const { return (day_spec >> 8) & 0xFu; }
  uint32_t Occurrence() const { return (day_spec >> 4) & 7u; }
  uint32_t YearType() const { return year_spec >> 30; }
  uint32_t YearInterval() const { return year_spec & 0xFFFFu; }
  uint32_t YearExcept() const { return (year_spec >> 16) & 0xFFFu; }
};

enum : uint32_t {
  kDayModeMonthEnd = 0,
  kDayModeWeekOfMonth = 1,
  kDayModePeriod = 2,
  kDayModeSolarTerm = 4,
  kDayModeBranch = 5,
  kDayModeDoyo = 6,
};

// Whether a weekday (1 = Sunday) is in a weekday mask (Sunday = bit 6).
bool WeekdayIn(int weekday, uint32_t mask) { return (mask & (0x40u >> (weekday - 1))) != 0; }

// Whether month m (1..12) is in a month mask (January = bit 11).
bool MonthIn(int m, uint32_t mask) { return m >= 1 && m <= 12 && (mask & (0x800u >> (m - 1))) != 0; }

// Whether day d (1..31) is in a day mask (day 1 = bit 30).
bool DayIn(int d, uint32_t mask) { return d >= 1 && d <= 31 && (mask & (0x40000000u >> (d - 1))) != 0; }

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
  const int64_t r = (static_cast<int64_t>(date) - 4) % 12;
  return static_cast<int>(r < 0 ? r + 12 : r);
}

void THolidayOp::OldMonthDay(DateSerial date, int& month, int& day) {
  if (date == old_date_) {
    month = old_month_;
    day = old_day_;
    return;
  }
  kyureki_->Compute(static_cast<double>(date));
  month = kyureki_->GetValue(1);
  day = kyureki_->GetValue(2);
  if (date == date_) {  // only the current day is kept; other days are asked once each
    old_date_ = date;
    old_month_ = month;
    old_day_ = day;
  }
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
  const THolidayData& rec = *Rec;
  const TRuleBits b(rec);

  // 1. The span of year-months.
  if (year_month_ < rec.StartYM || year_month_ > SpanEnd(rec.EndYM)) return false;

  // 2. The years, counted from the start year.
  const int64_t years = static_cast<int64_t>(year_) - static_cast<int64_t>(rec.StartYM / 100);
  switch (b.YearType()) {
    case 1:
      if (year_ % 2 != 0) return false;
      break;
    case 2:
      if (year_ % 2 == 0) return false;
      break;
    case 3: {
      const uint32_t interval = b.YearInterval();
      if (interval == 0 || years % interval != 0) return false;
      break;
    }
    default:
      break;
  }
  if (const uint32_t except = b.YearExcept(); except > 0 && years > 0 && years % except == 0)
    return false;

  // 3. The month, or the week of the year.
  int month = month_;
  int day = day_;
  const bool day_mode = b.DayModeSet();
  const uint32_t mode = b.DayMode();
  switch (b.MonthCode()) {
    case 0:
      if (b.OldCalendar()) OldMonthDay(date_, month, day);
      if (!(day_mode && mode == kDayModePeriod)) {
        const uint32_t mask = b.MonthMask();
        if (mask != 0 && !MonthIn(month, mask)) return false;
      }
      break;
    case 1:
      if (static_cast<int>(b.WeekNo()) != week_of_year_) return false;
      break;
    case 2:
      if (week_of_year_ % 2 == 0) return false;
      break;
    default:
      if (week_of_year_ % 2 != 0) return false;
      break;
  }

  // 4. The days of the month by mask (old-calendar days when step 3 switched to them).
  if (!day_mode) {
    const uint32_t mask = b.DayMask();
    return mask == 0 || DayIn(day, mask);
  }

  // 5. The day modes, on the Gregorian day.
  const uint32_t sub = b.SubType();
  switch (mode) {
    case kDayModeMonthEnd:
      if (sub == 0) return day_ == month_days_;
      if (sub == 7) return day_ >= month_days_ - 6 && WeekdayIn(weekday_, rec.Weekdays);
      return true;

    case kDayModeWeekOfMonth: {
      const int week = (day_ - 1) / 7;
      const uint32_t weeks = b.Number() != 0 ? b.Number() : 31u;
      return (weeks & (16u >> week)) != 0 && WeekdayIn(weekday_, rec.Weekdays);
    }

    case kDayModePeriod: {
      const uint32_t mask = b.MonthMask();
      const int period_month = mask == 0xFFFu ? month_ : FirstMonthOf(mask);
      if (period_month == 0) return false;
      // A first day of 0 (possible only in files) is taken as the 1st.
      const int from = std::clamp(static_cast<int>(b.FromDay()), 1, DaysInMonth(year_, period_month));
      const DateSerial first = EncodeDate(year_, period_month, from);
      const int64_t offset = static_cast<int64_t>(date_) - first;
      if (offset < 0 || offset >= static_cast<int64_t>(b.SpanDays())) return false;
      switch (sub) {
        case 1:
          return b.Number() != 0 && offset % b.Number() == 0;
        case 2:
          return static_cast<uint32_t>(day_ % 10) == b.Number();
        case 3:
          return static_cast<uint32_t>(DayBranch(date_)) == b.Number();
        case 7:
          return WeekdayIn(weekday_, rec.Weekdays);
        default:
          return true;
      }
    }

    case kDayModeSolarTerm: {
      const int term = static_cast<int>(b.Number());
      const DateSerial shift = static_cast<DateSerial>(b.ShiftDays());
      switch (sub) {
        case 0:
          return TermOf(date_) == term;
        case 1:
          return TermOf(date_ + shift) == term;
        case 2:
          return TermOf(date_ - shift) == term;
        default:
          return false;
      }
    }

    case kDayModeBranch: {
      if (static_cast<uint32_t>(DayBranch(date_)) != b.Branch()) return false;
      if (sub == 0) return true;
      if (sub != 1 && sub != 2) return false;
      const DateSerial other = sub == 1 ? date_ - 12 : date_ + 12;
      // Both months come from the same calendar: the old one when the rule asks for it.
      int this_month = month_;
      int other_month = DecodeDate(other).month;
      if (b.OldCalendar()) {
        int unused_day = 0;
        OldMonthDay(date_, this_month, unused_day);
        OldMonthDay(other, other_month, unused_day);
      }
      return other_month != this_month;
    }

    case kDayModeDoyo: {
      const int period = DoyoOf(date_);
      if (period < 0) return false;
      switch (sub) {
        case 1: {
          // Every N days, counted from the first day of this doyo period.
          const uint32_t step = b.Number();
          if (step == 0) return false;
          int offset = 0;
          while (offset < kMaxDoyoDays && DoyoOf(date_ - offset - 1) == period) ++offset;
          return static_cast<uint32_t>(offset) % step == 0;
        }
        case 2:
          return DoyoOf(date_ - 1) < 0;
        case 3:
          return DoyoOf(date_ + 1) < 0;
        case 4:
          if (static_cast<uint32_t>(DayBranch(date_)) != b.Branch()) return false;
          switch (b.Occurrence()) {
            case 1:
              return DoyoOf(date_ - 12) < 0;
            case 2:
              return DoyoOf(date_ + 12) < 0;
            default:
              return true;
          }
        case 7:
          return WeekdayIn(weekday_, rec.Weekdays);
        default:
          return true;
      }
    }

    default:  // day modes 3 and 7 are not used
      return false;
  }
}

DateSerial THolidayOp::FirstDate() const {
  if (Rec == nullptr) return date_;
  const THolidayData& rec = *Rec;
  const TRuleBits b(rec);

  int year = static_cast<int>(std::min<uint32_t>(rec.StartYM / 100, 9999));
  if (year == 0) year = year_;

  int month = 1;
  if (GetField(rfMonthMode) == 1) month = std::max(FirstMonthOf(b.MonthMask()), 1);

  const int month_days = DaysInMonth(year, month);
  int day = 1;
  if (!b.DayModeSet()) {
    day = std::max(FirstDayOf(b.DayMask()), 1);
  } else {
    switch (b.DayMode()) {
      case kDayModeMonthEnd:
        day = month_days;
        break;
      case kDayModeWeekOfMonth:
      case kDayModeSolarTerm:
      case kDayModeBranch:
      case kDayModeDoyo:
        day = 1;
        break;
      case kDayModePeriod:
        day = static_cast<int>(b.FromDay());
        break;
      default:
        day = day_;
        break;
    }
  }
  // Rules read from files may name a day the month does not have (day 0, 31 April): keep the date
  // inside the month.
  return EncodeDate(year, month, std::clamp(day, 1, month_days));
}

}  // namespace hol
