// The editor's pictures: SVG drawings in the program's resources, drawn once at the size shown.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace hol {

// Size in pixels of the kind images and the tool-bar images.
inline constexpr int kImageSize = 16;

// The 16 x 16 image of a rule kind 0..7 (a null image for other kinds).
const QImage& KindImage(int kind);

// A picture of the resources (":/images/NAME.svg") drawn at size x size pixels; a null image
// when there is no such picture.
QImage DrawImage(const QString& name, int size);

// The icon of a tool-bar command, from the picture NAME drawn size x size (and twice that for
// screens of two device pixels per pixel).
QIcon ToolImage(const QString& name, int size = kImageSize);

}  // namespace hol
