/*
 * Implements a grid of cells, each holding one item that a left click toggles, with the on flags
 * packed into a 32-bit mask. Items live in items_ in index order. CellIndex maps a cell to an item
 * according to ArrangeStyle; DrawCell paints from that mapping, and ToggleAt flips the item under
 * the pointer. BitOfItem ties each item to a mask bit according to Reversebit for GetMask and
 * SetMask. LayoutCells spreads the widget's size over the columns and rows after every resize or
 * count change.
 */
#include "controls/select_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "controls/canvas_text.h"
#include "rules/rule_names.h"

namespace hol {

// Starts as 5 by 5 with no fixed rows and with the grid's default drawing turned off; the initial
// size fits 50 by 22 cells plus their grid lines.
TSelectGrid::TSelectGrid(QWidget* parent) : TCustomGrid(parent) {
  SetColCount(5);
  SetRowCount(5);
  SetFixedRows(0);
  SetDefaultDrawing(false);
  SetDefaultColWidth(50);
  SetDefaultRowHeight(22);
  resize((50 + GridLineWidth()) * ColCount(), (22 + GridLineWidth()) * RowCount());
}

void TSelectGrid::SetItems(const std::vector<TSelectItem>& items) {
  items_ = items;
  update();
}

void TSelectGrid::SetItems(const QStringList& captions) {
  std::vector<TSelectItem> items;
  items.reserve(static_cast<size_t>(captions.size()));
  // Each caption becomes an item that is off.
  for (const QString& caption : captions) items.push_back({caption, false});
  SetItems(items);
}

bool TSelectGrid::Selected(int i) const {
  return i >= 0 && i < ItemCount() && items_[static_cast<size_t>(i)].Selected;
}

void TSelectGrid::SetSelected(int i, bool value) {
  if (i < 0 || i >= ItemCount()) return;
  items_[static_cast<size_t>(i)].Selected = value;
  update();
}

void TSelectGrid::SetArrangeStyle(TArrangeStyle value) {
  if (value == arrange_style_) return;
  arrange_style_ = value;
  update();
}

int TSelectGrid::CellIndex(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return -1;
  // Example in a 5 by 5 grid, cell at column 2, row 1: horizontally it is item 2+1*5 = 7,
  // vertically 1+2*5 = 11. Cells past the last item give -1.
  const int index = arrange_style_ == asVertical ? row + col * RowCount() : col + row * ColCount();
  return index < ItemCount() ? index : -1;
}

int TSelectGrid::BitOfItem(int i) const {
  // Without Reversebit the first item is the highest bit: with 3 items, item 0 is bit 2 and item 2
  // is bit 0. An item whose bit would fall outside 0 to 31 gets -1 and is left out of the mask.
  const int bit = reversebit_ ? i : ItemCount() - 1 - i;
  return bit >= 0 && bit < 32 ? bit : -1;
}

int32_t TSelectGrid::GetMask() const {
  uint32_t mask = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    const int bit = BitOfItem(i);
    // The mask is built unsigned, so setting bit 31 is a plain shift; it is cast back to int32_t
    // only at the end.
    if (bit >= 0 && items_[static_cast<size_t>(i)].Selected) mask |= uint32_t{1} << bit;
  }
  return static_cast<int32_t>(mask);
}

void TSelectGrid::SetMask(int32_t value) {
  const uint32_t mask = static_cast<uint32_t>(value);
  for (int i = 0; i < ItemCount(); ++i) {
    const int bit = BitOfItem(i);
    // Every item's flag is rewritten, so items without a bit end up off.
    items_[static_cast<size_t>(i)].Selected = bit >= 0 && ((mask >> bit) & 1) != 0;
  }
  update();
}

void TSelectGrid::DrawCell(int col, int row, QPainter& canvas, const QRect& rect, TGridDrawState) {
  const int index = CellIndex(col, row);
  // Cells past the last item are filled grey and get no caption.
  if (index < 0) {
    canvas.fillRect(rect, ToQColor(RGB(128, 128, 128)));
    return;
  }
  canvas.setFont(font());
  const TSelectItem& item = items_[static_cast<size_t>(index)];
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  int x = (rect.left() + right - TextWidth(canvas, item.Caption)) / 2;
  int y = (rect.top() + bottom - TextHeight(canvas)) / 2;
  // The caption is centred in the cell; a coordinate that comes out negative is set to 0.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  TColor background, text;
  // A disabled grid shows grey text on button face even for selected items.
  if (!isEnabled()) {
    background = clBtnFace;
    text = RGB(128, 128, 128);
  } else if (item.Selected) {
    background = clHighlight;
    text = clHighlightText;
  } else {
    background = Color();
    text = clWindowText;
  }
  canvas.setBrush(ToQColor(background));
  canvas.setPen(ToQColor(text));
  TextRect(canvas, rect, x, y, item.Caption);
}

void TSelectGrid::ToggleAt(const QPoint& pos) {
  const TGridCoord cell = MouseCoord(pos.x(), pos.y());
  const int index = CellIndex(cell.X, cell.Y);
  if (index < 0) return;
  items_[static_cast<size_t>(index)].Selected = !items_[static_cast<size_t>(index)].Selected;
  // Only the toggled cell is repainted, and at once: repaint is used rather than update.
  repaint(CellRect(cell.X, cell.Y));
}

void TSelectGrid::mousePressEvent(QMouseEvent* event) {
  TCustomGrid::mousePressEvent(event);
  // Qt sends a double-click event in place of the second press, so handling both events makes each
  // click of a quick pair toggle.
  if (event->button() == Qt::LeftButton) ToggleAt(event->position().toPoint());
}

void TSelectGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  TCustomGrid::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) ToggleAt(event->position().toPoint());
}

void TSelectGrid::ColRowCountChanged() { LayoutCells(); }

void TSelectGrid::resizeEvent(QResizeEvent* event) {
  TCustomGrid::resizeEvent(event);
  LayoutCells();
}

void TSelectGrid::LayoutCells() {
  const int g = GridLineWidth(), n = ColCount(), m = RowCount();
  if (n > 0) {
    int a = width() - g * n - 2;
    SetDefaultColWidth(a / n);
    for (int i = 0; i < n; ++i) {
      const int b = a / (n - i);
      SetColWidths(i, b - g);
      a = a - b + g;
    }
  }
  if (m > 0) {
    int a = height() - g * m - 2;
    SetDefaultRowHeight(a / m);
    for (int j = 0; j < m; ++j) {
      const int b = a / (m - j);
      SetRowHeights(j, b - g);
      a = a - b + g;
    }
  }
}

}  // namespace hol
