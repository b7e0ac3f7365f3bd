// The JSON line that `holidef list` prints for one rule.
#pragma once

#include <string>

#include "rules/holiday_op.h"

namespace hol {

// Appends the compact JSON object of the accessor's rule and a line feed to out.
void AppendRuleJson(const THolidayOp& op, std::string& out);

}  // namespace hol
