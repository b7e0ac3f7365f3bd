// The text rules of iCalendar files: escaping, line folding and stable identifiers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date_serial.h"

namespace hol {

// Escapes a UTF-8 text for a TEXT value: backslash, semicolon and comma get a backslash, line
// breaks become \n, and other control characters (tab excepted) are left out.
std::string IcsEscapeText(std::string_view utf8);

// Appends one content line ended by CR LF, folded so that no line exceeds 75 octets; a fold
// never splits a UTF-8 character.
void AppendIcsLine(std::string& out, std::string_view line);

// "YYYYMMDD" of a date.
std::string IcsDate(DateSerial date);

// An identifier that stays the same for the same rule (kind, start year-month, name) and date.
std::string IcsUid(uint32_t kind, uint32_t startYM, std::string_view name, DateSerial date);

}  // namespace hol
