// Months of the calendar on paper.
#include "print/month_sheet.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "common/date_serial.h"
#include "controls/calendar_titles.h"
#include "controls/canvas_text.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "print/sheet_pdf.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

constexpr int kHeadingPoints = 20;
constexpr int kWeekdayPoints = 10;  // as the grid draws its weekday names
// Six week rows hold any month: at most six days come before the 1st, and 6 + 31 = 37 fits in 42
// cells.
constexpr int kWeekRows = 6;

constexpr TColor kLine = RGB(0, 0, 0);
constexpr TColor kHeaderBackground = RGB(238, 238, 238);

// Weekday names, Sunday first.
QString WeekdayName(int w) { return WeekdayText(w); }

// n + 1 edges splitting the run from start over length into n parts as even as can be.
std::vector<int> Edges(int start, int length, int n) {
  std::vector<int> edges;
  // Integer division spreads the remainder over the parts: start 0, length 10, n 3 gives 0, 3, 6,
  // 10.
  for (int i = 0; i <= n; ++i) edges.push_back(start + length * i / n);
  return edges;
}

}  // namespace

std::vector<TYearMonth> MonthsBetween(TYearMonth first, TYearMonth last) {
  std::vector<TYearMonth> months;
  // Steps a month at a time, wrapping December to January of the next year; when last is before
  // first the loop never runs.
  for (TYearMonth m = first; m <= last;) {
    months.push_back(m);
    if (++m.Month > 12) {
      m.Month = 1;
      ++m.Year;
    }
  }
  return months;
}

TCalendarLook PaperLook(const TCalendarLook& look) {
  TCalendarLook paper = look;
  // Only the today marking is turned off; the rest of look is copied as it stands.
  paper.Colors.MarkToday = false;
  return paper;
}

void DrawMonthSheet(QPainter& painter, const QRect& page, TYearMonth month,
                    const TMonthSheetOptions& options, TDayCellPainter& cells) {
  painter.save();
  painter.fillRect(page, Qt::white);

  // The heading: the year with the era years of the month, and the month.
  painter.setFont(PlainFont(options.GridFont, kHeadingPoints, true));
  painter.setPen(ToQColor(kPlainBlack));
  const int heading_height = TextHeight(painter) * 3 / 2;
  painter.drawText(QRect(page.left(), page.top(), page.width(), heading_height),
                   Qt::AlignHCenter | Qt::AlignTop, MonthTitle(month.Year, month.Month));

  // The grid: a row of weekday names and six weeks, one-pixel lines between the cells.
  painter.setFont(PlainFont(options.GridFont, kWeekdayPoints, false));
  const QRect grid(page.left(), page.top() + heading_height, page.width(),
                   page.height() - heading_height);
  const int names_bottom = grid.top() + TextHeight(painter) + 6;
  // Eight edges for seven columns; the width less one puts the last edge on the page's last pixel
  // column.
  const std::vector<int> xs = Edges(grid.left(), grid.width() - 1, 7);
  std::vector<int> ys =
      Edges(names_bottom, grid.top() + grid.height() - 1 - names_bottom, kWeekRows);
  // With the grid's top put in front, ys holds eight edges: row 0 is the weekday names, rows 1 to
  // 6 the weeks.
  ys.insert(ys.begin(), grid.top());
  for (int x : xs)
    painter.fillRect(QRect(x, ys.front(), 1, ys.back() - ys.front() + 1), ToQColor(kLine));
  for (int y : ys)
    painter.fillRect(QRect(xs.front(), y, xs.back() - xs.front() + 1, 1), ToQColor(kLine));
  const auto cell = [&](int col, int row) {
    // A cell is the inside of its lines, one pixel in from the edges on each side.
    return QRect(QPoint(xs[col] + 1, ys[row] + 1), QPoint(xs[col + 1] - 1, ys[row + 1] - 1));
  };

  for (int col = 0; col < 7; ++col) {
    // Column 0 is StartOfWeek's weekday: with StartOfWeek 1, column 0 is Monday and column 6 is (6
    // + 1) % 7 = 0, Sunday.
    const int w = (col + options.StartOfWeek) % 7;
    const QRect r = cell(col, 0);
    painter.fillRect(r, ToQColor(kHeaderBackground));
    painter.setPen(ToQColor(WeekdayTextColor(w)));
    painter.drawText(r, Qt::AlignCenter, WeekdayName(w));
  }

  const DateSerial first = EncodeDate(month.Year, month.Month, 1);
  // Days of the previous month before the 1st, taking DayOfWeek less one as 0 = Sunday; adding 7
  // before the last % keeps it non-negative. A 1st on a Sunday with weeks from Monday gives (1 - 1
  // - 1) % 7 = -1, then (-1 + 7) % 7 = 6.
  const int lead = ((DayOfWeek(first) - 1 - options.StartOfWeek) % 7 + 7) % 7;
  for (int row = 1; row <= kWeekRows; ++row) {
    for (int col = 0; col < 7; ++col) {
      // Dates before the 1st and after the month's end fill the leading and trailing cells with
      // the neighbouring months' days.
      const DateSerial date = first - lead + col + 7 * (row - 1);
      const YMD ymd = DecodeDate(date);
      const bool this_month = ymd.year == month.Year && ymd.month == month.Month;
      const QRect r = cell(col, row);
      painter.save();
      // Clipping keeps the cell's drawing off the grid lines and the neighbouring cells.
      painter.setClipRect(r);
      // The cell itself, drawn as on the screen; then the day number over it in the date font
      // the cell leaves, in the weekday's colour (grey outside the month), as the grid draws it.
      painter.save();
      cells.Draw(painter, date, this_month, r.adjusted(1, 1, -1, -1), options.Lines);
      // The font is read before restore, which would drop the date font Draw leaves.
      const QFont left = painter.font();
      painter.restore();
      QFont number = left;
      number.setBold(false);
      number.setItalic(false);
      number.setUnderline(false);
      number.setStrikeOut(false);
      painter.setFont(number);
      painter.setPen(
          ToQColor(this_month ? WeekdayTextColor((col + options.StartOfWeek) % 7) : kPlainGrey));
      // Three pixels in: one for the inset passed to Draw, two where the cell drawing puts its day
      // number.
      TextOut(painter, r.left() + 3, r.top() + 3, QString::number(ymd.day));
      painter.restore();
    }
  }
  painter.restore();
}

void SetUpSheetPages(QPagedPaintDevice& device) {
  SetUpSheetPage(device, QPageSize(QPageSize::A4), QPageLayout::Landscape);
}

bool DrawMonthSheets(QPagedPaintDevice& device, const std::vector<TYearMonth>& months,
                     const TMonthSheetOptions& options, TDayCellPainter& cells) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page(0, 0, device.width(), device.height());
  for (size_t i = 0; i < months.size(); ++i) {
    // A new page only between months, since painting starts on the device's first page.
    if (i > 0) device.newPage();
    DrawMonthSheet(painter, page, months[i], options, cells);
  }
  return painter.end();
}

void WriteMonthSheetsPdf(const QString& path, const std::vector<TYearMonth>& months,
                         const TMonthSheetOptions& options, TDayCellPainter& cells,
                         const QString& creator) {
  // The PDF title names the first month; with no months it is empty and WriteSheetPdf sets none.
  const QString title = months.empty() ? QString()
                                       : QCoreApplication::translate("TMonthSheet", "%1年 %2月")
                                             .arg(months.front().Year)
                                             .arg(months.front().Month);
  WriteSheetPdf(path, title, creator, [&](QPdfWriter& writer) {
    SetUpSheetPages(writer);
    return DrawMonthSheets(writer, months, options, cells);
  });
}

}  // namespace hol
