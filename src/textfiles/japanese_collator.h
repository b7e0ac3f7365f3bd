// The Japanese collation of code page 932 texts: ICU's "ja" rules at tertiary strength (kana
// kinds and letter cases count), shared by the rule sort and the controls.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hol {

// Compares code page 932 texts and builds their sort keys. The collation itself is opened once
// for the whole program and only read; each collator owns its converter and buffers, so use
// one per thread.
class TJapaneseCollator {
 public:
  // Only the first bytes of a text this long go into its sort key.
  static constexpr size_t kMaxKeyedBytes = 4096;

  TJapaneseCollator();
  TJapaneseCollator(const TJapaneseCollator&) = delete;
  TJapaneseCollator& operator=(const TJapaneseCollator&) = delete;

  // True when ICU has the Japanese collation; without it texts compare by their bytes.
  bool Available() const;

  // Negative, zero or positive as a sorts before, with or after b: by the collation, then by
  // the bytes for texts the collation ties (byte order alone when it is not available).
  int Compare(std::string_view a, std::string_view b);

  // Appends the sort key of text to keys (nothing when the collation is not available or the
  // text is empty). Keys compared as bytes give the order of the collation; only the first
  // kMaxKeyedBytes bytes of a longer text count.
  void AppendSortKey(std::string_view text, std::string& keys);

 private:
  // The UTF-16 form of text in out; false when it cannot be made.
  bool ToUtf16(std::string_view text, std::vector<UChar>& out);

  const UCollator* collation_;
  icu::LocalUConverterPointer converter_;
  std::vector<UChar> first_;
  std::vector<UChar> second_;
};

}  // namespace hol
