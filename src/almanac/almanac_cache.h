// Process-wide memo of the almanac's per-day answers for 1900-01-01 .. 2100-12-31.
//
// One packed 32-bit word per day holds the solar term and doyo period of the day and its
// old-calendar year, month, day, leap flag and the converter's final Angle. The words are
// filled lazily: the solar part by blocks of days, the old-calendar part by windows between
// two consecutive equinox/solstice instants (every date of such a window shares the same
// principal terms and new moons, so the new-moon searches run once per window). Every stored
// answer equals the one computed literally for that date. The words are atomics, set with
// fetch_or of deterministic values, so concurrent readers and fillers are safe without locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/date_serial.h"

namespace hol {

// First and last date serial held by the memo (1900-01-01 and 2100-12-31).
inline constexpr DateSerial kAlmanacFirstSerial = 2;
inline constexpr DateSerial kAlmanacLastSerial = 73415;

// An old-calendar answer for one date as TKyureki stores it.
struct TOldDate {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  bool Leap = false;
  int32_t Term = -1;
  double Angle = 0;
};

// True when serial lies in the memo's range.
inline bool InAlmanacRange(DateSerial serial) {
  return serial >= kAlmanacFirstSerial && serial <= kAlmanacLastSerial;
}

// The solar answers of one date (small, so that it comes back in a register).
struct TSolarDay {
  int8_t Term = -1;  // the solar term beginning on the date, or -1
  int8_t Doyo = -1;  // the doyo period 1..4 holding the date, or -1
};

// Solar term and doyo period of a date in the memo's range (filled on first use); nothing outside.
std::optional<TSolarDay> CachedSolarDay(DateSerial serial);

// Old-calendar answer of a date in the memo's range (filled on first use); nothing outside.
std::optional<TOldDate> CachedOldDate(DateSerial serial);

// Forgets every memoized answer (for reference timings and tests).
void DropAlmanacCaches();

// Bytes held by the memo (fixed, whether filled or not).
std::size_t AlmanacCacheBytes();

// Safety margin in days: a window whose principal-term instants lie closer than this to a
// midnight is answered date by date with the literal computation. Tests raise it to force
// that path; the default is two seconds.
void SetAlmanacWindowMargin(double days);

// The default window margin (two seconds).
inline constexpr double kDefaultWindowMargin = 2.0 / 86400.0;

// Counters of the memo's work since the last drop, for tests and reports.
struct TAlmanacCacheStats {
  int64_t Windows = 0;       // windows whose month table was built once for all their dates
  int64_t LiteralDates = 0;  // dates answered by the literal computation while filling
};

// The counters since the last drop.
TAlmanacCacheStats AlmanacCacheStats();

}  // namespace hol
