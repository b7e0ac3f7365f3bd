// The personal rules the screenshots show beside the shipped holidays: a household's birthdays,
// anniversaries, company days off and neighbourhood duties.
#pragma once

#include <vector>

#include "rules/holiday_data.h"

namespace hol::shots {

// Birthdays and anniversaries (kind 年数付), as a Birthday.def holds them.
std::vector<THolidayData> SampleBirthdays();

// Days off, functions and reminders, as the program's own .def holds them.
std::vector<THolidayData> SampleEvents();

}  // namespace hol::shots
