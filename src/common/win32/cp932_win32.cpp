// Code page 932 by Windows' own table (MultiByteToWideChar and WideCharToMultiByte), which is the
// code page's definition.
#include <windows.h>

#include "common/cp932_system.h"
#include "common/utf8_text.h"

namespace hol::platform {
namespace {

constexpr UINT kCodePage = 932;

// The UTF-16 form of well-formed UTF-8.
std::wstring Utf16Of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// The code page 932 form of a UTF-16 text, or nothing when a character has none (the system's
// "best fit" replacements, such as a plain letter for an accented one, are refused).
std::optional<std::string> Cp932Of(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  BOOL defaulted = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr, &defaulted);
  if (n <= 0 || defaulted) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      out.data(), n, nullptr, &defaulted);
  if (defaulted) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> SystemUtf8ToCp932(std::string_view utf8, size_t& failed_at) {
  if (std::optional<std::string> whole = Cp932Of(Utf16Of(utf8))) return whole;
  // Find the character that failed, one at a time.
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8SequenceLength(utf8.substr(i));
    if (length == 0 || !Cp932Of(Utf16Of(utf8.substr(i, length)))) {
      failed_at = i;
      return std::nullopt;
    }
    i += length;
  }
  failed_at = 0;
  return std::nullopt;
}

bool SystemCp932CharacterToUtf8(std::string_view character, std::string& out) {
  wchar_t wide[4];
  const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, character.data(),
                                    static_cast<int>(character.size()), wide, 4);
  if (n <= 0) return false;
  char buf[16];
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n, buf, sizeof buf, nullptr, nullptr);
  if (m <= 0) return false;
  out.append(buf, static_cast<size_t>(m));
  return true;
}

}  // namespace hol::platform
