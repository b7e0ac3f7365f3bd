/*
 * Builds the default font; its face name goes through Sjis because Name holds code page 932 text.
 */
#include "common/font_spec.h"

#include "common/cp932.h"

namespace hol {

TFontSpec TFontSpec::Default() {
  TFontSpec font;
  font.Name = Sjis("ＭＳ Ｐゴシック");
  return font;
}

}  // namespace hol
