// The old lunisolar calendar (旧暦) and the rokuyo (六曜).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/date_serial.h"

namespace hol {

// The moon's longitude in degrees for T Julian centuries from the epoch.
double MoonLongitude(double T);

// The moment of a new moon, normally the last one at or before the instant tm.
double NewMoonBefore(double tm);

// Computes the old-calendar date of one date at a time and answers questions about it.
class TKyureki {
 public:
  DateSerial Date = 0;  // the date last given to Compute
  int32_t Year = 0;     // old-calendar year
  int32_t Month = 0;    // old-calendar month 1..12
  int32_t Day = 0;      // old-calendar day 1..30
  bool Leap = false;    // intercalary month
  int32_t Term = 0;     // -1, or the solar term beginning on the date
  double Angle = 0;     // work value of SunAngleBefore

  // Computes Year, Month, Day, Leap and Term of the date (memoized; the answers are those of
  // the literal computation). Throws EConvertError for a date outside the years 1..9999.
  void Compute(DateSerial date);

  // Kind 0: Year, 1: Month, 2: Day, anything else 0.
  int32_t GetValue(int32_t kind) const;

  // (Month + Day - 2) mod 6.
  int RokuyoIndex() const;

  // RokuyoNames()[RokuyoIndex()].
  std::string RokuyoName() const;

  // True when a solar term begins on the date.
  bool IsTermDay() const;

  // The name of the term beginning on the date, or an empty text.
  std::string TermName() const;

  // The last instant at or before tm at which the sun's longitude was a multiple of step;
  // the multiple is left in Angle.
  double SunAngleBefore(double step, double tm);

  // The literal computation without any cache (for tests and reference timings).
  void ComputeUncached(DateSerial date);
};

// The number of rokuyo and of the twelve earthly branches (支) that name days.
inline constexpr int kRokuyoCount = 6;
inline constexpr int kBranchCount = 12;

// The six rokuyo names (code page 932): 先勝 友引 先負 仏滅 大安 赤口.
const std::array<std::string, kRokuyoCount>& RokuyoNames();

// The twelve branch names (code page 932): 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥.
const std::array<std::string, kBranchCount>& BranchNames();

}  // namespace hol
