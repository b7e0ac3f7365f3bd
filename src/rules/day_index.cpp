// TDayIndex: which rules can fall on which days.
#include "rules/day_index.h"

#include <algorithm>
#include <bit>

#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"

namespace hol {
namespace {

constexpr uint32_t kEveryMonth = 0xFFFu;  // bit m-1 for month m

// Month m (any integer) wrapped into 1..12, as its bit.
uint32_t Bit(int m) { return 1u << (((m - 1) % 12 + 12) % 12); }

// The months of a rule's month mask (MonthBit order: January is the highest bit).
uint32_t MaskMonths(uint32_t mask) {
  uint32_t months = 0;
  for (int m = 1; m <= 12; ++m)
    if ((mask & MonthBit(m)) != 0) months |= Bit(m);
  return months;
}

// The Gregorian months an old-calendar month overlaps. An old month holds the middle term
// (中気) that falls in the Gregorian month after its number, so it begins no earlier than the
// month of its number and ends within the month after that; an intercalary month lies between
// two such months. Checked against the converter over the years 1 to 9998.
uint32_t OldMonthsToGregorian(uint32_t mask) {
  uint32_t months = 0;
  for (int m = 1; m <= 12; ++m)
    if ((mask & MonthBit(m)) != 0) months |= Bit(m) | Bit(m + 1) | Bit(m + 2);
  return months;
}

// The months in which the days of a week of the year (1 = the first seven days) lie.
uint32_t WeekMonths(uint32_t week) {
  if (week == 0 || week > 53) return 0;
  uint32_t months = 0;
  for (const int year : {2023, 2024}) {  // a common year and a leap year
    const DateSerial jan1 = EncodeDate(year, 1, 1);
    for (int d = 0; d < 7; ++d) {
      const DateSerial date = jan1 + static_cast<DateSerial>((week - 1) * 7 + d);
      const YMD ymd = DecodeDate(date);
      if (ymd.year == year) months |= Bit(ymd.month);
    }
  }
  return months;
}

// The Gregorian month in which solar term t (0 = 春分) begins: 春分 in March, then two terms a
// month. Checked against the sun series over the years 1 to 9998.
int TermMonth(int t) { return (2 + (t + 1) / 2) % 12 + 1; }

// The months a period can touch: from its first month to where its span can end (counting
// short months, so never too few), within the same year.
uint32_t PeriodMonths(uint32_t mask, uint32_t from_day, uint32_t span_days) {
  if (mask == kAllMonths) return kEveryMonth;  // a period in every month
  int first = 0;
  for (int m = 1; m <= 12 && first == 0; ++m)
    if ((mask & MonthBit(m)) != 0) first = m;
  if (first == 0 || span_days == 0) return 0;
  const uint32_t from = std::max<uint32_t>(from_day, 1);
  const int last = std::min<int>(12, first + static_cast<int>((from - 1 + span_days - 1) / 28));
  uint32_t months = 0;
  for (int m = first; m <= last; ++m) months |= Bit(m);
  return months;
}

// The months the doyo periods lie in: before 立春, 立夏, 立秋 and 立冬.
constexpr uint32_t kDoyoMonths =
    (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7) | (1u << 9) | (1u << 10);

// Day-mask rules are kept by day only when that takes few keys; others by month.
constexpr int kMaxDayKeys = 24;

bool IsNational(const THolidayData& r) {
  return KindOf(r) == rkHoliday && (r.MonthSpec & kMonthCodeBits) == 0;
}

}  // namespace

uint32_t MonthsOfRule(const THolidayData& r) {
  const bool old = (r.MonthSpec & kOldCalendarBit) != 0;
  const bool day_mode = (r.DaySpec & kDayModeBit) != 0;
  const uint32_t mode = FieldBits(r.DaySpec, rfDayMode);
  const uint32_t mask = FieldBits(r.MonthSpec, rfMonthMask);

  // What the month part allows.
  uint32_t months = kEveryMonth;
  switch (MonthModeOf(r)) {
    case mmEveryMonth:
    case mmListedMonths:
      if ((day_mode && mode == dmPeriod) || mask == 0) break;  // a period names its own month
      months = old ? OldMonthsToGregorian(mask) : MaskMonths(mask);
      break;
    case mmWeekOfYear: months = WeekMonths(FieldBits(r.MonthSpec, rfWeekNo)); break;
    default: break;  // odd or even weeks: any month
  }
  if (!day_mode) return months;

  // What the day mode allows.
  switch (mode) {
    case dmSolarTerm: {
      const uint32_t sub = FieldBits(r.DaySpec, rfSubType);
      const uint32_t term = FieldBits(r.DaySpec, rfNumber);
      if ((sub != ttOnDay && sub != ttBefore && sub != ttAfter) || term >= 24) return 0;
      // At most 15 days before or after the term: the month around the term's month.
      const int m = TermMonth(static_cast<int>(term));
      return months & (Bit(m - 1) | Bit(m) | Bit(m + 1));
    }
    case dmPeriod:
      return months &
             PeriodMonths(mask, FieldBits(r.DaySpec, rfFromDay), FieldBits(r.DaySpec, rfSpanDays));
    case dmDoyo: return months & kDoyoMonths;
    case dmUnusedAfterPeriod:
    case dmUnusedAfterDoyo: return 0;  // never falls on a day
    default: return months;
  }
}

TDayBuckets::TDayBuckets() : buckets_(kDayKeys + kBranchKeys + 12) {}

void TDayBuckets::Add(const THolidayData& r, uint32_t index) {
  const uint32_t months = MonthsOfRule(r);
  if (months == 0) return;
  empty_ = false;
  const bool old = (r.MonthSpec & kOldCalendarBit) != 0;
  const bool day_mode = (r.DaySpec & kDayModeBit) != 0;
  const uint32_t days = FieldBits(r.DaySpec, rfDayMask);
  const auto each_month = [&](auto add) {
    for (int m = 1; m <= 12; ++m)
      if ((months & Bit(m)) != 0) add(m);
  };
  // Day masks count Gregorian days unless the rule reads old-calendar days.
  const bool gregorian_days =
      !old || (MonthModeOf(r) != mmEveryMonth && MonthModeOf(r) != mmListedMonths);
  if (!day_mode && days != 0 && gregorian_days &&
      std::popcount(months) * std::popcount(days) <= kMaxDayKeys) {
    each_month([&](int m) {
      for (int d = 1; d <= 31; ++d)
        if ((days & DayBit(d)) != 0)
          buckets_[static_cast<size_t>((m - 1) * 31 + d - 1)].push_back(index);
    });
    return;
  }
  if (day_mode && FieldBits(r.DaySpec, rfDayMode) == dmBranch) {
    const uint32_t branch = FieldBits(r.DaySpec, rfBranch);
    if (branch >= 12) return;  // no day has that branch
    each_month([&](int m) {
      buckets_[static_cast<size_t>(kDayKeys + (m - 1) * 12) + branch].push_back(index);
    });
    return;
  }
  each_month([&](int m) {
    buckets_[static_cast<size_t>(kDayKeys + kBranchKeys + m - 1)].push_back(index);
  });
}

void TDayBuckets::Collect(DateSerial date, std::vector<uint32_t>& out) const {
  if (empty_) return;
  const YMD ymd = DecodeDate(date);
  const auto& by_day = buckets_[static_cast<size_t>((ymd.month - 1) * 31 + ymd.day - 1)];
  const auto& by_branch =
      buckets_[static_cast<size_t>(kDayKeys + (ymd.month - 1) * 12 + THolidayOp::DayBranch(date))];
  const auto& by_month = buckets_[static_cast<size_t>(kDayKeys + kBranchKeys + ymd.month - 1)];
  // A rule has one kind of key, so the three lists never share an index.
  const size_t start = out.size();
  out.insert(out.end(), by_day.begin(), by_day.end());
  const size_t second = out.size();
  out.insert(out.end(), by_branch.begin(), by_branch.end());
  std::inplace_merge(out.begin() + static_cast<ptrdiff_t>(start),
                     out.begin() + static_cast<ptrdiff_t>(second), out.end());
  const size_t third = out.size();
  out.insert(out.end(), by_month.begin(), by_month.end());
  std::inplace_merge(out.begin() + static_cast<ptrdiff_t>(start),
                     out.begin() + static_cast<ptrdiff_t>(third), out.end());
}

TDayIndex::TDayIndex(const std::vector<const THolidayData*>& rules) {
  words_.reserve(rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    const THolidayData& r = *rules[i];
    words_.push_back(TRuleWords::Of(r));
    const auto index = static_cast<uint32_t>(i);
    if (IsNational(r)) {
      national_.Add(r, index);
      continue;
    }
    others_.Add(r, index);
    const uint32_t subst = FieldBits(r.Attr, rfSubstType);
    const uint32_t block = FieldBits(r.Attr, rfBlockDays);
    if ((subst != stLater && subst != stEarlier) || block == 0) continue;
    const int step = subst == stLater ? -1 : 1;
    auto group = std::find_if(moved_.begin(), moved_.end(), [&](const TMovedRules& g) {
      return g.Step == step && g.Block == block;
    });
    if (group == moved_.end()) {
      moved_.push_back(TMovedRules{step, block, TDayBuckets()});
      group = moved_.end() - 1;
    }
    group->Rules.Add(r, index);
  }
}

}  // namespace hol
