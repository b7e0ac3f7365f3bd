// A day cell of the calendar, drawn alike on the screen and on paper.
#include "print/day_cell_painter.h"

#include <QPainter>
#include <algorithm>

#include "almanac/kyureki.h"
#include "controls/canvas_text.h"
#include "controls/color_value.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Texts of a day outside the displayed month, and the background of its cell.
constexpr TColor kOtherMonthText = RGB(128, 128, 128);
constexpr TColor kOtherMonthBackground = RGB(192, 192, 192);

}  // namespace

TDayCellPainter::TDayCellPainter(THolidays& holidays, THolidayOp& rule_op)
    : holidays_(holidays), rule_op_(rule_op) {}

void TDayCellPainter::Draw(QPainter& canvas, DateSerial date, bool this_month, const QRect& rect,
                           const TCellLines& lines) {
  // 1-2. The year of the cell, and the date font's size.
  const int year = DecodeDate(date).year;
  canvas.setFont(fonts_.Font(kDateFont, holidays_.Fonts(kDateFont)));
  const int date_points = holidays_.Fonts(kDateFont).Size;

  // 3-4. The day's entries and colour; the cell's background.
  holidays_.SetDay(date);
  const QColor background = ToQColor(this_month ? holidays_.DayColor : kOtherMonthBackground);
  canvas.setBrush(background);
  canvas.fillRect(rect, background);

  // 5-8. The events from the top, right-aligned, each in its rule's size, style and colour.
  QRect events = rect.adjusted(0, 2, 0, 0);
  const TFontSpec& event_font = holidays_.Fonts(kEventFont);
  rule_op_.SetDate(date);
  for (int i = 0; i < holidays_.DayCount(); ++i) {
    if (events.height() <= 0) break;  // the rest lies below the cell and would be clipped away
    rule_op_.Rec = holidays_.DayItem(i);
    const TColor color = this_month ? EventTextColor(static_cast<int>(rule_op_.GetField(rfKind)),
                                                     rule_op_.GetField(rfColor))
                                    : kOtherMonthText;
    canvas.setFont(fonts_.EventFont(event_font, rule_op_.FontSize(), rule_op_.GetFlag(flBold),
                                    rule_op_.GetFlag(flItalic)));
    canvas.setPen(ToQColor(color));
    const QString text = SjisToQString(rule_op_.DisplayName(year));
    const int x = events.left() + events.width() - TextWidth(canvas, text);
    TextRect(canvas, events, x, events.top(), text);
    events.setTop(events.top() + TextHeight(canvas) + 1);
  }

  // 9. The rokuyo and solar-term lines, below the room the day number takes.
  const int x = rect.left() + 2;
  int y = rect.top() + std::max(0, date_points * 3 / 2);
  const TKyureki& kyureki = holidays_.Kyureki();

  // 10. The rokuyo in its own font.
  if (lines.Rokuyo) {
    const int r = kyureki.RokuyoIndex();
    const TFontSpec& spec = holidays_.Fonts(r);
    canvas.setFont(fonts_.Font(r, spec));
    canvas.setPen(ToQColor(this_month ? spec.Color : kOtherMonthText));
    TextOut(canvas, x, y, SjisToQString(kyureki.RokuyoName()));
    y += TextHeight(canvas) + 1;
  }

  // 11. The solar term beginning on the day.
  if (kyureki.IsTermDay() && lines.Terms) {
    const TFontSpec& spec = holidays_.Fonts(kTermFont);
    canvas.setFont(fonts_.Font(kTermFont, spec));
    canvas.setPen(ToQColor(this_month ? spec.Color : kOtherMonthText));
    const QString term = SjisToQString(kyureki.TermName());
    if (!lines.Rokuyo) {
      canvas.fillRect(QRect(x, y, TextWidth(canvas, term), TextHeight(canvas)), background);
    }
    TextOut(canvas, x, y, term);
  }

  // 12. The day number comes over it in the date font.
  canvas.setFont(fonts_.Font(kDateFont, holidays_.Fonts(kDateFont)));
}

}  // namespace hol
