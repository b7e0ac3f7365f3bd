/*
 * Compares code page 932 text and builds its sort keys by converting it to UTF-16 with an ICU
 * converter and handing it to one Japanese collation shared by the whole process. SharedCollation
 * opens that collation lazily, and after that it is only read. Each TJapaneseCollator adds its own
 * converter and two reusable buffers, first_ and second_, which ToUtf16 fills. Compare and
 * AppendSortKey both check Available first. When the collation or the converter is missing,
 * Compare falls back to byte order and AppendSortKey adds nothing.
 */
#include "textfiles/japanese_collator.h"

#include <algorithm>
#include <cstdint>

#include "common/text_bytes.h"

namespace hol {
namespace {

// The Japanese collation, opened on first use and kept for the program's life; null when ICU has
// none. Reading it (sort keys, comparisons) is safe from any thread.
const UCollator* SharedCollation() {
  // A function-local static is initialised once, even when the first calls come from several
  // threads at the same time, so every collator gets this one collation. A failed open leaves it
  // empty, so Available is false for every collator.
  static const icu::LocalUCollatorPointer collation = [] {
    UErrorCode err = U_ZERO_ERROR;
    icu::LocalUCollatorPointer opened(ucol_open("ja", &err));
    if (U_FAILURE(err)) return icu::LocalUCollatorPointer();
    ucol_setStrength(opened.getAlias(), UCOL_TERTIARY);
    return opened;
  }();
  return collation.getAlias();
}

// The first bytes of a text up to limit, never cutting a two-byte character.
std::string_view HeadOf(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = 0;
  while (cut < limit) cut += IsLeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
  return text.substr(0, std::min(cut, text.size()));
}

}  // namespace

TJapaneseCollator::TJapaneseCollator() : collation_(SharedCollation()) {
  UErrorCode err = U_ZERO_ERROR;
  converter_.adoptInstead(
      ucnv_open("windows-31j", &err));  // maps like code page 932 (0x5C is a backslash)
  // After a failed open the pointer is emptied, so isValid, and with it Available, reports false.
  if (U_FAILURE(err)) converter_.adoptInstead(nullptr);
}

bool TJapaneseCollator::Available() const { return collation_ != nullptr && converter_.isValid(); }

bool TJapaneseCollator::ToUtf16(std::string_view text, std::vector<UChar>& out) {
  const size_t need = text.size() + 1;
  // The buffer starts with room for the text plus a terminator and only grows, so later calls
  // reuse it.
  if (out.size() < need) out.resize(need * 2);
  UErrorCode err = U_ZERO_ERROR;
  // The reset clears any state the converter kept from the previous text.
  ucnv_resetToUnicode(converter_.getAlias());
  int32_t length =
      ucnv_toUChars(converter_.getAlias(), out.data(), static_cast<int32_t>(out.size()),
                    text.data(), static_cast<int32_t>(text.size()), &err);
  // When the buffer was too small or exactly full, length holds the units needed. The buffer gets
  // that many plus one and the text is converted again from a reset converter.
  if (err == U_BUFFER_OVERFLOW_ERROR || err == U_STRING_NOT_TERMINATED_WARNING) {
    out.resize(static_cast<size_t>(length) + 1);
    err = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter_.getAlias());
    length = ucnv_toUChars(converter_.getAlias(), out.data(), static_cast<int32_t>(out.size()),
                           text.data(), static_cast<int32_t>(text.size()), &err);
  }
  if (U_FAILURE(err)) return false;
  // Trimming to the converted length lets callers pass data() and size() straight to ICU.
  out.resize(static_cast<size_t>(length));
  return true;
}

int TJapaneseCollator::Compare(std::string_view a, std::string_view b) {
  if (Available() && ToUtf16(a, first_) && ToUtf16(b, second_)) {
    const UCollationResult r =
        ucol_strcoll(collation_, first_.data(), static_cast<int32_t>(first_.size()), second_.data(),
                     static_cast<int32_t>(second_.size()));
    // A collation tie falls through to the byte comparison, so only byte-identical texts give 0.
    if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  }
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

void TJapaneseCollator::AppendSortKey(std::string_view text, std::string& keys) {
  if (!Available() || text.empty()) return;
  if (!ToUtf16(HeadOf(text, kMaxKeyedBytes), first_)) return;
  const auto length = static_cast<int32_t>(first_.size());
  const size_t start = keys.size();
  // The first guess is four key bytes per UTF-16 unit plus 16. ucol_getSortKey returns the length
  // it needs, so a larger result means the key did not fit, and it is built again in a buffer of
  // exactly that size.
  size_t room = static_cast<size_t>(length) * 4 + 16;
  keys.resize(start + room);
  int32_t key_length =
      ucol_getSortKey(collation_, first_.data(), length,
                      reinterpret_cast<uint8_t*>(keys.data() + start), static_cast<int32_t>(room));
  if (key_length > static_cast<int32_t>(room)) {
    room = static_cast<size_t>(key_length);
    keys.resize(start + room);
    key_length = ucol_getSortKey(collation_, first_.data(), length,
                                 reinterpret_cast<uint8_t*>(keys.data() + start),
                                 static_cast<int32_t>(room));
  }
  // Trims the unused room. A result of zero or less leaves keys as long as before the call.
  keys.resize(start + static_cast<size_t>(std::max<int32_t>(key_length, 0)));
}

}  // namespace hol
