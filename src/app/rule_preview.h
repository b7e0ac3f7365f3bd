// The next days a rule falls on, for the rule dialog's live line.
#pragma once

#include <vector>

#include "common/date_serial.h"

namespace hol {

class THolidayOp;

// How far the live line looks ahead: ten years of days.
inline constexpr int kPreviewDays = 3653;

// The first count days from `from` (included) on which op's rule falls, looking at most `days`
// days ahead. Moves op's current day.
std::vector<DateSerial> NextDates(THolidayOp& op, DateSerial from, int count, int days = kPreviewDays);

}  // namespace hol
