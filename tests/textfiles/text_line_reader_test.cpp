#include "textfiles/text_line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/errors.h"

namespace hol {
namespace {

using namespace std::string_literals;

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
      {"a\nb\n", {"a\nb\n"}, "lone LF is an ordinary byte"},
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
  EXPECT_EQ(reader.LineNumber(), 3);
}

TEST(TextLineReader, HugeLineIsReadWhole) {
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
  const auto dir = std::filesystem::temp_directory_path() / "holiday_line_reader_test";
  std::filesystem::create_directories(dir);
  const auto path = (dir / "lines.txt").string();
  std::ofstream(path, std::ios::binary) << "one\r\ntwo\r\n";
  EXPECT_EQ(AllLines(TTextLineReader(path)), (std::vector<std::string>{"one", "two"}));
  std::filesystem::remove_all(dir);
  EXPECT_THROW(TTextLineReader{path}, EInOutError);
}

}  // namespace
}  // namespace hol
