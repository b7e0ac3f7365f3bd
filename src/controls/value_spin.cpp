/*
 * Joins a TValueEdit and a TUpDown into one control whose value is the up-down's position. Typing
 * reaches SetValue through the edit's valueChanged and EditChanged, an arrow click through
 * SpinClicked, and the Up and Down keys step the position by one. SetValue always writes the
 * position back into the edit, so the text and the arrows end up agreeing. Focus given to the spin
 * goes on to the edit, and the edit's focus signals are passed on as the spin's own.
 */
#include "controls/value_spin.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include "common/errors.h"
#include "controls/up_down.h"
#include "controls/value_edit.h"

namespace hol {
namespace {
constexpr int kUpDownWidth = 16;
}  // namespace

TValueSpin::TValueSpin(QWidget* parent)
    : QWidget(parent), edit_(new TValueEdit(this)), up_down_(new TUpDown(this)) {
  edit_->SetMaxColumn(0);
  edit_->SetScale(0);
  edit_->SetBase(1);
  edit_->SetValue(0);
  edit_->setFocusPolicy(Qt::ClickFocus);
  up_down_->resize(kUpDownWidth, edit_->height());
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(edit_);  // focus given to the spin goes on to its edit
  resize(edit_->width() + kUpDownWidth + 2, edit_->height());
  connect(edit_, &TValueEdit::valueChanged, this, &TValueSpin::EditChanged);
  connect(edit_, &TValueEdit::focusEntered, this, &TValueSpin::focusEntered);
  connect(edit_, &TValueEdit::focusExited, this, &TValueSpin::focusExited);
  connect(up_down_, &TUpDown::arrowClicked, this, &TValueSpin::SpinClicked);
}

int16_t TValueSpin::Value() const { return up_down_->Position(); }

// A text too long to convert counts as different from value, so the position and text are
// rewritten. The early return also ends the re-entry that comes back here through the edit's
// valueChanged once the text already shows value.
void TValueSpin::SetValue(int value) {
  int shown = 0;
  bool shown_ok = true;
  try {
    shown = edit_->Value();
  } catch (const EConvertError&) {
    shown_ok = false;
  }
  if (shown_ok && value == shown && value == up_down_->Position()) return;
  up_down_->SetPosition(value);
  // Shows Position() rather than value, so when the up-down keeps a different position the typed
  // text is replaced by it.
  edit_->SetValue(up_down_->Position());
  emit valueChanged(up_down_->Position());
}

int16_t TValueSpin::Min() const { return up_down_->Min(); }

void TValueSpin::SetMin(int16_t value) {
  up_down_->SetMin(value);
  try {
    // Unreadable text is replaced by the new bound as well.
    if (edit_->Value() < value) edit_->SetValue(value);
  } catch (const EConvertError&) {
    edit_->SetValue(value);
  }
}

int16_t TValueSpin::Max() const { return up_down_->Max(); }

void TValueSpin::SetMax(int16_t value) {
  up_down_->SetMax(value);
  try {
    if (edit_->Value() > value) edit_->SetValue(value);
  } catch (const EConvertError&) {
    edit_->SetValue(value);
  }
}

int TValueSpin::Increment() const { return up_down_->Increment(); }

void TValueSpin::SetIncrement(int value) { up_down_->SetIncrement(value); }

void TValueSpin::SetEditColor(TColor value) {
  edit_color_ = value;
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, ToQColor(value));
  edit_->setPalette(palette);
}

// Typed text becomes a request for that value, and SetValue then corrects the text to the position
// that was kept.
void TValueSpin::EditChanged() {
  int value;
  try {
    value = edit_->Value();
  } catch (const EConvertError&) {
    // Too many digits for any number: that is above every range.
    value = up_down_->Max();
  }
  SetValue(value);
}

void TValueSpin::SpinClicked() { SetValue(up_down_->Position()); }

QSize TValueSpin::sizeHint() const {
  return QSize(edit_->sizeHint().width() + kUpDownWidth + 2, edit_->sizeHint().height());
}

// The arrows take the rightmost kUpDownWidth pixels and the edit takes the rest less a 2-pixel
// gap, both at full height.
void TValueSpin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  up_down_->setGeometry(width() - kUpDownWidth, 0, kUpDownWidth, height());
  edit_->setGeometry(0, 0, width() - kUpDownWidth - 2, height());
}

// These keys step by one, not by Increment, and go through SetValue like any other change.
void TValueSpin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    SetValue(up_down_->Position() + 1);
  } else if (event->key() == Qt::Key_Down) {
    SetValue(up_down_->Position() - 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

}  // namespace hol
