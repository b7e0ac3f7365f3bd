// Reading of a date typed into the calendar's direct-input prompt.
#pragma once

#include <QString>
#include <optional>

#include "common/date_serial.h"

namespace hol {

// The first year the direct input accepts; a smaller first number keeps the current year.
inline constexpr int kDirectInputFirstYear = 1900;
// The last year a date can be shown in.
inline constexpr int kDirectInputLastYear = 9999;

// Reads "2010", "2010/4", "2010-4-1" or "2010.4.1" (one separator used throughout) against the
// date the calendar shows. Numbers are the digits after any other characters; a part that is
// missing or out of range keeps the current one, and a day past the month's end becomes the last
// day. Nothing when the text cannot be read: another character right after the year (such as
// 年), mixed separators, or a year past kDirectInputLastYear.
std::optional<YMD> ReadDirectDate(const QString& text, const YMD& current);

}  // namespace hol
