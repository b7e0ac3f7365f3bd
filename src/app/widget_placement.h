// A top-level Qt window as the settings see it: its state, its normal bounds and the screen.
#pragma once

#include "textfiles/placed_window.h"

class QWidget;

namespace hol {

// Lets the settings read and restore the placement of a top-level widget.
class TWidgetPlacement : public TPlacedWindow {
 public:
  explicit TWidgetPlacement(QWidget& window) : window_(window) {}

  // Maximized, minimized or normal.
  TWindowState State() const override;
  // Shows the window in that state the next time (or now, when it is shown).
  void SetState(TWindowState state) override;
  // The window's normal bounds (also while it is maximized or minimized).
  TRect Bounds() const override;
  // Moves and sizes the window.
  void SetBounds(const TRect& bounds) override;
  // Size of the screen the window is on.
  int ScreenWidth() const override;
  int ScreenHeight() const override;

 private:
  QWidget& window_;
};

}  // namespace hol
