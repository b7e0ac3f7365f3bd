#include "common/japanese_collator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp932.h"

namespace hol {
namespace {

using namespace std::string_literals;

// The texts sorted by Compare and by their sort keys (bytes breaking key ties, as the rule sort does).
struct TBothOrders {
  std::vector<std::string> by_compare;
  std::vector<std::string> by_keys;
};

TBothOrders SortBoth(std::vector<std::string> texts) {
  TJapaneseCollator collator;
  TBothOrders orders{texts, texts};
  std::sort(orders.by_compare.begin(), orders.by_compare.end(),
            [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
  std::sort(orders.by_keys.begin(), orders.by_keys.end(), [&](const std::string& a, const std::string& b) {
    std::string ka, kb;
    collator.AppendSortKey(a, ka);
    collator.AppendSortKey(b, kb);
    return ka != kb ? ka < kb : a < b;
  });
  return orders;
}

TEST(JapaneseCollator, KanaAndLettersInCollationOrder) {
  TJapaneseCollator collator;
  ASSERT_TRUE(collator.Available()) << "the system has no Japanese collation";
  // Byte order would put "B" before "a", katakana before hiragana's neighbours and 漢字 anywhere.
  // Both systems put letters before kana, kana by their sound and kanji last. Of two spellings of
  // one sound, ICU's "ja" rules (after JIS X 4061) put hiragana first; Windows' "ja-JP" table
  // (Wine follows it) gives katakana the smaller kana-kind weight and puts it first.
#ifdef _WIN32
  const std::vector<std::string> expected = {"a", "B", Sjis("アイ"), Sjis("あい"), Sjis("かき"), Sjis("漢字")};
#else
  const std::vector<std::string> expected = {"a", "B", Sjis("あい"), Sjis("アイ"), Sjis("かき"), Sjis("漢字")};
#endif
  std::vector<std::string> shuffled = {Sjis("漢字"), "B", Sjis("かき"), Sjis("アイ"), "a", Sjis("あい")};
  const TBothOrders orders = SortBoth(shuffled);
  EXPECT_EQ(orders.by_compare, expected);
  EXPECT_EQ(orders.by_keys, expected);
}

TEST(JapaneseCollator, TiesAndBrokenTextsAreOrderedByBytes) {
  TJapaneseCollator collator;
  EXPECT_EQ(collator.Compare("abc", "abc"), 0);
  EXPECT_EQ(collator.Compare("", ""), 0);
  EXPECT_LT(collator.Compare("", "a"), 0);
  // Half a character and invalid bytes neither throw nor make the order depend on the call.
  const std::string broken = "\x81"s;
  const std::string invalid = "\xFF\xFE"s;
  EXPECT_EQ(collator.Compare(broken, invalid), -collator.Compare(invalid, broken));
  EXPECT_NE(collator.Compare(broken, invalid), 0);
  std::string keys;
  collator.AppendSortKey(std::string(10000, 'x'), keys);  // only the head is keyed
  EXPECT_FALSE(keys.empty());
  const size_t long_key = keys.size();
  keys.clear();
  collator.AppendSortKey(std::string(TJapaneseCollator::kMaxKeyedBytes, 'x'), keys);
  EXPECT_EQ(keys.size(), long_key);
}

}  // namespace
}  // namespace hol
