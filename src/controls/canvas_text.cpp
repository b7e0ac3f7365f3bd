/*
 * Thin helpers over QPainter that measure, place and clip text by its top-left corner and draw
 * one-pixel or wider frames inside a rectangle, using the painter's current font, pen and brush.
 */
#include "controls/canvas_text.h"

#include <QFontMetrics>

namespace hol {

int TextWidth(const QPainter& canvas, const QString& text) {
  return QFontMetrics(canvas.font()).horizontalAdvance(text);
}

int TextHeight(const QPainter& canvas) { return QFontMetrics(canvas.font()).height(); }

void TextOut(QPainter& canvas, int x, int y, const QString& text) {
  // drawText places text on its baseline, so the ascent is added to turn y into the top edge.
  canvas.drawText(QPoint(x, y + QFontMetrics(canvas.font()).ascent()), text);
}

void TextRect(QPainter& canvas, const QRect& rect, int x, int y, const QString& text) {
  canvas.fillRect(rect, canvas.brush());
  // The clip is saved and restored so it does not stay on the painter after the call.
  canvas.save();
  canvas.setClipRect(rect, Qt::IntersectClip);
  TextOut(canvas, x, y, text);
  canvas.restore();
}

void Frame3D(QPainter& canvas, const QRect& rect, const QColor& topLeft,
             const QColor& bottomRight) {
  if (rect.isEmpty()) return;
  canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
  canvas.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
  // QRect::bottom() and right() are the last pixel inside the rect, so all four lines lie within
  // it.
  canvas.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
  canvas.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

void FillFrame(QPainter& canvas, const QRect& rect, int width, const QColor& color) {
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();
  canvas.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), color);
  // right and bottom are one past the rect, so each band lies inside: for a 10 by 10 rect at the
  // origin and width 2, the bottom band covers rows 8 and 9.
  canvas.fillRect(QRect(rect.left(), bottom - width, rect.width(), width), color);
  canvas.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), color);
  canvas.fillRect(QRect(right - width, rect.top(), width, rect.height()), color);
}

}  // namespace hol
