// Dates in the tests: a date from its year, month and day, and back as text.
#pragma once

#include <string>

#include "common/date_serial.h"

namespace hol::testing {

// The date serial of a day (proleptic Gregorian).
inline DateSerial D(int year, int month, int day) { return EncodeDate(year, month, day); }

// "2024-5-6": the year, month and day of a date, unpadded, for failure messages.
inline std::string DateLabel(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  return std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" + std::to_string(ymd.day);
}

}  // namespace hol::testing
