/*
 * Checks the byte-level text helpers: which bytes open a two-byte code page 932 character, the
 * values of decimal and hex digits, cutting a string at its first zero byte, the length of the
 * well-formed UTF-8 character a text begins with, and conversion from UTF-8 to code page 932 with
 * the place where it fails. Most tests run a table of cases through one loop and stream each
 * case's label or value into the failure message, so a failing case names itself.
 */
#include "common/text_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

using namespace std::string_literals;

TEST(IsLeadByte, BoundariesOfBothRanges) {
  struct Case {
    int byte;
    bool lead;
  };
  // The cases sit on both sides of each bound of the two lead ranges, 0x81–0x9F and 0xE0–0xFC:
  // 0x80 and 0xA0 are just outside the first, 0xDF and 0xFD just outside the second, so 0xA0–0xDF
  // between them counts as single bytes.
  const Case cases[] = {{0x00, false}, {0x5C, false}, {0x80, false}, {0x81, true},  {0x9F, true}, {0xA0, false},
                        {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const auto& c : cases) {
    // std::hex prints the byte of a failing case in hex, as the bounds are written.
    EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(c.byte)), c.lead) << std::hex << c.byte;
  }
}

TEST(DigitValues, DecimalUpperAndAnyCaseHex) {
  struct Case {
    char c;
    bool digit;
    int upper;
    int any;
  };
  // UpperHexDigitValue takes only '0'–'9' and 'A'–'F', so 'a' gives -1 there but 10 from
  // HexDigitValue; '/' and ':' sit just below and above the digits, and '\xA0' checks a byte above
  // 0x7F.
  const Case cases[] = {{'0', true, 0, 0},    {'9', true, 9, 9},    {'/', false, -1, -1},  {':', false, -1, -1},
                        {'A', false, 10, 10}, {'F', false, 15, 15}, {'G', false, -1, -1},  {'a', false, -1, 10},
                        {'f', false, -1, 15}, {'g', false, -1, -1}, {'\0', false, -1, -1}, {'\xA0', false, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsDigit(c.c), c.digit) << c.c;
    EXPECT_EQ(UpperHexDigitValue(c.c), c.upper) << c.c;
    EXPECT_EQ(HexDigitValue(c.c), c.any) << c.c;
  }
}

TEST(BeforeZeroByte, CutsAtTheFirstZero) {
  EXPECT_EQ(BeforeZeroByte("abc"), "abc");
  EXPECT_EQ(BeforeZeroByte(""), "");
  // The s suffix keeps the zero bytes inside the std::string; a plain literal would already end at
  // the first zero and never reach the cut.
  EXPECT_EQ(BeforeZeroByte("ab\0c\0d"s), "ab");
  EXPECT_EQ(BeforeZeroByte("\0abc"s), "");
}

TEST(Utf8Sequences, WellFormedCharactersOnly) {
  struct Case {
    std::string text;
    size_t length;
    const char* label;
  };
  const Case cases[] = {
      {"a", 1, "ASCII"},
      {"\xC3\xA9x", 2, "two bytes"},
      {"\xE6\x97\xA5", 3, "three bytes (日)"},
      {"\xF0\x9F\x98\x80", 4, "four bytes"},
      {"", 0, "empty"},
      {"\x80", 0, "a stray continuation byte"},
      {"\xC0\xAF", 0, "an overlong form"},
      {"\xE0\x80\xAF", 0, "an overlong three-byte form"},
      {"\xED\xA0\x80", 0, "a surrogate"},
      {"\xF4\x90\x80\x80", 0, "above U+10FFFF"},
      {"\xE6\x97", 0, "cut short"},
      {"\xE6\x41\xA5", 0, "a missing continuation"},
      {"\xFF", 0, "a byte UTF-8 never has"},
  };
  // A length of 0 means the text does not begin with a well-formed character; only the first
  // character is measured, so "\xC3\xA9x" gives 2, not 3.
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << c.label;
  EXPECT_TRUE(IsUtf8("日本 abc"));
  EXPECT_FALSE(IsUtf8("ab\x93\xfa"));  // 日 in code page 932
}

TEST(Utf8ToCodePage932, NamesTheFirstCharacterItCannotWrite) {
  const TCp932Conversion good = ConvertUtf8ToCp932("祝日");
  ASSERT_TRUE(good.Text);
  EXPECT_EQ(*good.Text, Sjis("祝日"));
  const TCp932Conversion emoji = ConvertUtf8ToCp932(
      "a\xF0\x9F\x98\x80"
      "b");
  EXPECT_FALSE(emoji.Text);
  // Offset counts bytes of the UTF-8 input: "a" is one byte, so the emoji starts at 1.
  EXPECT_EQ(emoji.Failure.Offset, 1u);
  EXPECT_EQ(emoji.Failure.Character, "\xF0\x9F\x98\x80");
  const TCp932Conversion bad = ConvertUtf8ToCp932("ab\xFF");
  EXPECT_FALSE(bad.Text);
  EXPECT_EQ(bad.Failure.Offset, 2u);
  // An invalid byte has no character to name, so Character is empty while Offset still points at
  // the byte after "ab".
  EXPECT_EQ(bad.Failure.Character, "");
}

}  // namespace
}  // namespace hol
