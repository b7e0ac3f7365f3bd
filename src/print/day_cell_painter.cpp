// A day cell of the calendar, drawn alike on the screen and on paper.
#include "print/day_cell_painter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "almanac/kyureki.h"
#include "controls/canvas_text.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Texts of a day outside the displayed month, and the background of its cell.
constexpr TColor kOtherMonthText = RGB(128, 128, 128);
constexpr TColor kOtherMonthBackground = RGB(192, 192, 192);
// The line counting the events that do not fit.
constexpr TColor kMoreText = RGB(0, 0, 0);
// Where the grid puts the day number in the cell's rectangle, and the room kept to its right.
constexpr int kNumberInset = 2;
constexpr int kNumberGap = 2;

// Draws text right-aligned on the line at top of area, in the painter's font, on the brush: on
// a line beside the day number only right of keep_right. A text too long for its room loses
// whole characters from its end to "…".
void DrawEventLine(QPainter& canvas, const QRect& area, int top, int keep_right,
                   const QRect& number, QString text) {
  const QFontMetrics metrics(canvas.font());
  const bool beside_number = top < number.bottom() + 1 && top + metrics.height() > number.top();
  QRect line(area.left(), top, area.width(), area.top() + area.height() - top);
  if (beside_number) line.setLeft(std::max(area.left(), keep_right));
  int width = metrics.horizontalAdvance(text);
  if (width > line.width()) {
    text = line.width() > 0 ? metrics.elidedText(text, Qt::ElideRight, line.width()) : QString();
    width = metrics.horizontalAdvance(text);
  }
  TextRect(canvas, line, area.left() + area.width() - width, top, text);
}

}  // namespace

TDayCellPainter::TDayCellPainter(const THolidays& holidays)
    : holidays_(holidays), query_(holidays) {}

QString TDayCellPainter::MoreText(int hidden) {
  return QCoreApplication::translate("TDayCellPainter", "他 %1 件").arg(hidden);
}

void TDayCellPainter::Draw(QPainter& canvas, DateSerial date, bool this_month, const QRect& rect,
                           const TCellLines& lines) {
  // 1-2. The year of the cell, and the date font's size.
  const YMD ymd = DecodeDate(date);
  const int year = ymd.year;
  canvas.setFont(fonts_.Font(kDateFont, holidays_.Fonts(kDateFont)));
  const int date_points = holidays_.Fonts(kDateFont).Size;
  // The day number drawn over the cell afterwards: the events give way to it.
  const QString day_number = QString::number(ymd.day);
  const QRect number(rect.left() + kNumberInset, rect.top() + kNumberInset,
                     TextWidth(canvas, day_number), TextHeight(canvas));
  const int keep_right = number.left() + number.width() + kNumberGap;

  // 3-4. The day's entries and colour; the cell's background.
  const TDayAnswer day = query_.Day(date);
  const QColor background = ToQColor(this_month ? day.Color : kOtherMonthBackground);
  canvas.setBrush(background);
  canvas.fillRect(rect, background);

  // 5-8. The events from the top, right-aligned, each in its rule's size, style and colour. Only
  // whole lines are drawn; when some events do not fit, the last line that does counts them.
  QRect events = rect.adjusted(0, 2, 0, 0);
  const int bottom = rect.top() + rect.height();  // first pixel row below the cell
  const TFontSpec& event_font = holidays_.Fonts(kEventFont);
  const int count = static_cast<int>(day.Entries.size());
  const auto font_of = [&](const THolidayData* entry) {
    reader_.Read(entry);
    return fonts_.EventFont(event_font, reader_.FontSize(), reader_.GetFlag(flBold),
                            reader_.GetFlag(flItalic));
  };
  const QFont more_font = fonts_.EventFont(event_font, event_font.Size, false, false);
  const int more_height = QFontMetrics(more_font).height();
  for (int i = 0; i < count; ++i) {
    const THolidayData* entry = day.Entries[static_cast<size_t>(i)];
    const QFont font = font_of(entry);
    const int height = QFontMetrics(font).height();
    const bool last = i == count - 1;
    // This event fits when its line does and, unless it is the last, the count line after it.
    const int needed = last ? height : height + 1 + more_height;
    if (events.top() + needed > bottom) {
      if (events.top() + more_height <= bottom || i == 0) {
        canvas.setFont(more_font);
        canvas.setPen(ToQColor(this_month ? kMoreText : kOtherMonthText));
        DrawEventLine(canvas, events, events.top(), keep_right, number, MoreText(count - i));
      }
      break;
    }
    const TColor color = this_month ? EventTextColor(static_cast<int>(KindOf(*entry)),
                                                     FieldBits(entry->Attr, rfColor))
                                    : kOtherMonthText;
    canvas.setFont(font);
    canvas.setPen(ToQColor(color));
    reader_.Read(entry);
    DrawEventLine(canvas, events, events.top(), keep_right, number,
                  SjisToQString(reader_.DisplayName(year)));
    events.setTop(events.top() + height + 1);
  }

  // 9. The rokuyo and solar-term lines, below the room the day number takes.
  const int x = rect.left() + 2;
  int y = rect.top() + std::max(0, date_points * 3 / 2);
  const TKyureki& kyureki = day.Old;

  // 10. The rokuyo in its own font.
  if (lines.Rokuyo) {
    const int r = kyureki.RokuyoIndex();
    const TFontSpec& spec = holidays_.Fonts(r);
    canvas.setFont(fonts_.Font(r, spec));
    canvas.setPen(ToQColor(this_month ? spec.Color : kOtherMonthText));
    TextOut(canvas, x, y, RokuyoText(r));
    y += TextHeight(canvas) + 1;
  }

  // 11. The solar term beginning on the day.
  if (kyureki.IsTermDay() && lines.Terms) {
    const TFontSpec& spec = holidays_.Fonts(kTermFont);
    canvas.setFont(fonts_.Font(kTermFont, spec));
    canvas.setPen(ToQColor(this_month ? spec.Color : kOtherMonthText));
    const QString term = TermText(kyureki.Term);
    if (!lines.Rokuyo) {
      canvas.fillRect(QRect(x, y, TextWidth(canvas, term), TextHeight(canvas)), background);
    }
    TextOut(canvas, x, y, term);
  }

  // 12. The day number comes over it in the date font.
  canvas.setFont(fonts_.Font(kDateFont, holidays_.Fonts(kDateFont)));
}

}  // namespace hol
