// Instants on the almanac's time scale and the Julian-century argument of the series.
#pragma once

#include <cmath>

#include "almanac/solar_terms.h"
#include "common/date_serial.h"

namespace hol {

// Degrees to radians, exactly this factor everywhere.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// Convergence tolerance of the longitude and new-moon searches: one second in days.
inline constexpr double kSearchTolerance = 1.0 / 86400.0;

// An instant as the searches hold it: the whole day number and the part of the day in
// universal time (tm2 may be negative).
struct TSplitInstant {
  double tm1 = 0;
  double tm2 = 0;
};

// Splits an instant (day number plus fraction, Japan Standard Time) into tm1 and tm2.
inline TSplitInstant SplitInstant(double tm) {
  const double tm1 = std::trunc(tm);
  return TSplitInstant{tm1, tm - tm1 - 0.375};
}

// Joins a split instant back into an instant in Japan Standard Time.
inline double JoinInstant(const TSplitInstant& t) { return t.tm1 + t.tm2 + 0.375; }

// Julian centuries from the epoch at a split instant.
inline double CenturiesAt(const TSplitInstant& t) {
  return (t.tm2 + 0.5) / 36525 + (t.tm1 - 2451545) / 36525;
}

// Moves a split instant back by x days (whole and fractional parts apart, tm2 kept non-negative);
// d1 and d2 receive the two parts of the step.
inline void StepBack(TSplitInstant& t, double x, double& d1, double& d2) {
  d1 = std::trunc(x);
  d2 = x - d1;
  t.tm1 = t.tm1 - d1;
  t.tm2 = t.tm2 - d2;
  if (t.tm2 < 0) {
    t.tm2 = t.tm2 + 1;
    t.tm1 = t.tm1 - 1;
  }
}

// Julian centuries from the epoch at 00:00 Japan Standard Time of day number n.
inline double CenturiesAtMidnight(double n) { return (n - 2451544.875) / 36525; }

// Day number of a date on the almanac's time scale.
inline double DayNumberOf(DateSerial date) { return static_cast<double>(date) + kDayNumberOffset; }

}  // namespace hol
