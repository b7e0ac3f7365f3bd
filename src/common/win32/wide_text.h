// UTF-8 and UTF-16 texts and the system's error texts, for the Win32 half of the platform layer.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace hol::platform {

// The UTF-16 form of a UTF-8 text (bytes that are not UTF-8 become U+FFFD).
inline std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// The UTF-8 form of a UTF-16 text.
inline std::string Utf8OfWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
  return utf8;
}

// The text in a normalization form (NormalizeString); the text itself when the system cannot
// give it.
inline std::wstring Normalized(NORM_FORM form, const std::wstring& text) {
  if (text.empty()) return text;
  for (int size = static_cast<int>(text.size()) * 4 + 8; size <= 1 << 16; size *= 2) {
    std::wstring out(static_cast<size_t>(size), L'\0');
    const int n =
        NormalizeString(form, text.data(), static_cast<int>(text.size()), out.data(), size);
    if (n > 0) {
      out.resize(static_cast<size_t>(n));
      return out;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
  }
  return text;
}

// The system's text for an error code (English: the program's messages show it as the reason,
// as strerror's text on POSIX systems).
inline std::string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = n > 0 ? Utf8OfWide(std::wstring_view(text, n)) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

}  // namespace hol::platform
