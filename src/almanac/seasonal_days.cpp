#include "almanac/seasonal_days.h"

#include <climits>

#include "almanac/almanac_time.h"
#include "almanac/day_stem.h"
#include "almanac/lunisolar_months.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"

namespace hol {
namespace {

// The sun's longitudes the seasonal days count from.
constexpr double kRisshunDegrees = 315;
constexpr double kSpringEquinoxDegrees = 0;
constexpr double kNyubaiDegrees = 80;
constexpr double kHangeshoDegrees = 100;
constexpr double kAutumnEquinoxDegrees = 180;

// 彼岸入り and 彼岸明け lie this many days before and after the equinox.
constexpr int kHiganDays = 3;
// 八十八夜, 二百十日 and 二百二十日 counted with 立春 as the first day.
constexpr int kHachijuhachiyaDay = 88;
constexpr int kNihyakutokaDay = 210;
constexpr int kNihyakuhatsukaDay = 220;

// The dates the program's dates reach (0001-01-01 .. 9999-12-31).
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// True when the sun reaches the equinox's longitude before noon of its day (the instant as the
// old calendar's longitude search finds it).
bool EquinoxBeforeNoon(DateSerial equinox) {
  const double midnight = DayNumberOf(equinox);
  double angle = 0;
  const double instant = SunAngleSearch(90, midnight + 1, angle);
  return instant - midnight < 0.5;
}

// The 戊 day nearest the equinox. 戊 days come every ten days, so only an equinox on a 癸 day
// lies as far from the one before as from the one after.
DateSerial ShanichiOf(DateSerial equinox) {
  const int after_tsuchinoe =
      (static_cast<int>(StemOfDay(equinox)) - static_cast<int>(TStem::Tsuchinoe) + kStemCount) %
      kStemCount;
  if (after_tsuchinoe < kStemCount / 2) return equinox - after_tsuchinoe;
  if (after_tsuchinoe > kStemCount / 2) return equinox + (kStemCount - after_tsuchinoe);
  return EquinoxBeforeNoon(equinox) ? equinox - kStemCount / 2 : equinox + kStemCount / 2;
}

// The days around an equinox.
TEquinoxDays EquinoxDaysOf(DateSerial equinox) {
  return TEquinoxDays{equinox, equinox - kHiganDays, equinox + kHiganDays, ShanichiOf(equinox)};
}

// The seasonal days of the last year a thread asked.
struct TSeasonalMemo {
  int Year = INT_MIN;
  TSeasonalYear Days;
};

}  // namespace

TSeasonalDays TSeasonalYear::On(DateSerial date) const {
  TSeasonalDays days;
  if (date == Setsubun) days.Add(sdSetsubun);
  if (date == Spring.HiganStart || date == Autumn.HiganStart) days.Add(sdHiganStart);
  if (date == Spring.Shanichi || date == Autumn.Shanichi) days.Add(sdShanichi);
  if (date == Spring.HiganEnd || date == Autumn.HiganEnd) days.Add(sdHiganEnd);
  if (date == Hachijuhachiya) days.Add(sdHachijuhachiya);
  if (date == Nyubai) days.Add(sdNyubai);
  if (date == Hangesho) days.Add(sdHangesho);
  if (date == Nihyakutoka) days.Add(sdNihyakutoka);
  if (date == Nihyakuhatsuka) days.Add(sdNihyakuhatsuka);
  return days;
}

TSeasonalYear SeasonalYear(int year) {
  const DateSerial january_first = EncodeDate(year, 1, 1);
  TSeasonalYear days;
  days.Year = year;
  days.Risshun = DateSunReaches(january_first, kRisshunDegrees);
  days.Setsubun = days.Risshun - 1;
  days.Spring = EquinoxDaysOf(DateSunReaches(january_first, kSpringEquinoxDegrees));
  days.Autumn = EquinoxDaysOf(DateSunReaches(january_first, kAutumnEquinoxDegrees));
  days.Hachijuhachiya = days.Risshun + kHachijuhachiyaDay - 1;
  days.Nyubai = DateSunReaches(january_first, kNyubaiDegrees);
  days.Hangesho = DateSunReaches(january_first, kHangeshoDegrees);
  days.Nihyakutoka = days.Risshun + kNihyakutokaDay - 1;
  days.Nihyakuhatsuka = days.Risshun + kNihyakuhatsukaDay - 1;
  return days;
}

TSeasonalDays SeasonalDaysOf(DateSerial date) {
  const int year = DecodeDate(date).year;
  if (year < kFirstYear || year > kLastYear) return TSeasonalDays{};
  thread_local TSeasonalMemo memo;
  if (memo.Year != year) {
    memo.Days = SeasonalYear(year);
    memo.Year = year;
  }
  return memo.Days.On(date);
}

const std::array<std::string, kSeasonalDayCount>& SeasonalDayNames() {
  static const std::array<std::string, kSeasonalDayCount> names = {
      Sjis("節分"), Sjis("彼岸入り"), Sjis("社日"),     Sjis("彼岸明け"),   Sjis("八十八夜"),
      Sjis("入梅"), Sjis("半夏生"),   Sjis("二百十日"), Sjis("二百二十日"),
  };
  return names;
}

}  // namespace hol
