/*
 * Caches QFonts made from font values: one slot for each display font, remade when its value
 * changes, and a list of event fonts that is emptied whenever their base value changes.
 */
#include "print/cell_fonts.h"

#include "controls/qt_font.h"

namespace hol {

const QFont& TCellFonts::Font(int i, const TFontSpec& spec) {
  // at() throws std::out_of_range for an i outside 0..8.
  std::optional<TMade>& made = fonts_.at(static_cast<size_t>(i));
  if (!made || !(made->Spec == spec)) made = TMade{spec, ToQFont(spec)};
  return made->Font;
}

const QFont& TCellFonts::EventFont(const TFontSpec& base, int points, bool bold, bool italic) {
  if (!event_base_ || !(*event_base_ == base)) {
    event_base_ = base;
    event_fonts_.clear();
  }
  for (const TEventMade& made : event_fonts_)
    if (made.Points == points && made.Bold == bold && made.Italic == italic) return made.Font;
  QFont font = ToQFont(base);
  // A size of 0 or less becomes 1 point, since setPointSize needs a positive size.
  font.setPointSize(points > 0 ? points : 1);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(false);
  font.setStrikeOut(false);
  event_fonts_.push_back({points, bold, italic, font});
  return event_fonts_.back().Font;
}

QFont PlainFont(const QFont& face, int points, bool bold) {
  QFont font = face;
  font.setPointSize(points);
  font.setBold(bold);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace hol
