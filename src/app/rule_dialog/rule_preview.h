// The next days a rule falls on, for the rule dialog's live line.
#pragma once

#include <vector>

#include "common/date_serial.h"

namespace hol {

class THolidayOp;

// How far the live line looks ahead.
inline constexpr int kPreviewYears = 10;

// The same day some years later (29 February becomes the 28th in a common year).
DateSerial YearsLater(DateSerial date, int years);

// The first count days from `from` to `last` (both included) on which op's rule falls.
// Moves op's current day.
std::vector<DateSerial> NextDates(THolidayOp& op, DateSerial from, DateSerial last, int count);

}  // namespace hol
