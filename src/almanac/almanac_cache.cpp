#include "almanac/almanac_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "almanac/almanac_time.h"
#include "almanac/kyureki.h"
#include "almanac/lunisolar_months.h"
#include "almanac/solar_day.h"

namespace hol {
namespace {

constexpr int kDays = kAlmanacLastSerial - kAlmanacFirstSerial + 1;

// Layout of a day's word.
constexpr uint32_t kTermMask = 0x1Fu;       // bits 0-4: term + 1
constexpr int kDoyoShift = 5;               // bits 5-7: doyo period + 1
constexpr int kYearShift = 8;               // bits 8-15: old-calendar year - kYearBase
constexpr int kMonthShift = 16;             // bits 16-19: month
constexpr int kDayShift = 20;               // bits 20-24: day
constexpr uint32_t kLeapBit = 1u << 25;     // bit 25: leap month
constexpr int kAngleShift = 26;             // bits 26-29: final Angle / 30
constexpr uint32_t kSolarValid = 1u << 30;  // the solar part is filled
constexpr uint32_t kOldValid = 1u << 31;    // the old-calendar part is filled
constexpr uint32_t kBothValid = kSolarValid | kOldValid;
constexpr int32_t kYearBase = 1899;

// Days whose solar part is filled together (65 longitudes for 64 days).
constexpr int kSolarBlock = 64;

constinit std::atomic<uint32_t> gDays[kDays] = {};
constinit std::atomic<double> gMargin{kDefaultWindowMargin};
constinit std::atomic<int64_t> gWindows{0};
constinit std::atomic<int64_t> gLiteralDates{0};

std::atomic<uint32_t>& Cell(DateSerial serial) { return gDays[serial - kAlmanacFirstSerial]; }

// The solar part of a word.
uint32_t PackSolar(int term, int doyo) {
  return static_cast<uint32_t>(term + 1) | (static_cast<uint32_t>(doyo + 1) << kDoyoShift) |
         kSolarValid;
}

// The old-calendar part of a word; nothing when a value does not fit (then the date is always
// answered by the literal computation).
std::optional<uint32_t> PackOld(int32_t year, int32_t month, int32_t day, bool leap, double angle) {
  const double steps = angle / 30;
  if (year < kYearBase || year > kYearBase + 255 || month < 1 || month > 12 || day < 1 ||
      day > 31 || !(steps >= 0 && steps <= 15 && std::trunc(steps) == steps)) {
    return std::nullopt;
  }
  return (static_cast<uint32_t>(year - kYearBase) << kYearShift) |
         (static_cast<uint32_t>(month) << kMonthShift) | (static_cast<uint32_t>(day) << kDayShift) |
         (leap ? kLeapBit : 0u) | (static_cast<uint32_t>(steps) << kAngleShift) | kOldValid;
}

// Fills the solar part of the block of days holding serial.
void FillSolarBlock(DateSerial serial) {
  const int first = (serial - kAlmanacFirstSerial) / kSolarBlock * kSolarBlock;
  const int count = std::min(kSolarBlock, kDays - first);
  double longitude[kSolarBlock + 1];
  // The end of one day is the start of the next: the same instant, the same value.
  for (int k = 0; k <= count; ++k) {
    longitude[k] = SunAtMidnight(DayNumberOf(kAlmanacFirstSerial + first + k));
  }
  for (int k = 0; k < count; ++k) {
    const int term = TermFromLongitudes(longitude[k], longitude[k + 1]);
    const int doyo = DoyoFromLongitude(longitude[k + 1]);
    gDays[first + k].fetch_or(PackSolar(term, doyo), std::memory_order_relaxed);
  }
}

// Fills the old-calendar part of one date with the literal computation.
void FillLiteralDate(DateSerial serial) {
  TKyureki k;
  k.ComputeUncached(serial);
  if (const std::optional<uint32_t> bits = PackOld(k.Year, k.Month, k.Day, k.Leap, k.Angle)) {
    Cell(serial).fetch_or(*bits, std::memory_order_relaxed);
  }
  gLiteralDates.fetch_add(1, std::memory_order_relaxed);
}

// A window of day numbers [Start, End).
struct TWindow {
  double Start = 0;
  double End = 0;
};

// The dates whose equinox/solstice search starts from the same longitude step as the terms
// found: the first date whose 00:00 lies after E[0] up to the first date after E[3]. Found by
// evaluating the literal start step on the days around C[0] and C[3]; nothing when the steps
// around them do not change where expected.
std::optional<TWindow> FindWindow(const TPrincipalTerms& terms) {
  const double a = terms.FirstAngle;
  const double c0 = terms.C[0];
  const double c3 = terms.C[3];
  TWindow window;
  if (QuarterOfDay(c0 - 1) == a) return std::nullopt;
  if (QuarterOfDay(c0) == a) {
    window.Start = c0;
  } else if (QuarterOfDay(c0 + 1) == a) {
    window.Start = c0 + 1;
  } else {
    return std::nullopt;
  }
  if (QuarterOfDay(c3 - 1) != a) return std::nullopt;
  if (QuarterOfDay(c3) != a) {
    window.End = c3;
  } else if (QuarterOfDay(c3 + 1) != a) {
    window.End = c3 + 1;
  } else {
    return std::nullopt;
  }
  return window;
}

// True when every principal-term instant lies at least margin from a midnight, so that the
// slightly different instants the searches reach from other dates of the window (they agree
// to a few hundredths of a second) have the same day numbers.
bool TermsClearOfMidnight(const TPrincipalTerms& terms, double margin) {
  for (int k = 0; k < 4; ++k) {
    const double fraction = terms.E[k] - terms.C[k];
    if (!(fraction >= margin && fraction <= 1 - margin)) return false;
  }
  // The last search must aim at the next equinox/solstice, as from every date of the window.
  return terms.LastAngle == std::fmod(terms.FirstAngle + 90, 360);
}

// Fills the old-calendar part of every date of the window holding serial.
void FillOldWindow(DateSerial serial) {
  const double n = DayNumberOf(serial);
  const TPrincipalTerms terms = FindPrincipalTerms(n);
  const std::optional<TWindow> window = FindWindow(terms);
  if (!window || !(window->Start <= n && n < window->End)) {
    FillLiteralDate(serial);
    return;
  }
  const DateSerial first = std::max<DateSerial>(
      kAlmanacFirstSerial, static_cast<DateSerial>(window->Start - kDayNumberOffset));
  const DateSerial last = std::min<DateSerial>(
      kAlmanacLastSerial, static_cast<DateSerial>(window->End - kDayNumberOffset) - 1);
  if (!TermsClearOfMidnight(terms, gMargin.load(std::memory_order_relaxed))) {
    for (DateSerial d = first; d <= last; ++d) FillLiteralDate(d);
    return;
  }
  const TMonthTable table = BuildMonthTable(terms);
  gWindows.fetch_add(1, std::memory_order_relaxed);
  for (DateSerial d = first; d <= last; ++d) {
    const TMonthDay picked = PickMonth(table, DayNumberOf(d));
    const int32_t year = OldCalendarYear(d, picked.Month);
    if (const std::optional<uint32_t> bits =
            PackOld(year, picked.Month, picked.Day, picked.Leap, terms.LastAngle)) {
      Cell(d).fetch_or(*bits, std::memory_order_relaxed);
    }
  }
}

// Fills the parts in need of a date's word that are still missing; returns the word then.
uint32_t FillWord(DateSerial serial, uint32_t word, uint32_t need) {
  if (!(word & kSolarValid)) FillSolarBlock(serial);
  if ((need & kOldValid) && !(word & kOldValid)) FillOldWindow(serial);
  return Cell(serial).load(std::memory_order_relaxed);
}

// The word of a date with the parts in need filled (a memo hit costs one load).
inline uint32_t FilledWord(DateSerial serial, uint32_t need) {
  const uint32_t word = Cell(serial).load(std::memory_order_relaxed);
  return (word & need) == need ? word : FillWord(serial, word, need);
}

}  // namespace

std::optional<TSolarDay> CachedSolarDay(DateSerial serial) {
  if (!InAlmanacRange(serial)) return std::nullopt;
  const uint32_t word = FilledWord(serial, kSolarValid);
  if (!(word & kSolarValid)) return std::nullopt;
  return TSolarDay{static_cast<int8_t>(static_cast<int>(word & kTermMask) - 1),
                   static_cast<int8_t>(static_cast<int>((word >> kDoyoShift) & 0x7u) - 1)};
}

std::optional<TOldDate> CachedOldDate(DateSerial serial) {
  if (!InAlmanacRange(serial)) return std::nullopt;
  const uint32_t word = FilledWord(serial, kBothValid);
  if ((word & kBothValid) != kBothValid) return std::nullopt;
  TOldDate out;
  out.Term = static_cast<int32_t>(word & kTermMask) - 1;
  out.Year = kYearBase + static_cast<int32_t>((word >> kYearShift) & 0xFFu);
  out.Month = static_cast<int32_t>((word >> kMonthShift) & 0xFu);
  out.Day = static_cast<int32_t>((word >> kDayShift) & 0x1Fu);
  out.Leap = (word & kLeapBit) != 0;
  out.Angle = 30.0 * static_cast<double>((word >> kAngleShift) & 0xFu);
  return out;
}

void DropAlmanacCaches() {
  for (std::atomic<uint32_t>& cell : gDays) cell.store(0, std::memory_order_relaxed);
  gWindows.store(0, std::memory_order_relaxed);
  gLiteralDates.store(0, std::memory_order_relaxed);
}

std::size_t AlmanacCacheBytes() { return sizeof(gDays); }

void SetAlmanacWindowMargin(double days) { gMargin.store(days, std::memory_order_relaxed); }

TAlmanacCacheStats AlmanacCacheStats() {
  return TAlmanacCacheStats{gWindows.load(std::memory_order_relaxed),
                            gLiteralDates.load(std::memory_order_relaxed)};
}

}  // namespace hol
