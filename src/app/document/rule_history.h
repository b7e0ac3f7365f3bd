// What one command changed in the rule collection, kept so that it can be undone and redone
// exactly: the rules it took out and put in, each with its place; the rules between keep their
// order. Rows are indices of the collection, as the event list shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rules/holiday_data.h"

namespace hol {

class THolidays;

// The rules of a collection before a command: each record's address, in order, and a copy of
// the content of every record the command may write or free.
class TRuleState {
 public:
  // Captures every rule of rules, in order, with its content.
  explicit TRuleState(const THolidays& rules);
  // Captures the rules' addresses, and the content only of the rules whose identity hash
  // (IdentityHash) is among may_change: a command that writes or frees no other rule (an import,
  // a merge) then costs copies of what it changes only.
  TRuleState(const THolidays& rules, const std::unordered_set<size_t>& may_change);

  // The rules captured, in collection order.
  const std::vector<const THolidayData*>& Addresses() const { return addresses_; }
  // The content of rule i as it was, or null when it was not copied (the command
  // leaves it as it is).
  THolidayData* Content(size_t i) {
    const int32_t at = content_of_[i];
    return at < 0 ? nullptr : &contents_[static_cast<size_t>(at)];
  }

 private:
  std::vector<const THolidayData*> addresses_;
  std::vector<int32_t> content_of_;  // index into contents_, or -1
  std::vector<THolidayData> contents_;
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
  // order are the same. before is consumed. A rule whose content before
  // did not copy is taken to be unchanged where it is still there.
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
  // result), keeping the rest in order: the records between stay where they are, so that the
  // cost is that of the step's own rules and a move of the row pointers. Not notified: the
  // document announces the change.
  static TChangedRows Apply(THolidays& rules, const TPlaced& out, const TPlaced& in, int count_from,
                            int count_to);

  TPlaced removed_;  // rows before the step: rules it took out (or changed, as they were)
  TPlaced added_;    // rows after the step: rules it put in (or changed, as they became)
  int count_before_ = 0;
  int count_after_ = 0;
};

}  // namespace hol
