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
  if (first_error) std::rethrow_exception(first_error);
}

void TInitParam::Save() {
  if (FileName.empty()) return;
  TInitFile file(FileName);
  file.WriteWindow(kWindowKey, WindowRect, WindowState);
  for (size_t i = 0; i < Fonts.size(); ++i) file.WriteFont(FontKey(i), Fonts[i]);
  file.Sort();
  file.Flush();
}

void TInitParam::ApplyWindow(TPlacedWindow& window) const {
  window.SetState(WindowState);
  if (window.State() == TWindowState::wsMaximized || WindowRect.Left >= WindowRect.Right) return;
  window.SetBounds(WindowRect);

  const TRect set = window.Bounds();
  const int64_t screen_w = window.ScreenWidth();
  const int64_t screen_h = window.ScreenHeight();
  int64_t left = set.Left;
  int64_t top = set.Top;
  int64_t width = int64_t{set.Right} - set.Left;
  int64_t height = int64_t{set.Bottom} - set.Top;
  if (width == 0) width = screen_w / 3;
  if (height == 0) height = screen_h / 3;
  if (left + width > screen_w) left = screen_w - width;
  if (left < 0) left = 0;
  if (top + height > screen_h) top = screen_h - height;
  if (top < 0) top = 0;

  const TRect fitted{Saturate(left), Saturate(top), Saturate(left + width), Saturate(top + height)};
  if (!(fitted == set)) window.SetBounds(fitted);
}

void TInitParam::StoreWindow(const TPlacedWindow& window) {
  const TWindowState state = window.State();
  if (state != TWindowState::wsMaximized) WindowRect = window.Bounds();
  WindowState = state;
}

}  // namespace hol
