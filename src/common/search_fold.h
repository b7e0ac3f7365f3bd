// Texts folded for searching: two texts that differ only in hiragana against katakana, full
// against half width or capital against small letters fold to the same text, so a search that
// looks for a folded word in folded texts does not tell them apart (ｶﾀｶﾅ, かたかな and カタカナ;
// ＡＢＣ, ABC and abc). The compatibility forms fold too (① gives 1, ㈱ (株), … ...), and so do
// the compatibility kanji of the code page's extensions (U+FA10 gives 塚 U+585A). POSIX systems
// fold with ICU: NFKC with case folding (NFKC_Casefold), then its Hiragana-Katakana transliterator.
// Windows folds with its own calls: NormalizeString (NFKC), then LCMapStringEx with LCMAP_KATAKANA
// and LCMAP_LOWERCASE. Both give katakana, not hiragana: ICU's Katakana-Hiragana writes a
// long-vowel mark as the vowel before it (ラーメン gives らあめん), so a hiragana text with the
// mark (らーめん) would not be found. Under Wine both fold every character of code page 932 alike
// (tests/data/common/search_fold.txt lists the characters that change); the characters on which
// lower case and case folding differ ("ß", "ς") are none of the code page's.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hol {

// Folds code page 932 texts. Each folder owns the system's converters and buffers: use one per
// thread.
class TSearchFolder {
 public:
  // Only the first bytes of a text this long are folded (never cutting a character).
  static constexpr size_t kMaxFoldedBytes = 4096;

  TSearchFolder();
  ~TSearchFolder();
  TSearchFolder(const TSearchFolder&) = delete;
  TSearchFolder& operator=(const TSearchFolder&) = delete;

  // Appends the folded form of a code page 932 text to out, in UTF-8. Bytes that are no
  // character of the code page become U+FFFD.
  void AppendFolded(std::string_view cp932, std::string& out);
  // The folded form of a code page 932 text, in UTF-8.
  std::string Fold(std::string_view cp932);

 private:
  // Appends the system's folding of a text that is not plain ASCII (search_fold_icu.cpp,
  // search_fold_win32.cpp).
  void AppendSystemFolded(std::string_view cp932, std::string& out);

  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace hol
