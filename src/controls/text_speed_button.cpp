/*
 * Paints a speed button's caption over the frame drawn by TSpeedButton::PaintFrame. The caption is
 * centred, turned by the orientation, and shifted one pixel right and down while the button is
 * drawn down.
 */
#include "controls/text_speed_button.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/color_value.h"

namespace hol {

TTextSpeedButton::TTextSpeedButton(QWidget* parent) : TSpeedButton(parent) {}

void TTextSpeedButton::SetCaption(const QString& value) {
  caption_ = value;
  update();
}

void TTextSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A flat button that is not down first gets its background filled with button face, under the
  // frame.
  if (Flat() && !DrawnDown()) painter.fillRect(rect(), ToQColor(clBtnFace));
  PaintFrame(painter);

  // The caption font is rebuilt from the widget font's family and size only, so its bold, italic
  // and other styles are not used.
  QFont caption_font(font().family());
  if (font().pixelSize() > 0) {
    caption_font.setPixelSize(font().pixelSize());
  } else {
    caption_font.setPointSizeF(font().pointSizeF());
  }
  painter.setFont(caption_font);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.setBrush(Qt::NoBrush);

  const QFontMetrics metrics(caption_font);
  const int tw = metrics.horizontalAdvance(caption_), th = metrics.height();
  const int cw = width(), ch = height();
  int x = 0, y = 0, angle = 0;
  // For turned text, x and y are where the origin goes before rotating. For 180 degrees the origin
  // moves to the far corner of the centred box, so the upside-down text fills the same box.
  // Example, case 0 in a 23 by 22 button with text 10 by 13: origin (6, 4).
  switch (orientation_) {
    case 0:
      x = (cw - tw) / 2;
      y = (ch - th) / 2;
      angle = 0;
      break;
    case 1:
      x = (cw - tw) / 2 + tw;
      y = (ch - th) / 2 + th;
      angle = 180;
      break;
    case 2:
      x = (cw - th) / 2;
      y = (ch - tw) / 2 + tw;
      angle = 90;
      break;
    default:
      x = (cw - th) / 2 + th;
      y = (ch - tw) / 2;
      angle = 270;
      break;
  }
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (DrawnDown()) {
    ++x;
    ++y;
  }
  painter.setClipRect(rect());
  painter.translate(x, y);
  painter.rotate(-angle);  // counter-clockwise on the screen
  // The baseline sits at the ascent, so the top of the glyphs lies on the rotated origin.
  painter.drawText(QPoint(0, metrics.ascent()), caption_);
}

}  // namespace hol
