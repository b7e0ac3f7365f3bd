// The steps of the old-calendar computation: principal terms, new moons, the month table and
// the choice of a date's month. The literal per-date computation and the shared per-window
// computation run exactly these functions.
#pragma once

#include <cstdint>

#include "common/date_serial.h"

namespace hol {

// The last instant at or before tm at which the sun's longitude was a multiple of step;
// the multiple is left in angle.
double SunAngleSearch(double step, double tm, double& angle);

// The equinox or solstice at or before 00:00 of a date and the three principal terms after it.
struct TPrincipalTerms {
  double E[4] = {0, 0, 0, 0};  // instants of the four terms
  double C[4] = {0, 0, 0, 0};  // their day numbers (whole parts)
  double FirstAngle = 0;       // longitude of E[0]: 0, 90, 180 or 270
  double LastAngle = 0;        // the Angle the last search leaves (that of E[3])
  int32_t FirstMonth = 0;      // number of the month holding E[0]: 2, 5, 8 or 11
};

// Searches the four principal terms for day number n.
TPrincipalTerms FindPrincipalTerms(double n);

// The longitude step (0, 90, 180 or 270) that the equinox/solstice search starts from for
// day number n: it decides which window of principal terms the date belongs to.
double QuarterOfDay(double n);

// One month of the table: its number, leap flag and first day number.
struct TMonthEntry {
  int32_t Number = 0;
  bool Leap = false;
  double FirstDay = 0;
};

// The five months that begin at the new moons around the four principal terms.
struct TMonthTable {
  TMonthEntry Entry[5];
};

// Finds the new moons and numbers the months for a set of principal terms (it reads only the
// first month number and the day numbers C).
TMonthTable BuildMonthTable(const TPrincipalTerms& terms);

// The month, leap flag and day of the month of day number n.
struct TMonthDay {
  int32_t Month = 0;
  bool Leap = false;
  int32_t Day = 0;
};

// Picks the month of day number n from the table.
TMonthDay PickMonth(const TMonthTable& table, double n);

// The old-calendar year of a date given its old-calendar month.
int32_t OldCalendarYear(DateSerial serial, int32_t month);

}  // namespace hol
