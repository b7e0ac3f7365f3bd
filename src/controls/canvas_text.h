// Text drawing on a QPainter with a top-left origin, as the controls' drawing rules describe it.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

namespace hol {

// Width of a text in the painter's font.
int TextWidth(const QPainter& canvas, const QString& text);

// Height of a line of text in the painter's font (ascent plus descent).
int TextHeight(const QPainter& canvas);

// Draws text with its top-left corner at (x, y) in the pen colour, transparent background.
void TextOut(QPainter& canvas, int x, int y, const QString& text);

// Fills rect with the brush, then draws text at (x, y) clipped to rect.
void TextRect(QPainter& canvas, const QRect& rect, int x, int y, const QString& text);

// Draws a one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
void Frame3D(QPainter& canvas, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// Fills a frame of the given width along the inside of rect.
void FillFrame(QPainter& canvas, const QRect& rect, int width, const QColor& color);

}  // namespace hol
