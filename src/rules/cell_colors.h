// The background colours of calendar day cells, changeable while the program runs.
#pragma once

#include <array>
#include <cstdint>

#include "rules/rule_names.h"

namespace hol {

// The background colours of day cells, by weekday and by kind (part of TCalendarLook; not saved).
struct TCellColors {
  // Sunday first (index WeekdayIndex(weekday)).
  std::array<uint32_t, kWeekdayCount> WeekdayCellColors = {
      RGB(255, 221, 221), RGB(238, 238, 238), RGB(238, 238, 238), RGB(238, 238, 238),
      RGB(238, 238, 238), RGB(238, 238, 238), RGB(221, 221, 255)};
  // By kind.
  std::array<uint32_t, kKindCount> KindCellColors = {
      RGB(255, 204, 204), RGB(255, 221, 221), RGB(238, 238, 255), RGB(238, 255, 238),
      RGB(255, 238, 238), RGB(238, 255, 255), RGB(255, 238, 255), RGB(255, 255, 238)};
  uint32_t TodayCellColor = RGB(0, 255, 255);
  uint32_t MarkColor = RGB(0, 0, 255);
  // Whether today's cell takes TodayCellColor (not on paper, which is read on other days).
  bool MarkToday = true;

  bool operator==(const TCellColors&) const = default;
};

}  // namespace hol
