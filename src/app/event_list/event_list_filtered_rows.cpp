// The event list's model while a filter narrows its rows: the document's rows shown, ascending,
// kept in step with each change of the document, and the views told of every row that comes or
// goes between a begin and an end.
#include <algorithm>

#include "app/event_list/event_list_model.h"
#include "rules/holidays.h"
#include "rules/rule_identity.h"

namespace hol {

// Without a filter, list rows are document rows and are returned unchecked. With a filter, a list
// row outside shown_ gives -1.
int TEventListModel::RuleRow(int row) const {
  if (!shown_) return row;
  if (row < 0 || row >= static_cast<int>(shown_->size())) return -1;
  return (*shown_)[static_cast<size_t>(row)];
}

// This is a lower bound over the ascending shown_. For shown {2,5,9}, rule_row 6 gives 2 and
// rule_row 10 gives 3, which is the row count.
int TEventListModel::ListRowFrom(int rule_row) const {
  if (!shown_) return std::clamp(rule_row, 0, rows_);
  return static_cast<int>(std::lower_bound(shown_->begin(), shown_->end(), rule_row) -
                          shown_->begin());
}

int TEventListModel::ListRow(int rule_row) const {
  if (!shown_) return rule_row >= 0 && rule_row < rows_ ? rule_row : -1;
  const int row = ListRowFrom(rule_row);
  // A document row counts as shown only if the lower bound lands exactly on it. For shown {2,5,9},
  // rule_row 5 gives 1 and rule_row 6 gives -1.
  return row < static_cast<int>(shown_->size()) && (*shown_)[static_cast<size_t>(row)] == rule_row
             ? row
             : -1;
}

void TEventListModel::SetFilter(const TRuleFilter& filter) {
  const bool narrows = filter.Narrows();
  // Setting the filter already in place changes nothing: the kept rules stay and no reset is told.
  if (filter == filter_ && narrows == Narrowed()) return;
  beginResetModel();
  filter_ = filter;
  kept_.clear();
  if (narrows) {
    // An empty vector must exist before TakeShownRows dereferences shown_.
    if (!shown_) shown_.emplace();
    TakeShownRows();
  } else {
    shown_.reset();
    // The rows of every rule take no memory of their own.
    rows_ = holidays_.Count();
  }
  endResetModel();
}

void TEventListModel::TakeShownRows() {
  std::vector<int>& shown = *shown_;
  list_filter_->Rows(filter_, shown);
  // Kept rows are merged after the filter's rows, then sorted and deduplicated so shown_ stays
  // ascending with each row once. For example, filter rows {1,4} and kept {4,7} give {1,4,7}.
  if (!kept_.empty()) {
    for (const TKept& kept : kept_) shown.push_back(kept.Row);
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  }
  rows_ = static_cast<int>(shown.size());
}

// The checks run in order: let through by the filter (and no longer kept), already kept (identity
// refreshed), or newly kept only while keep_changed_ is set. Otherwise the rule is hidden.
bool TEventListModel::ShowsChanged(int rule_row) {
  const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [rule_row](const TKept& k) { return k.Row == rule_row; });
  if (list_filter_->Passes(filter_, rule_row)) {
    // Let through again: no longer kept.
    if (kept != kept_.end()) kept_.erase(kept);
    return true;
  }
  const THolidayData& rule = *holidays_.Items(rule_row);
  if (kept != kept_.end()) {
    // A kept rule that was edited is found again by its new identity.
    kept->Kind = KindOf(rule);
    kept->StartYM = rule.StartYM;
    kept->Name = rule.Name;
    return true;
  }
  if (!keep_changed_) return false;
  kept_.push_back(TKept{rule_row, KindOf(rule), rule.StartYM, rule.Name});
  return true;
}

// Each document row is checked against every kept identity. A kept rule that is no longer found is
// dropped. Two rows with the same identity are both kept, and TakeShownRows removes any duplicate
// rows.
void TEventListModel::FilteredReset() {
  // The kept rules are found again by their identity, each where it is now.
  std::vector<TKept> found;
  if (!kept_.empty()) {
    for (int row = 0; row < holidays_.Count(); ++row) {
      const TRuleIdentity id = RuleIdentity(*holidays_.Items(row));
      for (const TKept& kept : kept_) {
        if (kept.Kind == id.Kind && kept.StartYM == id.StartYM && kept.Name == id.Name) {
          found.push_back(TKept{row, kept.Kind, kept.StartYM, kept.Name});
        }
      }
    }
  }
  kept_ = std::move(found);
  TakeShownRows();
}

// Runs after the document has inserted first..last. Shown and kept rows at or after first move
// down by count. The new rows are contiguous in document order, so all the new rows that show land
// at one list position. Example: shown {2,5,9}, insert 5..6, so shown becomes {2,7,11}. If only
// row 6 passes, the list becomes {2,6,7,11}.
void TEventListModel::FilteredInsert(int first, int last) {
  std::vector<int>& shown = *shown_;
  const int count = last - first + 1;
  const auto at = std::lower_bound(shown.begin(), shown.end(), first);
  // Renumbering document rows changes no list row, so views need no signal for it.
  for (auto it = at; it != shown.end(); ++it) *it += count;
  for (TKept& kept : kept_) {
    if (kept.Row >= first) kept.Row += count;
  }
  std::vector<int> added;
  for (int row = first; row <= last; ++row) {
    if (ShowsChanged(row)) added.push_back(row);
  }
  if (added.empty()) return;
  const int list_row = static_cast<int>(at - shown.begin());
  beginInsertRows(QModelIndex(), list_row, list_row + static_cast<int>(added.size()) - 1);
  shown.insert(shown.begin() + list_row, added.begin(), added.end());
  rows_ = static_cast<int>(shown.size());
  endInsertRows();
}

// Runs before the document removes first..last, while their rows can still be found. The list rows
// [begin, end) are saved for FilteredRemove. Example: shown {2,5,9}, removing 4..6 gives [1, 2).
void TEventListModel::FilteredAboutToRemove(int first, int last) {
  const int begin = ListRowFrom(first);
  const int end = ListRowFrom(last + 1);
  removing_ = {begin, end};
  if (begin < end) beginRemoveRows(QModelIndex(), begin, end - 1);
}

void TEventListModel::FilteredRemove(int first, int last) {
  std::vector<int>& shown = *shown_;
  const int count = last - first + 1;
  const auto [begin, end] = removing_;
  removing_ = {0, 0};
  // Continuing the example: erasing list row 1 leaves {2,9}, and the shift by count 3 turns it
  // into {2,6}.
  shown.erase(shown.begin() + begin, shown.begin() + end);
  for (auto it = shown.begin() + begin; it != shown.end(); ++it) *it -= count;
  std::erase_if(kept_, [&](const TKept& kept) { return kept.Row >= first && kept.Row <= last; });
  for (TKept& kept : kept_) {
    if (kept.Row > last) kept.Row -= count;
  }
  rows_ = static_cast<int>(shown.size());
  // endRemoveRows is called under the same condition as beginRemoveRows, so each begin has its
  // end.
  if (begin < end) endRemoveRows();
}

void TEventListModel::FilteredChange(int first, int last) {
  // For each changed row there are four cases. Shown and still passing: repaint it. Shown but now
  // hidden: remove it. Hidden but now passing: insert it at its sorted place. Hidden and still
  // hidden: nothing.
  for (int row = first; row <= last && row < holidays_.Count(); ++row) {
    const int list_row = ListRow(row);
    const bool show = ShowsChanged(row);
    if (list_row >= 0 && show) {
      emit dataChanged(index(list_row, 0), index(list_row, kListColumnCount - 1));
    } else if (list_row >= 0) {
      beginRemoveRows(QModelIndex(), list_row, list_row);
      shown_->erase(shown_->begin() + list_row);
      rows_ = static_cast<int>(shown_->size());
      endRemoveRows();
    } else if (show) {
      const int at = ListRowFrom(row);
      beginInsertRows(QModelIndex(), at, at);
      shown_->insert(shown_->begin() + at, row);
      rows_ = static_cast<int>(shown_->size());
      endInsertRows();
    }
  }
}

// The document moved the rule at from to to, and the rows between moved one step toward from.
// Example: from 2 to 5 turns 3..5 into 2..4, with moved(2)=5, moved(4)=3 and moved(7)=7.
void TEventListModel::FilteredMove(int from, int to) {
  std::vector<int>& shown = *shown_;
  const int low = std::min(from, to), high = std::max(from, to);
  const int shift = from < to ? -1 : 1;  // of the rows between
  const auto moved = [&](int row) {
    if (row == from) return to;
    return row >= low && row <= high ? row + shift : row;
  };
  // This is read while shown_ still holds the old document rows.
  const int old_list_row = ListRow(from);
  for (TKept& kept : kept_) kept.Row = moved(kept.Row);
  // Kept rows are renumbered first, so a kept entry for the moved rule is found at to.
  const bool show = ShowsChanged(to);
  // The rows between keep their rules and their order: only their document rows change.
  const auto first = ListRowFrom(low), end = ListRowFrom(high + 1);
  if (old_list_row < 0) {
    for (int i = first; i < end; ++i)
      shown[static_cast<size_t>(i)] = moved(shown[static_cast<size_t>(i)]);
    if (!show) return;
    const int at = ListRowFrom(to);
    beginInsertRows(QModelIndex(), at, at);
    shown.insert(shown.begin() + at, to);
    rows_ = static_cast<int>(shown.size());
    endInsertRows();
    return;
  }
  // When from was shown, its entry lies in [first, end). After erasing it, the rows between fill
  // first..end-2.
  if (!show) {
    beginRemoveRows(QModelIndex(), old_list_row, old_list_row);
    shown.erase(shown.begin() + old_list_row);
    for (int i = first; i < end - 1; ++i)
      shown[static_cast<size_t>(i)] = moved(shown[static_cast<size_t>(i)]);
    rows_ = static_cast<int>(shown.size());
    endRemoveRows();
    return;
  }
  // Shown before and after: the list rows between change in place, the selection follows
  // rowMoved, as without a filter.
  shown.erase(shown.begin() + old_list_row);
  for (int i = first; i < end - 1; ++i)
    shown[static_cast<size_t>(i)] = moved(shown[static_cast<size_t>(i)]);
  const int new_list_row = ListRowFrom(to);
  shown.insert(shown.begin() + new_list_row, to);
  const int list_low = std::min(old_list_row, new_list_row);
  const int list_high = std::max(old_list_row, new_list_row);
  emit dataChanged(index(list_low, 0), index(list_high, kListColumnCount - 1));
  if (old_list_row != new_list_row) emit rowMoved(old_list_row, new_list_row);
}

}  // namespace hol
