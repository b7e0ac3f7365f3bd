// TSpeedButton: a button that can stay down, grouped with its siblings by GroupIndex.
#pragma once

#include <QWidget>

namespace hol {

// A push button (GroupIndex 0) or one of a group of buttons of which one stays down.
class TSpeedButton : public QWidget {
  Q_OBJECT

 public:
  explicit TSpeedButton(QWidget* parent = nullptr);

  // Group of sibling buttons with one button down; 0 for an independent push button.
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int value);
  // In a group: whether clicking the down button releases it.
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool value) { allow_all_up_ = value; }
  // Whether the button is held down (only in a group); putting one down raises the others.
  bool Down() const { return down_; }
  void SetDown(bool value);
  // Flat look: the frame shows only while the pointer is over the button or it is down.
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  // A number the owner keeps with the button.
  int Tag() const { return tag_; }
  void SetTag(int value) { tag_ = value; }

  // Clicks the button as the user would: changes the down state, then emits clicked().
  void Click();

  QSize sizeHint() const override { return QSize(23, 22); }

 signals:
  // The button was clicked; its down state has already changed.
  void clicked();

 protected:
  // Is the button drawn pressed (held by the mouse or down)?
  bool DrawnDown() const { return down_ || pressed_; }
  // Draws frame and pressed look (no caption).
  void PaintFrame(QPainter& painter);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RaiseOthers();

  int group_index_ = 0;
  bool allow_all_up_ = false;
  bool down_ = false;
  bool flat_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  int tag_ = 0;
};

}  // namespace hol
