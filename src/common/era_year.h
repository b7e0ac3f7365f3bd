// The era year (和暦) of a date: the era and the year of the era, as the system's Japanese
// calendar gives them (ICU's "ja_JP@calendar=japanese" on POSIX systems, the era table of the
// Windows Japanese calendar, CAL_JAPAN, on Windows). The program keeps no list of eras of its
// own: a new era arrives with the system's calendar data.
//
// Era years are given from 1873-01-01 (明治6年), the day Japan took up the Gregorian calendar.
// Before it the years were counted by the lunisolar calendar, whose years the systems' calendars
// (which lay the eras on Gregorian years) do not give, so earlier dates have no era year here.
//
// The names are display texts in UTF-8, like paths: the windows and holidef show them, no file
// stores them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/date_serial.h"

namespace hol {

// The first date with an era year: 1873-01-01, 明治6年.
inline constexpr DateSerial kFirstEraYearDate = -9859;

// The era and the year of the era of a date.
struct TEraYear {
  std::string Era;         // the era's name (UTF-8): "令和"
  std::string EnglishEra;  // its English name (UTF-8): "Reiwa" ("Shōwa" by ICU, "Showa" by Windows)
  int Year = 0;            // the year of the era, 1 for its first year (元年)

  bool operator==(const TEraYear&) const = default;
};

// The era year of a date; nothing before 1873-01-01, after 9999-12-31, or when the system's
// calendar does not know the date's era to the day. Safe from any thread.
std::optional<TEraYear> EraYearOf(DateSerial date);

// The era years of the days first .. last, in order (two in a year whose era changes: 1989 gives
// 昭和64年 and 平成元年); days without an era year are left out.
std::vector<TEraYear> EraYearsBetween(DateSerial first, DateSerial last);

// The era year in Japanese (UTF-8): "令和元年" for the first year, "令和9年".
std::string EraYearText(const TEraYear& era);

// The era year in English (UTF-8): "Reiwa 1", "Reiwa 9" (the Japanese name when the system has
// no English one).
std::string EnglishEraYearText(const TEraYear& era);

// Several era years in Japanese, joined by "/": "平成31年/令和元年" (empty for none).
std::string EraYearsText(const std::vector<TEraYear>& eras);

// Several era years in English, joined by "/": "Heisei 31/Reiwa 1".
std::string EnglishEraYearsText(const std::vector<TEraYear>& eras);

}  // namespace hol
