// Helpers shared by the tests of controls and windows: fonts, events, images, signals.
#pragma once

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/color_value.h"

namespace hol::test {

// A 12-pixel IPAPGothic font, the size the layout figures are given for.
inline QFont TestFont() {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(12);
  return font;
}

// Sends one mouse event of the given type to a widget at a point.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pos) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A click: press and release.
inline void Click(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, button, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, button, pos);
}

// A double click as the window system delivers it: press, release, double click, release.
inline void DoubleClick(QWidget* widget, QPoint pos) {
  SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
  SendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, pos);
  SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, pos);
}

// The colour value of a pixel of an image.
inline TColor PixelAt(const QImage& image, QPoint p) { return FromQColor(image.pixelColor(p)); }

// The widget drawn into an image at one device pixel per pixel.
inline QImage Grab(QWidget* widget) {
  QImage image = widget->grab().toImage();
  image.setDevicePixelRatio(1.0);
  return image;
}

// Whether some pixel of area shows ink of a hue: 'r' red, 'b' blue, 'k' black (text drawn in
// those colours leaves such pixels among its smoothed edges).
inline bool HasInk(const QImage& image, const QRect& area, char hue) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool found = hue == 'r'   ? c.red() > 200 && c.green() < 90 && c.blue() < 90
                         : hue == 'b' ? c.blue() > 200 && c.red() < 90 && c.green() < 90
                                      : c.red() < 80 && c.green() < 80 && c.blue() < 80;
      if (found) return true;
    }
  }
  return false;
}

// Records the names of watched signals in the order they are emitted, across senders; the
// arguments are read from QSignalSpy. Its connections end with it.
class SignalOrder {
 public:
  // Adds a signal of an object to the record under a name.
  template <typename Object, typename Signal>
  void Watch(const Object* object, Signal signal, std::string name) {
    QObject::connect(object, signal, &receiver_, [this, name] { names_.push_back(name); });
  }
  // The names so far, oldest first.
  const std::vector<std::string>& Names() const { return names_; }
  // Forgets the names so far.
  void Clear() { names_.clear(); }

 private:
  std::vector<std::string> names_;
  QObject receiver_;  // goes first, and its connections with it
};

}  // namespace hol::test
