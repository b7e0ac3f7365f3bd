// The event list: a table of the rules with nine columns, whole rows selected, several at once,
// drawn by the list's delegate; the view keeps only the number of rows. Every column can be sized
// by the user; the name column takes a share of spare width and 備考 fills the rest.
#pragma once

#include <QTableView>
#include <optional>
#include <vector>

namespace hol {

class TEventListDelegate;
class TEventListModel;
class THolidays;
class TRuleDocument;

class TEventListView : public QTableView {
  Q_OBJECT

 public:
  explicit TEventListView(TRuleDocument& document, QWidget* parent = nullptr);

  // The model over the collection.
  TEventListModel& Model() const { return *model_; }
  // Height of a row in pixels.
  int RowHeight() const;
  // Rows here are the document's rows; a filter may leave some out of the list (the model maps
  // them).
  // The row of the first selected rule in list order, or nothing.
  std::optional<int> SelectedRow() const;
  // The rows of every selected rule, ascending.
  std::vector<int> SelectedRows() const;
  // Selects only the rule of row, makes it the current row and scrolls it wholly into view
  // (nothing when the list does not show it).
  void SelectOnly(int row);
  // Selects the rules of rows (ascending) that the list shows and, when keep is true, keeps the
  // rows selected already; the rule of current_row, when the list shows it, becomes the current
  // row and is scrolled into view.
  void SelectRows(const std::vector<int>& rows, int current_row, bool keep);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Gives the name column half of the width the other columns leave spare (up to room for a long
  // name), until the user sizes it.
  void FitNameColumn();
  // The room an English window needs for a column (0 in Japanese: the fixed widths hold).
  int EnglishColumnWidth(int column) const;
  // The rule of row from moved to row to: the selection and the current row move with the rules.
  void FollowMovedRow(int from, int to);

  const THolidays& holidays_;
  bool name_sized_by_user_ = false;  // the user dragged the name column's edge
  bool fitting_name_ = false;        // FitNameColumn is resizing it
  TEventListModel* model_ = nullptr;
  TEventListDelegate* delegate_ = nullptr;
};

}  // namespace hol
