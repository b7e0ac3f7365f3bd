// The Japanese collation by Windows: CompareStringEx and LCMapStringEx with the "ja-JP" locale.
// Their default flags tell letter case, kana kinds and widths apart, as ICU's tertiary strength
// does.
#include <windows.h>

#include <vector>

#include "common/japanese_collator.h"

namespace hol {
namespace {

constexpr const wchar_t* kLocale = L"ja-JP";

// True when the system knows the locale's collation.
bool LocaleAvailable() {
  static const bool available = IsValidLocaleName(kLocale) != 0;
  return available;
}

}  // namespace

struct TJapaneseCollator::TState {
  std::vector<wchar_t> First;
  std::vector<wchar_t> Second;

  // The UTF-16 form of a code page 932 text in out (bytes without a character become the
  // system's default character; the byte comparison then still tells such texts apart).
  static void ToUtf16(std::string_view text, std::vector<wchar_t>& out) {
    out.resize(text.size() + 1);
    const int n = text.empty()
                      ? 0
                      : MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()),
                                            out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
  }
};

TJapaneseCollator::TJapaneseCollator() : state_(std::make_unique<TState>()) {}

TJapaneseCollator::~TJapaneseCollator() = default;

bool TJapaneseCollator::Available() const { return LocaleAvailable(); }

int TJapaneseCollator::Compare(std::string_view a, std::string_view b) {
  TState& s = *state_;
  if (Available()) {
    TState::ToUtf16(a, s.First);
    TState::ToUtf16(b, s.Second);
    const int r =
        CompareStringEx(kLocale, 0, s.First.data(), static_cast<int>(s.First.size()),
                        s.Second.data(), static_cast<int>(s.Second.size()), nullptr, nullptr, 0);
    if (r == CSTR_LESS_THAN) return -1;
    if (r == CSTR_GREATER_THAN) return 1;
  }
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

void TJapaneseCollator::AppendSortKey(std::string_view text, std::string& keys) {
  TState& s = *state_;
  if (!Available() || text.empty()) return;
  TState::ToUtf16(CollationHead(text, kMaxKeyedBytes), s.First);
  if (s.First.empty()) return;
  const int length = static_cast<int>(s.First.size());
  const int need = LCMapStringEx(kLocale, LCMAP_SORTKEY, s.First.data(), length, nullptr, 0,
                                 nullptr, nullptr, 0);
  if (need <= 0) return;
  const size_t start = keys.size();
  keys.resize(start + static_cast<size_t>(need));
  const int made =
      LCMapStringEx(kLocale, LCMAP_SORTKEY, s.First.data(), length,
                    reinterpret_cast<LPWSTR>(keys.data() + start), need, nullptr, nullptr, 0);
  keys.resize(start + static_cast<size_t>(made > 0 ? made : 0));
}

}  // namespace hol
