// The event list's model: the rules of the document as rows, asked for row by row. It holds no
// copy of the rules; it follows the document's signals, telling its views of each change as Qt's
// item models do: rows put in, taken out or all reset between a begin and an end, rows changed
// after the change.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "rules/holiday_data.h"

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

  const THolidays& holidays_;
  int rows_ = 0;
};

}  // namespace hol
