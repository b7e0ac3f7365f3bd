/*
 * Holds two replaceable clocks, each a std::function in a function-local static, where an empty
 * function means the system clock. Today falls back to the local date at NowUtc, so a ScopedNow
 * also moves today unless a today provider is set. Scoped objects save the current function and
 * restore it on destruction.
 */
#include "common/clock.h"

#include <ctime>
#include <utility>

#include "common/platform.h"

namespace hol {
namespace {

std::function<DateSerial()>& Provider() {
  static std::function<DateSerial()> provider;
  return provider;
}

}  // namespace

DateSerial Today() {
  const auto& provider = Provider();
  if (provider) return provider();
  // The date where the user is, at the moment NowUtc gives (a test may fix both).
  const std::tm local = platform::LocalTime(NowUtc());
  // tm_year counts from 1900 and tm_mon from 0.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void SetTodayProvider(std::function<DateSerial()> provider) { Provider() = std::move(provider); }

ScopedToday::ScopedToday(DateSerial date) : previous_(Provider()) {
  Provider() = [date] { return date; };
}

ScopedToday::~ScopedToday() { Provider() = std::move(previous_); }

namespace {

std::function<std::time_t()>& NowProvider() {
  static std::function<std::time_t()> provider;
  return provider;
}

}  // namespace

std::time_t NowUtc() {
  const auto& provider = NowProvider();
  return provider ? provider() : std::time(nullptr);
}

ScopedNow::ScopedNow(std::time_t time) : previous_(NowProvider()) {
  NowProvider() = [time] { return time; };
}

ScopedNow::~ScopedNow() { NowProvider() = std::move(previous_); }

}  // namespace hol
