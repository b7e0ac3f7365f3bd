// The main window's placement for the settings file.
#include "app/main_window/widget_placement.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace hol {
namespace {

// The smallest default size: a month of the calendar shows the names of its holidays.
constexpr QSize kMonthSize(1060, 640);

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The width an item view needs to show all of its columns without scrolling sideways. Asked before
// the window is first shown: afterwards a stretched last column fills the view whatever it needs.
int ColumnsWidth(const QAbstractItemView& view) {
  const QHeaderView* columns = nullptr;
  int rows_header = 0;
  if (const auto* table = qobject_cast<const QTableView*>(&view)) {
    columns = table->horizontalHeader();
    if (!table->verticalHeader()->isHidden())
      rows_header = table->verticalHeader()->sizeHint().width();
  } else if (const auto* tree = qobject_cast<const QTreeView*>(&view)) {
    columns = tree->header();
  }
  if (columns == nullptr || columns->isHidden()) return 0;
  return columns->length() + rows_header + 2 * view.frameWidth() +
         view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
}

// The window's size hint, widened by what its item views and tool bars lack in it.
QSize ContentSize(const QWidget& window) {
  QSize size = window.sizeHint().expandedTo(window.minimumSizeHint());
  int lacking = 0;
  for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    if (view->window() != &window || view->isHidden()) continue;
    lacking = std::max(lacking, ColumnsWidth(*view) - view->sizeHint().width());
  }
  for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (bar->window() != &window || bar->isHidden() || bar->orientation() != Qt::Horizontal)
      continue;
    // A tool bar's size hint holds every button; the hint of what holds it may count less.
    const QWidget* holder = bar->parentWidget();
    if (holder != nullptr)
      lacking = std::max(lacking, bar->sizeHint().width() - holder->sizeHint().width());
  }
  size.rwidth() += lacking;
  return size.expandedTo(kMonthSize);
}

}  // namespace

TWindowState TWidgetPlacement::State() const {
  if (window_.isMaximized()) return TWindowState::wsMaximized;
  if (window_.isMinimized()) return TWindowState::wsMinimized;
  return TWindowState::wsNormal;
}

void TWidgetPlacement::SetState(TWindowState state) {
  Qt::WindowStates states = window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
  if (state == TWindowState::wsMaximized) states |= Qt::WindowMaximized;
  if (state == TWindowState::wsMinimized) states |= Qt::WindowMinimized;
  window_.setWindowState(states);
}

TRect TWidgetPlacement::Bounds() const {
  const bool normal = !window_.isMaximized() && !window_.isMinimized() && !window_.isFullScreen();
  const QRect r =
      normal || !window_.normalGeometry().isValid() ? window_.geometry() : window_.normalGeometry();
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void TWidgetPlacement::SetBounds(const TRect& bounds) {
  window_.setGeometry(bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                      bounds.Bottom - bounds.Top);
}

TRect TWidgetPlacement::WorkArea() const {
  const QRect area = AvailableArea(window_);
  return TRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

int TWidgetPlacement::DefaultWidth() const { return ContentSize(window_).width(); }

int TWidgetPlacement::DefaultHeight() const { return ContentSize(window_).height(); }

}  // namespace hol
