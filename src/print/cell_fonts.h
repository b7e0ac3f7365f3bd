// The Qt fonts the calendar draws its day cells with, made from the look's font values.
#pragma once

#include <QFont>
#include <array>
#include <optional>
#include <vector>

#include "common/font_spec.h"

namespace hol {

// Converts font values to QFonts once per value: a font is made again as soon as the value asked
// for differs from the one it was made from, so an answer is never stale.
class TCellFonts {
 public:
  // The QFont of display font i (0..8) whose value is spec.
  const QFont& Font(int i, const TFontSpec& spec);
  // An event's font: the face of base in points, bold and italic as given, no other style.
  const QFont& EventFont(const TFontSpec& base, int points, bool bold, bool italic);

 private:
  struct TMade {
    TFontSpec Spec;
    QFont Font;
  };
  struct TEventMade {
    int Points;
    bool Bold;
    bool Italic;
    QFont Font;
  };

  std::array<std::optional<TMade>, 9> fonts_;
  std::optional<TFontSpec> event_base_;  // the value the event fonts were made from
  std::vector<TEventMade> event_fonts_;
};

// A font of face at a size in points, with a weight and no other style (the texts of the sheets
// around their cells).
QFont PlainFont(const QFont& face, int points, bool bold);

}  // namespace hol
