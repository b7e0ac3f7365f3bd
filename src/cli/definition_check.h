// holidef check: the lines of a definition file that the reader skips or reads differently from
// what they say, in words. The reader itself finds them (TDefinitionObserver); this file only
// words what it reports and adds the values that have no name in their table.
#pragma once

#include <string>
#include <vector>

#include "rules/definition_notes.h"
#include "rules/holiday_op.h"
#include "rules/read_leftovers.h"

namespace hol {

// One finding: the 1-based line and the reason (English, UTF-8).
struct TCheckFinding {
  int Line = 0;
  std::string Reason;

  bool operator==(const TCheckFinding&) const = default;
};

// Collects the findings of one read of a definition file: every line the reader skips (too few
// fields) or changes (numbers cut short, wrapped or cut to their field, fields ignored, escapes
// dropped, an earlier rule replaced, text after the end mark), and values without a name in
// their table (a solar-term index above 23, a branch index above 11). Comment and blank lines
// are fine; comment lines are counted among the lines a save drops.
class TDefinitionCheck : public TDefinitionObserver {
 public:
  void Noted(const TReadNote& note) override;
  void CommentLine(int line) override { leftovers_.CommentLine(line); }
  void RuleRead(int line, const THolidayData& rule) override;

  // The findings in the order of the file.
  const std::vector<TCheckFinding>& Findings() const { return findings_; }

  // Lines whose content a save drops: comment lines, skipped lines, lines whose rule a later line
  // replaces and lines of text after the end mark. Lines kept with a change do not count.
  int LinesDropped() const;

 private:
  std::vector<TCheckFinding> findings_;
  TLeftoverCounter leftovers_;  // the lines the read leaves behind
  THolidayOp op_;               // reads the rules told of
};

// The findings of the text of a definition file.
std::vector<TCheckFinding> CheckDefinitionText(const std::string& text);

}  // namespace hol
