#include "textfiles/init_param.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "common/errors.h"
#include "textfiles/init_file.h"

namespace hol {
namespace {

constexpr const char* kWindowKey = "WINDOWINFO";
constexpr const char* kImportMappingKey = "IMPORTMAPPING";
constexpr const char* kCalendarViewKey = "CALENDARVIEW";
constexpr const char* kSeasonalDaysKey = "SEASONALDAYS";
constexpr const char* kYearView = "YEAR";
constexpr const char* kMonthView = "MONTH";

// Writes a choice of the calendar page as one of two words when it is not the default or the
// file already holds the line, so that a file of an older version gains no lines it never had.
void WriteChoice(TInitFile& file, const char* key, bool chosen, const char* yes, const char* no) {
  if (chosen || !file.ReadString(key, "").empty()) file.WriteString(key, chosen ? yes : no);
}

std::string FontKey(size_t i) { return "FONTSET" + std::to_string(i); }

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

TInitParam::TInitParam() { Fonts.fill(TFontSpec::Default()); }

TInitParam::~TInitParam() {
  try {
    Save();
  } catch (const std::exception& e) {
    if (OnSaveError) {
      try {
        OnSaveError(e.what());
      } catch (...) {
      }
    }
  } catch (...) {
    if (OnSaveError) {
      try {
        OnSaveError("unknown error");
      } catch (...) {
      }
    }
  }
}

void TInitParam::Load(const std::string& file_name) {
  FileName = file_name;
  const TInitFile file(file_name);
  // A bad number spoils only its own line: the other settings are still read, so that saving at
  // exit cannot write defaults over good values. The first error is raised once all are read.
  std::exception_ptr first_error;
  auto read = [&](auto&& read_one) {
    try {
      read_one();
    } catch (const EConvertError&) {
      if (!first_error) first_error = std::current_exception();
    }
  };
  for (size_t i = 0; i < Fonts.size(); ++i) read([&] { file.ReadFont(FontKey(i), Fonts[i], ""); });
  read([&] { file.ReadWindow(kWindowKey, WindowRect, WindowState); });
  ImportMapping = file.ReadString(kImportMappingKey, ImportMapping);
  const std::string view = file.ReadString(kCalendarViewKey, "");
  if (!view.empty()) YearViewShown = view == kYearView;
  const std::string seasonal = file.ReadString(kSeasonalDaysKey, "");
  if (!seasonal.empty()) SeasonalDaysShown = seasonal == "1";
  if (first_error) std::rethrow_exception(first_error);
}

void TInitParam::Save() {
  if (FileName.empty()) return;
  TInitFile file(FileName);
  file.WriteWindow(kWindowKey, WindowRect, WindowState);
  for (size_t i = 0; i < Fonts.size(); ++i) file.WriteFont(FontKey(i), Fonts[i]);
  if (!ImportMapping.empty()) file.WriteString(kImportMappingKey, ImportMapping);
  WriteChoice(file, kCalendarViewKey, YearViewShown, kYearView, kMonthView);
  WriteChoice(file, kSeasonalDaysKey, SeasonalDaysShown, "1", "0");
  file.Sort();
  file.Flush();
}

namespace {

int64_t Width(const TRect& r) { return int64_t{r.Right} - r.Left; }
int64_t Height(const TRect& r) { return int64_t{r.Bottom} - r.Top; }

// True when bounds have a size and that size fits the work area.
bool FitsArea(const TRect& bounds, const TRect& area) {
  return Width(bounds) > 0 && Height(bounds) > 0 && Width(bounds) <= Width(area) &&
         Height(bounds) <= Height(area);
}

// One coordinate moved so that [start, start + size) lies within [low, high), size <= high - low.
int64_t Within(int64_t start, int64_t size, int64_t low, int64_t high) {
  return std::max(low, std::min(start, high - size));
}

// The window's default size, at most the work area, centred in it.
TRect DefaultBounds(const TPlacedWindow& window, const TRect& area) {
  const int64_t width =
      std::clamp<int64_t>(window.DefaultWidth(), 1, std::max<int64_t>(1, Width(area)));
  const int64_t height =
      std::clamp<int64_t>(window.DefaultHeight(), 1, std::max<int64_t>(1, Height(area)));
  const int64_t left = area.Left + (Width(area) - width) / 2;
  const int64_t top = area.Top + (Height(area) - height) / 2;
  return TRect{Saturate(left), Saturate(top), Saturate(left + width), Saturate(top + height)};
}

}  // namespace

void TInitParam::ApplyWindow(TPlacedWindow& window) const {
  const TRect area = window.WorkArea();
  TRect bounds = DefaultBounds(window, area);
  if (FitsArea(WindowRect, area)) {
    const int64_t left = Within(WindowRect.Left, Width(WindowRect), area.Left, area.Right);
    const int64_t top = Within(WindowRect.Top, Height(WindowRect), area.Top, area.Bottom);
    bounds = TRect{Saturate(left), Saturate(top), Saturate(left + Width(WindowRect)),
                   Saturate(top + Height(WindowRect))};
  }
  // The normal bounds first, so that a maximized window gives them back when it is restored.
  window.SetBounds(bounds);
  window.SetState(WindowState);
}

void TInitParam::StoreWindow(const TPlacedWindow& window) {
  const TWindowState state = window.State();
  const TRect area = window.WorkArea();
  // A maximized window reports the screen; its normal bounds are the stored ones.
  if (state != TWindowState::wsMaximized || !FitsArea(WindowRect, area)) {
    WindowRect = FitsArea(window.Bounds(), area) ? window.Bounds() : TRect{};
  }
  WindowState = state;
}

}  // namespace hol
