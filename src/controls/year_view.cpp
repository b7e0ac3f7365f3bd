/*
 * Draws, hit-tests and tips the selected year from a TYearLayout that Layout() recomputes on each
 * use from the present size and fonts, so painting, clicks and tooltips always agree on where a
 * day lies. date_ is the only selection state. Clicks, keys, SetYear and MoveDays all go through
 * SetDate, which repaints just the two affected cells within a year, or everything when the year
 * changes. Each painted cell asks query_ for its day's answer at paint time, so nothing is cached
 * between paints.
 */
#include "controls/year_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "common/clock.h"
#include "controls/calendar_titles.h"
#include "controls/canvas_text.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Room around the grid, between the months and around texts, in pixels.
constexpr int kMargin = 4;
constexpr int kMonthGap = 10;
constexpr int kFrameWidth = 2;

// The first and last days the control selects.
const DateSerial kFirstDay = EncodeDate(1, 1, 1);
const DateSerial kLastDay = EncodeDate(9999, 12, 31);

// The control's font scaled by factor, bold or not, without other styles.
QFont ScaledFont(const QFont& base, double factor, bool bold) {
  QFont font = base;
  // The pixel size comes from QFontInfo, so a font set in points scales too; the result is never
  // below 1 pixel.
  font.setPixelSize(
      std::max(1, static_cast<int>(std::lround(QFontInfo(base).pixelSize() * factor))));
  font.setBold(bold);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

QFont TitleFont(const QFont& base) { return ScaledFont(base, 1.5, true); }
QFont CaptionFont(const QFont& base) { return ScaledFont(base, 1.0, true); }
QFont WeekdayFont(const QFont& base) { return ScaledFont(base, 0.85, false); }
QFont NumberFont(const QFont& base) { return ScaledFont(base, 1.0, false); }

// A day's cell less the line of pixels it leaves to its right and bottom neighbours.
QRect Inside(const QRect& cell) { return cell.adjusted(0, 0, -1, -1); }

}  // namespace

TYearView::TYearView(const THolidays& rules, QWidget* parent)
    : TYearView(rules, DefaultCalendarLook().Colors, parent) {}

TYearView::TYearView(const THolidays& rules, const TCellColors& colors, QWidget* parent)
    : QWidget(parent), query_(rules, colors), date_(Today()) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TYearView::~TYearView() = default;

int TYearView::Year() const { return DecodeDate(date_).year; }

void TYearView::SetDate(DateSerial date) {
  // The old and new cells are invalidated before date_ changes; the layout does not depend on the
  // day within the same year, so both cells come from one layout.
  if (date == date_ || date < kFirstDay || date > kLastDay) return;
  const bool same_year = DecodeDate(date).year == Year();
  if (same_year) {
    const TYearLayout layout = Layout();
    update(layout.DayRect(date_));
    update(layout.DayRect(date));
  } else {
    update();
  }
  date_ = date;
  if (!same_year) emit yearChanged(Year());
  emit dateChanged(date_);
}

void TYearView::SetYear(int year) {
  if (year < 1 || year > 9999) return;
  const YMD ymd = DecodeDate(date_);
  // The day is clamped to the target month, so 29 February 2024 moved to 2023 becomes the 28th.
  SetDate(EncodeDate(year, ymd.month, std::min(ymd.day, DaysInMonth(year, ymd.month))));
}

void TYearView::SetStartOfWeek(int value) {
  value = std::clamp(value, 0, 6);
  if (value == start_of_week_) return;
  start_of_week_ = value;
  update();
}

void TYearView::MoveDays(int days) {
  const DateSerial date = date_ + days;
  // An out-of-range step is ignored here rather than clamped, leaving the selection where it was.
  if (date >= kFirstDay && date <= kLastDay) SetDate(date);
}

TYearMetrics TYearView::Metrics() const {
  TYearMetrics metrics;
  // The title gets kMargin above and below its text; the area itself has no top margin.
  metrics.Title = QFontMetrics(TitleFont(font())).height() + 2 * kMargin;
  metrics.Caption = QFontMetrics(CaptionFont(font())).height() + 4;
  metrics.Weekdays = QFontMetrics(WeekdayFont(font())).height() + 2;
  metrics.Gap = kMonthGap;
  return metrics;
}

TYearLayout TYearView::Layout() const {
  // The area is indented left, right and bottom by kMargin, but not at the top.
  const QRect area = rect().adjusted(kMargin, 0, -kMargin, -kMargin);
  return LayOutYear(Year(), start_of_week_, area, YearShapeFor(area.size()), Metrics());
}

std::optional<DateSerial> TYearView::DayAt(const QPoint& point) const {
  return Layout().DayAt(point);
}

QString TYearView::DayTip(DateSerial date) {
  if (OnDayTip) return OnDayTip(date);
  return DayTipText(query_.Day(date));
}

QSize TYearView::sizeHint() const {
  // Four months across, three down, of day cells twice as wide as the font is high.
  const int h = QFontMetrics(NumberFont(font())).height();
  const TYearMetrics m = Metrics();
  // With a font 16 pixels high, the width is 8 + 4 × 7 × 32 + 30 = 934, the cells being 2h wide
  // and h + 6 high.
  return QSize(2 * kMargin + 4 * 7 * 2 * h + 3 * m.Gap,
               m.Title + kMargin + 3 * (m.Caption + m.Weekdays + 6 * (h + 6)) + 2 * m.Gap);
}

QSize TYearView::minimumSizeHint() const {
  const int h = QFontMetrics(NumberFont(font())).height();
  const TYearMetrics m = Metrics();
  return QSize(2 * kMargin + 4 * 7 * h + 3 * m.Gap,
               m.Title + kMargin + 3 * (m.Caption + m.Weekdays + 6 * h) + 2 * m.Gap);
}

void TYearView::paintEvent(QPaintEvent* event) {
  QPainter canvas(this);
  const QRect exposed = event->rect();
  // The widget is marked as painting opaquely, so the exposed area must be filled here before
  // drawing.
  canvas.fillRect(exposed, palette().color(QPalette::Base));
  const TYearLayout layout = Layout();
  const int year = layout.Year;

  if (layout.Title.intersects(exposed)) {
    canvas.setFont(TitleFont(font()));
    canvas.setPen(palette().color(QPalette::Text));
    canvas.drawText(layout.Title, Qt::AlignCenter, YearTitle(year));
  }

  const QFont caption_font = CaptionFont(font());
  const QFont weekday_font = WeekdayFont(font());
  const QFont number_font = NumberFont(font());
  for (const TMonthPlace& place : layout.Months) {
    // Months outside the exposed area, and months too small to have a cell, draw nothing at all.
    if (!place.Box.intersects(exposed) || place.Cell.isEmpty()) continue;
    canvas.setFont(caption_font);
    canvas.setPen(palette().color(QPalette::Text));
    canvas.drawText(place.Caption, Qt::AlignCenter, MonthCaption(place.Month));

    canvas.setFont(weekday_font);
    for (int col = 0; col < 7; ++col) {
      // w is the weekday shown in column col; with StartOfWeek 1, column 0 shows weekday 1 and
      // column 6 shows weekday 0.
      const int w = (col + layout.StartOfWeek) % 7;
      canvas.setPen(ToQColor(WeekdayTextColor(w)));
      canvas.drawText(place.WeekdayRect(col), Qt::AlignCenter, WeekdayText(w));
    }

    // Each day on its answer's background, its number in its colour.
    canvas.setFont(number_font);
    const int days = DaysInMonth(year, place.Month);
    for (int d = 1; d <= days; ++d) {
      const int k = place.Lead + d - 1;
      const QRect cell = Inside(place.CellRect(k % 7, k / 7));
      if (!cell.intersects(exposed)) continue;
      // The day query runs only for cells inside the exposed area.
      const TDayAnswer day = query_.Day(place.First + d - 1);
      canvas.fillRect(cell, ToQColor(day.Color));
      canvas.setPen(ToQColor(YearDayNumberColor(day)));
      canvas.drawText(cell, Qt::AlignCenter, QString::number(d));
    }
  }

  // The selected day's frame: red while the control has the focus, grey otherwise.
  const QRect selected = Inside(layout.DayRect(date_));
  // The empty check keeps a layout too small to have cells from drawing a frame.
  if (!selected.isEmpty() && selected.intersects(exposed))
    FillFrame(canvas, selected, kFrameWidth, ToQColor(hasFocus() ? kPlainRed : kPlainGrey));
}

void TYearView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Only left presses on a day select it, but every press still reaches the base class.
    if (const std::optional<DateSerial> day = DayAt(event->position().toPoint())) SetDate(*day);
  }
  QWidget::mousePressEvent(event);
}

void TYearView::mouseDoubleClickEvent(QMouseEvent* event) {
  // A left double click outside any day does nothing and does not emit dayActivated.
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const std::optional<DateSerial> day = DayAt(event->position().toPoint());
  if (!day) return;
  SetDate(*day);
  emit dayActivated(date_);
}

void TYearView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: MoveDays(-1); break;
    case Qt::Key_Right: MoveDays(1); break;
    case Qt::Key_Up: MoveDays(-7); break;
    case Qt::Key_Down: MoveDays(7); break;
    // SetYear ignores years outside 1..9999, so Page Up in year 1 and Page Down in year 9999
    // change nothing.
    case Qt::Key_PageUp: SetYear(Year() - 1); break;
    case Qt::Key_PageDown: SetYear(Year() + 1); break;
    case Qt::Key_Home: SetDate(Today()); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit dayActivated(date_); break;
    default: QWidget::keyPressEvent(event); return;
  }
  // Only the handled keys are accepted; other keys return before this line.
  event->accept();
}

bool TYearView::event(QEvent* event) {
  switch (event->type()) {
    // The event is claimed in both branches so the base class shows no widget tooltip. The cell
    // rect passed to showText hides the tip once the mouse leaves that day.
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const TYearLayout layout = Layout();
      const std::optional<DateSerial> day = layout.DayAt(help->pos());
      const QString text = day ? DayTip(*day) : QString();
      if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        QToolTip::showText(help->globalPos(), text, this, layout.DayRect(*day));
      }
      return true;
    }
    case QEvent::FocusIn:
    // The frame colour depends on the focus, so the selected cell is repainted on focus changes.
    case QEvent::FocusOut: update(Layout().DayRect(date_)); break;
    case QEvent::FontChange:
    // A font change alters the metrics and so the whole layout, and a palette change alters the
    // base and text colours, so both repaint everything.
    case QEvent::PaletteChange: update(); break;
    default: break;
  }
  return QWidget::event(event);
}

QString DayTipText(const TDayAnswer& day) {
  const YMD ymd = DecodeDate(day.Date);
  QStringList lines;
  lines << QCoreApplication::translate("TYearView", "%1年%2月%3日 (%4)")
               .arg(ymd.year)
               .arg(ymd.month)
               .arg(ymd.day)
               .arg(WeekdayText(WeekdayIndex(DayOfWeek(day.Date))));
  // One reader is reused for every entry of the day, read again before each display name is taken.
  THolidayOp reader;
  for (const THolidayData* entry : day.Entries) {
    reader.Read(entry);
    lines << SjisToQString(reader.DisplayName(ymd.year));
  }
  lines << QCoreApplication::translate("TYearView", "六曜: %1")
               .arg(RokuyoText(day.Old.RokuyoIndex()));
  // The solar term line appears only on a term day, and the seasonal line only when the day has
  // seasonal days.
  if (day.Old.IsTermDay())
    lines << QCoreApplication::translate("TYearView", "24節気: %1").arg(TermText(day.Old.Term));
  if (!day.Seasonal.Empty()) {
    lines
        << QCoreApplication::translate("TYearView", "雑節: %1").arg(SeasonalDaysText(day.Seasonal));
  }
  return lines.join(QLatin1Char('\n'));
}

uint32_t YearDayNumberColor(const TDayAnswer& day) {
  // A day off takes precedence over the weekday colour.
  return day.HasDayOff() ? kPlainRed : WeekdayTextColor(WeekdayIndex(DayOfWeek(day.Date)));
}

}  // namespace hol
