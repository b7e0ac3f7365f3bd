// The event list's model: the rules of the document as rows, asked for row by row. It holds no
// copy of the rules; it follows the document's signals, telling its views of each change as Qt's
// item models do: rows put in, taken out or all reset between a begin and an end, rows changed
// after the change. A filter (TRuleFilter) narrows the rows: the list's rows are then the rules
// it lets through, in the document's order, mapped to the document's rows (RuleRow, ListRow).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/holiday_data.h"
#include "rules/rule_filter.h"

namespace hol {

class THolidays;
class TRuleDocument;

// Columns of the event list, in order.
enum TListColumn : int {
  lcKind = 0,  // 種別
  lcName,      // 名称
  lcDate,      // 月日
  lcSize,      // 文
  lcSubst,     // 振
  lcStart,     // 開始年月
  lcEnd,       // 終了年月
  lcYears,     // 適用年
  lcComment,   // 備考
  kListColumnCount
};

// Caption of a column.
QString ListColumnCaption(int column);
// Width in pixels a column starts with (the last one takes what remains).
int ListColumnWidth(int column);

class TEventListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TEventListModel(TRuleDocument& document, QObject* parent = nullptr);
  ~TEventListModel() override;

  // The number of rows shown (kept from the document's signals, not read from the collection
  // on every call).
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The texts of a row (display role) and the kind image (decoration role of the first column).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Captions; "開始年月" and "終了年月" are right-aligned.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The texts of the columns after the kind for a rule (its list row, split by the comma rule).
  static QStringList RowTexts(const THolidayData& rule);

  // --- the filter (event_list_filtered_rows.cpp) ---
  // What the rows are narrowed to.
  const TRuleFilter& Filter() const { return filter_; }
  // Narrows the rows to the rules filter lets through (the views are reset); a filter other than
  // the one in place lets go of the rules kept shown.
  void SetFilter(const TRuleFilter& filter);
  // True while the filter narrows the rows.
  bool Narrowed() const { return shown_.has_value(); }
  // The document's row of a list row.
  int RuleRow(int row) const;
  // The list row of a document row, or -1 when it is not shown.
  int ListRow(int rule_row) const;
  // The first list row whose document row is rule_row or after it (rowCount() when none).
  int ListRowFrom(int rule_row) const;
  // While keep is true, a rule put in or changed stays shown although the filter hides it, until
  // the filter changes (the window's add, edit and mark: the user sees what the command did).
  void KeepChangedRules(bool keep) { keep_changed_ = keep; }
  // How many rules the filter hides are kept shown.
  int KeptCount() const { return static_cast<int>(kept_.size()); }
  // The folded texts and month rows the filter reads (kept in step with the document).
  TRuleListFilter& ListFilter() const { return *list_filter_; }

 signals:
  // The rule of row from now stands at row to, the rows between one row nearer from (told as a
  // change of the data of the rows from..to, so that a view moves no row of its own: its
  // selection follows this signal).
  void rowMoved(int from, int to);

 private:
  // The rows are now the collection's count rules, none selected (after the collection changed).
  void EndReset(int count);
  void EndInsertRows(int first, int last);
  void EndRemoveRows(int first, int last);
  void ChangeRows(int first, int last);
  void MoveRow(int from, int to);

  // The same changes while the filter narrows the rows (event_list_filtered_rows.cpp).
  void FilteredReset();
  void FilteredInsert(int first, int last);
  void FilteredAboutToRemove(int first, int last);
  void FilteredRemove(int first, int last);
  void FilteredChange(int first, int last);
  void FilteredMove(int from, int to);
  // The shown rows afresh from the filter and the kept rules.
  void TakeShownRows();
  // Whether a rule put in or changed at rule_row is shown: let through, kept already, or kept
  // now.
  bool ShowsChanged(int rule_row);

  const THolidays& holidays_;
  int rows_ = 0;

  std::unique_ptr<TRuleListFilter> list_filter_;
  TRuleFilter filter_;
  // The document's rows shown, ascending, while the filter narrows them.
  std::optional<std::vector<int>> shown_;
  // A rule kept shown: its row and identity (to find it again after a reset).
  struct TKept {
    int Row = 0;
    uint32_t Kind = 0;
    uint32_t StartYM = 0;
    std::string Name;
  };
  std::vector<TKept> kept_;
  bool keep_changed_ = false;
  std::pair<int, int> removing_{0, 0};  // the list rows being taken out [first, end)
};

}  // namespace hol
