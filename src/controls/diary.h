// TDiary: the month calendar grid of the calendar page.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "common/date_serial.h"
#include "controls/color_value.h"
#include "controls/custom_grid.h"
#include "controls/holiday_list.h"

class QPainter;

namespace hol {

// Asked by the diary for the symbol bits of a date while drawing (bit 0 square, 1 circle,
// 2 triangle, 3 bow tie).
using TOnEventDefine = std::function<uint8_t(QObject* diary, DateSerial date)>;
// Owner drawing of a day cell by the diary's painter: this_month when the date lies in the
// displayed month, cell the day cell less one pixel on each side.
using TOnDrawCell = std::function<void(QObject* diary, DateSerial date, bool this_month,
                                       QPainter& painter, const QRect& cell)>;

// A month of seven weekday columns and six week rows under a header row of weekday names.
// It holds one selected date (Date) and shows its month with the adjacent months' days greyed.
// It announces a new month with monthChanged() and then a new date with dateChanged(); the
// cell drawing (OnDrawCell) and the symbol bits (OnEventDefine) are asked of the owner.
// DateSerial is a plain 32-bit integer, so queued connections and QSignalSpy carry it as is.
class TDiary : public TCustomGrid {
  Q_OBJECT

 public:
  explicit TDiary(QWidget* parent = nullptr);
  ~TDiary() override;

  // The selected date.
  DateSerial Date() const { return date_; }
  // Selects a date; emits monthChanged() when the month changes, then dateChanged(); nothing if
  // the date is unchanged.
  void SetDate(DateSerial date);
  // Year, month and day of Date; writes out of range or equal to the current part are ignored.
  int Year() const;
  void SetYear(int value);
  int Month() const;
  void SetMonth(int value);
  int Day() const;
  void SetDay(int value);

  // A click on a day cell (or a cursor-key move) selects that cell's date.
  bool AutoChange() const { return auto_change_; }
  void SetAutoChange(bool value) { auto_change_ = value; }
  // Weekday of the first column, 0 = Sunday .. 6 = Saturday.
  int StartOfWeek() const { return start_of_week_; }
  void SetStartOfWeek(int value);
  // Background of today's cell.
  TColor TodayColor() const { return today_color_; }
  void SetTodayColor(TColor value) { today_color_ = value; }
  // Background of a day the built-in holiday list calls a holiday.
  TColor HolidayColor() const { return holiday_color_; }
  void SetHolidayColor(TColor value) { holiday_color_ = value; }
  // Colour of the event symbols in day cells of the displayed month.
  TColor EventColor() const { return event_color_; }
  void SetEventColor(TColor value) { event_color_ = value; }
  // When set, clicks and cursor keys move the focus frame only, even with AutoChange.
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  // Background of the day cells of weekday w (0 = Sunday).
  TColor DayColors(int w) const { return day_colors_[static_cast<size_t>(w)]; }

  // Steps the displayed month by years and months (months -1, 0 or +1), keeping the day if it can.
  void MoveMonth(int years, int months);
  // Number of days of the month of Date.
  virtual int DaysInMonth() const;
  // Date of a cell; -1 for the header row.
  DateSerial CellToDate(int col, int row) const;
  // Does the date lie in the displayed month?
  bool IsThisMonth(DateSerial date) const;
  // Header: the weekday name of the column; week rows: the day of month of the cell.
  QString GetCellText(int col, int row) const;
  // Lays out the month of Date and puts the focus cell on it, without signals.
  virtual void UpdateCalendar();
  // The first day of the displayed month.
  DateSerial FirstDate() const { return first_date_; }
  // Cells of the first week row before the 1st of the month (0..6).
  int LeadDays() const { return lead_days_; }
  // Date of the focus cell (the day last clicked or moved to).
  DateSerial FocusDate() const { return CellToDate(Col(), Row()); }

  // The control's own holiday list (empty unless the owner fills it).
  THolidayList& HolidayList() { return holiday_list_; }

  // Symbol bits of a day, asked while drawing; no symbols when empty.
  TOnEventDefine OnEventDefine;
  // Owner drawing of a day cell, called while drawing when set.
  TOnDrawCell OnDrawCell;

 signals:
  // The displayed month changed; year and month are those of the new Date.
  void monthChanged(int year, int month);
  // The selected date (Date) changed.
  void dateChanged(hol::DateSerial date);

 protected:
  // The displayed month changed: lays it out again and emits monthChanged().
  virtual void Change();
  void DrawCell(int col, int row, QPainter& canvas, const QRect& rect,
                TGridDrawState state) override;
  // Selects the focus cell's date when AutoChange is set (and not ReadOnly), then emits clicked().
  void Click() override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayoutCells();
  void DrawSymbols(QPainter& canvas, DateSerial date, uint8_t bits, const QRect& rect, int x0,
                   int y0, const QString& day_text);

  THolidayList holiday_list_;
  DateSerial first_date_ = 0;
  DateSerial date_ = 0;
  bool auto_change_ = false;
  int lead_days_ = 0;
  bool read_only_ = false;
  int start_of_week_ = 0;
  std::array<TColor, 7> day_colors_;
  TColor today_color_;
  TColor holiday_color_;
  TColor event_color_;
};

}  // namespace hol
