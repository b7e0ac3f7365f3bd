// What one command changed in the rule collection, kept so that it can be undone and redone
// exactly: the rules it took out and put in, each with its place; the rules between keep their
// order. Rows are indices of the collection, as the event list shows them.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "rules/holiday_data.h"

namespace hol {

class THolidays;

// The rules of a collection before a command: each record's address and a copy of its content.
class TRuleState {
 public:
  // Captures every rule of rules, in order.
  explicit TRuleState(const THolidays& rules);

  struct TEntry {
    const THolidayData* Address;
    THolidayData Content;  // unmarked
  };
  // The rules captured, in collection order.
  std::vector<TEntry>& Entries() { return entries_; }

 private:
  std::vector<TEntry> entries_;
};

// The rows a step put in place (selected after an undo or a redo), and where it changed the
// collection first (for a step that only took rules out).
struct TChangedRows {
  std::vector<int> Rows;  // ascending
  int FirstChange = 0;
};

// One command's change of the collection.
class TRuleStep {
 public:
  // The change from before to the collection as it is now; nothing when the rules and their
  // order are the same (marks do not count). before is consumed.
  static std::optional<TRuleStep> Between(TRuleState&& before, const THolidays& after);

  // Gives the collection back as it was before the step; rules must be as the step left them.
  TChangedRows Undo(THolidays& rules) const;
  // Does the step again; rules must be as they were before it.
  TChangedRows Redo(THolidays& rules) const;

  // Number of rules before and after the step.
  int CountBefore() const { return count_before_; }
  int CountAfter() const { return count_after_; }

 private:
  using TPlaced = std::vector<std::pair<int, THolidayData>>;  // (row, rule), rows ascending

  // Replaces the rules of out (rows of the current collection) by those of in (rows of the
  // result), keeping the rest in order.
  static TChangedRows Apply(THolidays& rules, const TPlaced& out, const TPlaced& in, int count_from,
                            int count_to);

  TPlaced removed_;  // rows before the step: rules it took out (or changed, as they were)
  TPlaced added_;    // rows after the step: rules it put in (or changed, as they became)
  int count_before_ = 0;
  int count_after_ = 0;
};

// Makes the collection hold exactly rules, in this order, unmarked, and announces it once.
void ReplaceAllRules(THolidays& holidays, std::vector<THolidayData>&& rules);

}  // namespace hol
