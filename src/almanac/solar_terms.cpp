#include "almanac/solar_terms.h"

#include <cmath>

#include "almanac/almanac_cache.h"
#include "almanac/almanac_time.h"
#include "almanac/solar_day.h"
#include "common/cp932.h"

namespace hol {
namespace {

// One row of a longitude series: c * cos(a * T + b), all in degrees.
struct TSeriesRow {
  double a;
  double b;
  double c;
};

// The sun's periodic terms, summed in this order.
constexpr TSeriesRow kSunRows[14] = {
    {31557, 161, 0.0004}, {29930, 48, 0.0004},    {2281, 221, 0.0005},   {155, 118, 0.0005},
    {33718, 316, 0.0006}, {9038, 64, 0.0007},     {3035, 110, 0.0007},   {65929, 45, 0.0007},
    {22519, 352, 0.0013}, {45038, 254, 0.0015},   {445267, 208, 0.0018}, {19, 159, 0.0018},
    {32964, 158, 0.002},  {71998.1, 265.1, 0.02},
};

// A doyo period: whole degrees from (included) .. to (excluded).
struct TDoyoSpan {
  double from;
  double to;
};

constexpr TDoyoSpan kDoyoSpans[4] = {{297, 315}, {27, 45}, {117, 135}, {207, 225}};

// True when the sun passes the longitude target between the longitudes start and end of one day
// (end below start: the day passes 0 degrees).
bool PassesLongitude(double start, double end, double target) {
  if (start <= end) return start < target && target <= end;
  return target > start || target <= end;
}

// The days a search of DateSunReaches covers: the sun moves less than 360 degrees in them.
constexpr int kReachDays = 365;

}  // namespace

double NormalizeAngle(double x) {
  if (x >= 0) return x - std::trunc(x / 360) * 360;
  const double y = -x;
  return 360 - (y - std::trunc(y / 360) * 360);
}

double SunLongitude(double T) {
  double s = 0;
  for (const TSeriesRow& row : kSunRows) {
    s = s + row.c * std::cos(NormalizeAngle(row.a * T + row.b) * kRadiansPerDegree);
  }
  const double g = NormalizeAngle(35999.05 * T + 267.52);
  s = s - 0.0048 * T * std::cos(g * kRadiansPerDegree);
  s = s + 1.9147 * std::cos(g * kRadiansPerDegree);
  double l = NormalizeAngle(36000.7695 * T);
  l = NormalizeAngle(l + 280.4659);
  return NormalizeAngle(s + l);
}

double SunAtMidnight(double n) { return SunLongitude(CenturiesAtMidnight(n)); }

int TermFromLongitudes(double start, double end) {
  // Longitudes lie in [0, 360]; NaN (from an absurd date) names no term.
  if (std::isnan(start)) return -1;
  const double p1 = std::trunc(start / 15) * 15;
  const double p2 = std::trunc(end / 15) * 15;
  if (p1 == p2) return -1;
  const double k = std::trunc(p2 / 15);
  if (!(k >= 0 && k <= 24)) return -1;
  // A longitude of exactly 360 is the 0-degree boundary, the spring equinox.
  return static_cast<int>(k) % 24;
}

int DoyoFromLongitude(double end) {
  const double degrees = std::trunc(end);
  for (int i = 0; i < 4; ++i) {
    if (kDoyoSpans[i].from <= degrees && degrees < kDoyoSpans[i].to) return i + 1;
  }
  return -1;
}

int SolarTermOfDayNumber(double n) {
  return TermFromLongitudes(SunAtMidnight(n), SunAtMidnight(n + 1));
}

int DoyoOfDayNumber(double n) { return DoyoFromLongitude(SunAtMidnight(n + 1)); }

int SolarTermOfDay(DateSerial date) {
  if (const std::optional<TSolarDay> memo = CachedSolarDay(date)) return memo->Term;
  return SolarTermOfDayNumber(DayNumberOf(date));
}

int DoyoOfDay(DateSerial date) {
  if (const std::optional<TSolarDay> memo = CachedSolarDay(date)) return memo->Doyo;
  return DoyoOfDayNumber(DayNumberOf(date));
}

DateSerial DateSunReaches(DateSerial from, double degrees) {
  const double n0 = DayNumberOf(from);
  const double start = SunAtMidnight(n0);
  // How far the sun moves from 00:00 of from until the end of day k, which only grows with k.
  const auto moved = [&](int k) { return NormalizeAngle(SunAtMidnight(n0 + k + 1) - start); };
  const double distance = NormalizeAngle(degrees - start);
  // The first day whose end the sun reaches the longitude by.
  int low = 0;
  int high = kReachDays - 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (moved(middle) >= distance) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  // The comparisons above went through differences: confirm on the day's own longitudes, which
  // are those SolarTermOfDay compares.
  for (const int k : {low, low - 1, low + 1}) {
    if (k < 0 || k >= kReachDays) continue;
    if (PassesLongitude(SunAtMidnight(n0 + k), SunAtMidnight(n0 + k + 1), degrees)) return from + k;
  }
  return from + low;
}

int SolarDayIndex(DateSerial date, uint8_t kind) {
  switch (kind) {
    case 0: return SolarTermOfDay(date);
    case 1: return DoyoOfDay(date);
    default: return 0;
  }
}

const std::array<std::string, kTermCount>& TermNames() {
  static const std::array<std::string, kTermCount> names = {
      Sjis("春分"), Sjis("清明"), Sjis("穀雨"), Sjis("立夏"), Sjis("小満"), Sjis("芒種"),
      Sjis("夏至"), Sjis("小暑"), Sjis("大暑"), Sjis("立秋"), Sjis("処暑"), Sjis("白露"),
      Sjis("秋分"), Sjis("寒露"), Sjis("霜降"), Sjis("立冬"), Sjis("小雪"), Sjis("大雪"),
      Sjis("冬至"), Sjis("小寒"), Sjis("大寒"), Sjis("立春"), Sjis("雨水"), Sjis("啓蟄"),
  };
  return names;
}

}  // namespace hol
