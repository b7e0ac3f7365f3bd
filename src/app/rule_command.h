// One undoable change of the rule collection on the editor's undo stack.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>

#include "app/rule_history.h"

namespace hol {

class THolidays;

class TRuleCommand : public QUndoCommand {
 public:
  // Told after the step was undone (undone true) or done again, with the rows it put in place.
  using TApplied = std::function<void(const TChangedRows& rows, bool undone)>;

  // A step already done to rules, named text ("追加", "削除", ...). Pushing the command does
  // not do it again.
  TRuleCommand(const QString& text, THolidays& rules, TRuleStep step, TApplied applied);

  void undo() override;
  void redo() override;

 private:
  THolidays& rules_;
  TRuleStep step_;
  TApplied applied_;
  bool done_ = true;  // the step is in effect (as when pushed)
};

}  // namespace hol
