// Texts folded for searching by ICU: NFKC_Casefold, then the Hiragana-Katakana transliterator.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "common/cp932.h"
#include "common/search_fold.h"

namespace hol {
namespace {

// Notes that the text holds bytes that are no character of the code page (the context is a
// bool), substituting as ICU does.
void NoteBadBytes(const void* context, UConverterToUnicodeArgs* args, const char* bytes,
                  int32_t length, UConverterCallbackReason reason, UErrorCode* err) {
  if (reason <= UCNV_IRREGULAR) *static_cast<bool*>(const_cast<void*>(context)) = true;
  UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, bytes, length, reason, err);
}

// True for the characters the transliterator changes: the Hiragana block.
bool IsHiragana(UChar c) { return c >= 0x3041 && c <= 0x309F; }

// A run of hiragana the folder remembers at most this many of.
constexpr size_t kRememberedRuns = 8192;

}  // namespace

struct TSearchFolder::TState {
  icu::LocalUConverterPointer Converter;
  const icu::Normalizer2* CaseFolding = nullptr;  // NFKC_Casefold; null when ICU has none
  // Hiragana-Katakana, filtered to hiragana, so that ICU transliterates each run of hiragana
  // apart from the text around it; null when ICU's data has none.
  std::unique_ptr<icu::Transliterator> Katakana;
  // The transliterator's answers for the runs of hiragana met (names repeat their particles and
  // endings, の, さん, の日): a run is transliterated once.
  std::unordered_map<std::u16string, std::u16string> Runs;
  std::vector<UChar> Source;
  icu::UnicodeString Normalized;
  std::u16string Folded;

  bool BadBytes = false;  // set by the converter while it decodes

  TState() {
    UErrorCode err = U_ZERO_ERROR;
    // windows-31j maps like code page 932 (0x5C is a backslash, 0x8160 U+FF5E).
    Converter.adoptInstead(ucnv_open("windows-31j", &err));
    if (U_SUCCESS(err)) {
      ucnv_setToUCallBack(Converter.getAlias(), NoteBadBytes, &BadBytes, nullptr, nullptr, &err);
    }
    if (U_FAILURE(err)) Converter.adoptInstead(nullptr);
    err = U_ZERO_ERROR;
    CaseFolding = icu::Normalizer2::getNFKCCasefoldInstance(err);
    if (U_FAILURE(err)) CaseFolding = nullptr;
    err = U_ZERO_ERROR;
    Katakana.reset(icu::Transliterator::createInstance("Hiragana-Katakana", UTRANS_FORWARD, err));
    if (U_FAILURE(err)) {
      Katakana.reset();
    } else {
      auto* hiragana = new icu::UnicodeSet(0x3041, 0x309F);
      hiragana->freeze();
      Katakana->adoptFilter(hiragana);
    }
  }

  // The UTF-16 form of a code page 932 text in Source. A text with bytes that are no character
  // is read as the program shows it (Cp932ToUtf8: U+FFFD for each such byte, reading on at the
  // next), not as ICU would (one U+FFFD for a lead byte and the byte after it).
  void Decode(std::string_view text) {
    BadBytes = false;
    Source.resize(text.size() + 1);
    UErrorCode err = U_ZERO_ERROR;
    int32_t length = -1;
    if (Converter.isValid()) {
      ucnv_resetToUnicode(Converter.getAlias());
      length =
          ucnv_toUChars(Converter.getAlias(), Source.data(), static_cast<int32_t>(Source.size()),
                        text.data(), static_cast<int32_t>(text.size()), &err);
    }
    if (!Converter.isValid() || BadBytes || U_FAILURE(err) || length < 0 ||
        static_cast<size_t>(length) > text.size()) {
      const icu::UnicodeString shown = icu::UnicodeString::fromUTF8(Cp932ToUtf8(text));
      Source.assign(shown.getBuffer(), shown.getBuffer() + shown.length());
      return;
    }
    Source.resize(static_cast<size_t>(length));
  }

  // Appends a run of hiragana in katakana to Folded.
  void AppendKatakana(const UChar* run, size_t length) {
    std::u16string key(reinterpret_cast<const char16_t*>(run), length);
    auto found = Runs.find(key);
    if (found == Runs.end()) {
      icu::UnicodeString text(run, static_cast<int32_t>(length));
      Katakana->transliterate(text);
      if (Runs.size() >= kRememberedRuns) Runs.clear();
      found = Runs.emplace(std::move(key),
                           std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()),
                                          static_cast<size_t>(text.length())))
                  .first;
    }
    Folded += found->second;
  }
};

TSearchFolder::TSearchFolder() : state_(std::make_unique<TState>()) {}

TSearchFolder::~TSearchFolder() = default;

void TSearchFolder::AppendSystemFolded(std::string_view text, std::string& out) {
  TState& s = *state_;
  s.Decode(text);
  icu::UnicodeString source(s.Source.data(), static_cast<int32_t>(s.Source.size()));
  const icu::UnicodeString* normalized = &source;
  if (s.CaseFolding != nullptr) {
    UErrorCode err = U_ZERO_ERROR;
    s.CaseFolding->normalize(source, s.Normalized, err);
    if (U_SUCCESS(err)) normalized = &s.Normalized;
  }
  const UChar* chars = normalized->getBuffer();
  const auto length = static_cast<size_t>(normalized->length());
  s.Folded.clear();
  for (size_t i = 0; i < length;) {
    size_t end = i;
    if (s.Katakana != nullptr) {
      while (end < length && IsHiragana(chars[end])) ++end;
    }
    if (end > i) {
      s.AppendKatakana(chars + i, end - i);
      i = end;
    } else {
      s.Folded.push_back(static_cast<char16_t>(chars[i++]));
    }
  }
  icu::UnicodeString(false, reinterpret_cast<const UChar*>(s.Folded.data()),
                     static_cast<int32_t>(s.Folded.size()))
      .toUTF8String(out);
}

}  // namespace hol
