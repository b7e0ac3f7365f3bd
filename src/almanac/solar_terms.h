// The sun's apparent longitude, the 24 solar terms and the four doyo periods.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/date_serial.h"

namespace hol {

// Day number of a date serial on the almanac's time scale (2000-01-01 is 2451544).
inline constexpr double kDayNumberOffset = 2415018.0;

// Degrees brought into [0, 360) (a negative whole multiple of 360 gives 360).
double NormalizeAngle(double x);

// The sun's longitude in degrees for T Julian centuries from the epoch.
double SunLongitude(double T);

// Index 0..23 into TermNames of the solar term that begins on the date, or -1.
int SolarTermOfDay(DateSerial date);

// Doyo period 1..4 in which the date lies, or -1.
int DoyoOfDay(DateSerial date);

// The first date on or after from, within the 365 days that follow, during which the sun reaches
// the longitude degrees (0 <= degrees < 360): the day from whose 00:00 to the next 00:00 Japan
// Standard Time it passes it, as SolarTermOfDay counts the terms' days.
DateSerial DateSunReaches(DateSerial from, double degrees);

// Kind 0: SolarTermOfDay; kind 1: DoyoOfDay; any other kind: 0.
int SolarDayIndex(DateSerial date, uint8_t kind);

// The number of solar terms.
inline constexpr int kTermCount = 24;

// The 24 term names (code page 932), 0 = 春分 ... 23 = 啓蟄.
const std::array<std::string, kTermCount>& TermNames();

}  // namespace hol
