// An undoable change of the rule collection.
#include "app/rule_command.h"

#include <utility>

namespace hol {

TRuleCommand::TRuleCommand(const QString& text, THolidays& rules, TRuleStep step, TApplied applied)
    : QUndoCommand(text), rules_(rules), step_(std::move(step)), applied_(std::move(applied)) {}

void TRuleCommand::undo() {
  if (!done_) return;
  const TChangedRows rows = step_.Undo(rules_);
  done_ = false;
  if (applied_) applied_(rows, true);
}

void TRuleCommand::redo() {
  if (done_) return;  // pushed after the change was made
  const TChangedRows rows = step_.Redo(rules_);
  done_ = true;
  if (applied_) applied_(rows, false);
}

}  // namespace hol
