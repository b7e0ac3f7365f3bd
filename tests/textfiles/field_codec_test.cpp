/*
 * Pins down the field codec with table-driven cases. EscapeField and UnescapeField turn a text
 * into one field and back, SplitCommaText and JoinCommaText read and write comma lists with
 * quoting, and FormatCsvLine renders typed values. Each row carries a label streamed into the
 * failure message, so a failing row names itself. Many rows put a double-byte character's second
 * byte at 0x5C or a blank, checking that the codec steps over second bytes instead of reading them
 * as a backslash, blank or comma. The notes cases compare the noting overloads against the plain
 * ones, so noting never changes a result.
 */
#include "textfiles/field_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hol {
namespace {

using namespace std::string_literals;

// 0x83 0x5C is "ソ": its second byte is a backslash.
const std::string kSo = "\x83\x5C"s;

// Expected escapes: blank, comma, quote, tab and backslash become two-byte escapes, and CR LF or a
// lone LF becomes one \n. A lone CR and 0x00 vanish, and other control bytes pass unchanged. A
// lead byte at the very end has no second byte to protect and is kept as is.
TEST(EscapeField, WritesTheEscapeTable) {
  struct Case {
    std::string text, field, label;
  };
  const Case cases[] = {
      {"a b,c", "a\\sb\\cc", "blank and comma"},
      {"say \"hi\"", "say\\s\\qhi\\q", "double quotes"},
      {"a\tb", "a\\tb", "tab"},
      {"a\r\nb", "a\\nb", "CR LF becomes one \\n"},
      {"a\nb", "a\\nb", "lone LF"},
      {"a\rb", "ab", "lone CR is removed"},
      {"C:\\dir", "C:\\\\dir", "backslash doubled"},
      {kSo + ",", kSo + "\\c", "second byte 0x5C passes, no escape after it"},
      {"a b\0c d"s, "a\\sbc d", "0x00 removed, rest unescaped"},
      {"x\x01y", "x\x01y", "other control bytes unchanged"},
      {"ab\x83", "ab\x83", "lead byte at the end stays"},
      {"\x83 ", "\x83 ", "blank as a second byte is not escaped"},
      {"", "", "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeField(c.text), c.field) << c.label;
}

// Unescaping is lenient: an unknown letter after a backslash keeps the letter and loses the
// backslash, and a final backslash is dropped. After a doubled backslash the scan resumes past
// both bytes, so "\\s" gives a backslash then s, not a blank.
TEST(UnescapeField, ReadsEscapesAndForgivesTheRest) {
  struct Case {
    std::string field, text, label;
  };
  // In the row with a backslash before 0x83, the dropped backslash leaves 0x83 unpaired. The
  // backslash after it then starts an ordinary escape, and \s becomes a blank.
  const Case cases[] = {
      {"a\\sb\\cc", "a b,c", "blank and comma"},
      {"\\q\\t", "\"\t", "quote and tab"},
      {"a\\nb", "a\r\nb", "\\n reads back as CR LF"},
      {"C:\\\\dir", "C:\\dir", "double backslash"},
      {"\\\\s", "\\s", "an escaped backslash is not examined again"},
      {"\\x", "x", "unknown letter: backslash dropped"},
      {"abc\\", "abc", "lone final backslash dropped"},
      {kSo + "s", kSo + "s", "second byte 0x5C is not an escape"},
      {"\\\x83\\s", "\x83 ", "backslash before a lead byte: its second byte is read as ordinary"},
      {"ab\x83", "ab\x83", "lead byte at the end stays"},
      {"", "", "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeField(c.field), c.text) << c.label;
}

// The round trip holds only for texts without CR or 0x00, since escaping drops both. The escaped
// field must hold no blank, comma, quote, tab, CR or LF, so it can sit unquoted in a comma list.
TEST(FieldCodec, RoundTripKeepsTextsWithoutCarriageReturnsOrZeros) {
  const std::string texts[] = {"a b,c \"d\"\t\\e", kSo + kSo + "\\", "\x82\xA0 \x88\x9F,", ""};
  for (const auto& t : texts) {
    const std::string field = EscapeField(t);
    EXPECT_EQ(field.find_first_of(" ,\"\t\r\n"), std::string::npos) << field;
    EXPECT_EQ(UnescapeField(field), t);
  }
}

// Splitting rule: commas and runs of blanks or control bytes separate items, and blanks around
// items are trimmed. Quotes group text, with "" for a literal quote. A byte 0x00 ends the whole
// line, even inside quotes.
TEST(SplitCommaText, FollowsTheStringListRule) {
  struct Case {
    std::string line;
    std::vector<std::string> items;
    std::string label;
  };
  // A single trailing comma adds nothing, but a second one adds an empty item. So "a,," gives
  // {"a", ""}: the first comma ends a, the second ends an empty item, and the end of the line adds
  // none.
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}, "empty middle item"},
      {"a,", {"a"}, "a trailing comma adds nothing"},
      {"a,,", {"a", ""}, "two trailing commas add one empty item"},
      {",a", {"", "a"}, "leading comma"},
      {"a b", {"a", "b"}, "a blank separates"},
      {"  a ,  b  ", {"a", "b"}, "blanks around items dropped"},
      {"\"x, y\",z", {"x, y", "z"}, "quoted item"},
      {"\"a\"\"b\"", {"a\"b"}, "doubled quote"},
      {"\"ab\"cd", {"ab", "cd"}, "text after a closing quote is a new item"},
      {"\"\",x", {"", "x"}, "empty quoted item"},
      {"\"open, rest", {"open, rest"}, "unclosed quote takes the rest of the line"},
      {"a\nb", {"a", "b"}, "line feed acts as a blank"},
      {"a\x01"
       "b",
       {"a", "b"},
       "control byte ends an item"},
      {kSo + "\x81\x40,x", {kSo + "\x81\x40", "x"}, "second bytes never end an item"},
      {"\x83 b", {"\x83 b"}, "blank as a second byte stays in the item"},
      {"ab\x83", {"ab\x83"}, "lead byte at the end"},
      {"a,b\0,c"s, {"a", "b"}, "0x00 ends the text"},
      {"\"q\0\",c"s, {"q"}, "0x00 ends a quoted item too"},
      {"", {}, "empty line"},
      {"   ", {}, "blank line"},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(c.line), c.items) << c.label;
}

// The output-parameter form must clear the vector before appending, or the old entries would lead
// the result.
TEST(SplitCommaText, ReusedListIsClearedFirst) {
  std::vector<std::string> items{"old", "older"};
  SplitCommaText("new", items);
  EXPECT_EQ(items, std::vector<std::string>{"new"});
}

// DroppedBackslash holds the byte offset of the first backslash that UnescapeField discarded; in
// "a\yb\zc" that is offset 1. A 0x5C that is the second byte of a character counts as no
// backslash.
TEST(UnescapeField, NotesTheFirstDroppedBackslash) {
  struct Case {
    std::string field;
    std::optional<size_t> dropped;
    std::string label;
  };
  const Case cases[] = {
      {"a\\sb\\\\c", std::nullopt, "escapes only"},
      {"ab\\", 2u, "a lone final backslash"},
      {"a\\yb\\zc", 1u, "the first of two"},
      {kSo + "\\n", std::nullopt, "the second byte of a character is no backslash"},
      {"\\" + kSo, 0u, "before a lead byte"},
  };
  for (const auto& c : cases) {
    TUnescapeNotes notes;
    EXPECT_EQ(UnescapeField(c.field, &notes), UnescapeField(c.field)) << c.label;
    EXPECT_EQ(notes.DroppedBackslash, c.dropped) << c.label;
  }
}

// ZeroByte is the offset of the 0x00 that ended the text. Break marks the first item ended by
// something other than a comma or the line end, giving the item index, an offset and AtQuote. The
// offset points at the separating blank, or at the closing quote when AtQuote is set: in x,"q"r,s
// item 1 breaks at offset 4.
TEST(SplitCommaText, NotesTheZeroByteAndTheFirstItemNotEndedByAComma) {
  struct Case {
    std::string line;
    std::optional<size_t> zero;
    std::optional<size_t> item, offset;
    bool at_quote;
    std::string label;
  };
  const Case cases[] = {
      {"a, b ,c", std::nullopt, std::nullopt, std::nullopt, false, "blanks beside commas"},
      {"a b,c d", std::nullopt, 0u, 1u, false, "a blank inside the first item"},
      {"x,\"q\"r,s", std::nullopt, 1u, 4u, true, "text right after a closing quote"},
      {"x,\"q\" r", std::nullopt, 1u, 5u, false, "a blank after a closing quote"},
      {"a,b\0c d"s, 3u, std::nullopt, std::nullopt, false, "nothing after the zero byte counts"},
      {"\"open, ended", std::nullopt, std::nullopt, std::nullopt, false, "an unclosed quote takes the rest"},
  };
  for (const auto& c : cases) {
    TSplitNotes notes;
    std::vector<std::string> items;
    SplitCommaText(c.line, items, &notes);
    EXPECT_EQ(items, SplitCommaText(c.line)) << c.label;
    EXPECT_EQ(notes.ZeroByte, c.zero) << c.label;
    // ASSERT stops the row here, so Break is dereferenced only when both sides agree that it is
    // present.
    ASSERT_EQ(notes.Break.has_value(), c.item.has_value()) << c.label;
    if (notes.Break) {
      EXPECT_EQ(notes.Break->Item, *c.item) << c.label;
      EXPECT_EQ(notes.Break->Offset, *c.offset) << c.label;
      EXPECT_EQ(notes.Break->AtQuote, c.at_quote) << c.label;
    }
  }
}

// Join quotes an item only when it holds a blank, comma or quote, doubling any quotes inside. A
// lone empty item is quoted so the line is not read back as an empty list. A blank that is a
// second byte triggers nothing.
TEST(JoinCommaText, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::vector<std::string> items;
    std::string line;
    std::string label;
  };
  const Case cases[] = {
      {{"a", "b c"}, "a,\"b c\"", "blank quoted"},
      {{""}, "\"\"", "single empty item"},
      {{}, "", "empty list"},
      {{"a", ""}, "a,", "empty item written as is"},
      {{"say \"x\""}, "\"say \"\"x\"\"\"", "quote doubled"},
      {{"1,2"}, "\"1,2\"", "comma quoted"},
      {{"\x83 "}, "\x83 ", "blank as a second byte does not quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCommaText(c.items), c.line) << c.label;
}

TEST(JoinCommaText, SplitReadsBackWhatJoinWrote) {
  // The last item is a lead byte followed by a second byte in the ASCII letter range, which must
  // survive the round trip undamaged.
  const std::vector<std::string> items{"a", "b c", "\"q\"", "x,y", "\xE0\x41"};
  EXPECT_EQ(SplitCommaText(JoinCommaText(items)), items);
}

// Text values are escaped, while Char and ZText are written raw, booleans as 1 and 0, and Empty as
// nothing. A lone Empty value therefore yields an empty line.
TEST(FormatCsvLine, WritesEachKind) {
  struct Case {
    std::vector<TCsvValue> values;
    std::string line;
    std::string label;
  };
  const Case cases[] = {
      {{TCsvValue::Text("x y"), TCsvValue::Int32(-5)}, "x\\sy,-5", "text and integer"},
      {{TCsvValue::Text(""), TCsvValue::Int32(3)}, ",3", "empty text"},
      {{}, "", "empty list"},
      {{TCsvValue::Int32(INT32_MIN), TCsvValue::Int64(INT64_MIN)},
       "-2147483648,-9223372036854775808",
       "extreme integers"},
      {{TCsvValue::Boolean(true), TCsvValue::Boolean(false)}, "1,0", "booleans"},
      {{TCsvValue::Char(' '), TCsvValue::ZText("a b")}, " ,a b", "char and zero-terminated text unescaped"},
      {{TCsvValue::Double(1.5), TCsvValue::Empty()}, "1.5,", "float and empty"},
      {{TCsvValue::Empty()}, "", "single empty value"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCsvLine(c.values), c.line) << c.label;
}

}  // namespace
}  // namespace hol
