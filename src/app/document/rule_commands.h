// The undoable steps of the rule document. Each keeps only what it changes: an added rule and its
// row, the deleted rules and their rows, an edited rule before and after, a marked row's names,
// each done in redo(), the first time too; a piece of work (merge, the imports, 新規, 復元, the
// missing days, a sort) is done and compared by the document before its step is made, and the
// step keeps the rules it took out and put in.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/rule_history.h"
#include "rules/holiday_data.h"

namespace hol {

class TRuleDocument;

// 追加: the rule goes where the collection's order puts it (the collection is sorted).
class TAddRuleCommand : public QUndoCommand {
 public:
  TAddRuleCommand(TRuleDocument& document, const THolidayData& rule);
  void redo() override;
  void undo() override;
  // The rule's row once done.
  int Row() const { return row_; }

 private:
  TRuleDocument& document_;
  THolidayData rule_;
  int row_ = -1;  // found by the first redo
};

// 編集: the rule at a row becomes another; it moves when its kind, start or name changed (the
// collection is sorted then), else stays in place. A move shifts only the rows between the two
// places.
class TEditRuleCommand : public QUndoCommand {
 public:
  TEditRuleCommand(TRuleDocument& document, int row, const THolidayData& edited, bool moves);
  void redo() override;
  void undo() override;
  int RowAfter() const { return row_after_; }

 private:
  TRuleDocument& document_;
  THolidayData before_;
  THolidayData after_;
  int row_before_;
  int row_after_ = -1;  // found by the first redo
  bool moves_;
  bool sorted_before_;
  bool sorted_after_ = true;
};

// ■マーク: the name of the rule at a row with "■" in front, or without it.
class TMarkCommand : public QUndoCommand {
 public:
  TMarkCommand(TRuleDocument& document, int row);
  void redo() override;
  void undo() override;

 private:
  void SetName(const std::string& name);

  TRuleDocument& document_;
  int row_;
  std::string before_;
  std::string after_;
  bool sorted_before_;
  bool sorted_after_ = true;
};

// 削除: the rules at rows go.
class TDeleteCommand : public QUndoCommand {
 public:
  TDeleteCommand(TRuleDocument& document, std::vector<int> rows);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  std::vector<int> rows_;            // ascending
  std::vector<THolidayData> rules_;  // taken by the first redo
  bool sorted_before_;
};

// The change a piece of work made on the whole collection (a read, an import, a sort that can
// reorder any rule), made before the step is pushed: its first redo does nothing but also, the
// others do the change again.
class TWorkCommand : public QUndoCommand {
 public:
  // step: what the work changed; sorted_before: whether the rules were in order before it. also
  // runs after each undo (true) and redo (false), the first one too.
  TWorkCommand(TRuleDocument& document, const QString& text, TRuleStep step, bool sorted_before,
               std::function<void(bool undone)> also);
  void redo() override;
  void undo() override;

 private:
  TRuleDocument& document_;
  TRuleStep step_;
  std::function<void(bool undone)> also_;
  bool sorted_before_;
  bool first_redo_ = true;  // the change is made already: the first redo only follows it
};

}  // namespace hol
