// The drawing of one day cell of the calendar: the day's events, its rokuyo, its solar term and
// its seasonal days.
// The calendar page draws its cells with it on the screen and the month sheet on paper.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

#include "common/date_serial.h"
#include "print/cell_fonts.h"
#include "rules/calendar_look.h"
#include "rules/day_query.h"

class QPainter;

namespace hol {

class THolidays;

// The lines a cell shows under its events.
struct TCellLines {
  bool Rokuyo = true;     // the day's rokuyo ("六曜")
  bool Terms = true;      // the solar term beginning on the day ("24節気")
  bool Seasonal = false;  // the seasonal days of the day ("雑節"), in the solar term's font
};

// Where the parts of one day cell go, as TDayCellPainter::Layout computes them and Draw draws
// them.
struct TCellLayout {
  // One line of the events: an event's name or the line counting the events that do not fit.
  struct TEventLine {
    int Entry = -1;  // index into the day's entries; -1 for the count line "他 N 件"
    QRect Room;      // the line's room: the cell's width less the places it gives way to
    QRect Ink;       // where its text goes: right-aligned in the room, as wide as the text
    QString Text;    // the text drawn: the name whole, its first characters and "…", or the count
  };
  QRect Number;    // the day number's place (its grid draws it over the cell)
  QRect Rokuyo;    // the rokuyo's text; empty when its line is off
  QRect Term;      // the solar term's text; empty on other days and when its line is off
  QRect Seasonal;  // the seasonal days' text; empty on other days and when its line is off
  std::vector<TEventLine> Events;  // from the top; the count line, if any, last
};

class TDayCellPainter {
 public:
  // Draws the days of holidays as the collection answers them, in the colours and fonts of look
  // (which must outlive the painter); changes nothing in either and keeps its own accessor for
  // the rules it draws.
  explicit TDayCellPainter(const THolidays& holidays,
                           const TCalendarLook& look = DefaultCalendarLook());

  // Draws the cell of date into rect (the cell less one pixel on each side) as Layout places
  // its parts: its background, its events, the rokuyo, solar-term and seasonal-day lines.
  // Leaves the date font on the painter for the day number drawn over it at the top left, two
  // pixels in.
  void Draw(QPainter& canvas, DateSerial date, bool this_month, const QRect& rect,
            const TCellLines& lines);

  // Where the parts of date's cell go in rect. The day number keeps the top left; the rokuyo,
  // the solar term and the seasonal days (on a line of their own, "彼岸入り・社日" when two fall
  // on the day) keep their lines at the left below it. The events take the rest of the
  // cell from the top down, right-aligned, each in its rule's size: as many as fit whole, the
  // last line "他 N 件" when some do not; a name too long for its room ends in "…".
  TCellLayout Layout(DateSerial date, const QRect& rect, const TCellLines& lines);

  // The line that stands for events that do not fit: "他 N 件".
  static QString MoreText(int hidden);

 private:
  // The layout of the day's answer in rect.
  TCellLayout LayOut(const TDayAnswer& day, const QRect& rect, const TCellLines& lines);
  // The font of one of the day's entries; leaves the reader on it.
  QFont EntryFont(const THolidayData* entry);
  // The font of the count line: the event font, plain.
  QFont MoreFont();

  const TCalendarLook& look_;
  TDayQuery query_;
  THolidayOp reader_;  // reads the rules drawn
  TCellFonts fonts_;   // QFonts of the look's nine fonts, rebuilt when one changes
};

}  // namespace hol
