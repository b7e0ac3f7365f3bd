// TSelectGrid: a small grid of toggle cells whose "on" items are read and written as a bit mask.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "controls/custom_grid.h"

namespace hol {

// How items are numbered over the cells: row by row, or column by column.
enum TArrangeStyle { asHorizontal, asVertical };

// One item of a selection grid: its caption and whether it is on.
struct TSelectItem {
  QString Caption;
  bool Selected = false;
  bool operator==(const TSelectItem&) const = default;
};

// A grid of item cells; a left click toggles the item under the pointer.
class TSelectGrid : public TCustomGrid {
  Q_OBJECT

 public:
  explicit TSelectGrid(QWidget* parent = nullptr);

  // The items in cell order.
  const std::vector<TSelectItem>& Items() const { return items_; }
  // Replaces the items, captions and flags.
  void SetItems(const std::vector<TSelectItem>& items);
  // Replaces the items with these captions, all off.
  void SetItems(const QStringList& captions);
  // Number of items.
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // Flag of item i.
  bool Selected(int i) const;
  // Sets the flag of item i and repaints its cell.
  void SetSelected(int i, bool value);

  // When set, item i is bit i; otherwise the first item is the most significant bit.
  bool Reversebit() const { return reversebit_; }
  void SetReversebit(bool value) { reversebit_ = value; }
  // Numbering of the cells (row by row or column by column).
  TArrangeStyle ArrangeStyle() const { return arrange_style_; }
  void SetArrangeStyle(TArrangeStyle value);

  // Item index of a cell, or -1 when the cell has no item.
  int CellIndex(int col, int row) const;
  // The flags packed into a mask.
  int32_t GetMask() const;
  // Sets every flag from a mask and repaints.
  void SetMask(int32_t value);
  int32_t Mask() const { return GetMask(); }

 protected:
  void DrawCell(int col, int row, QPainter& canvas, const QRect& rect,
                TGridDrawState state) override;
  void ColRowCountChanged() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Bit of item i in the mask, or -1 when it has none.
  int BitOfItem(int i) const;
  void ToggleAt(const QPoint& pos);
  void LayoutCells();

  std::vector<TSelectItem> items_;
  bool reversebit_ = false;
  TArrangeStyle arrange_style_ = asHorizontal;
};

}  // namespace hol
