// Where the parts of a year's grid go: the year's title over the twelve months, each month with
// its name, a row of weekday names and six week rows of day cells, and which day a point lies
// on. Plain arithmetic over rectangles, shared by the year view on the screen and the year on
// paper.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "common/date_serial.h"

namespace hol {

// How the twelve months are arranged: columns × rows.
struct TYearShape {
  int Columns = 4;
  int Rows = 3;

  bool operator==(const TYearShape&) const = default;
};

// The arrangement that fits an area: 4 × 3 when it is at least as wide as tall, else 3 × 4.
TYearShape YearShapeFor(const QSize& area);

// The sizes, in pixels, of the parts a year's grid is made of.
struct TYearMetrics {
  int Title = 0;         // the year's title above the months
  int Caption = 0;       // a month's name above its weekday names
  int Weekdays = 0;      // the row of weekday names
  int Gap = 0;           // between neighbouring months
  int NotesPercent = 0;  // the share of each month's height kept below its weeks (0..90)
};

// Where one month goes. Every rectangle is in the coordinates of the area laid out.
struct TMonthPlace {
  int Month = 0;         // 1..12
  DateSerial First = 0;  // its 1st day
  int Lead = 0;          // cells of the first week row before the 1st (0..6)
  QRect Box;             // all of the month's place
  QRect Caption;         // its name, across the box
  QRect Weekdays;        // the weekday names, over the seven columns
  QRect Weeks;           // the six week rows: seven cells wide, six high
  QRect Notes;           // what is left below the weeks (empty without NotesPercent)
  QSize Cell;            // one day cell (its pitch; the cells touch)

  // The cell of column col (0..6) and week row row (0..5).
  QRect CellRect(int col, int row) const;
  // The place of the weekday name over column col.
  QRect WeekdayRect(int col) const;
};

// A year laid out in an area.
struct TYearLayout {
  int Year = 0;
  int StartOfWeek = 0;  // weekday of the first column, 0 = Sunday .. 6 = Saturday
  TYearShape Shape;
  QRect Title;                         // the year's title, across the area
  std::array<TMonthPlace, 12> Months;  // January first, placed row by row

  // The cell of a date of the year; empty for a date of another year.
  QRect DayRect(DateSerial date) const;
  // The day whose cell holds point; nothing on the titles, the weekday names, the gaps and the
  // cells before the 1st and after the last of a month.
  std::optional<DateSerial> DayAt(const QPoint& point) const;
};

// Lays out year (1..9999) in area in the shape given, the first column of every month being
// weekday start_of_week. The months share what the title leaves evenly, the gaps between them;
// the cells of a month are as large as its box allows, the weeks centred across it.
TYearLayout LayOutYear(int year, int start_of_week, const QRect& area, TYearShape shape,
                       const TYearMetrics& metrics);

}  // namespace hol
