/*
 * Converts the core's packed colour values to and from QColor, resolving the named system colours
 * through the application palette.
 */
#include "controls/color_value.h"

#include <QGuiApplication>
#include <QPalette>

#include "rules/rule_names.h"

namespace hol {

QColor ToQColor(TColor color) {
  // A set top byte marks a named system colour rather than an RGB value.
  if ((color & 0xFF000000u) != 0) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
      case clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
      case clBtnShadow: return palette.color(QPalette::Active, QPalette::Dark);
      case clBtnHighlight: return palette.color(QPalette::Active, QPalette::Light);
      case clWindow: return palette.color(QPalette::Active, QPalette::Base);
      case clWindowText: return palette.color(QPalette::Active, QPalette::Text);
      case clHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
      case clHighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
      default: return QColor(Qt::black);  // an unknown system colour
    }
  }
  // Red is in the low byte and blue in the third: 0x00808080 gives (128, 128, 128), 0x000000FF
  // gives red.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
  // toRgb converts colours of other specs first; the result never has the top byte set, so it is
  // never read back as a system colour.
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(rgb.red()) | (static_cast<TColor>(rgb.green()) << 8) |
         (static_cast<TColor>(rgb.blue()) << 16);
}

TColor WeekdayTextColor(int w) {
  return w == 0 ? RGB(255, 0, 0) : w == 6 ? RGB(0, 0, 255) : RGB(0, 0, 0);
}

}  // namespace hol
