// The national holidays of Japan by the law, written out as plainly as possible and apart from
// the program: which days of a year are national holidays (国民の祝日 and the days of the special
// laws) with their names, then the substitute and citizens' holidays. Shared by the tests that
// hold data/Holiday.def against the law.
#pragma once

#include <map>
#include <string>

#include "common/date_serial.h"

namespace hol::law {

// Day of March on which 春分 falls (JST), by the usual approximation for 1900-2099.
inline int SpringEquinoxDay(int y) {
  if (y < 1980) return static_cast<int>(20.8357 + 0.242194 * (y - 1980) - (y - 1983) / 4);
  return static_cast<int>(20.8431 + 0.242194 * (y - 1980) - (y - 1980) / 4);
}

// Day of September on which 秋分 falls (JST), by the usual approximation for 1900-2099.
inline int AutumnEquinoxDay(int y) {
  if (y < 1980) return static_cast<int>(23.2588 + 0.242194 * (y - 1980) - (y - 1983) / 4);
  return static_cast<int>(23.2488 + 0.242194 * (y - 1980) - (y - 1980) / 4);
}

// The n-th Monday of a month.
inline DateSerial NthMonday(int y, int m, int n) {
  DateSerial first = EncodeDate(y, m, 1);
  int to_monday = (2 - DayOfWeek(first) + 7) % 7;  // weekday 2 = Monday
  return first + to_monday + 7 * (n - 1);
}

// The national holidays (not substitute or citizens' holidays) of one year, with their names
// (UTF-8).
inline std::map<DateSerial, std::string> NationalDays(int y) {
  const DateSerial law_start = EncodeDate(1948, 7, 20);
  std::map<DateSerial, std::string> days;
  auto on = [&](DateSerial d, const char* name) {
    if (d >= law_start) days.emplace(d, name);
  };
  auto fixed = [&](int m, int d, const char* name) { on(EncodeDate(y, m, d), name); };

  fixed(1, 1, "元日");
  if (y <= 1999)
    fixed(1, 15, "成人の日");
  else
    on(NthMonday(y, 1, 2), "成人の日");
  if (y >= 1967) fixed(2, 11, "建国記念の日");
  if (y >= 2020) fixed(2, 23, "天皇誕生日");  // 令和
  fixed(3, SpringEquinoxDay(y), "春分の日");
  fixed(4, 29, y <= 1988 ? "天皇誕生日" : y <= 2006 ? "みどりの日" : "昭和の日");
  fixed(5, 3, "憲法記念日");
  if (y >= 2007) fixed(5, 4, "みどりの日");
  fixed(5, 5, "こどもの日");
  if (y >= 1996 && y <= 2002)
    fixed(7, 20, "海の日");
  else if (y == 2020)
    fixed(7, 23, "海の日");
  else if (y == 2021)
    fixed(7, 22, "海の日");
  else if (y >= 2003)
    on(NthMonday(y, 7, 3), "海の日");
  if (y == 2020)
    fixed(8, 10, "山の日");
  else if (y == 2021)
    fixed(8, 8, "山の日");
  else if (y >= 2016)
    fixed(8, 11, "山の日");
  if (y >= 1966 && y <= 2002)
    fixed(9, 15, "敬老の日");
  else if (y >= 2003)
    on(NthMonday(y, 9, 3), "敬老の日");
  fixed(9, AutumnEquinoxDay(y), "秋分の日");
  if (y >= 1966 && y <= 1999)
    fixed(10, 10, "体育の日");
  else if (y == 2020)
    fixed(7, 24, "スポーツの日");
  else if (y == 2021)
    fixed(7, 23, "スポーツの日");
  else if (y >= 2000)
    on(NthMonday(y, 10, 2), y <= 2019 ? "体育の日" : "スポーツの日");
  fixed(11, 3, "文化の日");
  fixed(11, 23, "勤労感謝の日");
  if (y >= 1989 && y <= 2018) fixed(12, 23, "天皇誕生日");  // 平成
  if (y == 1959) fixed(4, 10, "皇太子明仁親王の結婚の儀");
  if (y == 1989) fixed(2, 24, "昭和天皇の大喪の礼");
  if (y == 1990) fixed(11, 12, "即位礼正殿の儀");
  if (y == 1993) fixed(6, 9, "皇太子徳仁親王の結婚の儀");
  if (y == 2019) fixed(5, 1, "天皇の即位の日");
  if (y == 2019) fixed(10, 22, "即位礼正殿の儀");
  return days;
}

// The name the government's list gives substitute and citizens' holidays.
inline constexpr const char* kDerivedDayName = "休日";

// Every day off by the law from first_year to last_year, with its name: national holidays,
// substitute holidays (from 1973-04-12; the next day until 2006, the next day that is no
// national holiday from 2007) and citizens' holidays (from 1985-12-27; not on a Sunday or a
// substitute holiday until 2006), the last two named kDerivedDayName.
inline std::map<DateSerial, std::string> DaysOff(int first_year, int last_year) {
  std::map<DateSerial, std::string> national;
  for (int y = first_year - 1; y <= last_year + 1; ++y) national.merge(NationalDays(y));
  auto is_national = [&](DateSerial d) { return national.count(d) > 0; };

  const DateSerial subst_law = EncodeDate(1973, 4, 12);
  const DateSerial citizens_law = EncodeDate(1985, 12, 27);
  const DateSerial law_2007 = EncodeDate(2007, 1, 1);
  constexpr int kSunday = 1;

  std::map<DateSerial, std::string> off = national;
  std::map<DateSerial, std::string> substitutes;
  for (const auto& [h, name] : national) {
    if (h < subst_law || DayOfWeek(h) != kSunday) continue;
    DateSerial next = h + 1;
    if (h >= law_2007) {
      while (is_national(next)) ++next;
    } else if (is_national(next)) {
      continue;
    }
    substitutes.emplace(next, kDerivedDayName);
  }
  off.insert(substitutes.begin(), substitutes.end());

  const DateSerial first = EncodeDate(first_year, 1, 1);
  const DateSerial last = EncodeDate(last_year, 12, 31);
  for (DateSerial d = citizens_law; d <= last; ++d) {
    if (d < first || is_national(d) || !is_national(d - 1) || !is_national(d + 1)) continue;
    if (d < law_2007 && (DayOfWeek(d) == kSunday || substitutes.count(d) > 0)) continue;
    off.emplace(d, kDerivedDayName);
  }
  // Only the years asked for.
  off.erase(off.begin(), off.lower_bound(first));
  off.erase(off.upper_bound(last), off.end());
  return off;
}

}  // namespace hol::law
