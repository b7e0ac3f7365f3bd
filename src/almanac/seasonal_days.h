// The seasonal days (雑節) that follow from the sun: 節分, the spring and autumn 彼岸入り, 社日
// and 彼岸明け, 八十八夜, 入梅, 半夏生, 二百十日 and 二百二十日. (The doyo periods are
// DoyoOfDay's.) A day on which the sun reaches a longitude is the day from whose 00:00 to the next
// 00:00 Japan Standard Time it passes it, as SolarTermOfDay counts the terms' days.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/date_serial.h"

namespace hol {

// The seasonal days, in the order a day lists them.
enum TSeasonalDay : uint8_t {
  sdSetsubun = 0,        // 節分: the day before 立春
  sdHiganStart = 1,      // 彼岸入り: three days before 春分 and 秋分
  sdShanichi = 2,        // 社日: the 戊 day nearest 春分 and 秋分
  sdHiganEnd = 3,        // 彼岸明け: three days after 春分 and 秋分
  sdHachijuhachiya = 4,  // 八十八夜: the 88th day counting 立春 as the first
  sdNyubai = 5,          // 入梅: the sun at 80 degrees
  sdHangesho = 6,        // 半夏生: the sun at 100 degrees
  sdNihyakutoka = 7,     // 二百十日: the 210th day counting 立春 as the first
  sdNihyakuhatsuka = 8,  // 二百二十日: the 220th day counting 立春 as the first
};
inline constexpr int kSeasonalDayCount = 9;

// The seasonal days falling on one date (a day can have two: a 社日 may be a 彼岸入り).
struct TSeasonalDays {
  uint16_t Bits = 0;  // bit k: TSeasonalDay k

  // True when the day is that seasonal day.
  constexpr bool Has(TSeasonalDay day) const { return (Bits >> day & 1u) != 0; }
  // True when the day is no seasonal day.
  constexpr bool Empty() const { return Bits == 0; }
  // Adds a seasonal day.
  constexpr void Add(TSeasonalDay day) { Bits = static_cast<uint16_t>(Bits | 1u << day); }

  bool operator==(const TSeasonalDays&) const = default;
};

// The days around one equinox.
struct TEquinoxDays {
  DateSerial Equinox = 0;     // 春分 or 秋分: the sun at 0 or 180 degrees
  DateSerial HiganStart = 0;  // 彼岸入り
  DateSerial HiganEnd = 0;    // 彼岸明け
  // 社日: the 戊 day nearest the equinox; when the equinox is a 癸 day, the 戊 day before if the
  // sun reaches the longitude before noon, else the one after.
  DateSerial Shanichi = 0;
};

// The seasonal days of one Gregorian year.
struct TSeasonalYear {
  int Year = 0;
  DateSerial Risshun = 0;  // 立春, the sun at 315 degrees: the first of the counted days
  DateSerial Setsubun = 0;
  TEquinoxDays Spring;
  TEquinoxDays Autumn;
  DateSerial Hachijuhachiya = 0;
  DateSerial Nyubai = 0;
  DateSerial Hangesho = 0;
  DateSerial Nihyakutoka = 0;
  DateSerial Nihyakuhatsuka = 0;

  // The seasonal days falling on a date.
  TSeasonalDays On(DateSerial date) const;
};

// Computes the seasonal days of a year 1..9999.
TSeasonalYear SeasonalYear(int year);

// The seasonal days falling on a date; none outside the years 1..9999. Each thread keeps the last
// year it asked, so the days of one year cost one computation.
TSeasonalDays SeasonalDaysOf(DateSerial date);

// The names of the seasonal days (code page 932), indexed by TSeasonalDay.
const std::array<std::string, kSeasonalDayCount>& SeasonalDayNames();

}  // namespace hol
