// THolidays: the rules of one day, with substitute and citizens' holidays, and the cell colour.
#include <array>
#include <string>
#include <vector>

#include "almanac/kyureki.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The years of the holiday law that change how built-in holidays arise: substitute holidays
// from April 1973 (the first month checked), the citizens' holiday from 1986, and from 2007 the
// substitute after a run of holidays that began on a Sunday.
constexpr int kSubstituteFirstYM = 197304;
constexpr int kCitizensFirstYear = 1986;
constexpr int kRunRuleFirstYear = 2007;

// Longest walk over neighbouring days: a moved occurrence is looked for at most this far, and a
// run of national holidays is followed back at most this far.
constexpr int kMaxWalkDays = 366;

// The bit of a date's weekday in a weekday or blocked-day mask.
uint32_t WeekdayBitOf(DateSerial date) { return WeekdayBit(DayOfWeek(date)); }

// Whether a walk of a step (-1 back, +1 on) has passed the edge of a rule's span that it heads
// away from, so that no day further on can hold an occurrence; a whole-year end covers its
// December. A walk that starts beyond the other edge still heads into the span and goes on.
bool LeftSpan(DateSerial date, DateSerial step, uint32_t start_ym, uint32_t end_ym) {
  const YMD ymd = DecodeDate(date);
  const uint64_t ym = static_cast<uint64_t>(ymd.year) * 100 + static_cast<uint64_t>(ymd.month);
  if (step < 0) return ym < start_ym;
  return ym > (end_ym % 100 == 0 ? uint64_t{end_ym} + 12 : end_ym);
}

// The national holiday rules of the collection, gathered once per day built, and which of them
// falls on each day near that day (asked again and again by the substitution walks).
class TNationalDays {
 public:
  TNationalDays(THolidayOp& op, DateSerial center) : op_(op), center_(center) { rules_.clear(); }

  // Remembers a national holiday rule (in list order).
  void AddRule(THolidayData* rule) { rules_.push_back(rule); }

  // The national holiday rules remembered, in list order.
  const std::vector<THolidayData*>& Rules() const { return rules_; }

  // The first national holiday rule falling on the date, or null. Moves op to the date.
  THolidayData* On(DateSerial date) {
    const int64_t slot = Slot(date);
    if (slot < 0) return Find(date);
    const auto i = static_cast<size_t>(slot);
    if (!known_[i]) {
      found_[i] = Find(date);
      known_[i] = true;
    }
    return found_[i];
  }

  // The memo slot of a date near the centre, or -1.
  int64_t Slot(DateSerial date) const {
    const int64_t slot = static_cast<int64_t>(date) - center_ + kReach;
    return slot >= 0 && slot < static_cast<int64_t>(found_.size()) ? slot : -1;
  }

  // Whether a date near the centre is already known to be a day off (1), not (0), or unknown (-1).
  int DayOff(DateSerial date) const {
    const int64_t slot = Slot(date);
    return slot < 0 ? -1 : day_off_[static_cast<size_t>(slot)];
  }

  // Remembers whether a date near the centre is a day off.
  void SetDayOff(DateSerial date, bool off) {
    if (const int64_t slot = Slot(date); slot >= 0)
      day_off_[static_cast<size_t>(slot)] = off ? 1 : 0;
  }

 private:
  static constexpr int kReach = 16;

  THolidayData* Find(DateSerial date) {
    op_.SetDate(date);
    for (THolidayData* rule : rules_) {
      op_.Rec = rule;
      if (op_.Matches()) return rule;
    }
    return nullptr;
  }

  THolidayOp& op_;
  DateSerial center_;
  // Kept from day to day so that building a day allocates nothing once the list has been seen.
  static thread_local std::vector<THolidayData*> rules_;
  std::array<THolidayData*, 2 * kReach + 1> found_{};
  std::array<bool, 2 * kReach + 1> known_{};
  std::array<int8_t, 2 * kReach + 1> day_off_ = MakeUnknown();

  static std::array<int8_t, 2 * kReach + 1> MakeUnknown() {
    std::array<int8_t, 2 * kReach + 1> a{};
    a.fill(-1);
    return a;
  }
};

thread_local std::vector<THolidayData*> TNationalDays::rules_;

const std::string& SubstName() {
  static const std::string text = Sjis("振替休日");
  return text;
}

const std::string& SubstPrefix() {
  static const std::string text = Sjis("振替(");
  return text;
}

// The substitute holiday (振替休日) or citizens' holiday (国民の休日) of a date on which no
// national holiday rule falls, or null. With rename set, SubstHoliday gets the name it shows on the
// date.
THolidayData* BuiltInHoliday(THolidays& days, TNationalDays& national, DateSerial date,
                             bool rename) {
  const YMD ymd = DecodeDate(date);
  if (ymd.year * 100 + ymd.month < kSubstituteFirstYM) return nullptr;
  const int weekday = DayOfWeek(date);
  THolidayOp& op = days.Op;
  THolidayData* found = nullptr;
  if (ymd.year >= kRunRuleFirstYear) {
    // Follow the unbroken run of national holidays before the date back to its latest Sunday
    // holiday that yields a substitute.
    DateSerial d = date - 1;
    THolidayData* h = national.On(d);
    const bool day_before_holiday = h != nullptr;
    for (int walked = 0; h != nullptr && walked < kMaxWalkDays; ++walked) {
      op.Rec = h;
      if (DayOfWeek(d) == wdSunday && op.GetField(rfSubstType) != stNone) {
        if (rename) {
          std::string name =
              weekday == wdMonday ? SubstName() : SubstPrefix() + op.GetText(0) + ")";
          op.Rec = &days.SubstHoliday;
          op.SetText(0, name);
        }
        found = &days.SubstHoliday;
        break;
      }
      --d;
      h = national.On(d);
    }
    if (found == nullptr && day_before_holiday && national.On(date + 1) != nullptr)
      found = &days.CitizensHoliday;
  } else if (weekday != wdSunday) {
    if (rename) {
      op.Rec = &days.SubstHoliday;
      op.SetText(0, SubstName());
    }
    if (THolidayData* h = national.On(date - 1)) {
      op.Rec = h;
      if (weekday == wdMonday && op.GetField(rfSubstType) != stNone)
        found = &days.SubstHoliday;
      else if (DecodeDate(date - 1).year >= kCitizensFirstYear && national.On(date + 1) != nullptr)
        found = &days.CitizensHoliday;
    }
  }
  op.SetDate(date);
  return found;
}

// Whether a neighbouring day is blocked for a rule with blocked-day mask B. A day off counts for
// bit 7 whether it comes from a national holiday rule or is a substitute or citizens' holiday,
// as it does for the day being built: otherwise an occurrence on a substitute holiday would be
// dropped there and never moved anywhere.
bool Blocked(THolidays& days, TNationalDays& national, DateSerial date, uint32_t block) {
  if ((block & WeekdayBitOf(date)) != 0) return true;
  if ((block & kBlockNationalHoliday) == 0) return false;
  if (const int known = national.DayOff(date); known >= 0) return known == 1;
  const bool off =
      national.On(date) != nullptr || BuiltInHoliday(days, national, date, false) != nullptr;
  national.SetDayOff(date, off);
  return off;
}

}  // namespace

void THolidays::SetDay(DateSerial date) {
  CurrentDay = date;
  const int weekday = DayOfWeek(date);
  DayColor = CellColors.WeekdayCellColors[static_cast<size_t>(WeekdayIndex(weekday))];

  DayList.clear();
  BuildDayList(date);

  // The lowest kind that may colour the cell wins; among equal kinds the first entry. Days off
  // (祝日, 休日) always colour it; other kinds as their back mode says.
  uint32_t best = kKindCount;
  for (THolidayData* entry : DayList) {
    Op.Rec = entry;
    const uint32_t kind = Op.GetField(rfKind);
    if (kind >= best) continue;
    bool colours = kind <= rkDayOff;
    switch (Op.GetField(rfBackMode)) {
      case bmAlways: colours = true; break;
      case bmExceptSunday: colours = colours || weekday != wdSunday; break;
      case bmExceptWeekend:
        colours = colours || (weekday != wdSunday && weekday != wdSaturday);
        break;
      default: break;
    }
    if (!colours) continue;
    best = kind;
    DayColor = CellColors.KindCellColors[kind];
  }

  if (date == Today()) DayColor = CellColors.TodayCellColor;
  kyureki_->Compute(date);
}

void THolidays::BuildDayList(DateSerial date) {
  TNationalDays national(Op, date);

  // Pass 1: the national holiday rules of the day, in list order.
  Op.SetDate(date);
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    THolidayData* rule = Items(i);
    Op.Rec = rule;
    if (!Op.GetFlag(flNationalHoliday)) continue;
    national.AddRule(rule);
    if (Op.Matches()) DayList.push_back(rule);
  }

  // A substitute or citizens' holiday.
  if (DayList.empty()) {
    if (THolidayData* built_in = BuiltInHoliday(*this, national, date, true))
      DayList.push_back(built_in);
  }

  // Pass 2: every other rule that falls on the day or moves onto it.
  const uint32_t today_bits = WeekdayBitOf(date) | (DayList.empty() ? 0u : kBlockNationalHoliday);
  // The national holiday rules of pass 1 come in list order: step over them without asking again.
  const std::vector<THolidayData*>& national_rules = national.Rules();
  size_t next_national = 0;
  for (int i = 0; i < count; ++i) {
    THolidayData* rule = Items(i);
    if (next_national < national_rules.size() && national_rules[next_national] == rule) {
      ++next_national;
      continue;
    }
    Op.Rec = rule;
    const bool matches = Op.Matches();
    const uint32_t subst = Op.GetField(rfSubstType);
    if (matches) {
      if (subst == stNone || (today_bits & Op.GetField(rfBlockDays)) == 0) DayList.push_back(rule);
      continue;
    }
    if (subst != stLater && subst != stEarlier) continue;
    const uint32_t block = Op.GetField(rfBlockDays);
    if ((today_bits & block) != 0) continue;
    const uint32_t start_ym = Op.GetField(rfStart);
    const uint32_t end_ym = Op.GetField(rfEnd);

    // An occurrence moved later comes from an earlier day, one moved earlier from a later day.
    // The walk crosses blocked days only, ends once it has left the rule's span and in any case
    // within a year. (An occurrence on the last day of the span may still move past its end.)
    const DateSerial step = subst == stLater ? -1 : 1;
    DateSerial g = date + step;
    for (int walked = 0; walked < kMaxWalkDays; ++walked, g += step) {
      if (LeftSpan(g, step, start_ym, end_ym) || !Blocked(*this, national, g, block)) break;
      Op.SetDate(g);
      Op.Rec = rule;
      if (Op.Matches()) {
        DayList.push_back(rule);
        break;
      }
    }
    Op.SetDate(date);
  }
  Op.SetDate(date);
}

THolidayData* THolidays::NationalHolidayOn(DateSerial date) {
  Op.SetDate(date);
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    THolidayData* rule = Items(i);
    Op.Rec = rule;
    if (Op.GetFlag(flNationalHoliday) && Op.Matches()) return rule;
  }
  return nullptr;
}

THolidayData* THolidays::DayItem(int i) const {
  if (i < 0 || i >= DayCount()) return nullptr;
  return DayList[static_cast<size_t>(i)];
}

std::string THolidays::DayText() const {
  std::string text;
  for (const THolidayData* entry : DayList) {
    text += entry->Name;
    text += "\r\n";
  }
  return text;
}

}  // namespace hol
