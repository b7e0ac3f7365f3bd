/*
 * Tests TTextLineReader, which hands out lines as string_views from NextLine until Eof. The cases
 * fix the line-end rules: CR ends lines when the text has any CR, and LF ends them only in text
 * without CR. Byte 0x1A ends the text, even inside a line, and zero bytes stay in their line.
 * LineNumber counts the lines read, including a last line with no end.
 */
#include "textfiles/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "support/temp_folder.h"

namespace hol {
namespace {

using namespace std::string_literals;

// Drains the reader, checking that NextLine yields a line whenever Eof is false and yields nothing
// once Eof is reached.
std::vector<std::string> AllLines(TTextLineReader reader) {
  std::vector<std::string> lines;
  while (!reader.Eof()) {
    const std::optional<std::string_view> line = reader.NextLine();
    EXPECT_TRUE(line.has_value());
    lines.emplace_back(line.value_or(std::string_view()));
  }
  EXPECT_FALSE(reader.NextLine().has_value());
  return lines;
}

TEST(TextLineReader, LineEnds) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    std::string label;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, "CR LF"},
      {"a\rb\r", {"a", "b"}, "CR alone"},
      {"a\nb\n", {"a", "b"}, "no CR at all: LF ends the lines"},
      {"a\n\nb", {"a", "", "b"}, "LF ends: empty line, last line without an end"},
      {"a\r\nb\nc\r\n", {"a", "b\nc"}, "with CR line ends a lone LF stays in its line"},
      {"a\nb\x1A\r", {"a", "b"}, "a CR after the end mark is not read"},
      {"a\r\n\r\nb", {"a", "", "b"}, "empty line, last line without an end"},
      {"a\r\r\nb", {"a", "", "b"}, "CR then CR LF"},
      {"a\n\rb", {"a\n", "b"}, "LF before CR belongs to the line"},
      {"a\r\nb\x1A"
       "c\r\n",
       {"a", "b"},
       "0x1A ends the file inside a line"},
      {"\x1A"
       "abc",
       {},
       "0x1A first: empty file"},
      {"", {}, "empty"},
      {"a\0b\r\n"s, {"a\0b"s}, "zero bytes are kept"},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(TTextLineReader::FromText(c.text)), c.lines) << c.label;
}

TEST(TextLineReader, CountsLines) {
  auto reader = TTextLineReader::FromText("a\r\nb\r\nc");
  while (reader.NextLine()) {
  }
  // The last line "c" has no line end yet still counts, giving 3.
  EXPECT_EQ(reader.LineNumber(), 3);
}

TEST(TextLineReader, HugeLineIsReadWhole) {
  // 50 << 20 is 52,428,800 bytes, which must come back as one line of exactly that size.
  const size_t size = 50u << 20;
  std::string text(size, 'x');
  text += "\r\nend";
  auto reader = TTextLineReader::FromText(std::move(text));
  std::optional<std::string_view> line = reader.NextLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->size(), size);
  line = reader.NextLine();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "end");
  EXPECT_TRUE(reader.Eof());
}

TEST(TextLineReader, ReadsAFileAndReportsAMissingOne) {
  std::string path;
  {
    const testing::TTempFolder dir;
    path = dir.Write("lines.txt", "one\r\ntwo\r\n");
    EXPECT_EQ(AllLines(TTextLineReader(path)), (std::vector<std::string>{"one", "two"}));
  }
  // The temp folder's scope has ended, so the file is expected to be gone and the constructor to
  // throw EInOutError.
  EXPECT_THROW(TTextLineReader{path}, EInOutError);
}

}  // namespace
}  // namespace hol
