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
  // The available area of the screen the window is on (without panels and docks).
  TRect WorkArea() const override;
  // The size that shows all of the window's contents: its size hint, widened so that every
  // column of its item views shows and every button of its tool bars (never in the overflow),
  // and at least the size at which a calendar month shows its holiday names.
  int DefaultWidth() const override;
  int DefaultHeight() const override;

 private:
  QWidget& window_;
};

}  // namespace hol
