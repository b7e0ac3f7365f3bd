// TTextSpeedButton: a speed button that paints its own caption, optionally turned.
#pragma once

#include <QString>

#include "controls/speed_button.h"

namespace hol {

// A speed button with a caption drawn at 0, 180, 90 or 270 degrees (orientation 0..3).
class TTextSpeedButton : public TSpeedButton {
  Q_OBJECT

 public:
  explicit TTextSpeedButton(QWidget* parent = nullptr);

  // The caption.
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& value);
  // 0: normal, 1: upside down, 2: reading upwards (90 degrees), 3: reading downwards (270 degrees).
  int Orientation() const { return orientation_; }
  // Stores the orientation; the button is not repainted.
  void SetOrientation(int value) { orientation_ = value & 3; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  int orientation_ = 0;
};

}  // namespace hol
