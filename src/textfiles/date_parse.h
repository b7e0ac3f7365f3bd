// Forgiving number and date parsing of import fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/date_serial.h"

namespace hol {

// The leading decimal number of a text ("-" allowed first, wraps on overflow); 0 when none.
int32_t ParseLeadingInt(std::string_view text);

// Reads up to three numbers separated by "/" or "." from the start of a text; returns how many
// date parts were found (0..3; a text without a separator gives 0, an empty or zero last part
// is not counted).
int ScanDateNumbers(std::string_view text, int32_t& g0, int32_t& g1, int32_t& g2);

// The date of a text "m/d" (this year, from hol::Today()) or "y/m/d"; 0 when the text is no date.
// Throws EConvertError(kDateConvertMessage) for a day the month does not have.
DateSerial ParseDate(std::string_view text);

// The date of a text "m/d" (this year) or "y/m/d" only when it names a real date as written: a
// month 1-12 and a day its month has, none repaired (a year below 1900 is read as 1900, as
// ParseDate reads it); nothing otherwise. The imports take dates this way.
std::optional<DateSerial> ParseExactDate(std::string_view text);

// The date serial of year/month/day with a year below 1900 raised to 1900 and a month or day out
// of range made 1; throws EConvertError(kDateConvertMessage) when that date does not exist.
DateSerial EncodeDateOrDefault(uint16_t year, uint16_t month, uint16_t day);

}  // namespace hol
