// Texts folded for searching by Windows: NormalizeString (NFKC: full-width letters and digits
// narrow, half-width katakana wide), then LCMapStringEx with the "ja-JP" locale, LCMAP_KATAKANA
// (hiragana to katakana), then LCMAP_LOWERCASE.
#include <windows.h>

#include <string>

#include "common/cp932.h"
#include "common/search_fold.h"
#include "common/win32/wide_text.h"

namespace hol {
namespace {

constexpr const wchar_t* kLocale = L"ja-JP";

// The text mapped by LCMapStringEx; the text itself when the system cannot map it.
std::wstring Mapped(DWORD flags, const std::wstring& text) {
  if (text.empty()) return text;
  const int size = static_cast<int>(text.size());
  const int need =
      LCMapStringEx(kLocale, flags, text.data(), size, nullptr, 0, nullptr, nullptr, 0);
  if (need <= 0) return text;
  std::wstring out(static_cast<size_t>(need), L'\0');
  const int n =
      LCMapStringEx(kLocale, flags, text.data(), size, out.data(), need, nullptr, nullptr, 0);
  if (n <= 0) return text;
  out.resize(static_cast<size_t>(n));
  return out;
}

// The UTF-16 form of a code page 932 text; bytes that are no character become U+FFFD (the
// system's own table would give them its default character, ・).
std::wstring Utf16OfCp932(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return platform::WideOf(Cp932ToUtf8(text));
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

struct TSearchFolder::TState {};

TSearchFolder::TSearchFolder() : state_(std::make_unique<TState>()) {}

TSearchFolder::~TSearchFolder() = default;

void TSearchFolder::AppendSystemFolded(std::string_view text, std::string& out) {
  const std::wstring compatible = platform::Normalized(NormalizationKC, Utf16OfCp932(text));
  out += platform::Utf8OfWide(Mapped(LCMAP_LOWERCASE, Mapped(LCMAP_KATAKANA, compatible)));
}

}  // namespace hol
