// The drawing of one day cell of the calendar: the day's events, its rokuyo and its solar term.
// The calendar page draws its cells with it on the screen and the month sheet on paper.
#pragma once

#include <QColor>
#include <QRect>

#include "common/date_serial.h"
#include "print/cell_fonts.h"
#include "rules/day_query.h"

class QPainter;

namespace hol {

class THolidays;

// The lines a cell shows under its events.
struct TCellLines {
  bool Rokuyo = true;  // the day's rokuyo ("六曜")
  bool Terms = true;   // the solar term beginning on the day ("24節気")
};

class TDayCellPainter {
 public:
  // Draws the days of holidays as the collection answers them; changes nothing in it and keeps
  // its own accessor for the rules it draws.
  explicit TDayCellPainter(const THolidays& holidays);

  // Draws the cell of date into rect (the cell less one pixel on each side): its background,
  // its events right-aligned from the top, as many as fit whole, the last line "他 N 件" when
  // some do not, then the rokuyo and solar-term lines. Leaves the date font on the painter for
  // the day number drawn over it at the top left, two pixels in: no event covers that place,
  // and a name too long for its room ends in "…".
  void Draw(QPainter& canvas, DateSerial date, bool this_month, const QRect& rect,
            const TCellLines& lines);

  // The line that stands for events that do not fit: "他 N 件".
  static QString MoreText(int hidden);

 private:
  const THolidays& holidays_;
  TDayQuery query_;
  THolidayOp reader_;  // reads the rules drawn
  TCellFonts fonts_;   // QFonts of the collection's nine fonts, rebuilt when one changes
};

// The collection's display fonts: 0..5 the rokuyo names, then these.
inline constexpr int kTermFont = 6;
inline constexpr int kDateFont = 7;
inline constexpr int kEventFont = 8;
inline constexpr int kRokuyoFontCount = 6;

}  // namespace hol
