// The editor's pictures, drawn from the SVG resources with Qt SVG (no image plug-in needed).
#include "app/texts/app_images.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

#include "rules/rule_codes.h"

// The resources live in the static library: registered on first use, so the linker keeps them.
static void RegisterAppImages() { Q_INIT_RESOURCE(app_images); }

namespace hol {

QImage DrawImage(const QString& name, int size) {
  static const bool registered = (RegisterAppImages(), true);
  (void)registered;
  QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
  if (!renderer.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

const QImage& KindImage(int kind) {
  static const std::array<QImage, kKindCount> images = [] {
    std::array<QImage, kKindCount> drawn;
    for (int k = 0; k < kKindCount; ++k) {
      drawn[static_cast<size_t>(k)] = DrawImage(QStringLiteral("kind%1").arg(k), kImageSize);
    }
    return drawn;
  }();
  static const QImage none;
  if (kind < 0 || kind >= kKindCount) return none;
  return images[static_cast<size_t>(kind)];
}

QIcon ToolImage(const QString& name, int size) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap = QPixmap::fromImage(DrawImage(name, size * scale));
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace hol
