// A day cell of the calendar, drawn alike on the screen and on paper.
#include "print/day_cell_painter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <initializer_list>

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
// Where the grid puts the day number in the cell's rectangle.
constexpr int kNumberInset = 2;
// The room kept between an event's line and a place it gives way to.
constexpr int kPlaceGap = 2;
// The events begin this far below the cell's top, the rokuyo and term lines this far right of
// its left.
constexpr int kEventsInset = 2;
constexpr int kLinesInset = 2;

// The place of a text with its top-left corner at (x, y) in a font.
QRect TextPlace(const QFont& font, int x, int y, const QString& text) {
  const QFontMetrics metrics(font);
  return QRect(x, y, metrics.horizontalAdvance(text), metrics.height());
}

// The line of text in a font from top down in area, right-aligned, giving way to the places
// kept: on a line beside one of them only right of it. A text too long for its room loses whole
// characters from its end to "…"; when not one of them would show beside a place, the line
// goes below the place.
TCellLayout::TEventLine PlaceLine(const QRect& area, int top, const QFont& font,
                                  const QString& text, std::initializer_list<QRect> kept) {
  const QFontMetrics metrics(font);
  const int height = metrics.height();
  const int right = area.left() + area.width();  // first pixel column right of the area
  for (;;) {
    int left = area.left();
    int below = top;  // the first row under every place beside the line
    for (const QRect& place : kept) {
      if (place.isEmpty() || top > place.bottom() || top + height <= place.top()) continue;
      left = std::max(left, place.right() + 1 + kPlaceGap);
      below = std::max(below, place.bottom() + 1);
    }
    TCellLayout::TEventLine line;
    line.Room = QRect(left, top, std::max(0, right - left), height);
    line.Text = text;
    if (metrics.horizontalAdvance(text) > line.Room.width()) {
      line.Text = line.Room.width() > 0
                      ? metrics.elidedText(text, Qt::ElideRight, line.Room.width())
                      : QString();
    }
    const bool shows_some = line.Text == text || line.Text.size() > 1;  // more than "…"
    if (shows_some || below == top) {
      const int width = metrics.horizontalAdvance(line.Text);
      line.Ink = QRect(right - width, top, width, height);
      return line;
    }
    top = below;
  }
}

}  // namespace

TDayCellPainter::TDayCellPainter(const THolidays& holidays, const TCalendarLook& look)
    : look_(look), query_(holidays, look.Colors) {}

QString TDayCellPainter::MoreText(int hidden) {
  return QCoreApplication::translate("TDayCellPainter", "他 %1 件").arg(hidden);
}

QFont TDayCellPainter::EntryFont(const THolidayData* entry) {
  reader_.Read(entry);
  return fonts_.EventFont(look_.Font(kEventFont), reader_.FontSize(), reader_.GetFlag(flBold),
                          reader_.GetFlag(flItalic));
}

QFont TDayCellPainter::MoreFont() {
  const TFontSpec& event_font = look_.Font(kEventFont);
  return fonts_.EventFont(event_font, event_font.Size, false, false);
}

TCellLayout TDayCellPainter::Layout(DateSerial date, const QRect& rect, const TCellLines& lines) {
  return LayOut(query_.Day(date), rect, lines);
}

TCellLayout TDayCellPainter::LayOut(const TDayAnswer& day, const QRect& rect,
                                    const TCellLines& lines) {
  TCellLayout layout;
  const YMD ymd = DecodeDate(day.Date);

  // The day number at the top left, two pixels in.
  layout.Number =
      TextPlace(fonts_.Font(kDateFont, look_.Font(kDateFont)), rect.left() + kNumberInset,
                rect.top() + kNumberInset, QString::number(ymd.day));

  // The rokuyo and the solar term at the left, below the room the day number takes: one and a
  // half date fonts below the top.
  const int x = rect.left() + kLinesInset;
  int y = rect.top() + std::max(0, look_.Font(kDateFont).Size * 3 / 2);
  if (lines.Rokuyo) {
    const int r = day.Old.RokuyoIndex();
    layout.Rokuyo = TextPlace(fonts_.Font(r, look_.Font(r)), x, y, RokuyoText(r));
    y += layout.Rokuyo.height() + 1;
  }
  const QFont& term_font = fonts_.Font(kTermFont, look_.Font(kTermFont));
  if (lines.Terms && day.Old.IsTermDay()) {
    layout.Term = TextPlace(term_font, x, y, TermText(day.Old.Term));
    y += layout.Term.height() + 1;
  }
  if (lines.Seasonal && !day.Seasonal.Empty())
    layout.Seasonal = TextPlace(term_font, x, y, SeasonalDaysText(day.Seasonal));

  // The events in the rest, one pixel apart, each in its rule's size. Only whole lines are
  // drawn; when some events do not fit, the last line that does counts them.
  const auto place = [&](int top, const QFont& font, const QString& text) {
    return PlaceLine(rect, top, font, text,
                     {layout.Number, layout.Rokuyo, layout.Term, layout.Seasonal});
  };
  const int bottom = rect.top() + rect.height();  // first pixel row below the cell
  const QFont more_font = MoreFont();
  const int count = static_cast<int>(day.Entries.size());
  int top = rect.top() + kEventsInset;
  for (int i = 0; i < count; ++i) {
    const THolidayData* entry = day.Entries[static_cast<size_t>(i)];
    const QFont font = EntryFont(entry);
    TCellLayout::TEventLine line = place(top, font, SjisToQString(reader_.DisplayName(ymd.year)));
    line.Entry = i;
    // This event fits when its line does and, unless it is the last, the count line after it.
    bool fits = line.Room.bottom() < bottom;
    if (fits && i + 1 < count)
      fits =
          place(line.Room.bottom() + 2, more_font, MoreText(count - i - 1)).Room.bottom() < bottom;
    if (!fits) {
      const TCellLayout::TEventLine rest = place(top, more_font, MoreText(count - i));
      if (rest.Room.bottom() < bottom || i == 0) layout.Events.push_back(rest);
      break;
    }
    layout.Events.push_back(line);
    top = line.Room.bottom() + 2;
  }
  return layout;
}

void TDayCellPainter::Draw(QPainter& canvas, DateSerial date, bool this_month, const QRect& rect,
                           const TCellLines& lines) {
  // The day's entries, colour and old calendar; where each part goes; the cell's background.
  const TDayAnswer day = query_.Day(date);
  const TCellLayout layout = LayOut(day, rect, lines);
  const QColor background = ToQColor(this_month ? day.Color : kOtherMonthBackground);
  const QColor grey = ToQColor(kOtherMonthText);
  canvas.setBrush(background);
  canvas.fillRect(rect, background);

  // The events, each in its rule's size, style and colour, and the count line.
  for (const TCellLayout::TEventLine& line : layout.Events) {
    if (line.Entry < 0) {
      canvas.setFont(MoreFont());
      canvas.setPen(this_month ? ToQColor(kMoreText) : grey);
    } else {
      const THolidayData* entry = day.Entries[static_cast<size_t>(line.Entry)];
      canvas.setFont(EntryFont(entry));
      canvas.setPen(this_month ? ToQColor(EventTextColor(static_cast<int>(KindOf(*entry)),
                                                         FieldBits(entry->Attr, rfColor)))
                               : grey);
    }
    TextRect(canvas, line.Room, line.Ink.left(), line.Ink.top(), line.Text);
  }

  // The rokuyo in its own font.
  const TKyureki& kyureki = day.Old;
  if (lines.Rokuyo) {
    const int r = kyureki.RokuyoIndex();
    const TFontSpec& spec = look_.Font(r);
    canvas.setFont(fonts_.Font(r, spec));
    canvas.setPen(this_month ? ToQColor(spec.Color) : grey);
    TextOut(canvas, layout.Rokuyo.left(), layout.Rokuyo.top(), RokuyoText(r));
  }

  // The solar term beginning on the day, on the cell's background when it stands alone.
  if (lines.Terms && kyureki.IsTermDay()) {
    const TFontSpec& spec = look_.Font(kTermFont);
    canvas.setFont(fonts_.Font(kTermFont, spec));
    canvas.setPen(this_month ? ToQColor(spec.Color) : grey);
    if (!lines.Rokuyo) canvas.fillRect(layout.Term, background);
    TextOut(canvas, layout.Term.left(), layout.Term.top(), TermText(kyureki.Term));
  }

  // The seasonal days in the solar term's font, on a line of their own.
  if (!layout.Seasonal.isNull()) {
    const TFontSpec& spec = look_.Font(kTermFont);
    canvas.setFont(fonts_.Font(kTermFont, spec));
    canvas.setPen(this_month ? ToQColor(spec.Color) : grey);
    TextOut(canvas, layout.Seasonal.left(), layout.Seasonal.top(), SeasonalDaysText(day.Seasonal));
  }

  // The day number comes over it in the date font.
  canvas.setFont(fonts_.Font(kDateFont, look_.Font(kDateFont)));
}

}  // namespace hol
