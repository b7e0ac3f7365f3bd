// Rules generated for the benchmarks: rules of every sort, the same on every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "support/rule_builder.h"

namespace hol::bench {

using Fields = test::TFieldValues;

// n rules of every sort, in the same mix in every thousand: 150 old-calendar, 150 with
// substitution, 50 doyo, 50 solar-term, 50 period rules, and day-mask, N-th week, branch-day and
// anniversary rules for the rest.
inline std::vector<THolidayData> GeneratedRules(int n) {
  std::vector<THolidayData> rules;
  rules.reserve(static_cast<size_t>(n));
  std::mt19937 rng(20240801);
  const auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  const auto month = [&] { return MonthBit(static_cast<int>(pick(12)) + 1); };
  const auto day = [&] { return DayBit(static_cast<int>(pick(28)) + 1); };
  for (int n_th = 0; n_th < n; ++n_th) {
    const int i = n_th % 1000;
    const std::string name = Sjis("行事") + std::to_string(n_th);
    const uint32_t kind = rkPeriodic + pick(6);
    const Fields style = {
        {rfStart, 190000 + pick(120) * 100}, {rfBackMode, pick(4)}, {rfColor, pick(272)}};
    Fields f = style;
    bool day_mode = false;
    bool old = false;
    if (i < 150) {  // old-calendar month and day
      old = true;
      f.insert(f.end(), {{rfMonthMode, mmListedMonths},
                         {rfMonthMask, month()},
                         {rfDayMask, pick(4) == 0 ? 0u : day()}});
    } else if (i < 300) {  // moved or cancelled on weekends and holidays
      f.insert(f.end(), {{rfSubstType, stLater + pick(3)},
                         {rfBlockDays,
                          kBlockNationalHoliday | WeekdayBit(wdSunday) | WeekdayBit(wdSaturday)},
                         {rfDayMask, day()}});
      if (pick(2) == 0)
        f.insert(f.end(), {{rfMonthMode, mmListedMonths}, {rfMonthMask, month() | month()}});
    } else if (i < 350) {  // doyo
      day_mode = true;
      const uint32_t sub = std::vector<uint32_t>{dyEveryDay, dyEveryNDays, dyFirstDay,
                                                 dyLastDay,  dyBranch,     dyWeekdays}[pick(6)];
      f.insert(f.end(), {{rfDayMode, dmDoyo},
                         {rfSubType, sub},
                         {rfNumber, 1 + pick(5)},
                         {rfBranch, pick(12)},
                         {rfOccurrence, pick(3)},
                         {rfWeekdays, 1u << pick(7)}});
    } else if (i < 400) {  // solar term
      day_mode = true;
      f.insert(f.end(), {{rfDayMode, dmSolarTerm},
                         {rfSubType, pick(3)},
                         {rfNumber, pick(24)},
                         {rfShiftDays, pick(16)}});
    } else if (i < 450) {  // period
      day_mode = true;
      f.insert(f.end(), {{rfMonthMode, mmListedMonths},
                         {rfMonthMask, pick(3) == 0 ? 0u : month()},
                         {rfDayMode, dmPeriod},
                         {rfFromDay, 1 + pick(28)},
                         {rfSpanDays, 1 + pick(60)},
                         {rfSubType, std::vector<uint32_t>{ptEveryDay, ptEveryNDays, ptDigit,
                                                           ptBranch, ptWeekdays}[pick(5)]},
                         {rfNumber, pick(10)},
                         {rfWeekdays, 1u << pick(7)}});
    } else if (i < 550) {  // N-th weekday
      day_mode = true;
      f.insert(f.end(), {{rfMonthMode, mmListedMonths},
                         {rfMonthMask, month()},
                         {rfDayMode, dmNthWeek},
                         {rfNumber, 1u << pick(5)},
                         {rfWeekdays, 1u << pick(7)}});
    } else if (i < 600) {  // branch days
      day_mode = true;
      f.insert(f.end(), {{rfDayMode, dmBranch}, {rfSubType, pick(3)}, {rfBranch, pick(12)}});
    } else {  // dated events and anniversaries, some in patterns of years
      f.insert(f.end(), {{rfMonthMode, mmListedMonths},
                         {rfMonthMask, month()},
                         {rfDayMask, day()},
                         {rfYearType, pick(4)},
                         {rfYearInterval, 1 + pick(5)}});
    }
    rules.push_back(test::TRuleBuilder()
                        .Set(rfKind, kind)
                        .Until(kOpenEndYM)
                        .NameBytes(name)
                        .Set(f)
                        .Flag(flDayMode, day_mode)
                        .Flag(flOldCalendar, old));
  }
  return rules;
}

// Adds the first 1,000 generated rules one by one, in their order.
inline void AddGeneratedRules(THolidays& days) {
  for (const THolidayData& rule : GeneratedRules(1000)) days.AddOrReplace(rule);
}

// Adds n generated rules as one import (sorted, as a loaded file is).
inline void AddManyGeneratedRules(THolidays& days, int n) { days.AddRules(GeneratedRules(n)); }

}  // namespace hol::bench
