/*
 * Implements two auto-repeating arrow buttons that step a 16-bit position by Increment within Min
 * and Max, emitting arrowClicked after each step. The up arrow steps forward (btNext) and the down
 * arrow steps back.
 */
#include "controls/up_down.h"

#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

namespace hol {

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(8, 8));
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { ClickButton(btNext); });
  connect(down_, &QToolButton::clicked, this, [this] { ClickButton(btPrev); });
  setFocusPolicy(Qt::NoFocus);
  resize(16, 22);
}

void TUpDown::SetPosition(int value) {
  // Min and Max may be set in either order; the smaller one is the lower bound, so min 10 with max
  // 0 clamps to 0 through 10.
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  position_ = static_cast<int16_t>(std::clamp(value, lo, hi));
}

void TUpDown::ClickButton(TUDBtnType button) {
  const int64_t step = button == btNext ? int64_t{increment_} : -int64_t{increment_};
  // The step is taken in 64 bits and limited to the 16-bit range before the range clamp, so a
  // large Increment cannot overflow. For example, 32000 + 1000 becomes 32767, then is clamped to
  // Max.
  SetPosition(static_cast<int>(std::clamp<int64_t>(position_ + step, INT16_MIN, INT16_MAX)));
  emit arrowClicked(button);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The up arrow gets the top half; an odd height gives the extra pixel to the down arrow, so 22
  // splits 11 and 11, and 23 splits 11 and 12.
  const int h = height(), top = h / 2;
  up_->setGeometry(0, 0, width(), top);
  down_->setGeometry(0, top, width(), h - top);
}

}  // namespace hol
