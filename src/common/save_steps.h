// The save observer's side inside the platform layer (see SetSaveObserver in safe_file.h).
#pragma once

#include "common/safe_file.h"

namespace hol {

// Tells the observer, if any, that a save has taken a step.
void ReportSaveStep(TSaveStep step);

}  // namespace hol
