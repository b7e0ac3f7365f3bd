// The undoable steps of the rule document. Each keeps only what it changes and does its work in
// redo(), the first time too: an added rule and its row, the deleted rules and their rows, an
// edited rule before and after, a marked row's names; a read (open's neighbours: merge, the
// imports, 新規, the missing days) keeps the rules it took out and put in.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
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
// collection is sorted then), else stays in place.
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

// A change made by a piece of work on the whole collection (a read, an import, a sort that can
// reorder any rule): the first redo runs the work, then keeps the rules it took out and put in.
class TWorkCommand : public QUndoCommand {
 public:
  // also runs after each undo (true) and redo (false), the first one too. may_change, when
  // given, holds the identity hashes of the only rules the work may write or free (it may add
  // and reorder any): only their contents are copied before it runs.
  TWorkCommand(TRuleDocument& document, const QString& text, std::function<void()> work,
               std::function<void(bool undone)> also,
               std::optional<std::unordered_set<size_t>> may_change = std::nullopt);
  void redo() override;
  void undo() override;
  // The error the work raised (what it read before stays), if any.
  std::exception_ptr Error() const { return error_; }
  // True when the work changed the rules.
  bool Changed() const { return step_.has_value(); }

 private:
  TRuleDocument& document_;
  std::function<void()> work_;
  std::function<void(bool undone)> also_;
  std::optional<std::unordered_set<size_t>> may_change_;
  std::optional<TRuleStep> step_;
  std::exception_ptr error_;
  bool done_once_ = false;
  bool sorted_before_;
};

}  // namespace hol
