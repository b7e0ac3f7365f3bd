// The event list's view.
#include "app/event_list/event_list_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QResizeEvent>
#include <algorithm>
#include <climits>

#include "app/document/rule_document.h"
#include "app/event_list/event_list_delegate.h"
#include "app/event_list/event_list_model.h"
#include "app/texts/app_images.h"
#include "app/texts/rule_texts_english.h"
#include "controls/name_texts.h"
#include "rules/holidays.h"

namespace hol {

TEventListView::TEventListView(TRuleDocument& document, QWidget* parent)
    : QTableView(parent), holidays_(document.Rules()) {
  // The view is the parent of the model, so the model lives as long as the view.
  model_ = new TEventListModel(document, this);
  delegate_ = new TEventListDelegate(holidays_, *this);
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  setMouseTracking(false);
  setSortingEnabled(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);
  // In Fixed mode rows are never sized to their contents; RowHeight reads back this height.
  rows->setDefaultSectionSize(std::max(kImageSize + 2, fontMetrics().height() + 4));

  QHeaderView* columns = horizontalHeader();
  columns->setSectionsClickable(false);
  columns->setSectionsMovable(false);
  columns->setHighlightSections(false);
  columns->setSortIndicatorShown(false);
  columns->setStretchLastSection(true);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < kListColumnCount; ++c) {
    columns->setSectionResizeMode(c, QHeaderView::Interactive);
    // Each column starts at the larger of its table width and its English width. The English width
    // is 0 when texts are Japanese.
    columns->resizeSection(c, std::max(ListColumnWidth(c), EnglishColumnWidth(c)));
  }
  // FitNameColumn also resizes this section, and fitting_name_ tells its resizes apart. Only a
  // user's resize of 名称 stops the automatic fit. The resizes above come before this connect, so
  // they are not counted.
  connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int) {
    if (column == lcName && !fitting_name_) name_sized_by_user_ = true;
  });
  // The model tells a move as changed data, so the selection has to be moved here.
  connect(model_, &TEventListModel::rowMoved, this, &TEventListView::FollowMovedRow);
}

// Works on list rows. Example: from 2 to 5 with rows 1..3 selected. Row 1 stays. Row 2 holds the
// moved rule, so 5 is selected. Row 3 becomes moved(3)=2. The selection ends up 1, 2 and 5.
void TEventListView::FollowMovedRow(int from, int to) {
  const int low = std::min(from, to), high = std::max(from, to);
  const int shift = from < to ? -1 : 1;  // of the rows between
  const auto moved = [&](int row) {
    if (row == from) return to;
    return row >= low && row <= high ? row + shift : row;
  };
  QItemSelectionModel* selection = selectionModel();
  const QModelIndex current = selection->currentIndex();
  // The selected rows, a range at a time: a range outside the moved rows stays; one inside them
  // moves as its rules did, the moved rule apart.
  bool touched = false;
  std::vector<std::pair<int, int>> kept;
  for (const QItemSelectionRange& range : selection->selection()) {
    const int top = range.top(), bottom = range.bottom();
    if (bottom < low || top > high) {
      kept.emplace_back(top, bottom);
      continue;
    }
    touched = true;
    if (top < low) kept.emplace_back(top, low - 1);
    if (bottom > high) kept.emplace_back(high + 1, bottom);
    const int first = std::max(top, low), last = std::min(bottom, high);
    if (from >= first && from <= last) kept.emplace_back(to, to);
    // The rows of first..last other than from, shifted by one.
    if (first < from) kept.emplace_back(moved(first), moved(std::min(last, from - 1)));
    if (last > from) kept.emplace_back(moved(std::max(first, from + 1)), moved(last));
  }
  // A selection that lies wholly outside low..high is left as it is.
  if (touched) {
    QItemSelection rows;
    const int last_column = kListColumnCount - 1;
    for (const auto& [top, bottom] : kept) {
      if (top <= bottom) rows.select(model_->index(top, 0), model_->index(bottom, last_column));
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
  }
  // The current row moves the same way; NoUpdate leaves the selection just set unchanged.
  if (current.isValid() && current.row() >= low && current.row() <= high) {
    selection->setCurrentIndex(model_->index(moved(current.row()), current.column()),
                               QItemSelectionModel::NoUpdate);
  }
}

int TEventListView::EnglishColumnWidth(int column) const {
  // The widths of the columns are made for Japanese; English words are longer: the caption and,
  // for the kind, the longest kind with its image get their room.
  if (!RuleTextsInEnglish()) return 0;
  constexpr int kMargin = 12;
  const QFontMetrics metrics = fontMetrics();
  int width = metrics.horizontalAdvance(ListColumnCaption(column)) + kMargin;
  if (column == lcKind) {
    for (const QString& kind : KindTexts()) {
      width = std::max(width, kImageSize + metrics.horizontalAdvance(kind) + kMargin);
    }
  }
  return width;
}

void TEventListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitNameColumn();
}

// The name column takes half of the spare width, up to the width of a long name. The stretched
// last column, 備考, takes the rest. Example: viewport 900, other columns 520, 名称 100, 備考 100. Spare
// is 180, so 名称 gets 190, capped by most. A negative spare leaves 名称 at its base.
void TEventListView::FitNameColumn() {
  if (name_sized_by_user_) return;
  QHeaderView* columns = horizontalHeader();
  int others = 0;
  for (int c = 0; c < kListColumnCount; ++c) {
    if (c != lcName && c != lcComment) others += columns->sectionSize(c);
  }
  const int base = ListColumnWidth(lcName);
  const int spare = viewport()->width() - others - base - ListColumnWidth(lcComment);
  // Room for a name of kLongName full-width characters; what is spare beyond goes to 備考.
  constexpr int kLongName = 20;
  // most is the width of kLongName copies of one full-width character, and never less than base.
  const int most =
      std::max(base, fontMetrics().horizontalAdvance(QString(kLongName, QChar(0x540D))));
  // fitting_name_ is raised only around this resize, so the sectionResized handler does not take
  // it for a user's drag.
  fitting_name_ = true;
  columns->resizeSection(lcName, std::clamp(base + spare / 2, base, most));
  fitting_name_ = false;
}

int TEventListView::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

// Gives the document row of the topmost selected list row, or nullopt when nothing is selected.
std::optional<int> TEventListView::SelectedRow() const {
  int first = INT_MAX;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    first = std::min(first, range.top());
  }
  if (first == INT_MAX) return std::nullopt;
  return model_->RuleRow(first);
}

// Selection ranges may overlap, so the document rows are sorted and deduplicated.
std::vector<int> TEventListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(model_->RuleRow(row));
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void TEventListView::SelectOnly(int row) {
  // A document row the filter hides gives ListRow -1, so the index is invalid and nothing changes.
  const QModelIndex index = model_->index(model_->ListRow(row), 0);
  if (!index.isValid()) return;
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index, QAbstractItemView::EnsureVisible);
}

// Rows the filter hides are dropped. Runs of consecutive list rows become one range; for example,
// {3,4,5,8} gives 3..5 and 8..8. Unsorted input still selects every row, just in more ranges. keep
// adds to the selection instead of replacing it.
void TEventListView::SelectRows(const std::vector<int>& rows, int current_row, bool keep) {
  std::vector<int> shown;
  shown.reserve(rows.size());
  for (const int row : rows) {
    const int list_row = model_->ListRow(row);
    if (list_row >= 0) shown.push_back(list_row);
  }
  QItemSelection selection;
  const int last_column = kListColumnCount - 1;
  for (size_t i = 0; i < shown.size();) {
    size_t j = i;
    while (j + 1 < shown.size() && shown[j + 1] == shown[j] + 1) ++j;
    selection.select(model_->index(shown[i], 0), model_->index(shown[j], last_column));
    i = j + 1;
  }
  selectionModel()->select(
      selection, keep ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  // When current_row is hidden, the current index is not changed and nothing scrolls.
  const QModelIndex current = model_->index(model_->ListRow(current_row), 0);
  if (current.isValid()) {
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    scrollTo(current, QAbstractItemView::EnsureVisible);
  }
}

void TEventListView::paintEvent(QPaintEvent* event) {
  // The delegate's ForgetRow runs before every paint pass, ahead of the table's own painting.
  delegate_->ForgetRow();
  QTableView::paintEvent(event);
}

// The selected rows change colour with the input focus.
void TEventListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

// As on focus in, the rows are repainted so the selected rows take the colour for a view without
// focus.
void TEventListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

}  // namespace hol
