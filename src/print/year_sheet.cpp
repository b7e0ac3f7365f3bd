// The year on one page.
#include "print/year_sheet.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "controls/calendar_titles.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "controls/year_layout.h"
#include "controls/year_view.h"
#include "print/cell_fonts.h"
#include "print/day_cell_painter.h"
#include "print/sheet_pdf.h"
#include "rules/holiday_op.h"
#include "rules/rule_layout.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The sizes of the texts, in points.
constexpr int kTitlePoints = 18;
constexpr int kCaptionPoints = 11;
constexpr int kYearWeekdayPoints = 7;
constexpr int kNumberPoints = 9;
constexpr int kRokuyoPoints = 5;
constexpr int kListPoints = 6;

// Room between the months, in pixels, and the share of each month's height its list takes.
constexpr int kMonthGap = 14;
// Passed to the layout as NotesPercent: 30 gives each month's list three tenths of its height.
constexpr int kListPercent = 30;

constexpr TColor kRokuyoText = RGB(96, 96, 96);
constexpr TColor kCellLine = RGB(200, 200, 200);

// The height of a line of text in a font on a device.
int LineHeight(const QPaintDevice* device, const QFont& font) {
  // Measured against the device, so heights match the resolution the sheet is drawn at.
  return QFontMetrics(font, device).height();
}

// The thin lines between the cells of a month's six weeks, and around them.
void DrawCellLines(QPainter& painter, const TMonthPlace& place) {
  const QColor line = ToQColor(kCellLine);
  const QRect& weeks = place.Weeks;
  // Seven horizontal lines bound six weeks and eight vertical ones seven columns; each is one
  // pixel longer than the weeks' rectangle so it covers the far line's pixel.
  for (int row = 0; row <= 6; ++row)
    painter.fillRect(
        QRect(weeks.left(), weeks.top() + row * place.Cell.height(), weeks.width() + 1, 1), line);
  for (int col = 0; col <= 7; ++col)
    painter.fillRect(
        QRect(weeks.left() + col * place.Cell.width(), weeks.top(), 1, weeks.height() + 1), line);
}

// The list under a month: one listed day a line, "3 憲法記念日", in one column or, when they do
// not fit, two; when they do not fit in two either, the last line counts the rest.
void DrawList(QPainter& painter, const QRect& area, const std::vector<TListedDay>& listed,
              const QFont& font) {
  // Nothing is drawn for a month with no listed days or no room.
  if (listed.empty() || area.isEmpty()) return;
  painter.setFont(font);
  const QFontMetrics metrics(font, painter.device());
  const int line = metrics.height();
  // Two pixels in at the sides and three at the top.
  const QRect room = area.adjusted(2, 3, -2, 0);
  // Lines that fit in one column; a zero line height or too little room draws nothing.
  const int per_column = line > 0 ? room.height() / line : 0;
  if (per_column <= 0) return;
  const int count = static_cast<int>(listed.size());
  const int columns = count > per_column ? 2 : 1;
  const int places = per_column * columns;
  // With per_column 5: 4 days take one column; 7 take two and all show; 12 fill 10 places, so 9
  // show and the tenth line counts the other 3.
  const int shown = count > places ? places - 1 : count;
  const int column_width = room.width() / columns;
  // Day numbers are right-aligned in the width of "00", so one- and two-digit days line up.
  const int day_width = metrics.horizontalAdvance(QStringLiteral("00"));
  const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
  const auto slot = [&](int i) {
    return QPoint(room.left() + i / per_column * column_width, room.top() + i % per_column * line);
  };
  for (int i = 0; i < shown; ++i) {
    const TListedDay& day = listed[static_cast<size_t>(i)];
    const QPoint at = slot(i);
    painter.setPen(ToQColor(day.DayOff ? kPlainRed : kPlainBlack));
    painter.drawText(QRect(at.x(), at.y(), day_width, line), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(day.Day));
    // The name gets what the column leaves after the day and a space on each side, never below
    // zero, and is cut with an ellipsis when longer.
    const int name_width = std::max(0, column_width - day_width - 2 * gap);
    painter.drawText(QRect(at.x() + day_width + gap, at.y(), name_width, line),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(day.Name, Qt::ElideRight, name_width));
  }
  if (shown < count) {
    // The count takes the last slot, in the names' column, in black.
    const QPoint at = slot(shown);
    painter.setPen(ToQColor(kPlainBlack));
    painter.drawText(QRect(at.x() + day_width + gap, at.y(), column_width - day_width - gap, line),
                     Qt::AlignLeft | Qt::AlignVCenter, TDayCellPainter::MoreText(count - shown));
  }
}

}  // namespace

bool ListedOnYearSheet(const THolidayData& entry) {
  // The mark is encoded once with Sjis to match the byte strings entry names hold, then compared
  // as a prefix; kinds up to rkDayOff count as days off.
  static const std::string mark = Sjis("■");
  return KindOf(entry) <= rkDayOff || entry.Name.compare(0, mark.size(), mark) == 0;
}

std::vector<TListedDay> ListedDaysOf(const TDayAnswer& day) {
  std::vector<TListedDay> listed;
  const YMD ymd = DecodeDate(day.Date);
  THolidayOp reader;
  for (const THolidayData* entry : day.Entries) {
    if (!ListedOnYearSheet(*entry)) continue;
    // The reader must read the entry before DisplayName, which is asked for the day's year.
    reader.Read(entry);
    listed.push_back(
        {ymd.day, SjisToQString(reader.DisplayName(ymd.year)), KindOf(*entry) <= rkDayOff});
  }
  return listed;
}

TYearLayout LayOutYearSheet(const QRect& page, int year, const TYearSheetOptions& options,
                            const QPaintDevice* device) {
  TYearMetrics metrics;
  // Title one and a half lines, caption one line plus 4 pixels, weekday row one line plus 2, each
  // in the sheet's own sizes on device.
  metrics.Title = LineHeight(device, PlainFont(options.Face, kTitlePoints, true)) * 3 / 2;
  metrics.Caption = LineHeight(device, PlainFont(options.Face, kCaptionPoints, true)) + 4;
  metrics.Weekdays = LineHeight(device, PlainFont(options.Face, kYearWeekdayPoints, false)) + 2;
  metrics.Gap = kMonthGap;
  metrics.NotesPercent = kListPercent;
  // The grid's shape follows the page's size.
  return LayOutYear(year, options.StartOfWeek, page, YearShapeFor(page.size()), metrics);
}

void DrawYearSheet(QPainter& painter, const QRect& page, int year, const TYearSheetOptions& options,
                   const THolidays& rules) {
  painter.save();
  painter.fillRect(page, Qt::white);
  const QFont title_font = PlainFont(options.Face, kTitlePoints, true);
  const QFont caption_font = PlainFont(options.Face, kCaptionPoints, true);
  const QFont weekday_font = PlainFont(options.Face, kYearWeekdayPoints, false);
  const QFont number_font = PlainFont(options.Face, kNumberPoints, false);
  const QFont rokuyo_font = PlainFont(options.Face, kRokuyoPoints, false);
  const QFont list_font = PlainFont(options.Face, kListPoints, false);

  // Laid out on the painter's own device, so measured heights match what is drawn.
  const TYearLayout layout = LayOutYearSheet(page, year, options, painter.device());

  painter.setFont(title_font);
  painter.setPen(ToQColor(kPlainBlack));
  painter.drawText(layout.Title, Qt::AlignHCenter | Qt::AlignTop, YearTitle(year));

  const int rokuyo_line = LineHeight(painter.device(), rokuyo_font);
  // One query answers every day of the year.
  TDayQuery query(rules);
  for (const TMonthPlace& place : layout.Months) {
    // A month whose cell came out empty is skipped entirely, caption and list included.
    if (place.Cell.isEmpty()) continue;
    painter.setFont(caption_font);
    painter.setPen(ToQColor(kPlainBlack));
    painter.drawText(place.Caption, Qt::AlignCenter, MonthCaption(place.Month));
    painter.setFont(weekday_font);
    for (int col = 0; col < 7; ++col) {
      const int w = (col + layout.StartOfWeek) % 7;
      painter.setPen(ToQColor(WeekdayTextColor(w)));
      painter.drawText(place.WeekdayRect(col), Qt::AlignCenter, WeekdayText(w));
    }
    DrawCellLines(painter, place);

    // Each day's number in its colour, the rokuyo under it; the listed days gathered.
    std::vector<TListedDay> listed;
    const int days = DaysInMonth(year, place.Month);
    for (int d = 1; d <= days; ++d) {
      // Index of the day in the six-by-seven grid: with Lead 3, day 1 is k 3 (column 3, row 0) and
      // day 10 is k 12 (column 5, row 1).
      const int k = place.Lead + d - 1;
      // One pixel in from the top and left keeps text off the cell lines.
      const QRect cell = place.CellRect(k % 7, k / 7).adjusted(1, 1, 0, 0);
      const TDayAnswer day = query.Day(place.First + d - 1);
      QRect number = cell;
      if (options.Rokuyo) {
        // The rokuyo takes one line of its font, but never more than half the cell; the number is
        // centred in what is left above.
        const int rokuyo_height = std::min(cell.height() / 2, rokuyo_line);
        number.setBottom(cell.bottom() - rokuyo_height);
        painter.setFont(rokuyo_font);
        painter.setPen(ToQColor(kRokuyoText));
        painter.drawText(QRect(cell.left(), number.bottom() + 1, cell.width(), rokuyo_height),
                         Qt::AlignHCenter | Qt::AlignTop, RokuyoText(day.Old.RokuyoIndex()));
      }
      painter.setFont(number_font);
      painter.setPen(ToQColor(YearDayNumberColor(day)));
      painter.drawText(number, Qt::AlignCenter, QString::number(d));
      // Listed days gather in day order, then in each day's entry order.
      const std::vector<TListedDay> of_day = ListedDaysOf(day);
      listed.insert(listed.end(), of_day.begin(), of_day.end());
    }
    DrawList(painter, place.Notes, listed, list_font);
  }
  painter.restore();
}

void SetUpYearSheetPage(QPagedPaintDevice& device, const TYearSheetOptions& options) {
  SetUpSheetPage(device, QPageSize(options.Paper), options.Orientation);
}

bool DrawYearSheetOn(QPagedPaintDevice& device, int year, const TYearSheetOptions& options,
                     const THolidays& rules) {
  QPainter painter;
  // False when the device cannot be painted on; otherwise end's result.
  if (!painter.begin(&device)) return false;
  DrawYearSheet(painter, QRect(0, 0, device.width(), device.height()), year, options, rules);
  return painter.end();
}

void WriteYearSheetPdf(const QString& path, int year, const TYearSheetOptions& options,
                       const THolidays& rules, const QString& creator) {
  // The PDF is titled with the year's title; the callback sets the page up, then draws.
  WriteSheetPdf(path, YearTitle(year), creator, [&](QPdfWriter& writer) {
    SetUpYearSheetPage(writer, options);
    return DrawYearSheetOn(writer, year, options, rules);
  });
}

}  // namespace hol
