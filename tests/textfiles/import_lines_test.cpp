#include "textfiles/import_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

// The one cleaning rule of the imports: what it keeps, drops and rewrites, and that the escape
// codec gives a cleaned text back exactly.
TEST(CleanImportedText, KeepsWhatARuleCanHoldAndReadsBackAsStored) {
  struct Case {
    std::string text;
    std::string name, comment;
    const char* label;
  };
  const Case cases[] = {
      {"plain", "plain", "plain", "nothing to clean"},
      {"A\x01", "A", "A", "a control byte goes"},
      {"a\x1A"
       "b\x1B\x7F",
       "ab\x7F", "ab\x7F", "0x1A and ESC go, DEL stays"},
      {std::string("a\0b", 3), "ab", "ab", "a zero byte goes"},
      {"a\nb", "a b", "a\r\nb", "LF"},
      {"a\rb", "a b", "a\r\nb", "lone CR"},
      {"a\r\nb", "a b", "a\r\nb", "CR LF"},
      {"a\tb", "a b", "a\tb", "tab"},
      {Sjis("表示") + "\x0A", Sjis("表示") + " ", Sjis("表示") + "\r\n", "second byte 0x5C of 表"},
      {"x\x82", "x", "x", "a lead byte at the end"},
      {"x\x82\x0Ay", "x y", "x\r\ny", "a lead byte before a line feed"},
  };
  for (const Case& c : cases) {
    const std::string name = CleanImportedText(c.text, TImportedText::Name);
    const std::string comment = CleanImportedText(c.text, TImportedText::Comment);
    EXPECT_EQ(name, c.name) << c.label;
    EXPECT_EQ(comment, c.comment) << c.label;
    EXPECT_EQ(UnescapeField(EscapeField(comment)), comment) << c.label;
    EXPECT_EQ(CleanImportedText(comment, TImportedText::Comment), comment) << c.label << ": cleaned once";
  }
}

// The records of a file in either encoding, in code page 932; a UTF-8 record that code page 932
// cannot hold comes back with its failure; blank lines are marked.
TEST(ImportRecordReader, ReadsRecordsInEitherEncoding) {
  const std::string utf8 = "\xEF\xBB\xBF日付,\"山田 太郎\"\r\n\r\n  \r\n1/2,\"a\r\nb\"\r\n3/4,😀\r\n";
  const std::string_view text = ImportText(utf8, DetectEncoding(utf8));
  TImportRecordReader reader(text, TFileEncoding::Utf8);
  TImportRecord record;
  struct TSeen {
    int Line;
    bool Blank, Failed;
    std::vector<std::string> Fields;
    bool operator==(const TSeen&) const = default;
  };
  std::vector<TSeen> seen;
  while (reader.Next(record)) seen.push_back({record.Line, record.Blank, record.Failure.has_value(), record.Fields});
  const std::vector<TSeen> expected = {
      {1, false, false, {Sjis("日付"), Sjis("山田 太郎")}},
      {2, true, false, {}},
      {3, true, false, {}},
      {4, false, false, {"1/2", "a\r\nb"}},
      {6, false, true, {}},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace hol
