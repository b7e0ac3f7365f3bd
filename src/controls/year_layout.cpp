// The year's grid as rectangles.
#include "controls/year_layout.h"

#include <algorithm>

namespace hol {

// A square area counts as wide and gets 4 × 3.
TYearShape YearShapeFor(const QSize& area) {
  return area.width() >= area.height() ? TYearShape{4, 3} : TYearShape{3, 4};
}

QRect TMonthPlace::CellRect(int col, int row) const {
  return QRect(Weeks.left() + col * Cell.width(), Weeks.top() + row * Cell.height(), Cell.width(),
               Cell.height());
}

QRect TMonthPlace::WeekdayRect(int col) const {
  return QRect(Weeks.left() + col * Cell.width(), Weekdays.top(), Cell.width(), Weekdays.height());
}

QRect TYearLayout::DayRect(DateSerial date) const {
  const YMD ymd = DecodeDate(date);
  if (ymd.year != Year) return {};
  const TMonthPlace& place = Months[static_cast<size_t>(ymd.month - 1)];
  // k counts cells from the first of the month's first row; with Lead 3, the 10th gives k = 12,
  // which is column 5 of row 1.
  const int k = place.Lead + ymd.day - 1;
  return place.CellRect(k % 7, k / 7);
}

std::optional<DateSerial> TYearLayout::DayAt(const QPoint& point) const {
  for (const TMonthPlace& place : Months) {
    // A month whose cell is empty is skipped, which also keeps the divisions below from dividing
    // by zero.
    if (place.Cell.isEmpty() || !place.Weeks.contains(point)) continue;
    const int col = (point.x() - place.Weeks.left()) / place.Cell.width();
    const int row = (point.y() - place.Weeks.top()) / place.Cell.height();
    // This inverts DayRect: with Lead 3, column 5 of row 1 gives 12 - 3 + 1 = 10. Months never
    // overlap, so a hit on leading or trailing cells ends the search with nothing.
    const int day = row * 7 + col - place.Lead + 1;
    if (day < 1 || day > DaysInMonth(Year, place.Month)) return std::nullopt;
    return place.First + day - 1;
  }
  return std::nullopt;
}

TYearLayout LayOutYear(int year, int start_of_week, const QRect& area, TYearShape shape,
                       const TYearMetrics& metrics) {
  TYearLayout layout;
  layout.Year = year;
  layout.StartOfWeek = std::clamp(start_of_week, 0, 6);
  layout.Shape = shape;
  // The title is clamped to the area's height, so a short area leaves room_height at zero rather
  // than negative.
  const int title = std::clamp(metrics.Title, 0, std::max(0, area.height()));
  layout.Title = QRect(area.left(), area.top(), area.width(), title);

  // The boxes: the room below the title shared evenly, the gaps between them, what cannot be
  // shared evenly split at both sides.
  const int columns = std::max(1, shape.Columns), rows = std::max(1, shape.Rows);
  const int gap = std::max(0, metrics.Gap);
  const int room_width = area.width(), room_height = area.height() - title;
  // For an area 400 wide with 4 columns and a gap of 10, box_width is (400 - 30) / 4 = 92, and the
  // 2 pixels left over are split as 1 pixel on each side by left.
  const int box_width = std::max(0, (room_width - (columns - 1) * gap) / columns);
  const int box_height = std::max(0, (room_height - (rows - 1) * gap) / rows);
  const int left =
      area.left() + std::max(0, room_width - columns * box_width - (columns - 1) * gap) / 2;
  const int top = area.top() + title;
  const int notes_percent = std::clamp(metrics.NotesPercent, 0, 90);

  for (int m = 1; m <= 12; ++m) {
    TMonthPlace& place = layout.Months[static_cast<size_t>(m - 1)];
    const int col = (m - 1) % columns, row = (m - 1) / columns;
    place.Month = m;
    place.First = EncodeDate(year, m, 1);
    // The double modulo keeps Lead in 0..6 when the weekday index is below StartOfWeek; an index
    // of 0 with StartOfWeek 1 gives (-1 % 7 + 7) % 7 = 6.
    place.Lead = ((WeekdayIndex(DayOfWeek(place.First)) - layout.StartOfWeek) % 7 + 7) % 7;
    place.Box = QRect(left + col * (box_width + gap), top + row * (box_height + gap), box_width,
                      box_height);
    const QRect& box = place.Box;
    // The caption and the weekday names are each clamped to what is left of the box, so an
    // oversized metric cannot push the weeks outside it.
    const int caption = std::clamp(metrics.Caption, 0, box.height());
    const int names = std::clamp(metrics.Weekdays, 0, box.height() - caption);
    const int notes = box.height() * notes_percent / 100;
    const int weeks = std::max(0, box.height() - caption - names - notes);
    // Cells are rounded down, so the pixels the weeks cannot use fall to the sides or into Notes.
    place.Cell = QSize(box.width() / 7, weeks / 6);
    const int weeks_left = box.left() + (box.width() - 7 * place.Cell.width()) / 2;
    place.Caption = QRect(box.left(), box.top(), box.width(), caption);
    place.Weekdays = QRect(weeks_left, box.top() + caption, 7 * place.Cell.width(), names);
    place.Weeks = QRect(weeks_left, place.Weekdays.top() + names, 7 * place.Cell.width(),
                        6 * place.Cell.height());
    const int notes_top = place.Weeks.top() + place.Weeks.height();
    // Notes runs from the bottom of the weeks to the bottom of the box, so it also takes the
    // rounding remainder; it is cleared when no notes share was asked for.
    place.Notes = QRect(box.left(), notes_top, box.width(), box.top() + box.height() - notes_top);
    if (notes_percent == 0) place.Notes = QRect();
  }
  return layout;
}

}  // namespace hol
