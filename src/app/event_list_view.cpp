// The event list's view.
#include "app/event_list_view.h"

#include <QHeaderView>
#include <QItemSelection>
#include <algorithm>
#include <climits>

#include "app/app_images.h"
#include "app/event_list_delegate.h"
#include "app/event_list_model.h"
#include "app/rule_document.h"
#include "rules/holidays.h"

namespace hol {

TEventListView::TEventListView(TRuleDocument& document, QWidget* parent)
    : QTableView(parent), holidays_(document.Rules()) {
  // The model is parented to the view. setModel on the next lines also creates the selection
  // model, which SelectedRow, SelectOnly and SelectRows all read, so those calls need the
  // constructor to have finished.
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
  // Every row gets one fixed height: the larger of the image size plus 2 px and the font height
  // plus 4 px. For example, a 16 px image and a 15 px font give max(18, 19) = 19 px. The Fixed
  // mode keeps user and content from changing it.
  rows->setDefaultSectionSize(std::max(kImageSize + 2, fontMetrics().height() + 4));

  QHeaderView* columns = horizontalHeader();
  columns->setSectionsClickable(false);
  columns->setSectionsMovable(false);
  columns->setHighlightSections(false);
  columns->setSortIndicatorShown(false);
  columns->setStretchLastSection(true);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Each column starts at its ListColumnWidth; because the last section stretches, it also takes
  // any width left over.
  for (int c = 0; c < kListColumnCount; ++c) columns->resizeSection(c, ListColumnWidth(c));
}

// The default section size is the height of every row, because the rows are Fixed and none is
// sized on its own.
int TEventListView::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

// Selection ranges come in no particular order, so the smallest top over all of them is taken. For
// ranges over rows 5–7 and 2, that is 2. With no range, INT_MAX stays and nothing is returned.
std::optional<int> TEventListView::SelectedRow() const {
  int first = INT_MAX;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    first = std::min(first, range.top());
  }
  if (first == INT_MAX) return std::nullopt;
  return first;
}

// An index outside the model (negative or past the last row) is invalid, so nothing changes.
// ClearAndSelect with Rows drops the old selection and selects the whole row in the same call that
// makes it current.
void TEventListView::SelectOnly(int row) {
  const QModelIndex index = model_->index(row, 0);
  if (!index.isValid()) return;
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TEventListView::SelectRows(const std::vector<int>& rows, int current_row, bool keep) {
  QItemSelection selection;
  const int last_column = kListColumnCount - 1;
  // Runs of consecutive rows become one range spanning every column. For example, rows {2, 3, 4,
  // 7} give the ranges 2–4 and 7–7.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    selection.select(model_->index(rows[i], 0), model_->index(rows[j], last_column));
    i = j + 1;
  }
  selectionModel()->select(
      selection, keep ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  const QModelIndex current = model_->index(current_row, 0);
  if (current.isValid()) {
    // NoUpdate moves the current index without touching the selection that was just set.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    scrollTo(current, QAbstractItemView::EnsureVisible);
  }
}

void TEventListView::paintEvent(QPaintEvent* event) {
  // The delegate's ForgetRow runs at the start of every paint pass, before the base class draws
  // any cell.
  delegate_->ForgetRow();
  QTableView::paintEvent(event);
}

// The selected rows change colour with the input focus.
void TEventListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // The whole viewport is repainted, so every visible selected row is redrawn in its new colour.
  viewport()->update();
}

void TEventListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

}  // namespace hol
