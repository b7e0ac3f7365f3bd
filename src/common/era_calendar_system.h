// The system's Japanese calendar, under era_year.h: ICU on POSIX systems, the Win32 era table on
// Windows. Only era_year.cpp calls it.
#pragma once

#include <optional>

#include "common/date_serial.h"
#include "common/era_year.h"

namespace hol::platform {

// The era year of a date of the years 1873..9999 by the system's calendar; nothing when the
// calendar cannot tell it to the day.
std::optional<TEraYear> SystemEraYear(DateSerial date);

}  // namespace hol::platform
