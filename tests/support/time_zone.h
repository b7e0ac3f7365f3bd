// The process's local time zone set for a test and put back afterwards, so that a test fixes the
// zone as well as the moment (ScopedNow) and "today" is the local date whatever zone runs it.
#pragma once

#include <time.h>  // tzset / _tzset

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace hol::testing {

class ScopedTimeZone {
 public:
  // zone in the TZ form both C libraries read, such as "JST-9" (UTC+9) or "XYZ12" (UTC-12).
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) before_ = old;
    Set(zone);
  }
  ~ScopedTimeZone() { Set(before_ ? before_->c_str() : nullptr); }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  static void Set(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone != nullptr ? zone : "");
    _tzset();
#else
    if (zone != nullptr) {
      setenv("TZ", zone, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
#endif
  }

  std::optional<std::string> before_;
};

}  // namespace hol::testing
