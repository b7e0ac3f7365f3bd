/*
 * Provides a non-scrolling grid widget whose layout comes only from the column widths, row
 * heights, grid line width and border: cells start at the top-left of the client area and each is
 * followed by one grid line. paintEvent fills the background, draws the lines, then hands every
 * visible cell in the dirty area to the virtual DrawCell with its fixed, selected and focused
 * state. The focus cell moves through FocusCell, which the mouse handlers and cursor keys both
 * use. Mouse releases and cursor-key moves end in Click, which subclasses can override along with
 * DblClick and ColRowCountChanged.
 */
#include "controls/custom_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace hol {

// Starts with 5 columns and 5 rows of the default sizes; StrongFocus lets the grid take key
// presses.
TCustomGrid::TCustomGrid(QWidget* parent) : QWidget(parent) {
  col_widths_.assign(5, default_col_width_);
  row_heights_.assign(5, default_row_height_);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomGrid::SetColCount(int value) {
  value = std::max(0, value);
  if (value == ColCount()) return;
  col_widths_.resize(static_cast<size_t>(value), default_col_width_);
  focus_.X = std::clamp(focus_.X, 0, std::max(0, value - 1));
  ColRowCountChanged();
  update();
}

void TCustomGrid::SetRowCount(int value) {
  value = std::max(0, value);
  if (value == RowCount()) return;
  row_heights_.resize(static_cast<size_t>(value), default_row_height_);
  // The lower bound keeps the focus below the fixed rows: with 1 fixed row and 5 rows, Y is
  // clamped to 1..4; fixed_rows_ itself is not changed here.
  focus_.Y =
      std::clamp(focus_.Y, std::min(fixed_rows_, std::max(0, value - 1)), std::max(0, value - 1));
  ColRowCountChanged();
  update();
}

void TCustomGrid::SetFixedRows(int value) {
  // The clamp leaves at least the last row selectable when there are rows; with no rows it is 0.
  fixed_rows_ = std::clamp(value, 0, std::max(0, RowCount() - 1));
  if (focus_.Y < fixed_rows_) focus_.Y = fixed_rows_;
  update();
}

void TCustomGrid::SetDefaultColWidth(int value) {
  default_col_width_ = std::max(0, value);
  // Any widths set per column are overwritten.
  std::fill(col_widths_.begin(), col_widths_.end(), default_col_width_);
  update();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  default_row_height_ = std::max(0, value);
  std::fill(row_heights_.begin(), row_heights_.end(), default_row_height_);
  update();
}

int TCustomGrid::ColWidths(int i) const {
  // Out-of-range indexes read as 0, so callers can pass (-1, -1).
  return i >= 0 && i < ColCount() ? col_widths_[static_cast<size_t>(i)] : 0;
}

void TCustomGrid::SetColWidths(int i, int value) {
  if (i < 0 || i >= ColCount()) return;
  col_widths_[static_cast<size_t>(i)] = std::max(0, value);
  update();
}

int TCustomGrid::RowHeights(int i) const {
  return i >= 0 && i < RowCount() ? row_heights_[static_cast<size_t>(i)] : 0;
}

void TCustomGrid::SetRowHeights(int i, int value) {
  if (i < 0 || i >= RowCount()) return;
  row_heights_[static_cast<size_t>(i)] = std::max(0, value);
  update();
}

void TCustomGrid::SetGridLineWidth(int value) {
  grid_line_width_ = std::max(0, value);
  update();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
  border_style_ = value;
  update();
}

void TCustomGrid::SetColor(TColor value) {
  color_ = value;
  update();
}

void TCustomGrid::SetFixedColor(TColor value) {
  fixed_color_ = value;
  update();
}

void TCustomGrid::SetGridLineColor(TColor value) {
  grid_line_color_ = value;
  update();
}

void TCustomGrid::SetDrawFocusSelected(bool value) {
  draw_focus_selected_ = value;
  update();
}

QRect TCustomGrid::ClientRect() const {
  // A single border takes one pixel on each side; the size never goes negative for a tiny widget.
  const int b = border_style_ == bsSingle ? 1 : 0;
  return QRect(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

int TCustomGrid::ColLeft(int col) const {
  int x = ClientRect().left();
  for (int i = 0; i < col; ++i) x += col_widths_[static_cast<size_t>(i)] + grid_line_width_;
  return x;
}

int TCustomGrid::RowTop(int row) const {
  int y = ClientRect().top();
  for (int i = 0; i < row; ++i) y += row_heights_[static_cast<size_t>(i)] + grid_line_width_;
  return y;
}

QRect TCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return QRect();
  const QRect client = ClientRect();
  const QRect cell(ColLeft(col), RowTop(row), ColWidths(col), RowHeights(row));
  // Only cells starting past the client area are empty; a partly visible cell keeps its full size
  // and is clipped when drawn.
  if (cell.left() > client.right() || cell.top() > client.bottom()) return QRect();
  return cell;
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
  const QRect client = ClientRect();
  if (!client.contains(x, y)) return {};
  TGridCoord coord;
  int left = client.left();
  for (int c = 0; c < ColCount(); ++c) {
    const int right = left + ColWidths(c) + grid_line_width_;  // a cell owns the line after it
    if (x < right) {
      coord.X = c;
      break;
    }
    left = right;
  }
  int top = client.top();
  for (int r = 0; r < RowCount(); ++r) {
    const int bottom = top + RowHeights(r) + grid_line_width_;
    if (y < bottom) {
      coord.Y = r;
      break;
    }
    top = bottom;
  }
  // A point past the last column or row, in the unused part of the client area, hits no cell.
  if (coord.X < 0 || coord.Y < 0) return {};
  return coord;
}

bool TCustomGrid::IsSelectable(int col, int row) const {
  return col >= 0 && col < ColCount() && row >= fixed_rows_ && row < RowCount();
}

void TCustomGrid::FocusCell(int col, int row, bool notify) {
  if (!IsSelectable(col, row)) return;
  const TGridCoord old = focus_;
  focus_ = {col, row};
  // Only a real move repaints the old and new cells, but notify still raises Click when the cell
  // is unchanged.
  if (!(old == focus_)) {
    InvalidateCell(old.X, old.Y);
    InvalidateCell(col, row);
  }
  if (notify) Click();
}

void TCustomGrid::InvalidateCell(int col, int row) {
  const QRect rect = CellRect(col, row);
  // Cells outside the grid or out of view give an empty rect and are not repainted.
  if (!rect.isEmpty()) update(rect);
}

QSize TCustomGrid::sizeHint() const {
  // Two border pixels per dimension plus each cell and its line: the default 5 by 5 grid of 64 by
  // 24 asks for 327 by 127.
  const int b = border_style_ == bsSingle ? 2 : 0;
  int w = b, h = b;
  for (int v : col_widths_) w += v + grid_line_width_;
  for (int v : row_heights_) h += v + grid_line_width_;
  return QSize(w, h);
}

// The base draws no contents; subclasses paint each cell here.
void TCustomGrid::DrawCell(int, int, QPainter&, const QRect&, TGridDrawState) {}

void TCustomGrid::Click() { emit clicked(); }

void TCustomGrid::DblClick() { emit doubleClicked(); }

void TCustomGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect client = ClientRect();
  // The whole widget is filled first, as the opaque-paint attribute requires, which also covers
  // the space past the last cell.
  painter.fillRect(rect(), ToQColor(color_));
  if (border_style_ == bsSingle) {
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  painter.setClipRect(client);
  const QColor line_color = ToQColor(grid_line_color_);
  const QRect dirty = event->rect();
  int right = client.left(), bottom = client.top();
  // right and bottom end after the last column or row that starts inside the client area, so the
  // lines below stop at the drawn cells.
  for (int c = 0; c < ColCount() && right <= client.right(); ++c)
    right += ColWidths(c) + grid_line_width_;
  for (int r = 0; r < RowCount() && bottom <= client.bottom(); ++r)
    bottom += RowHeights(r) + grid_line_width_;
  if (grid_line_width_ > 0) {
    int x = client.left();
    for (int c = 0; c < ColCount() && x <= client.right(); ++c) {
      x += ColWidths(c);
      // Each vertical line follows its column's width; lines are drawn whatever the dirty rect is.
      painter.fillRect(QRect(x, client.top(), grid_line_width_, bottom - client.top()), line_color);
      x += grid_line_width_;
    }
    int y = client.top();
    for (int r = 0; r < RowCount() && y <= client.bottom(); ++r) {
      y += RowHeights(r);
      painter.fillRect(QRect(client.left(), y, right - client.left(), grid_line_width_),
                       line_color);
      y += grid_line_width_;
    }
  }
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount(); ++c) {
      const QRect cell = CellRect(c, r);
      if (cell.isEmpty() || !cell.intersects(dirty)) continue;
      TGridDrawState state;
      state.Fixed = r < fixed_rows_;
      const bool is_focus = !state.Fixed && focus_ == TGridCoord{c, r};
      state.Selected = is_focus && draw_focus_selected_;
      // Focused depends on keyboard focus, which is why focusInEvent and focusOutEvent repaint the
      // focus cell.
      state.Focused = is_focus && hasFocus();
      // Saving around each cell keeps one cell's clip, pen, brush and font from reaching the next.
      painter.save();
      painter.setClipRect(cell.intersected(client));
      painter.setPen(palette().color(QPalette::Text));
      // The brush is set even without default drawing so DrawCell can fill with it, as TextRect
      // does.
      painter.setBrush(ToQColor(state.Fixed ? fixed_color_ : color_));
      if (default_drawing_) {
        painter.setFont(font());
        painter.fillRect(cell, painter.brush());
      }
      DrawCell(c, r, painter, cell, state);
      painter.restore();
    }
  }
}

void TCustomGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // A press outside a selectable cell leaves selecting_ false, so its release raises no click.
  if (IsSelectable(cell.X, cell.Y)) {
    FocusCell(cell.X, cell.Y, false);
    selecting_ = true;
  }
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // Dragging moves the focus without notifying; the click comes with the release.
  if (IsSelectable(cell.X, cell.Y)) FocusCell(cell.X, cell.Y, false);
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selecting_) return;
  selecting_ = false;
  // The click goes to the cell under the pointer at the release, even without a move before it.
  const QPoint p = event->position().toPoint();
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  if (IsSelectable(cell.X, cell.Y)) FocusCell(cell.X, cell.Y, false);
  // Click is raised even when the release is off any selectable cell; the focus then stays where
  // the press or drag left it.
  Click();
}

void TCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // Clearing selecting_ makes the release that follows a double click return early, so it raises
  // no second click.
  selecting_ = false;
  if (event->button() == Qt::LeftButton) DblClick();
}

void TCustomGrid::keyPressEvent(QKeyEvent* event) {
  int col = focus_.X, row = focus_.Y;
  switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    // Home and End move within the row only; a step into a fixed row or off the grid is dropped by
    // IsSelectable.
    case Qt::Key_Home: col = 0; break;
    case Qt::Key_End: col = ColCount() - 1; break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
  if ((col != focus_.X || row != focus_.Y) && IsSelectable(col, row)) FocusCell(col, row, true);
}

void TCustomGrid::focusInEvent(QFocusEvent* event) {
  // The focused state drawn for this cell depends on hasFocus(), so the cell is repainted when
  // focus arrives or leaves.
  InvalidateCell(focus_.X, focus_.Y);
  QWidget::focusInEvent(event);
}

void TCustomGrid::focusOutEvent(QFocusEvent* event) {
  InvalidateCell(focus_.X, focus_.Y);
  QWidget::focusOutEvent(event);
}

void TCustomGrid::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    // Cells are drawn with the widget's font and palette, so these changes repaint the whole grid.
    case QEvent::PaletteChange: update(); break;
    default: break;
  }
  QWidget::changeEvent(event);
}

}  // namespace hol
