/*
 * Implements a button whose down state is shared among sibling TSpeedButtons with the same nonzero
 * GroupIndex; putting one down raises the other down siblings through RaiseOthers. Mouse press,
 * move and release track pressed_ for the sunken look, and Click runs only on a release inside a
 * press that began here. Space and Return call Click directly. Click changes the down state before
 * emitting clicked(). Only the frame is painted here; subclasses draw contents over it.
 */
#include "controls/speed_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace hol {

TSpeedButton::TSpeedButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void TSpeedButton::SetGroupIndex(int value) {
  group_index_ = value;
  // Leaving all groups (0) releases the button; joining a group while down raises the down buttons
  // of that group.
  if (group_index_ == 0) {
    down_ = false;
  } else if (down_) {
    RaiseOthers();
  }
  update();
}

void TSpeedButton::SetDown(bool value) {
  // An independent button can never stay down.
  if (group_index_ == 0) value = false;
  if (value == down_) return;
  // In a group without AllowAllUp the down button stays down until another one goes down.
  if (!value && !allow_all_up_) return;
  down_ = value;
  if (down_) RaiseOthers();
  update();
}

void TSpeedButton::SetFlat(bool value) {
  flat_ = value;
  update();
}

void TSpeedButton::RaiseOthers() {
  if (parentWidget() == nullptr || group_index_ == 0) return;
  // Only direct children of the same parent are searched, so buttons under other parents never
  // count as group members. Their down_ is cleared directly rather than through SetDown, which
  // bypasses AllowAllUp and emits no clicked().
  for (TSpeedButton* b : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
    if (b != this && b->group_index_ == group_index_ && b->down_) {
      b->down_ = false;
      b->update();
    }
  }
}

void TSpeedButton::Click() {
  // An independent button (group 0) only emits clicked().
  if (group_index_ != 0) {
    if (!down_) {
      down_ = true;
      RaiseOthers();
    } else if (allow_all_up_) {
      down_ = false;
    }
    update();
  }
  emit clicked();
}

void TSpeedButton::PaintFrame(QPainter& painter) {
  // A flat button draws no frame unless it is drawn down, or hovered while enabled.
  if (flat_ && !DrawnDown() && !(hovered_ && isEnabled())) return;
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= DrawnDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  if (DrawnDown()) option.state |= QStyle::State_On;
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintFrame(painter);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const bool inside = rect().contains(event->position().toPoint());
  // While the left button is held, the pressed look follows the pointer: it rises when dragged out
  // and sinks again when dragged back in.
  if (inside != pressed_) {
    pressed_ = inside;
    update();
  }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool was_pressed = pressed_;
  pressed_ = false;
  update();
  // A click counts only if the press began on this button and the release is inside it.
  if (was_pressed && rect().contains(event->position().toPoint())) Click();
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
  // Space and Return click the button; other keys go on to QWidget.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
    Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace hol
