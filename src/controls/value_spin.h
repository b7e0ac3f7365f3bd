// TValueSpin: a numeric edit with up/down arrows holding a 16-bit value between Min and Max.
#pragma once

#include <QWidget>
#include <cstdint>

#include "controls/color_value.h"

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
  // Moves the position (kept within Min..Max), shows it and emits valueChanged(); nothing when
  // both the shown text and the position already hold the value.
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

  QSize sizeHint() const override;

 signals:
  // Value changed, or the edit's text was corrected to it (typed, stepped or written); value is
  // the new Value.
  void valueChanged(int value);
  // The spin's edit gained the input focus.
  void focusEntered();
  // The spin's edit lost the input focus.
  void focusExited();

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
