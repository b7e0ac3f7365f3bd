// TValueSpin: a numeric edit with up/down arrows holding a 16-bit value between Min and Max.
#pragma once

#include <QWidget>
#include <cstdint>

#include "controls/color_value.h"
#include "controls/control_events.h"

namespace hol {

class TValueEdit;
class TUpDown;

// An integer entry kept between Min and Max: typing, the arrows and the cursor keys change it.
class TValueSpin : public QWidget {
  Q_OBJECT

 public:
  explicit TValueSpin(QWidget* parent = nullptr);

  // The arrows' position.
  int16_t Value() const;
  // Moves the position (kept within Min..Max), shows it and raises OnChange.
  void SetValue(int value);
  // Range; a shown value outside the new range is brought to it.
  int16_t Min() const;
  void SetMin(int16_t value);
  int16_t Max() const;
  void SetMax(int16_t value);
  // Step of an arrow click.
  int Increment() const;
  void SetIncrement(int value);
  // Background colour of the inner edit.
  TColor EditColor() const { return edit_color_; }
  void SetEditColor(TColor value);
  // Whether the spin is in the tab order.
  bool TabStop() const { return focusPolicy() != Qt::ClickFocus; }
  void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }

  // The inner edit and arrows.
  TValueEdit* Edit() const { return edit_; }
  TUpDown* UpDown() const { return up_down_; }

  // Raised after Value changed.
  TNotifyEvent OnChange;
  // Raised when the spin's edit gains and loses the input focus.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void EditChanged();
  void SpinClicked();

  TValueEdit* edit_;
  TUpDown* up_down_;
  TColor edit_color_ = clWindow;
};

}  // namespace hol
