// The Japanese collation of code page 932 texts, shared by the rule sort and the controls: ICU's
// "ja" rules at tertiary strength on POSIX systems, CompareStringEx and LCMapStringEx with the
// "ja-JP" locale on Windows. Both order kana before kanji and tell letter case and the kana kinds
// apart; they are different tables, so names the two rank differently (such as a kanji against
// another kanji of other readings) may sort otherwise on the two systems.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace hol {

// Compares code page 932 texts and builds their sort keys. The collation itself is opened once
// for the whole program and only read; each collator owns its buffers, so use one per thread.
class TJapaneseCollator {
 public:
  // Only the first bytes of a text this long go into its sort key.
  static constexpr size_t kMaxKeyedBytes = 4096;

  TJapaneseCollator();
  ~TJapaneseCollator();
  TJapaneseCollator(const TJapaneseCollator&) = delete;
  TJapaneseCollator& operator=(const TJapaneseCollator&) = delete;

  // True when the system has the Japanese collation; without it texts compare by their bytes.
  bool Available() const;

  // Negative, zero or positive as a sorts before, with or after b: by the collation, then by
  // the bytes for texts the collation ties (byte order alone when it is not available).
  int Compare(std::string_view a, std::string_view b);

  // Appends the sort key of text to keys (nothing when the collation is not available or the
  // text is empty). Keys compared as bytes give the order of the collation; only the first
  // kMaxKeyedBytes bytes of a longer text count.
  void AppendSortKey(std::string_view text, std::string& keys);

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// The first bytes of a text up to limit, never cutting a two-byte character.
std::string_view CollationHead(std::string_view text, size_t limit);

}  // namespace hol
