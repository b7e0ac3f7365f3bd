// The one converter from Unicode to code page 932: the code page's own table, the JIS forms
// other converters give for its characters, and the message naming what cannot be stored.
#include "common/cp932.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace hol {
namespace {

TEST(Cp932Converter, JisFormsBecomeTheCodePagesBytes) {
  struct Case {
    const char* Label;
    std::string Utf8;      // as an input method or another converter gives it
    std::string Cp932;     // the bytes stored
    std::string ReadBack;  // the code page's own character for those bytes
  };
  const Case cases[] = {
      {"wave dash", "\xE3\x80\x9C", "\x81\x60", "\xEF\xBD\x9E"},             // U+FF5E
      {"double vertical line", "\xE2\x80\x96", "\x81\x61", "\xE2\x88\xA5"},  // U+2225
      {"minus sign", "\xE2\x88\x92", "\x81\x7C", "\xEF\xBC\x8D"},            // U+FF0D
      {"cent sign", "\xC2\xA2", "\x81\x91", "\xEF\xBF\xA0"},                 // U+FFE0
      {"pound sign", "\xC2\xA3", "\x81\x92", "\xEF\xBF\xA1"},                // U+FFE1
      {"not sign", "\xC2\xAC", "\x81\xCA", "\xEF\xBF\xA2"},                  // U+FFE2
      {"em dash", "\xE2\x80\x94", "\x81\x5C", "\xE2\x80\x95"},               // U+2015
  };
  for (const Case& c : cases) {
    // Inside a text, between characters of the table, and alone.
    EXPECT_EQ(Utf8ToCp932("1" + c.Utf8 + "祝"), "1" + c.Cp932 + Sjis("祝")) << c.Label;
    EXPECT_EQ(Utf8ToCp932(c.Utf8), c.Cp932) << c.Label;
    // The code page's own character gives the same bytes.
    EXPECT_EQ(Utf8ToCp932(c.ReadBack), c.Cp932) << c.Label;
    EXPECT_EQ(Cp932ToUtf8(c.Cp932), c.ReadBack) << c.Label;
  }
}

TEST(Cp932Converter, ACharacterThatCannotBeStoredIsNamed) {
  // U+20BB7 (𠮷) after a JIS form: the offset counts from the start of the whole text.
  const std::string text =
      "\xE3\x80\x9C"
      "a\xF0\xA0\xAE\xB7";
  const TCp932Conversion converted = ConvertUtf8ToCp932(text);
  ASSERT_FALSE(converted.Text);
  EXPECT_EQ(converted.Failure.Offset, 4u);
  EXPECT_EQ(converted.Failure.Character, "\xF0\xA0\xAE\xB7");
  EXPECT_EQ(Cp932FailureMessage(converted.Failure), "「𠮷」はシフトJISで保存できません");
  try {
    Utf8ToCp932(text);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "「𠮷」はシフトJISで保存できません");
  }
  // A best-fit replacement (a plain "e" for "é") is no form of the character.
  EXPECT_EQ(ConvertUtf8ToCp932("caf\xC3\xA9").Failure.Character, "\xC3\xA9");
  EXPECT_EQ(Cp932FailureMessage(ConvertUtf8ToCp932("a\xFF").Failure), "UTF-8 として読めないバイトがあります");
}

TEST(Cp932Converter, TheTablesOfBothSystemsAgree) {
  // Characters whose bytes a careless table gets wrong: the backslash and the tilde stay ASCII,
  // NEC and IBM extensions, half-width katakana, user-defined characters.
  struct Case {
    std::string Utf8;
    std::string Cp932;
  };
  const Case cases[] = {
      {"\\~", "\\~"},
      {"①", "\x87\x40"},
      {"髙", "\xFB\xFC"},
      {"ｱ", "\xB1"},
      {"\xEE\x80\x80", "\xF0\x40"},  // U+E000
      {"ソ表", "\x83\x5C\x95\x5C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.Utf8), c.Cp932) << c.Utf8;
    EXPECT_EQ(Cp932ToUtf8(c.Cp932), c.Utf8) << c.Utf8;
  }
  // Bytes that are no character of the code page: U+FFFD each.
  EXPECT_EQ(Cp932ToUtf8(std::string("\x80\xA0\xFD\xFE\xFF")),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A character code page 932 has no form for is written in its nearest form (the system's
// compatibility form or plain letters), else as 〓; the rest of the text stays as it is.
TEST(Cp932Converter, NearestForms) {
  struct Case {
    const char* Label;
    std::string Utf8;
    std::string Cp932;    // UTF-8 here, converted for the comparison
    std::string Windows;  // what Windows' normalization gives instead, when it differs
  };
  const Case cases[] = {
      {"a macron", "Shōwa Day", "Showa Day", ""},
      {"a tilde and an acute", "España, Pokémon", "Espana, Pokemon", ""},
      {"a capital with a macron", "Ōsaka 大阪", "Osaka 大阪", ""},
      {"a letter and a combining mark", "Poke\xCC\x81mon", "Pokemon", ""},
      {"a ligature (compatibility form)", "\xEF\xAC\x81le", "file", ""},
      {"a circled letter", "Ⓐ", "A", ""},
      {"a kana and a combining voicing mark", "か\xE3\x82\x99", "が", ""},
      {"letters NFKD cannot take apart", "Straße Æ", "Strasse AE", "Stra〓e 〓"},
      {"no nearest form", "Party 😀!", "Party 〓!", ""},
      {"characters the code page holds", "①ｱ髙\xE3\x80\x9C", "①ｱ髙\xEF\xBD\x9E", ""},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    const std::string expected = c.Windows.empty() ? c.Cp932 : c.Windows;
#else
    const std::string expected = c.Cp932;
#endif
    const TCp932Nearest nearest = ConvertUtf8ToCp932Nearest(c.Utf8);
    ASSERT_TRUE(nearest.Text) << c.Label;
    EXPECT_EQ(Cp932ToUtf8(*nearest.Text), expected) << c.Label;
    EXPECT_EQ(nearest.Changed, ConvertUtf8ToCp932(c.Utf8).Text == std::nullopt) << c.Label;
  }
  EXPECT_EQ(ConvertUtf8ToCp932Nearest("ok\xFF").Text, std::nullopt) << "bytes that are not UTF-8";
  // Many characters without a form cost a short piece each, never the whole text again.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "ō";
  const TCp932Nearest long_text = ConvertUtf8ToCp932Nearest(many);
  ASSERT_TRUE(long_text.Text);
  EXPECT_EQ(*long_text.Text, std::string(20000, 'o'));
}

}  // namespace
}  // namespace hol
