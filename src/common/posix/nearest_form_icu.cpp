// The nearest forms of characters code page 932 lacks, by ICU: NFKC, then the Latin-ASCII
// transliterator.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

#include "common/cp932_system.h"

namespace hol::platform {
namespace {

// ICU's Latin-ASCII transliterator, one per thread (a transliterator is not shared between
// threads); null when ICU's data has none.
const icu::Transliterator* LatinAscii() {
  thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, err));
    if (U_FAILURE(err)) made.reset();
    return made;
  }();
  return transliterator.get();
}

std::string Utf8Of(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string SystemNearestForm(std::string_view character) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(character.data(), static_cast<int32_t>(character.size())));
  UErrorCode err = U_ZERO_ERROR;
  if (const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(err); U_SUCCESS(err)) {
    icu::UnicodeString compatible = nfkc->normalize(text, err);
    if (U_SUCCESS(err)) text = compatible;
  }
  size_t failed_at = 0;
  if (SystemUtf8ToCp932(Utf8Of(text), failed_at)) return Utf8Of(text);
  if (const icu::Transliterator* latin = LatinAscii()) latin->transliterate(text);
  return Utf8Of(text);
}

}  // namespace hol::platform
