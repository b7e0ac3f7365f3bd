/*
 * Draws and drives a month calendar grid: a header row of weekday names over six week rows of
 * seven days. The selected date date_ decides the displayed month. UpdateCalendar derives
 * first_date_ and lead_days_ from it, and CellToDate, GetCellText, IsThisMonth and the drawing all
 * read those two fields, so every change of date, month or week start has to pass through
 * UpdateCalendar before painting. SetDate sends a month change through Change, which emits
 * monthChanged before SetDate emits dateChanged. DrawCell colours each day cell, hands it to the
 * owner's OnDrawCell, then draws the OnEventDefine symbols and the day number.
 */
#include "controls/diary.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>
#include <algorithm>

#include "common/clock.h"
#include "controls/canvas_text.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "controls/qt_font.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Background of day cells outside the displayed month; it replaces the weekday colour.
constexpr TColor kAdjacentBackground = RGB(221, 221, 221);

// 0 = Sunday .. 6 = Saturday.
int WeekdayIndexOf(DateSerial date) { return WeekdayIndex(DayOfWeek(date)); }

// Right and bottom edges as exclusive coordinates.
int RightOf(const QRect& r) { return r.left() + r.width(); }
int BottomOf(const QRect& r) { return r.top() + r.height(); }

}  // namespace

// Seven columns by seven rows, the first row fixed as the weekday header; the date starts at today
// and UpdateCalendar lays it out without emitting any signal.
TDiary::TDiary(QWidget* parent)
    : TCustomGrid(parent),
      day_colors_{RGB(255, 238, 238), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(221, 221, 255)},
      today_color_(RGB(0, 255, 255)),
      holiday_color_(RGB(255, 204, 204)),
      event_color_(RGB(0, 0, 255)) {
  SetColCount(7);
  SetRowCount(7);
  SetFixedRows(1);
  SetDrawFocusSelected(true);
  SetDefaultDrawing(true);
  date_ = Today();
  UpdateCalendar();
}

TDiary::~TDiary() = default;

int TDiary::Year() const { return DecodeDate(date_).year; }
int TDiary::Month() const { return DecodeDate(date_).month; }
int TDiary::Day() const { return DecodeDate(date_).day; }

void TDiary::SetDate(DateSerial date) {
  if (date == date_) return;
  // This test must run before date_ is overwritten: IsThisMonth compares against first_date_,
  // which still describes the old month.
  const bool same_month = IsThisMonth(date);
  date_ = date;
  if (same_month) {
    UpdateCalendar();
  } else {
    Change();
  }
  // Emitted after any monthChanged, so a dateChanged listener finds the new month already laid
  // out.
  emit dateChanged(date_);
}

void TDiary::SetYear(int value) {
  const YMD ymd = DecodeDate(date_);
  if (value < 1 || value > 9999 || value == ymd.year) return;
  // The day is clamped to the target month's length: 29 Feb 2024 with SetYear(2023) becomes 28 Feb
  // 2023.
  SetDate(EncodeDate(value, ymd.month, std::min(ymd.day, hol::DaysInMonth(value, ymd.month))));
}

void TDiary::SetMonth(int value) {
  const YMD ymd = DecodeDate(date_);
  if (value < 1 || value > 12 || value == ymd.month) return;
  SetDate(EncodeDate(ymd.year, value, std::min(ymd.day, hol::DaysInMonth(ymd.year, value))));
}

void TDiary::SetDay(int value) {
  const YMD ymd = DecodeDate(date_);
  // The range check uses the current month's length, so 31 is refused in a 30-day month.
  if (value < 1 || value > DaysInMonth() || value == ymd.day) return;
  SetDate(EncodeDate(ymd.year, ymd.month, value));
}

void TDiary::SetStartOfWeek(int value) {
  // Out-of-range values are clamped rather than refused; the layout is redone but no signal is
  // sent, since the date stays the same.
  value = std::clamp(value, 0, 6);
  if (value == start_of_week_) return;
  start_of_week_ = value;
  UpdateCalendar();
}

void TDiary::MoveMonth(int years, int months) {
  const int d = DecodeDate(date_).day;
  const YMD first = DecodeDate(first_date_);
  // The month steps from the displayed month (first_date_) while the day comes from date_; one
  // wrap covers steps of -1, 0 or +1: from January 2024 with months -1, m becomes 0, so it wraps
  // to 12 and y to 2023.
  int y = first.year, m = first.month + months;
  if (m < 1) {
    m = 12;
    --y;
  } else if (m > 12) {
    m = 1;
    ++y;
  }
  y += years;
  if (y < 1 || y > 9999) return;  // not representable as a date
  // 31 Jan 2024 moved one month ahead gives min(31, 29) = 29 Feb 2024.
  SetDate(EncodeDate(y, m, std::min(d, hol::DaysInMonth(y, m))));
}

int TDiary::DaysInMonth() const {
  const YMD ymd = DecodeDate(date_);
  return hol::DaysInMonth(ymd.year, ymd.month);
}

DateSerial TDiary::CellToDate(int col, int row) const {
  if (row < 1) return -1;
  // Row 1 starts lead_days_ before the 1st, so with lead_days_ 3 cell (0,1) is three days before
  // first_date_ and cell (3,1) is the 1st itself; each later row adds 7.
  return first_date_ - lead_days_ + col + 7 * (row - 1);
}

bool TDiary::IsThisMonth(DateSerial date) const {
  const YMD a = DecodeDate(date), b = DecodeDate(first_date_);
  return a.year == b.year && a.month == b.month;
}

QString TDiary::GetCellText(int col, int row) const {
  // With start_of_week_ 1, column 6 shows weekday (6 + 1) % 7 = 0.
  if (row == 0) return WeekdayText((col + start_of_week_) % 7);
  return QString::number(DecodeDate(CellToDate(col, row)).day);
}

void TDiary::UpdateCalendar() {
  const YMD ymd = DecodeDate(date_);
  first_date_ = EncodeDate(ymd.year, ymd.month, 1);
  // Adding 7 and taking the remainder again keeps the result in 0..6 when the difference is
  // negative: a month starting on Sunday (0) with start_of_week_ 1 gives (-1 % 7 + 7) % 7 = 6.
  lead_days_ = ((WeekdayIndexOf(first_date_) - start_of_week_) % 7 + 7) % 7;
  const int k = ymd.day - 1 + lead_days_;
  // k counts cells from the first cell of row 1; day 31 with lead_days_ 6 gives k = 36, column 1
  // of row 6, the largest k possible, so six week rows always suffice.
  FocusCell(k % 7, k / 7 + 1, false);
  update();
}

void TDiary::Change() {
  UpdateCalendar();
  emit monthChanged(Year(), Month());
}

void TDiary::Click() {
  // Header clicks (row 0) never change the date; the date is set before the base Click runs, so
  // its handlers already see the new date.
  if (Row() >= 1 && auto_change_ && !read_only_) SetDate(CellToDate(Col(), Row()));
  TCustomGrid::Click();
}

void TDiary::LayoutCells() {
  const int g = GridLineWidth();
  const int w = ClientWidth(), h = ClientHeight();
  // The header row takes the font height plus 4 pixels; the six week rows share what is left after
  // the seven grid lines.
  const int h0 = FontPixelHeight(font()) + 4;
  SetRowHeights(0, h0);
  int a = h - h0 - 7 * g;
  // Dividing what remains by the rows still to size spreads the leftover pixels, so heights differ
  // by at most one and add up exactly: 100 pixels give 16, 16, 17, 17, 17, 17.
  for (int k = 6; k >= 1; --k) {
    const int part = a / k;
    SetRowHeights(7 - k, part);
    a -= part;
  }
  int b = w - 7 * g;
  // Columns are spread the same way over the width left after seven grid lines.
  for (int i = 0; i <= 6; ++i) {
    const int part = b / (7 - i);
    SetColWidths(i, part);
    b -= part;
  }
}

void TDiary::resizeEvent(QResizeEvent* event) {
  TCustomGrid::resizeEvent(event);
  LayoutCells();
}

void TDiary::changeEvent(QEvent* event) {
  TCustomGrid::changeEvent(event);
  // The header height follows the font, so a font change needs a new layout.
  if (event->type() == QEvent::FontChange) LayoutCells();
}

void TDiary::DrawCell(int col, int row, QPainter& canvas, const QRect& rect, TGridDrawState state) {
  const QString text = GetCellText(col, row);
  // w is the weekday shown in this column; it picks both the text colour and the default
  // background.
  const int w = (col + start_of_week_) % 7;
  TColor text_color = WeekdayTextColor(w);
  QRect r = rect;

  // Header cells get a raised frame and the weekday name centred in a plain 10-point font.
  if (row == 0) {
    Frame3D(canvas, r, ToQColor(clBtnHighlight), ToQColor(clBtnShadow));
    r.adjust(1, 1, -1, -1);
    QFont header = canvas.font();
    header.setPointSize(10);
    header.setBold(false);
    header.setItalic(false);
    header.setUnderline(false);
    header.setStrikeOut(false);
    canvas.setFont(header);
    canvas.setPen(ToQColor(text_color));
    canvas.setBrush(ToQColor(FixedColor()));
    const int x = r.left() + (r.width() - TextWidth(canvas, text)) / 2;
    const int y = r.top() + (r.height() - TextHeight(canvas)) / 2;
    TextRect(canvas, r, x, y, text);
    return;
  }

  const DateSerial date = CellToDate(col, row);
  const bool this_month = IsThisMonth(date);
  TColor background = day_colors_[static_cast<size_t>(w)];
  TColor symbol_color;
  if (this_month) {
    // Today's colour wins over the holiday colour; a holiday that is today keeps the weekday text
    // colour.
    if (date == Today()) {
      background = today_color_;
    } else if (holiday_list_.CheckDay(date)) {
      text_color = kPlainRed;
      background = holiday_color_;
    }
    symbol_color = event_color_;
  } else {
    // Days of the adjacent months are greyed and italic, and their symbols are grey too.
    background = kAdjacentBackground;
    text_color = kPlainGrey;
    symbol_color = kPlainGrey;
    QFont italic = canvas.font();
    italic.setItalic(true);
    canvas.setFont(italic);
  }

  canvas.fillRect(r, ToQColor(background));
  canvas.setBrush(ToQColor(background));
  if (OnDrawCell) {
    // The handler runs between save and restore, so any pen, brush or other painter state it
    // changes is undone; only its font is carried over to the day number.
    canvas.save();
    OnDrawCell(this, date, this_month, canvas, r.adjusted(1, 1, -1, -1));
    const QFont left_font = canvas.font();  // what the handler leaves is kept for the day number
    canvas.restore();
    canvas.setFont(left_font);
  }

  // The selection frame is red when the grid has focus and grey otherwise; the 3-pixel inset that
  // follows keeps the symbols and the number inside it.
  if (state.Selected) FillFrame(canvas, r, 3, ToQColor(state.Focused ? kPlainRed : kPlainGrey));
  r.adjust(3, 3, -3, -3);
  const int x0 = r.left(), y0 = r.top();

  const uint8_t bits = OnEventDefine ? OnEventDefine(this, date) : 0;
  canvas.setPen(ToQColor(symbol_color));
  canvas.setBrush(ToQColor(symbol_color));
  DrawSymbols(canvas, date, bits, r, x0, y0, text);

  QFont number = canvas.font();
  // Any nonzero bits make the number bold, including upper bits that draw no symbol.
  number.setBold(bits != 0);
  number.setItalic(false);
  number.setUnderline(false);
  number.setStrikeOut(false);
  canvas.setFont(number);
  canvas.setPen(ToQColor(text_color));
  TextOut(canvas, x0, y0, text);
}

void TDiary::DrawSymbols(QPainter& canvas, DateSerial, uint8_t bits, const QRect& rect, int x0,
                         int y0, const QString& day_text) {
  // Only the low four bits select symbols.
  if ((bits & 0x0F) == 0) return;
  // The symbol size is a third of the font height plus one, at least 4: a 15-pixel font gives 6.
  const int s = std::max(FontPixelHeight(canvas.font()) / 3 + 1, 4);
  const int number_right = x0 + TextWidth(canvas, day_text);
  // Symbols stack downward from the top right corner, one column at a time, 2 pixels apart.
  int left = RightOf(rect) - s, top = y0;
  for (int i = 0; i < 4; ++i) {
    if (((bits >> i) & 1) == 0) continue;
    switch (i) {
      case 0: canvas.drawRect(left, top, s - 1, s - 1); break;
      case 1: canvas.drawEllipse(left, top, s - 1, s - 1); break;
      case 2:
        canvas.drawPolygon(QPolygon(
            {QPoint(left, top + s), QPoint(left + s / 2, top), QPoint(left + s, top + s)}));
        break;
      default:
        canvas.drawPolygon(QPolygon({QPoint(left, top), QPoint(left + s, top + s),
                                     QPoint(left + s, top), QPoint(left, top + s)}));
        break;
    }
    top += s + 2;
    // When a column reaches the bottom, the next one starts to its left; drawing stops once that
    // column would reach into the day number.
    if (top >= BottomOf(rect)) {
      top = y0;
      left -= s + 2;
      if (number_right > left) break;
    }
  }
}

}  // namespace hol
