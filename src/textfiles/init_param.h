// The program's settings in memory: main window placement, the nine display fonts and the last
// mapping of a CSV import.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/font_spec.h"
#include "textfiles/placed_window.h"

namespace hol {

// The settings kept between runs; the program has exactly one, written back when it is freed.
class TInitParam {
 public:
  // Nine default fonts, no file name, an empty rectangle, normal state.
  TInitParam();
  // Saves (when Load ran); never throws: a failure goes to OnSaveError when set.
  virtual ~TInitParam();
  TInitParam(const TInitParam&) = delete;
  TInitParam& operator=(const TInitParam&) = delete;

  // Remembers the file name and reads FONTSET0..8, WINDOWINFO, IMPORTMAPPING, CALENDARVIEW and
  // SEASONALDAYS from it (a missing file or line changes nothing). Throws EInOutError; a line with
  // a bad number keeps its default, the other lines are still read, and then the first integer
  // conversion error is thrown.
  void Load(const std::string& file_name);
  // Writes WINDOWINFO, FONTSET0..8, IMPORTMAPPING (when there is one), CALENDARVIEW and
  // SEASONALDAYS (as said below) into the file, keeping its other lines, sorted. Does nothing
  // before Load. Throws EInOutError; the old file then stays as it was.
  void Save();
  // Puts the stored bounds and state on the window. Bounds that fit the work area are moved into
  // it where they stick out; without bounds, or with bounds that cannot be (no size) or are
  // larger than the work area, the window gets its default size, at most the work area, centred.
  void ApplyWindow(TPlacedWindow& window) const;
  // Takes the window's state and, unless it is maximized and the stored bounds fit the work area,
  // its bounds. Bounds that do not fit the work area are never kept: none are stored instead.
  void StoreWindow(const TPlacedWindow& window);

  std::string FileName;
  TRect WindowRect;
  TWindowState WindowState = TWindowState::wsNormal;
  std::array<TFontSpec, 9> Fonts;
  // The mapping of the last CSV import as its text (rules/holiday_import.h reads and writes it);
  // empty when none was made. Kept as it was read: a text that is no mapping is only ignored.
  std::string ImportMapping;
  // How the calendar page was left: the year view shown instead of the month (CALENDARVIEW=YEAR,
  // MONTH) and the cells' line of seasonal days on (SEASONALDAYS=1, 0). A line with another
  // value gives the default; a line is written once a value differs from its default or the file
  // already held it.
  bool YearViewShown = false;
  bool SeasonalDaysShown = false;

  // Called with the reason when the settings cannot be written as the object is freed.
  std::function<void(const std::string& message)> OnSaveError;
};

}  // namespace hol
