/*
 * Holds one process-wide save observer in a function-local static: SetSaveObserver swaps it,
 * ReportSaveStep calls it only when set.
 */
#include "common/save_steps.h"

#include <utility>

namespace hol {
namespace {

std::function<void(TSaveStep)>& Observer() {
  static std::function<void(TSaveStep)> observer;
  return observer;
}

}  // namespace

std::function<void(TSaveStep)> SetSaveObserver(std::function<void(TSaveStep)> observer) {
  return std::exchange(Observer(), std::move(observer));
}

void ReportSaveStep(TSaveStep step) {
  if (const auto& observer = Observer()) observer(step);
}

}  // namespace hol
