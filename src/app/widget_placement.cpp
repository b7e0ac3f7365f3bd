// The main window's placement for the settings file.
#include "app/widget_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace hol {
namespace {

QSize ScreenSize(const QWidget& window) {
  const QScreen* screen = window.screen();
  // A window with no screen falls back to the primary screen. With no screen at all, the size is
  // 1024×768.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

TWindowState TWidgetPlacement::State() const {
  // Maximized is checked first, so a window that reports both states counts as maximized.
  if (window_.isMaximized()) return TWindowState::wsMaximized;
  if (window_.isMinimized()) return TWindowState::wsMinimized;
  return TWindowState::wsNormal;
}

void TWidgetPlacement::SetState(TWindowState state) {
  // Other state flags, such as full screen, are kept. Only the maximized and minimized flags are
  // replaced, so wsNormal clears both.
  Qt::WindowStates states = window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
  if (state == TWindowState::wsMaximized) states |= Qt::WindowMaximized;
  if (state == TWindowState::wsMinimized) states |= Qt::WindowMinimized;
  window_.setWindowState(states);
}

TRect TWidgetPlacement::Bounds() const {
  const bool normal = !window_.isMaximized() && !window_.isMinimized() && !window_.isFullScreen();
  // While the window is maximized, minimized or full screen, normalGeometry holds the size to
  // restore. When that geometry is invalid, the current geometry is used instead.
  const QRect r =
      normal || !window_.normalGeometry().isValid() ? window_.geometry() : window_.normalGeometry();
  // Right is left plus width, not QRect::right(), which is one less. For example, left 10 and
  // width 100 give Right 110, and SetBounds subtracts to get the width back.
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void TWidgetPlacement::SetBounds(const TRect& bounds) {
  window_.setGeometry(bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                      bounds.Bottom - bounds.Top);
}

int TWidgetPlacement::ScreenWidth() const { return ScreenSize(window_).width(); }

int TWidgetPlacement::ScreenHeight() const { return ScreenSize(window_).height(); }

}  // namespace hol
