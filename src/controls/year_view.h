// TYearView: the twelve months of a year at a glance, beside the month grid TDiary.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/date_serial.h"
#include "controls/year_layout.h"
#include "rules/day_query.h"

namespace hol {

class THolidays;

// The twelve months of the selected date's year in a grid that fits the control (4 × 3 when
// wide, 3 × 4 when tall) under the year's title with its era year. Each day is coloured from the
// collection's day answer as the month view colours it (the weekday's, the rules' and today's
// backgrounds), its number red on Sundays and days off, blue on Saturdays; days of other months
// are not shown; the selected day is framed. The mouse over a day shows its events, rokuyo,
// solar term and seasonal days as a tooltip. A click selects a day; a double click or Enter asks
// for the month view on it (dayActivated); the arrow keys move the selected day, Page Up and
// Page Down the year, Home goes to today. The control paints from the answers each time: a
// change of the rules shows at the next paint (update() after a change).
class TYearView : public QWidget {
  Q_OBJECT

 public:
  // Shows the days of rules, which it only reads (one day query of its own).
  explicit TYearView(const THolidays& rules, QWidget* parent = nullptr);
  // The same in the cell colours of colors (the calendar's look), which must outlive the view.
  TYearView(const THolidays& rules, const TCellColors& colors, QWidget* parent = nullptr);
  ~TYearView() override;

  // The selected date; its year is the year shown.
  DateSerial Date() const { return date_; }
  // Selects a date of the years 1..9999; emits yearChanged() when the year changes, then
  // dateChanged(); nothing for the same date or one out of range.
  void SetDate(DateSerial date);
  // The year shown.
  int Year() const;
  // Shows another year on the same month and day (29 February becomes the 28th), as SetDate.
  void SetYear(int year);
  // Weekday of each month's first column, 0 = Sunday .. 6 = Saturday.
  int StartOfWeek() const { return start_of_week_; }
  void SetStartOfWeek(int value);

  // Where the year's parts go in the control's present size.
  TYearLayout Layout() const;
  // The day under a point of the control, or nothing.
  std::optional<DateSerial> DayAt(const QPoint& point) const;
  // The tooltip of a day: OnDayTip's text when it is set, else DayTipText of the day's answer.
  QString DayTip(DateSerial date);

  // Asked for the tooltip of a day when set.
  std::function<QString(DateSerial)> OnDayTip;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The selected date changed (a click, a key, SetDate).
  void dateChanged(hol::DateSerial date);
  // The year shown changed; sent before the dateChanged() of the same change.
  void yearChanged(int year);
  // A double click on a day or Enter asks for the month view on the day (the selected date).
  void dayActivated(hol::DateSerial date);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The sizes of the title, captions and weekday names in the control's fonts.
  TYearMetrics Metrics() const;
  // Moves the selection by days when the date reached is in the years 1..9999.
  void MoveDays(int days);

  TDayQuery query_;
  DateSerial date_ = 0;
  int start_of_week_ = 0;
};

// The tooltip of a day: the date, then each event's name as the day's cells show it, then the
// rokuyo, the solar term beginning on the day and the seasonal days, one a line.
QString DayTipText(const TDayAnswer& day);

// The text colour of a day's number in the year: red on Sundays and days off (祝日, 休日), blue
// on Saturdays, black on the other days.
uint32_t YearDayNumberColor(const TDayAnswer& day);

}  // namespace hol
