// TColorList: a drop-down list whose items are drawn by its owner, used for colour swatches.
#pragma once

#include <QComboBox>
#include <functional>

namespace hol {

// Draws item index into rect; focused for the item under the keyboard focus.
using TDrawItemEvent =
    std::function<void(QPainter& canvas, int index, const QRect& rect, bool focused)>;

// A non-editable drop-down list of count items whose look comes from DrawItem, in the open list
// as in the closed field.
class TColorList : public QComboBox {
  Q_OBJECT

 public:
  explicit TColorList(QWidget* parent = nullptr);

  // Replaces the items by count items with the same hidden text.
  void SetItemCount(int count, const QString& text);
  // Draws one item; without it items are drawn empty.
  TDrawItemEvent DrawItem;
  // Side of one swatch in the open list, in pixels.
  int SwatchSide() const;
  // Swatches in one row of the open list.
  static constexpr int kSwatchColumns = 16;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace hol
