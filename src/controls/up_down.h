// TUpDown: a pair of arrow buttons that steps a 16-bit position within a range.
#pragma once

#include <QWidget>
#include <cstdint>

class QToolButton;

namespace hol {

// Which arrow was clicked.
enum TUDBtnType { btNext, btPrev };

// Up arrow on top, down arrow below; both repeat while held.
class TUpDown : public QWidget {
  Q_OBJECT

 public:
  explicit TUpDown(QWidget* parent = nullptr);

  // Lower and upper end of the range.
  int16_t Min() const { return min_; }
  void SetMin(int16_t value) { min_ = value; }
  int16_t Max() const { return max_; }
  void SetMax(int16_t value) { max_ = value; }
  // Current position; a value outside the range keeps the nearest bound.
  int16_t Position() const { return position_; }
  void SetPosition(int value);
  // Step of an arrow click.
  int Increment() const { return increment_; }
  void SetIncrement(int value) { increment_ = value; }

  // Clicks an arrow as the user would.
  void ClickButton(TUDBtnType button);
  // The arrow buttons, for tests and styling.
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  QSize sizeHint() const override { return QSize(16, 22); }

 signals:
  // An arrow was clicked (btNext the upper, btPrev the lower); Position has already moved.
  void arrowClicked(hol::TUDBtnType button);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  int16_t min_ = 0;
  int16_t max_ = 100;
  int16_t position_ = 0;
  int increment_ = 1;
};

}  // namespace hol
