// The era table of the Windows Japanese calendar (CAL_JAPAN), under era_calendar_system.h.
//
// Windows keeps its eras in the registry, under the key
// HKLM\SYSTEM\CurrentControlSet\Control\Nls\Calendars\Japanese\Eras, one value per era: named
// by the era's first day ("1989 01 08"), holding its names ("平成_平_Heisei_H": Japanese,
// abbreviated, English, abbreviated English). Where that key
// is missing, the calendar's own information (EnumCalendarInfoExEx: CAL_SERASTRING and
// CAL_IYEAROFFSETRANGE) names the eras with their first years only; the first year of such an era
// is then shared with the era before and has no era year. (Wine 8 has no key and names only the
// current era, 令和 from 2019.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"
#include "common/era_year.h"

namespace hol::platform {

// One era of the table.
struct TEraStart {
  DateSerial First = 0;    // its first day (January 1 of its first year when DayKnown is false)
  bool DayKnown = true;    // false when the system names only the era's first year
  std::string Era;         // UTF-8
  std::string EnglishEra;  // UTF-8; empty when the system has none
};

// An era of the registry's table from its value's name ("1989 01 08") and data
// ("平成_平_Heisei_H"); nothing for a value that is not of that form.
std::optional<TEraStart> ParseRegistryEra(std::wstring_view name, std::wstring_view data);

// The era year of a date among eras ordered by their first day: nothing before the first era
// and in the first year of an era whose first day is unknown.
std::optional<TEraYear> EraYearAmong(const std::vector<TEraStart>& eras, DateSerial date);

}  // namespace hol::platform
