// What the settings need of a main window to save and restore its placement.
#pragma once

#include <cstdint>

namespace hol {

// State of a window as the settings file codes it.
enum class TWindowState : uint8_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// A rectangle in screen pixels; right and bottom are exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool operator==(const TRect&) const = default;
};

// A top-level window whose placement is kept; the editor's main window implements it.
class TPlacedWindow {
 public:
  virtual ~TPlacedWindow() = default;
  // The window's state.
  virtual TWindowState State() const = 0;
  // Changes the window's state.
  virtual void SetState(TWindowState state) = 0;
  // The window's bounds rectangle (its normal bounds).
  virtual TRect Bounds() const = 0;
  // Moves and sizes the window.
  virtual void SetBounds(const TRect& bounds) = 0;
  // The part of the screen a window may take (without panels and docks), in screen pixels.
  virtual TRect WorkArea() const = 0;
  // The size the window asks for when no placement is kept: all of its contents shown.
  virtual int DefaultWidth() const = 0;
  virtual int DefaultHeight() const = 0;
};

}  // namespace hol
