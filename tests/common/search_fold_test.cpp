// The folding of texts for search: the spellings a search must not tell apart fold to one text,
// the others stay apart, on both systems (the Windows build runs this under Wine).
#include "common/search_fold.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "support/test_files.h"

namespace hol {
namespace {

using namespace std::string_literals;

struct TFoldGroup {
  const char* what;
  std::vector<const char*> spellings;  // UTF-8, stored in code page 932
};

TEST(SearchFold, SpellingsASearchMustNotTellApartFoldAlike) {
  const std::vector<TFoldGroup> groups = {
      {"hiragana, katakana, half-width katakana", {"かたかな", "カタカナ", "ｶﾀｶﾅ"}},
      {"voiced and semi-voiced kana", {"ぱーてぃー", "パーティー", "ﾊﾟｰﾃｨｰ"}},
      {"a long-vowel mark after hiragana", {"らーめん", "ラーメン", "ﾗｰﾒﾝ"}},
      {"small kana", {"ぁぃぅゃっ", "ァィゥャッ", "ｧｨｩｬｯ"}},
      {"ヴ, full and half width", {"ヴァイオリン", "ｳﾞｧｲｵﾘﾝ", "ヴぁいおりん"}},
      {"a name in mixed kana", {"やまだタロウ", "ヤマダたろう", "ﾔﾏﾀﾞﾀﾛｳ"}},
      {"full-width and half-width letters", {"ＡＢＣ", "ABC", "abc", "ａｂｃ", "AbC"}},
      {"full-width digits and signs", {"２０２４／５", "2024/5"}},
      {"Greek and Cyrillic capitals", {"ΑΒΓ", "αβγ"}},
      {"Cyrillic", {"ДОМ", "дом"}},
      {"Japanese punctuation, full and half width", {"「あ」、。・", "｢ｱ｣､｡･"}},
      {"the wave dash of the code page and a tilde", {"～", "~"}},
      {"an ideographic space and a space", {"a　b", "a b"}},
      {"the mark in front of a name keeps", {"■やまだ", "■ヤマダ"}},
      {"kanji with kana", {"山田さんの誕生日", "山田サンノ誕生日"}},
      {"compatibility forms", {"㈱", "(株)"}},
  };
  TSearchFolder folder;
  for (const TFoldGroup& group : groups) {
    const std::string first = folder.Fold(Sjis(group.spellings.front()));
    for (const char* spelling : group.spellings)
      EXPECT_EQ(folder.Fold(Sjis(spelling)), first) << group.what << ": " << spelling;
  }
}

TEST(SearchFold, DifferentTextsStayApart) {
  const std::vector<std::pair<const char*, const char*>> apart = {
      {"か", "が"},       {"は", "ぱ"}, {"つ", "っ"}, {"ア", "ァ"}, {"山田", "山口"},
      {"■山田", "□山田"}, {"ー", "-"},  {"、", ","},  {"「", "["},  {"1", "１２"},
  };
  TSearchFolder folder;
  for (const auto& [a, b] : apart) EXPECT_NE(folder.Fold(Sjis(a)), folder.Fold(Sjis(b))) << a << " / " << b;
}

TEST(SearchFold, FoldedFormsAreKatakanaWithSmallLetters) {
  struct TCase {
    const char* cp932;  // UTF-8, stored in code page 932
    std::string folded;
  };
  const std::vector<TCase> cases = {
      {"", ""},
      {"Holiday 1", "holiday 1"},
      {"ＡＢＣ", "abc"},
      {"やまだ", "ヤマダ"},
      {"ｶﾞｯｺｳ", "ガッコウ"},
      {"■誕生日", "■誕生日"},
      {"｢ﾃｽﾄ｣", "「テスト」"},
      {"①", "1"},
  };
  TSearchFolder folder;
  for (const TCase& c : cases) EXPECT_EQ(folder.Fold(Sjis(c.cp932)), c.folded) << c.cp932;
}

// The folded form of every character of the code page: the table holds those that change.
// Under Wine the Win32 half folds the whole code page as ICU does; Windows' own tables may yet
// differ from Wine's, which this test would show.
TEST(SearchFold, EveryCharacterOfTheCodePageFoldsAsTheTableSays) {
  std::map<std::string, std::string> changed;  // code page 932 bytes -> folded form
  std::istringstream table(testing::ReadFileBytes(HOLIDAY_TEST_DATA "/common/search_fold.txt"));
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const size_t second = line.find('\t', tab + 1);
    ASSERT_NE(second, std::string::npos) << line;
    std::string bytes;
    for (size_t i = 0; i + 1 < tab; i += 2)
      bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
    changed[bytes] = line.substr(second + 1);
  }
  ASSERT_GT(changed.size(), 400u);
  TSearchFolder folder;
  int characters = 0;
  std::vector<std::string> wrong;
  for (int lead = 0x01; lead <= 0xFC; ++lead) {
    const bool two = (lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0;
    for (int trail = two ? 0x40 : 0; trail <= (two ? 0xFC : 0); ++trail) {
      std::string bytes(1, static_cast<char>(lead));
      if (two) bytes.push_back(static_cast<char>(trail));
      const std::string shown = Cp932ToUtf8(bytes);
      if (shown.find("\xEF\xBF\xBD") != std::string::npos) continue;  // no character
      ++characters;
      const auto entry = changed.find(bytes);
      const std::string expected = entry == changed.end() ? shown : entry->second;
      const std::string folded = folder.Fold(bytes);
      if (folded != expected && wrong.size() < 20) wrong.push_back(shown + " gives " + folded + ", not " + expected);
    }
  }
  EXPECT_GT(characters, 9000);  // with the 1,880 of the user-defined area
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(SearchFold, BadBytesAndLongTexts) {
  TSearchFolder folder;
  // A lead byte without its second byte, a byte that is no character, a lead byte with a second
  // byte that makes no character: each bad byte is U+FFFD and the next byte is read on, as the
  // list shows the text (Cp932ToUtf8).
  EXPECT_EQ(folder.Fold("A\x81"s), "a\xEF\xBF\xBD");
  EXPECT_EQ(folder.Fold(Sjis("あ") + "\xFD"s), "\xE3\x82\xA2\xEF\xBF\xBD");
  EXPECT_EQ(folder.Fold(Sjis("あ") + "\x81\xAD"s), "\xE3\x82\xA2\xEF\xBF\xBD\xE3\x83\xA5");  // ア, U+FFFD, ュ
  // Only the head of a long text is folded, never half a character.
  std::string long_text;
  for (size_t i = 0; i < TSearchFolder::kMaxFoldedBytes; ++i) long_text += Sjis("あ");
  const std::string folded = folder.Fold(long_text);
  EXPECT_EQ(folded.size(), TSearchFolder::kMaxFoldedBytes / 2 * 3);
  std::string appended = "x";
  folder.AppendFolded(Sjis("ア"), appended);
  EXPECT_EQ(appended, "x\xE3\x82\xA2");
}

}  // namespace
}  // namespace hol
