// The year on one page, as a wall calendar: the year's title with its era year ("2027年
// (令和9年)"), the twelve months in a grid (4 × 3 on a landscape page, 3 × 4 on a portrait one),
// each day's number red on Sundays and days off and blue on Saturdays, the rokuyo under each
// number when asked, and under each month its listed days in small type: the days off and the
// marked events, each with its day.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <vector>

#include "controls/year_layout.h"
#include "print/sheet_pdf.h"
#include "rules/day_query.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace hol {

class THolidays;

// How the year goes on paper.
struct TYearSheetOptions {
  int StartOfWeek = 0;  // weekday of each month's first column, 0 = Sunday .. 6 = Saturday
  bool Rokuyo = false;  // the rokuyo under each day's number
  QFont Face;           // the face of every text (the sizes are the sheet's own)
  QPageSize::PageSizeId Paper = QPageSize::A4;                    // A4 or A3
  QPageLayout::Orientation Orientation = QPageLayout::Landscape;  // or Portrait
};

// One line of the list under a month: a day off or a marked event of one of its days.
struct TListedDay {
  int Day = 0;          // day of the month
  QString Name;         // as the day's cell names it (an anniversary with its count of years)
  bool DayOff = false;  // 祝日 or 休日 (drawn red)

  bool operator==(const TListedDay&) const = default;
};

// Whether the year sheet lists an entry of a day under its month: a day off (kind 祝日 or 休日,
// and so the substitute and citizens' holidays) or a marked event, a rule whose name begins with
// "■" (as ■マーク marks it). Other events show only in the month's cells of the month sheets.
bool ListedOnYearSheet(const THolidayData& entry);

// The listed entries of one day's answer, in the day's order.
std::vector<TListedDay> ListedDaysOf(const TDayAnswer& day);

// Where the year's parts go on page, in the fonts of options on device: the title, and under
// each month's weeks its list (three tenths of its height).
TYearLayout LayOutYearSheet(const QRect& page, int year, const TYearSheetOptions& options,
                            const QPaintDevice* device);

// Draws year (1..9999) on page (coordinates at kSheetResolution), answering its days from rules.
void DrawYearSheet(QPainter& painter, const QRect& page, int year, const TYearSheetOptions& options,
                   const THolidays& rules);

// Sets a printer or PDF writer up for the year sheet: the paper and orientation of options with
// 10 mm margins.
void SetUpYearSheetPage(QPagedPaintDevice& device, const TYearSheetOptions& options);

// Draws the year on a device already set up (the page it has, as a print dialog left it); false
// when the device cannot be painted on.
bool DrawYearSheetOn(QPagedPaintDevice& device, int year, const TYearSheetOptions& options,
                     const THolidays& rules);

// Writes the year as a one-page PDF file titled with YearTitle, replacing the file in one step;
// raises EInOutError with the file and the reason when it cannot be written.
void WriteYearSheetPdf(const QString& path, int year, const TYearSheetOptions& options,
                       const THolidays& rules, const QString& creator);

}  // namespace hol
