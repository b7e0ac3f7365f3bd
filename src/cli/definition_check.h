// Finds the lines of a definition file that the reader skips or reads differently from what
// they say.
#pragma once

#include <string>
#include <vector>

namespace hol {

// One finding: the 1-based line and the reason (English, UTF-8).
struct TCheckFinding {
  int Line = 0;
  std::string Reason;

  bool operator==(const TCheckFinding&) const = default;
};

// Reads the text of a definition file line by line with the reader's own rules and lists every
// line it skips (too few fields) or changes (numbers cut short, wrapped or cut to their field,
// fields ignored, escapes dropped, an earlier rule replaced), and values without a name in their
// table (a solar-term index above 23, a branch index above 11). Comment and blank lines are fine.
std::vector<TCheckFinding> CheckDefinitionText(const std::string& text);

}  // namespace hol
