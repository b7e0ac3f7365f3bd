// A month of the calendar on paper: one A4 landscape page headed by the year with its era year
// and the month ("2027年 (令和9年) 5月"), the weekday names and six weeks of day cells drawn by
// the calendar's own cell drawing.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "common/date_serial.h"
#include "print/day_cell_painter.h"
#include "print/sheet_pdf.h"
#include "rules/calendar_look.h"

class QPagedPaintDevice;
class QPainter;

namespace hol {

// The months from first to last, both included (none when last is before first).
std::vector<TYearMonth> MonthsBetween(TYearMonth first, TYearMonth last);

// What a printed month shows besides its days.
struct TMonthSheetOptions {
  int StartOfWeek = 0;  // weekday of the first column, 0 = Sunday .. 6 = Saturday
  TCellLines Lines;     // the rokuyo and solar-term lines
  QFont GridFont;       // the face of the weekday names (drawn at 10 points, as on the screen)
};

// The look of printed months: look's colours and fonts, without today's colour (a page is read
// on other days).
TCalendarLook PaperLook(const TCalendarLook& look);

// Draws one month on page (coordinates at kSheetResolution): heading, weekday names, the grid.
void DrawMonthSheet(QPainter& painter, const QRect& page, TYearMonth month,
                    const TMonthSheetOptions& options, TDayCellPainter& cells);

// Sets a printer or PDF writer up for month sheets: A4 landscape with 10 mm margins, drawn at
// kSheetResolution.
void SetUpSheetPages(QPagedPaintDevice& device);

// Draws months on a device already set up, one page each; false when the device cannot be
// painted on (a file that cannot be written).
bool DrawMonthSheets(QPagedPaintDevice& device, const std::vector<TYearMonth>& months,
                     const TMonthSheetOptions& options, TDayCellPainter& cells);

// Writes months as a PDF file, one page each, replacing the file in one step; raises
// EInOutError with the file and the reason when it cannot be written.
void WriteMonthSheetsPdf(const QString& path, const std::vector<TYearMonth>& months,
                         const TMonthSheetOptions& options, TDayCellPainter& cells,
                         const QString& creator);

}  // namespace hol
