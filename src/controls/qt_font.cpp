/*
 * Converts font values between the core's TFontSpec and Qt's QFont, and supplies the program's
 * default UI font and a font's pixel height. ToQFont decodes the code page 932 face name, maps
 * Windows Japanese faces to IPA faces, and copies size, style bits and fixed pitch. FromQFont goes
 * the other way, encoding the family back to code page 932, where characters the converter cannot
 * store become "?". FontPixelHeight turns points into pixels at the primary screen's logical
 * resolution.
 */
#include "controls/qt_font.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "controls/qt_text.h"

namespace hol {
namespace {

// Replacement faces for the Windows Japanese fonts the definition files name.
QString MapFaceName(const QString& face) {
  static const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
  static const QString kGothic = QStringLiteral("ＭＳ ゴシック");
  static const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");
  static const QString kMincho = QStringLiteral("ＭＳ 明朝");
  // The full-width Japanese spelling and the ASCII spelling of a face map to the same IPA face,
  // and MS UI Gothic goes to the proportional Gothic. Any other name comes back unchanged.
  if (face == kPGothic || face == QStringLiteral("MS PGothic") ||
      face == QStringLiteral("MS UI Gothic"))
    return QStringLiteral("IPAPGothic");
  if (face == kGothic || face == QStringLiteral("MS Gothic")) return QStringLiteral("IPAGothic");
  if (face == kPMincho || face == QStringLiteral("MS PMincho")) return QStringLiteral("IPAPMincho");
  if (face == kMincho || face == QStringLiteral("MS Mincho")) return QStringLiteral("IPAMincho");
  return face;
}

}  // namespace

QFont ToQFont(const TFontSpec& spec) {
  QFont font(MapFaceName(SjisToQString(spec.Name)));
  // A size of 0 or below falls back to 9 points.
  font.setPointSize(spec.Size > 0 ? spec.Size : 9);
  font.setBold((spec.Style & fsBold) != 0);
  font.setItalic((spec.Style & fsItalic) != 0);
  font.setUnderline((spec.Style & fsUnderline) != 0);
  font.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  // Only fpFixed sets fixed pitch; any other pitch leaves the QFont default.
  if (spec.Pitch == fpFixed) font.setFixedPitch(true);
  return font;
}

TFontSpec FromQFont(const QFont& font, uint32_t color) {
  TFontSpec spec;
  spec.Name = QStringToSjis(font.family());
  spec.Color = color;
  spec.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
               (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0);
  // A font sized in pixels reports a pointSize() of -1, so its pixel size is converted at 96 dpi;
  // for example, 12 px gives 12*72/96 = 9 points.
  spec.Size = font.pointSize() > 0 ? font.pointSize()
                                   : static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
  // Only fixed pitch survives the round trip; every other pitch comes back as fpDefault.
  spec.Pitch = font.fixedPitch() ? fpFixed : fpDefault;
  return spec;
}

QFont DefaultUiFont() {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSize(9);
  return font;
}

int FontPixelHeight(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  // Points at the screen's logical resolution (96 dots per inch: 9 points are 12 pixels).
  double dpi = 96.0;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
  // For example, 9 points at 96 dpi is 9*96/72 = 12 pixels, and at 120 dpi it is 15. Without a
  // primary screen, 96 dpi is used.
  return static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
}

}  // namespace hol
