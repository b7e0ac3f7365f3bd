// The per-day solar tests on a day number, computed from the series without any cache.
#pragma once

namespace hol {

// The sun's longitude at 00:00 Japan Standard Time of day number n.
double SunAtMidnight(double n);

// The term whose 15-degree boundary lies between the longitudes at the start and at the end
// of a day, or -1.
int TermFromLongitudes(double start, double end);

// The doyo period 1..4 holding the longitude at the end of a day, or -1.
int DoyoFromLongitude(double end);

// SolarTermOfDay for a day number, without any cache.
int SolarTermOfDayNumber(double n);

// DoyoOfDay for a day number, without any cache.
int DoyoOfDayNumber(double n);

}  // namespace hol
