// The Japanese collation by ICU: the "ja" rules at tertiary strength.
#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/japanese_collator.h"

namespace hol {
namespace {

// The Japanese collation, opened on first use and kept for the program's life; null when ICU has
// none. Reading it (sort keys, comparisons) is safe from any thread.
const UCollator* SharedCollation() {
  // A function-local static is initialized once, even when first calls race; on failure it holds
  // null, which Available reports.
  static const icu::LocalUCollatorPointer collation = [] {
    UErrorCode err = U_ZERO_ERROR;
    icu::LocalUCollatorPointer opened(ucol_open("ja", &err));
    if (U_FAILURE(err)) return icu::LocalUCollatorPointer();
    ucol_setStrength(opened.getAlias(), UCOL_TERTIARY);
    return opened;
  }();
  return collation.getAlias();
}

}  // namespace

// The collation is shared, but the converter and the two UTF-16 buffers belong to this collator
// and are reused across calls, which is why one collator must not serve two threads.
struct TJapaneseCollator::TState {
  const UCollator* Collation = SharedCollation();
  icu::LocalUConverterPointer Converter;
  std::vector<UChar> First;
  std::vector<UChar> Second;

  // The UTF-16 form of text in out; false when it cannot be made.
  bool ToUtf16(std::string_view text, std::vector<UChar>& out) {
    // This leaves room for one UTF-16 unit per input byte plus a terminator; doubling keeps later
    // calls from resizing, and a larger buffer is reused as is.
    const size_t need = text.size() + 1;
    if (out.size() < need) out.resize(need * 2);
    UErrorCode err = U_ZERO_ERROR;
    // Clears any partial two-byte character a previous conversion left in the converter.
    ucnv_resetToUnicode(Converter.getAlias());
    int32_t length =
        ucnv_toUChars(Converter.getAlias(), out.data(), static_cast<int32_t>(out.size()),
                      text.data(), static_cast<int32_t>(text.size()), &err);
    // When the buffer is short, ucnv_toUChars returns the length it needs; the retry adds one so
    // the terminator fits too.
    if (err == U_BUFFER_OVERFLOW_ERROR || err == U_STRING_NOT_TERMINATED_WARNING) {
      out.resize(static_cast<size_t>(length) + 1);
      err = U_ZERO_ERROR;
      ucnv_resetToUnicode(Converter.getAlias());
      length = ucnv_toUChars(Converter.getAlias(), out.data(), static_cast<int32_t>(out.size()),
                             text.data(), static_cast<int32_t>(text.size()), &err);
    }
    if (U_FAILURE(err)) return false;
    // Cut to the converted units, so callers can pass the buffer's size as the text's length.
    out.resize(static_cast<size_t>(length));
    return true;
  }
};

// A converter that fails to open stays null, and the collator then orders by bytes only.
TJapaneseCollator::TJapaneseCollator() : state_(std::make_unique<TState>()) {
  UErrorCode err = U_ZERO_ERROR;
  // windows-31j maps like code page 932 (0x5C is a backslash).
  state_->Converter.adoptInstead(ucnv_open("windows-31j", &err));
  if (U_FAILURE(err)) state_->Converter.adoptInstead(nullptr);
}

TJapaneseCollator::~TJapaneseCollator() = default;

bool TJapaneseCollator::Available() const {
  return state_->Collation != nullptr && state_->Converter.isValid();
}

int TJapaneseCollator::Compare(std::string_view a, std::string_view b) {
  TState& s = *state_;
  // A text that cannot be converted also falls through to byte order.
  if (Available() && s.ToUtf16(a, s.First) && s.ToUtf16(b, s.Second)) {
    const UCollationResult r =
        ucol_strcoll(s.Collation, s.First.data(), static_cast<int32_t>(s.First.size()),
                     s.Second.data(), static_cast<int32_t>(s.Second.size()));
    // Texts ICU ties still get a strict order from their bytes, so only identical byte texts
    // compare equal.
    if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  }
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

void TJapaneseCollator::AppendSortKey(std::string_view text, std::string& keys) {
  TState& s = *state_;
  if (!Available() || text.empty()) return;
  // Texts agreeing on their head get equal keys; a failed conversion appends nothing.
  if (!s.ToUtf16(CollationHead(text, kMaxKeyedBytes), s.First)) return;
  const auto length = static_cast<int32_t>(s.First.size());
  const size_t start = keys.size();
  // First guess: four bytes per UTF-16 unit plus 16, e.g. 10 units give 56 bytes of room.
  size_t room = static_cast<size_t>(length) * 4 + 16;
  keys.resize(start + room);
  int32_t key_length =
      ucol_getSortKey(s.Collation, s.First.data(), length,
                      reinterpret_cast<uint8_t*>(keys.data() + start), static_cast<int32_t>(room));
  // When the room is short, ucol_getSortKey returns the full length it needs, so one retry with
  // that size is made.
  if (key_length > static_cast<int32_t>(room)) {
    room = static_cast<size_t>(key_length);
    keys.resize(start + room);
    key_length = ucol_getSortKey(s.Collation, s.First.data(), length,
                                 reinterpret_cast<uint8_t*>(keys.data() + start),
                                 static_cast<int32_t>(room));
  }
  // Shrinks keys to the key's own length, which counts ICU's terminating zero byte, dropping
  // unused room; a zero or negative length appends nothing.
  keys.resize(start + static_cast<size_t>(std::max<int32_t>(key_length, 0)));
}

}  // namespace hol
