#include "almanac/lunisolar_months.h"

#include <cmath>

#include "almanac/almanac_time.h"
#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"

namespace hol {
namespace {

// Far more iterations than any date of years 1..9999 needs (a handful); only values no
// calendar can hold (instants beyond 2^53 days) would otherwise keep the search going forever.
constexpr int kMaxSunIterations = 1000;

// A small whole number as a 32-bit integer; the values here are month numbers and day counts,
// anything else (NaN from an absurd instant) becomes 0 instead of an undefined conversion.
int32_t ToInt32(double x) {
  if (!(x > -2147483648.0 && x < 2147483648.0)) return 0;
  return static_cast<int32_t>(x);
}

// Next month number, wrapping after 12.
int32_t NextMonthNumber(int32_t month) {
  const int32_t next = month + 1;
  return next > 12 ? next - 12 : next;
}

}  // namespace

double SunAngleSearch(double step, double tm, double& angle) {
  TSplitInstant t = SplitInstant(tm);
  double longitude = SunLongitude(CenturiesAt(t));
  angle = step * std::trunc(longitude / step);
  double d1 = 0;
  double d2 = 1;
  // The first pass of the loop evaluates the series at the same instant as above: reuse it.
  bool fresh = true;
  for (int i = 0; std::fabs(d1 + d2) > kSearchTolerance && i < kMaxSunIterations; ++i) {
    if (!fresh) longitude = SunLongitude(CenturiesAt(t));
    fresh = false;
    double d = longitude - angle;
    if (d > 180) {
      d = d - 360;
    } else if (d < -180) {
      d = d + 360;
    }
    StepBack(t, d * 365.2 / 360, d1, d2);
  }
  return JoinInstant(t);
}

double QuarterOfDay(double n) {
  return 90 * std::trunc(SunLongitude(CenturiesAt(SplitInstant(n))) / 90);
}

TPrincipalTerms FindPrincipalTerms(double n) {
  TPrincipalTerms terms;
  double angle = 0;
  terms.E[0] = SunAngleSearch(90, n, angle);
  terms.FirstAngle = angle;
  int32_t month = ToInt32(std::trunc(angle / 30)) + 2;
  if (month > 12) month -= 12;
  terms.FirstMonth = month;
  for (int k = 1; k < 4; ++k) terms.E[k] = SunAngleSearch(30, terms.E[k - 1] + 32, angle);
  terms.LastAngle = angle;
  for (int k = 0; k < 4; ++k) terms.C[k] = std::trunc(terms.E[k]);
  return terms;
}

TMonthTable BuildMonthTable(const TPrincipalTerms& terms) {
  const double* c = terms.C;
  double s[5];
  s[0] = NewMoonBefore(c[0]);
  for (int k = 1; k < 5; ++k) {
    s[k] = NewMoonBefore(s[k - 1] + 30);
    // The same new moon found again: look further ahead.
    if (std::fabs(std::trunc(s[k - 1]) - std::trunc(s[k])) <= 26)
      s[k] = NewMoonBefore(s[k - 1] + 35);
  }
  if (std::trunc(s[1]) <= c[0]) {
    // The list starts one new moon too early.
    for (int k = 0; k < 4; ++k) s[k] = s[k + 1];
    s[4] = NewMoonBefore(s[3] + 35);
  } else if (std::trunc(s[0]) > c[0]) {
    // The list starts one new moon too late.
    for (int k = 4; k > 0; --k) s[k] = s[k - 1];
    s[0] = NewMoonBefore(s[1] - 27);
  }

  // Five new moons within the span of the four terms: one of the months has no principal term.
  bool leapOpen = std::trunc(s[4]) <= c[3];

  TMonthTable table;
  table.Entry[0] = TMonthEntry{terms.FirstMonth, false, std::trunc(s[0])};
  for (int k = 1; k < 5; ++k) {
    if (leapOpen && k >= 2 && (c[k - 1] <= std::trunc(s[k - 1]) || c[k - 1] >= std::trunc(s[k]))) {
      table.Entry[k - 1] = TMonthEntry{table.Entry[k - 2].Number, true, std::trunc(s[k - 1])};
      leapOpen = false;
    }
    table.Entry[k] =
        TMonthEntry{NextMonthNumber(table.Entry[k - 1].Number), false, std::trunc(s[k])};
  }
  return table;
}

TMonthDay PickMonth(const TMonthTable& table, double n) {
  int chosen = 4;
  for (int i = 0; i < 5; ++i) {
    if (table.Entry[i].FirstDay > n) {
      // A date before the first month cannot come from the searches; never step before it.
      chosen = i > 0 ? i - 1 : 0;
      break;
    }
    if (table.Entry[i].FirstDay == n) {
      chosen = i;
      break;
    }
  }
  const TMonthEntry& entry = table.Entry[chosen];
  return TMonthDay{entry.Number, entry.Leap, ToInt32(n - entry.FirstDay + 1)};
}

int32_t OldCalendarYear(DateSerial serial, int32_t month) {
  const YMD ymd = DecodeDate(serial);
  int32_t year = ymd.year;
  if (month > 9 && month > ymd.month) --year;
  return year;
}

}  // namespace hol
