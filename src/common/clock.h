// The one source of "today" for the whole program; tests replace it.
#pragma once

#include <functional>

#include "common/date_serial.h"

namespace hol {

// Today's local date.
DateSerial Today();

// Replaces the clock (an empty function restores the system clock).
void SetTodayProvider(std::function<DateSerial()> provider);

// Fixes today to one date for the lifetime of the object, then restores the previous clock.
class ScopedToday {
 public:
  explicit ScopedToday(DateSerial date);
  ~ScopedToday();
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;

 private:
  std::function<DateSerial()> previous_;
};

}  // namespace hol
