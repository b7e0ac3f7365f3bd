// Draws the rows of the event list: the kind image, the kind and the row's texts each from its
// column's left edge and cut off at the next column, the selected colours and the focus frame.
#pragma once

#include <QAbstractItemDelegate>
#include <QColor>
#include <QStringList>

namespace hol {

class THolidays;

class TEventListDelegate : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  // Rows are drawn from the rules of holidays; view tells whether the list has the input focus.
  TEventListDelegate(const THolidays& holidays, QAbstractItemView& view);

  // Draws one cell of a row.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The column's width and the row height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Forgets the texts of the row drawn last (called before each paint of the list, so that a
  // rule changed since is drawn with its new texts).
  void ForgetRow() const { cached_row_ = -1; }

 private:
  // The texts of a row: its kind image index, kind text and the texts of the other columns.
  void LoadRow(int row) const;
  // Fills rect with the brush and draws text at 4, 2 inside it, clipped to rect.
  void DrawClipped(QPainter& painter, const QRect& rect, const QString& text, const QColor& brush,
                   const QColor& pen) const;

  const THolidays& holidays_;
  QAbstractItemView& view_;
  // The row drawn last in this paint: its cells are drawn one after another, its texts are made
  // once.
  mutable int cached_row_ = -1;
  mutable int kind_ = 0;
  mutable QString kind_text_;
  mutable QStringList texts_;
};

}  // namespace hol
