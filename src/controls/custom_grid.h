// An owned-drawn grid base: per-column widths and per-row heights, fixed rows, grid lines,
// a focus cell moved by mouse and cursor keys, and a drawing operation per visible cell.
#pragma once

#include <QWidget>
#include <vector>

#include "controls/color_value.h"

class QPainter;

namespace hol {

// A cell address: X is the column, Y the row; (-1, -1) for no cell.
struct TGridCoord {
  int X = -1;
  int Y = -1;
  bool operator==(const TGridCoord&) const = default;
};

// The state a cell is drawn in.
struct TGridDrawState {
  bool Selected = false;
  bool Focused = false;
  bool Fixed = false;
};

// Border of a control: none, or a one-pixel frame around the client area.
enum TBorderStyle { bsNone, bsSingle };

// The grid base of the program's own grids. Cells have no scrolling: the grid shows the cells
// that fit its client area, laid out from the top-left corner, each followed by a grid line.
class TCustomGrid : public QWidget {
  Q_OBJECT

 public:
  explicit TCustomGrid(QWidget* parent = nullptr);

  // Number of columns; new columns get the default width.
  int ColCount() const { return static_cast<int>(col_widths_.size()); }
  void SetColCount(int value);
  // Number of rows; new rows get the default height.
  int RowCount() const { return static_cast<int>(row_heights_.size()); }
  void SetRowCount(int value);
  // Number of fixed (non-selectable) rows at the top.
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int value);
  // Default column width; writing it resets every column to it.
  int DefaultColWidth() const { return default_col_width_; }
  void SetDefaultColWidth(int value);
  // Default row height; writing it resets every row to it.
  int DefaultRowHeight() const { return default_row_height_; }
  void SetDefaultRowHeight(int value);
  // Width of column i.
  int ColWidths(int i) const;
  void SetColWidths(int i, int value);
  // Height of row i.
  int RowHeights(int i) const;
  void SetRowHeights(int i, int value);
  // Width of the grid lines (0 for none).
  int GridLineWidth() const { return grid_line_width_; }
  void SetGridLineWidth(int value);

  // Column of the focus cell.
  int Col() const { return focus_.X; }
  // Row of the focus cell.
  int Row() const { return focus_.Y; }
  // Moves the focus cell; emits clicked() when notify is set.
  void FocusCell(int col, int row, bool notify);

  // Border around the client area (one pixel when single).
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle value);
  // Background colour of normal cells (default the window colour).
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  // Background colour of fixed cells (default the button face colour).
  TColor FixedColor() const { return fixed_color_; }
  void SetFixedColor(TColor value);
  // Colour of the grid lines.
  TColor GridLineColor() const { return grid_line_color_; }
  void SetGridLineColor(TColor value);
  // When set, the grid fills each cell and sets the control's font before DrawCell.
  bool DefaultDrawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool value) { default_drawing_ = value; }
  // When set, the focus cell is drawn in the selected state.
  bool DrawFocusSelected() const { return draw_focus_selected_; }
  void SetDrawFocusSelected(bool value);
  // Stored only.
  bool TabStop() const { return focusPolicy() != Qt::ClickFocus; }
  void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }

  // Width and height of the client area (inside the border).
  int ClientWidth() const { return ClientRect().width(); }
  int ClientHeight() const { return ClientRect().height(); }
  // The client area in widget coordinates.
  QRect ClientRect() const;
  // Rectangle of a cell in widget coordinates (grid line excluded); empty when not visible.
  QRect CellRect(int col, int row) const;
  // The cell under a point in widget coordinates, or (-1, -1).
  TGridCoord MouseCoord(int x, int y) const;

  // Repaints one cell.
  void InvalidateCell(int col, int row);

  QSize sizeHint() const override;

 signals:
  // The grid was clicked: a left press on a cell was released, or a cursor key moved the focus
  // cell; the focus cell is already up to date.
  void clicked();
  // The grid was double-clicked with the left button.
  void doubleClicked();

 protected:
  // Draws one cell; rect is the cell in widget coordinates, the painter is clipped to it.
  virtual void DrawCell(int col, int row, QPainter& canvas, const QRect& rect,
                        TGridDrawState state);
  // The click notification; emits clicked().
  virtual void Click();
  // The double-click notification; emits doubleClicked().
  virtual void DblClick();
  // Called after ColCount or RowCount changed.
  virtual void ColRowCountChanged() {}
  // Can the focus cell go to this cell? (not a fixed row, inside the grid)
  bool IsSelectable(int col, int row) const;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int ColLeft(int col) const;
  int RowTop(int row) const;

  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  int fixed_rows_ = 0;
  int default_col_width_ = 64;
  int default_row_height_ = 24;
  int grid_line_width_ = 1;
  TGridCoord focus_{0, 0};
  TBorderStyle border_style_ = bsSingle;
  TColor color_ = clWindow;
  TColor fixed_color_ = clBtnFace;
  TColor grid_line_color_ = 0xC0C0C0;
  bool default_drawing_ = true;
  bool draw_focus_selected_ = false;
  bool selecting_ = false;  // a left press on a cell is in progress
};

}  // namespace hol
