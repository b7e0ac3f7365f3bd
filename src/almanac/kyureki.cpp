/*
 * Converts a date to the old lunisolar calendar from a series for the moon's longitude and a
 * backward search for new moons. TKyureki::Compute answers from the process-wide memo when the
 * date lies in its range and otherwise runs ComputeUncached. ComputeUncached chains the solar term
 * of the day, the search for the four principal terms, the month table built from the new moons
 * around them, the choice of the month holding the date, and the old-calendar year. The rokuyo,
 * term and branch names are read from tables built once.
 */
#include "almanac/kyureki.h"

#include <cmath>

#include "almanac/almanac_cache.h"
#include "almanac/almanac_time.h"
#include "almanac/lunisolar_months.h"
#include "almanac/solar_day.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/errors.h"

namespace hol {
namespace {

// One row of the moon's series: c * cos(a * T + b), all in degrees.
struct TMoonRow {
  double a;
  double b;
  double c;
};

// The moon's periodic terms, summed in this order.
constexpr TMoonRow kMoonRows[61] = {
    {2322131, 191, 0.0003},       {4067, 70, 0.0003},         {549197, 220, 0.0003},
    {1808933, 58, 0.0003},        {349472, 337, 0.0003},      {381404, 354, 0.0003},
    {958465, 340, 0.0003},        {12006, 187, 0.0004},       {39871, 223, 0.0004},
    {509131, 242, 0.0005},        {1745069, 24, 0.0005},      {1908795, 90, 0.0005},
    {2258267, 156, 0.0006},       {111869, 38, 0.0006},       {27864, 127, 0.0007},
    {485333, 186, 0.0007},        {405201, 50, 0.0007},       {790672, 114, 0.0007},
    {1403732, 98, 0.0008},        {858602, 129, 0.0009},      {1920802, 186, 0.0011},
    {1267871, 249, 0.0012},       {1856938, 152, 0.0016},     {401329, 274, 0.0018},
    {341337, 16, 0.0021},         {71998, 85, 0.0021},        {990397, 357, 0.0021},
    {818536, 151, 0.0022},        {922466, 163, 0.0023},      {99863, 122, 0.0024},
    {1379739, 17, 0.0026},        {918399, 182, 0.0027},      {1934, 145, 0.0028},
    {541062, 259, 0.0037},        {1781068, 21, 0.0038},      {133, 29, 0.004},
    {1844932, 56, 0.004},         {1331734, 283, 0.004},      {481266, 205, 0.005},
    {31932, 107, 0.0052},         {926533, 323, 0.0068},      {449334, 188, 0.0079},
    {826671, 111, 0.0085},        {1431597, 315, 0.01},       {1303870, 246, 0.0107},
    {489205, 142, 0.011},         {1443603, 52, 0.0125},      {75870, 41, 0.0154},
    {513197.9, 222.5, 0.0304},    {445267.1, 27.9, 0.0347},   {441199.8, 47.4, 0.0409},
    {854535.2, 148.2, 0.0458},    {1367733.1, 280.7, 0.0533}, {377336.3, 13.2, 0.0571},
    {63863.5, 124.2, 0.0588},     {966404, 276.5, 0.1144},    {35999.05, 87.53, 0.1851},
    {954397.74, 179.93, 0.2136},  {890534.22, 145.7, 0.6583}, {413335.35, 10.74, 1.274},
    {477198.868, 44.963, 6.2888},
};

// Date serials of 0001-01-01 and 9999-12-31: the dates the converter accepts.
constexpr DateSerial kFirstConvertibleSerial = -693593;
constexpr DateSerial kLastConvertibleSerial = 2958465;

// Throws EConvertError for a date the converter does not accept.
void CheckConvertible(DateSerial date) {
  if (date < kFirstConvertibleSerial || date > kLastConvertibleSerial)
    throw EConvertError(kDateConvertMessage);
}

}  // namespace

// The 61 periodic terms are summed first, and the mean longitude (218.3162 + 481267.8809 T) is
// added last, normalized at each stage.
double MoonLongitude(double T) {
  double s = 0;
  for (const TMoonRow& row : kMoonRows) {
    s = s + row.c * std::cos(NormalizeAngle(row.a * T + row.b) * kRadiansPerDegree);
  }
  double l = NormalizeAngle(481267.8809 * T);
  l = NormalizeAngle(l + 218.3162);
  return NormalizeAngle(s + l);
}

// Each pass converts the moon-minus-sun elongation into days at 29.530589 days per 360 degrees and
// steps back by that much. The search stops once a step is under one second.
double NewMoonBefore(double tm) {
  TSplitInstant t = SplitInstant(tm);
  int r = 1;
  double d1 = 0;
  // A nonzero start so that the loop runs at least once.
  double d2 = 1;
  while (std::fabs(d1 + d2) > kSearchTolerance) {
    const double T = CenturiesAt(t);
    const double s = SunLongitude(T);
    const double m = MoonLongitude(T);
    double d = m - s;
    // On the first pass a negative elongation is wrapped to 0..360, so the search goes back to the
    // previous conjunction and never forward.
    if (r == 1 && d < 0) {
      d = NormalizeAngle(d);
    } else if (0 <= s && s <= 20 && m >= 300) {
      d = 360 - NormalizeAngle(d);
    } else if (std::fabs(d) > 40) {
      d = NormalizeAngle(d);
    }
    StepBack(t, d * 29.530589 / 360, d1, d2);
    // On pass 15 the search restarts from midnight 26 days before tm.
    if (r == 15 && std::fabs(d1 + d2) > kSearchTolerance) {
      // Not settling: start again from 26 days before the argument.
      t.tm1 = std::trunc(tm - 26);
      t.tm2 = 0;
    } else if (r > 30 && std::fabs(d1 + d2) > kSearchTolerance) {
      // After more than 30 passes the search gives up and returns tm shifted by the same 0.375-day
      // offset that JoinInstant adds.
      return tm + 0.375;
    }
    ++r;
  }
  return JoinInstant(t);
}

void TKyureki::Compute(DateSerial date) {
  // The range check comes before the memo lookup, so dates past the years 1..9999 throw even
  // though the memo would simply answer nothing for them.
  CheckConvertible(date);
  const std::optional<TOldDate> cached = CachedOldDate(date);
  if (!cached) {
    ComputeUncached(date);
    return;
  }
  Date = date;
  Year = cached->Year;
  Month = cached->Month;
  Day = cached->Day;
  Leap = cached->Leap;
  Term = cached->Term;
  Angle = cached->Angle;
}

void TKyureki::ComputeUncached(DateSerial date) {
  CheckConvertible(date);
  const double n = DayNumberOf(date);
  const int term = SolarTermOfDayNumber(n);
  const TPrincipalTerms terms = FindPrincipalTerms(n);
  const TMonthTable table = BuildMonthTable(terms);
  const TMonthDay picked = PickMonth(table, n);
  Date = date;
  Term = term;
  // The Angle left by the last of the four term searches, that of E[3].
  Angle = terms.LastAngle;
  Month = picked.Month;
  Leap = picked.Leap;
  Day = picked.Day;
  // The Gregorian year, less one when the old month is above 9 and later than the Gregorian month.
  Year = OldCalendarYear(date, Month);
}

int32_t TKyureki::GetValue(int32_t kind) const {
  switch (kind) {
    case 0: return Year;
    case 1: return Month;
    case 2: return Day;
    default: return 0;
  }
}

int TKyureki::RokuyoIndex() const {
  // Taken non-negative so that the fields before any Compute (all zero) still name a rokuyo.
  const int64_t r = (static_cast<int64_t>(Month) + Day - 2) % kRokuyoCount;
  return static_cast<int>(r < 0 ? r + kRokuyoCount : r);
}

std::string TKyureki::RokuyoName() const { return RokuyoNames()[RokuyoIndex()]; }

bool TKyureki::IsTermDay() const { return Term >= 0; }

std::string TKyureki::TermName() const {
  if (Term < 0 || Term >= kTermCount) return std::string();
  return TermNames()[Term];
}

// Overwrites the Angle that Compute stored.
double TKyureki::SunAngleBefore(double step, double tm) { return SunAngleSearch(step, tm, Angle); }

const std::array<std::string, kRokuyoCount>& RokuyoNames() {
  // A function-local static, so it is built once on the first call and that initialization is
  // thread-safe.
  static const std::array<std::string, kRokuyoCount> names = {
      Sjis("先勝"), Sjis("友引"), Sjis("先負"), Sjis("仏滅"), Sjis("大安"), Sjis("赤口"),
  };
  return names;
}

const std::array<std::string, kBranchCount>& BranchNames() {
  static const std::array<std::string, kBranchCount> names = {
      Sjis("子"), Sjis("丑"), Sjis("寅"), Sjis("卯"), Sjis("辰"), Sjis("巳"),
      Sjis("午"), Sjis("未"), Sjis("申"), Sjis("酉"), Sjis("戌"), Sjis("亥"),
  };
  return names;
}

}  // namespace hol
