#include "textfiles/import_lines.h"

#include <gtest/gtest.h>

#include <optional>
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

// UTF-16 bytes of a UTF-8 text, little or big endian, with a byte-order mark.
std::string Utf16(const std::string& utf8, bool big) {
  std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
  const std::u16string units = [&] {
    std::u16string u;
    for (size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t c = n == 1 ? b : b & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      if (c >= 0x10000) {
        u.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        u.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      } else {
        u.push_back(static_cast<char16_t>(c));
      }
      i += n;
    }
    return u;
  }();
  for (const char16_t u : units) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += big ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// The encodings by their bytes, and the text each gives to its records.
TEST(ImportText, EncodingsAndTheirTexts) {
  const std::string text = "日付,名前\r\n2020-01-01,元日 😀\r\n";
  struct Case {
    const char* Label;
    std::string Bytes;
    TFileEncoding Encoding;
    std::string Text;  // the text read, UTF-8 unless code page 932
  };
  const Case cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text, TFileEncoding::Utf8, text},
      {"UTF-8 without", text, TFileEncoding::Utf8, text},
      {"UTF-16 LE", Utf16(text, false), TFileEncoding::Utf16Le, text},
      {"UTF-16 BE", Utf16(text, true), TFileEncoding::Utf16Be, text},
      {"UTF-16 LE up to its end mark",
       Utf16("a,b\x1A"
             "c",
             false),
       TFileEncoding::Utf16Le, "a,b"},
      {"UTF-16 with half a surrogate pair and an odd last byte",
       Utf16("a", false) + std::string("\x00\xD8"
                                       "b\x00"
                                       "c",
                                       5),
       TFileEncoding::Utf16Le,
       "a\xFF"
       "b\xFF"},
      {"code page 932", Sjis("日付,名前\r\n"), TFileEncoding::Cp932, Sjis("日付,名前\r\n")},
      {"ASCII", "a,b\r\n", TFileEncoding::Cp932, "a,b\r\n"},
      {"neither UTF-8 nor a mark", "Caf\xE9,1\r\n", TFileEncoding::Cp932, "Caf\xE9,1\r\n"},
  };
  // Windows-1252 only when chosen: its letters, its 0x80-0x9F, its undefined bytes.
  EXPECT_EQ(TImportText("Caf\xE9 \x80\x96\x81", TFileEncoding::Windows1252).Text(), "Café €–\xFF");
  for (const Case& c : cases) {
    EXPECT_EQ(DetectEncoding(c.Bytes), c.Encoding) << c.Label;
    const TImportText read(c.Bytes, c.Encoding);
    EXPECT_EQ(read.Text(), c.Text) << c.Label;
    EXPECT_EQ(read.Utf8(), c.Encoding != TFileEncoding::Cp932) << c.Label;
  }
}

// The records of a file: in code page 932 where every character has a form there, else in
// UTF-8 until the columns an import reads are taken; bytes that are not valid in the file's
// encoding are marked; blank lines are marked.
TEST(ImportRecordReader, ReadsRecordsInEveryEncoding) {
  struct TSeen {
    int Line;
    bool Blank, Utf8, BadBytes;
    std::vector<std::string> Fields;
    bool operator==(const TSeen&) const = default;
  };
  const auto read = [](const std::string& bytes, char separator = ',') {
    const TImportText text(bytes, DetectEncoding(bytes));
    TImportRecordReader reader(text, separator);
    TImportRecord record;
    std::vector<TSeen> seen;
    while (reader.Next(record))
      seen.push_back({record.Line, record.Blank, record.Utf8, record.BadBytes, record.Fields});
    return seen;
  };
  const std::string utf8 = "\xEF\xBB\xBF日付,\"山田 太郎\"\r\n\r\n  \r\n1/2,\"a\r\nb\"\r\n3/4,😀,Shōwa\r\n5/6,\xFF\r\n";
  EXPECT_EQ(read(utf8), (std::vector<TSeen>{
                            {1, false, false, false, {Sjis("日付"), Sjis("山田 太郎")}},
                            {2, true, false, false, {}},
                            {3, true, false, false, {}},
                            {4, false, false, false, {"1/2", "a\r\nb"}},
                            {6, false, true, false, {"3/4", "😀", "Shōwa"}},
                            {7, false, true, true, {"5/6", "\xFF"}},
                        }));
  EXPECT_EQ(read(Sjis("1/2,山田\r\n") + "3/4,x\xFF\r\n5/6,\x82\r\n"),
            (std::vector<TSeen>{{1, false, false, false, {"1/2", Sjis("山田")}},
                                {2, false, false, true, {"3/4", "x\xFF"}},
                                {3, false, false, true, {"5/6", "\x82"}}}));
  EXPECT_EQ(read(Utf16("a\tb c\t\"d\te\"\n", false), '\t'),
            (std::vector<TSeen>{{1, false, false, false, {"a", "b c", "d\te"}}}))
      << "tab-separated UTF-16, as spreadsheets save Unicode text";
}

// Only the columns an import reads are brought into code page 932, a character without a form
// in its nearest form; a field with bytes that are not UTF-8 makes the record unreadable only
// when it is read.
TEST(ImportRecordReader, TheColumnsReadAreTakenInCodePage932) {
  TImportRecord record;
  record.Utf8 = true;
  record.Fields = {"1929-04-29", "昭和の日", "Shōwa Day", "\xFF"};
  TImportRecord unread = record;
  const std::optional<std::vector<TChangedField>> changed = TakeColumnsInCp932(record, {0, 1, 1});
  ASSERT_TRUE(changed);
  EXPECT_TRUE(changed->empty());
  EXPECT_EQ(record.Fields[1], Sjis("昭和の日"));
  EXPECT_EQ(record.Fields[2], "Shōwa Day") << "a column not read stays as written";

  const std::optional<std::vector<TChangedField>> english = TakeColumnsInCp932(unread, {0, 2});
  ASSERT_TRUE(english);
  ASSERT_EQ(english->size(), 1u);
  EXPECT_EQ((*english)[0].Column, 2);
  EXPECT_EQ((*english)[0].Written, "Shōwa Day");
  EXPECT_EQ(unread.Fields[2], "Showa Day");

  TImportRecord bad;
  bad.Utf8 = true;
  bad.Fields = {"1/2", "\xFF"};
  EXPECT_EQ(TakeColumnsInCp932(bad, {0, 1}), std::nullopt);
  EXPECT_EQ(bad.Fields[0], "1/2") << "left as it was";
}

}  // namespace
}  // namespace hol
