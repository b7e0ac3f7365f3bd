// The rule document's undoable steps.
#include "app/document/rule_commands.h"

#include <QCoreApplication>
#include <algorithm>

#include "app/document/rule_document.h"
#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The mark the "■マーク" command puts in front of a name (code page 932).
const std::string& MarkPrefix() {
  // Converted once on the first call and kept, so marking and unmarking compare and insert the
  // same bytes every time.
  static const std::string mark = Sjis("■");
  return mark;
}

}  // namespace

// --- add -------------------------------------------------------------------------------------

TAddRuleCommand::TAddRuleCommand(TRuleDocument& document, const THolidayData& rule)
    : QUndoCommand(QCoreApplication::translate("TRuleCommands", "追加")),
      document_(document),
      rule_(rule) {}

void TAddRuleCommand::redo() {
  // Only the first redo looks up the sorted row; later redos reuse it, so a redo after an undo
  // puts the rule back at the same row the undo took it from.
  if (row_ < 0) row_ = document_.Rules().SortedIndex(rule_);
  document_.InsertRows({{row_, rule_}});
  document_.SetSorted(true);
  // AnnounceStep stays silent while the document is pushing, so the redo run by the push emits
  // nothing; only later redos and undos emit stepApplied.
  document_.AnnounceStep({{row_}, row_});
}

void TAddRuleCommand::undo() {
  document_.TakeRows({row_});
  document_.SetSorted(true);
  document_.AnnounceStep({{}, row_});
}

// --- edit ------------------------------------------------------------------------------------

TEditRuleCommand::TEditRuleCommand(TRuleDocument& document, int row, const THolidayData& edited,
                                   bool moves)
    : QUndoCommand(QCoreApplication::translate("TRuleCommands", "編集")),
      document_(document),
      before_(*document.Rules().Items(row)),
      after_(edited),
      row_before_(row),
      moves_(moves),
      sorted_before_(document.IsSorted()) {}

void TEditRuleCommand::redo() {
  if (!moves_) {
    document_.ReplaceRow(row_before_, after_);
    if (row_after_ < 0) {
      row_after_ = row_before_;
      // Worked out once, on the first redo: the rules count as sorted after an in-place edit only
      // if they were sorted before and the new rule still fits between its neighbours.
      sorted_after_ = sorted_before_ && document_.InOrderAt(row_before_);
    }
  } else {
    if (row_after_ < 0) {
      // Where the order puts the rule among the others (those are in order: the rules are).
      const int sorted = document_.Rules().SortedIndex(after_);
      // SortedIndex still counts the rule sitting at row_before_, so a place after it is one too
      // far once that rule leaves; for example, row 2 with sorted 5 moves to 4, while sorted 1
      // stays 1.
      row_after_ = sorted > row_before_ ? sorted - 1 : sorted;
    }
    document_.MoveRow(row_before_, row_after_, after_);
  }
  document_.SetSorted(sorted_after_);
  document_.AnnounceStep({{row_after_}, std::min(row_before_, row_after_)});
}

void TEditRuleCommand::undo() {
  if (!moves_) {
    document_.ReplaceRow(row_before_, before_);
  } else {
    // Moves from the place the redo chose back to the original row, with the rule as it was before
    // the edit.
    document_.MoveRow(row_after_, row_before_, before_);
  }
  document_.SetSorted(sorted_before_);
  document_.AnnounceStep({{row_before_}, std::min(row_before_, row_after_)});
}

// --- mark ------------------------------------------------------------------------------------

TMarkCommand::TMarkCommand(TRuleDocument& document, int row)
    : QUndoCommand(QCoreApplication::translate("TRuleCommands", "■マーク")),
      document_(document),
      row_(row),
      before_(document.Rules().Items(row)->Name),
      sorted_before_(document.IsSorted()) {
  after_ = before_;
  // A name that starts with the mark loses it, and any other name gains it, so running the command
  // twice gives back the original name.
  if (after_.starts_with(MarkPrefix())) {
    after_.erase(0, MarkPrefix().size());
  } else {
    after_.insert(0, MarkPrefix());
  }
}

void TMarkCommand::SetName(const std::string& name) {
  // The rule is copied, changed through THolidayOp and written back with ReplaceRow, so the
  // document's identity counts and its views follow the change.
  THolidayData rule = *document_.Rules().Items(row_);
  THolidayOp op(&rule);
  op.SetText(0, name);
  document_.ReplaceRow(row_, rule);
}

void TMarkCommand::redo() {
  SetName(after_);
  after_ = document_.Rules().Items(row_)->Name;  // as the rule holds it
  // Adding or removing the mark can put the name out of order, so the rules stay sorted only if
  // they were sorted before and this row still fits between its neighbours.
  sorted_after_ = sorted_before_ && document_.InOrderAt(row_);
  document_.SetSorted(sorted_after_);
  document_.AnnounceStep({{row_}, row_});
}

void TMarkCommand::undo() {
  SetName(before_);
  document_.SetSorted(sorted_before_);
  document_.AnnounceStep({{row_}, row_});
}

// --- delete ----------------------------------------------------------------------------------

TDeleteCommand::TDeleteCommand(TRuleDocument& document, std::vector<int> rows)
    : QUndoCommand(QCoreApplication::translate("TRuleCommands", "削除")),
      document_(document),
      rows_(std::move(rows)),
      sorted_before_(document.IsSorted()) {}

void TDeleteCommand::redo() {
  // The rules taken come back in ascending row order, matching rows_ index by index, which undo
  // relies on to pair them up again.
  rules_ = document_.TakeRows(rows_);
  // Taking rules out keeps the others in their order.
  document_.SetSorted(sorted_before_);
  document_.AnnounceStep({{}, rows_.empty() ? 0 : rows_.front()});
}

void TDeleteCommand::undo() {
  std::vector<std::pair<int, THolidayData>> placed;
  placed.reserve(rows_.size());
  for (size_t i = 0; i < rows_.size() && i < rules_.size(); ++i) {
    placed.emplace_back(rows_[i], std::move(rules_[i]));
  }
  // Its rules were moved out, and the next redo takes them again from the collection.
  rules_.clear();
  // Rows are ascending and inserted run by run from the first, so each rule lands back at its old
  // row.
  document_.InsertRows(std::move(placed));
  document_.SetSorted(sorted_before_);
  document_.AnnounceStep({rows_, rows_.empty() ? 0 : rows_.front()});
}

// --- a piece of work -------------------------------------------------------------------------

TWorkCommand::TWorkCommand(TRuleDocument& document, const QString& text, TRuleStep step,
                           bool sorted_before, std::function<void(bool undone)> also)
    : QUndoCommand(text),
      document_(document),
      step_(std::move(step)),
      also_(std::move(also)),
      sorted_before_(sorted_before) {}

void TWorkCommand::redo() {
  // The push runs this first redo after RunWork has already changed the rules, so the step must
  // not be applied twice; only also runs.
  if (first_redo_) {
    first_redo_ = false;
  } else {
    document_.AnnounceStep(document_.ApplyStep(step_, false));
    document_.SetSorted(true);  // every piece of work ends with the rules sorted
  }
  if (also_) also_(false);
}

void TWorkCommand::undo() {
  // Applies the step backwards and restores the sorted flag from before the work, since the work
  // itself always ends sorted.
  document_.AnnounceStep(document_.ApplyStep(step_, true));
  document_.SetSorted(sorted_before_);
  if (also_) also_(true);
}

}  // namespace hol
