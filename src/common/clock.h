// The one source of "today" and "now" for the whole program; tests replace them.
#pragma once

#include <ctime>
#include <functional>

#include "common/date_serial.h"

namespace hol {

// Today's local date: the date in the local time zone at the moment NowUtc gives, unless
// replaced (SetTodayProvider, ScopedToday).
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

// The current time in seconds since 1970-01-01 00:00:00 UTC (what files are stamped with).
std::time_t NowUtc();

// Fixes now to one time for the lifetime of the object, then restores the previous clock.
class ScopedNow {
 public:
  explicit ScopedNow(std::time_t time);
  ~ScopedNow();
  ScopedNow(const ScopedNow&) = delete;
  ScopedNow& operator=(const ScopedNow&) = delete;

 private:
  std::function<std::time_t()> previous_;
};

}  // namespace hol
