#include "textfiles/csv_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/errors.h"

namespace hol {
namespace {

using namespace std::string_literals;

// The fields of the first line of a text.
TCSVFile FirstLine(const std::string& text) {
  auto reader = TTextLineReader::FromText(text);
  TCSVFile csv;
  EXPECT_TRUE(csv.ReadLine(reader));
  return csv;
}

TEST(CsvFile, ReadsLinesUntilTheEnd) {
  auto reader = TTextLineReader::FromText("a,b,\r\n\"2024/5/3\",x\\sy\r\n");
  TCSVFile csv;
  ASSERT_TRUE(csv.ReadLine(reader));
  EXPECT_EQ(csv.Fields(), (std::vector<std::string>{"a", "b", ""})) << "an empty field after a trailing comma";
  ASSERT_TRUE(csv.ReadLine(reader));
  EXPECT_EQ(csv.FieldStr(0), "2024/5/3");
  EXPECT_EQ(csv.FieldStr(1), "x\\sy");
  EXPECT_EQ(csv.FieldText(1), "x y");
  EXPECT_TRUE(reader.Eof());
  EXPECT_FALSE(csv.ReadLine(reader));
  EXPECT_EQ(csv.Count(), 0);
}

TEST(CsvFile, LineEnds) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::string>> lines;
    std::string label;
  };
  const Case cases[] = {
      {"1/15,Seijin,2000\n3/3,Hina,1990\n",
       {{"1/15", "Seijin", "2000"}, {"3/3", "Hina", "1990"}},
       "LF only: one rule a line"},
      {"1,\"a\nb\",c\r\n2,d\r\n", {{"1", "a\nb", "c"}, {"2", "d"}}, "CR LF: a quoted cell keeps its LF"},
      {"1,a\r\n2,b\n3,c\r\n", {{"1", "a"}, {"2", "b\n3", "c"}}, "CR LF: a lone LF is a byte of its field"},
  };
  for (const auto& c : cases) {
    auto reader = TTextLineReader::FromText(c.text);
    TCSVFile csv;
    std::vector<std::vector<std::string>> lines;
    while (csv.ReadLine(reader)) lines.push_back(csv.Fields());
    EXPECT_EQ(lines, c.lines) << c.label;
  }
}

// Fields split at commas only: quoted fields keep commas, doubled quotes and line breaks, blanks
// inside a field stay and ASCII blanks around one go.
TEST(SplitCsvFields, SplitsAtCommasOnly) {
  struct Case {
    std::string record;
    std::vector<std::string> fields;
    const char* label;
  };
  const Case cases[] = {
      {"01-01,New Year's Day,", {"01-01", "New Year's Day", ""}, "blanks kept, empty field after the last comma"},
      {Sjis("1/2,山田 太郎,x"), {"1/2", Sjis("山田 太郎"), "x"}, "a blank between family and given name"},
      {"  a  ,\tb\t, c d ", {"a", "b", "c d"}, "ASCII blanks around a field trimmed"},
      {"\"a,b\",c", {"a,b", "c"}, "comma in quotes"},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}, "doubled quotes"},
      {"\"two\r\nlines\",x", {"two\r\nlines", "x"}, "line break in quotes"},
      {" \" q \" ,x", {" q ", "x"}, "blanks inside quotes kept, around them trimmed"},
      {"\"a\"b c,d", {"ab c", "d"}, "text after the closing quote kept"},
      {"5\" disk,x", {"5\" disk", "x"}, "a quote inside an unquoted field is a character"},
      {"\"open,x", {"\"open,x"}, "no closing quote: the rest as written"},
      {",,", {"", "", ""}, "empty fields"},
      {"", {}, "an empty record has no fields"},
      {"a\0,b", {"a"}, "nothing after a zero byte"},
      {"\x95\x5C,\x83\x5C", {"\x95\x5C", "\x83\x5C"}, "second bytes 0x5C are no escapes"},
  };
  std::vector<std::string> fields;
  for (const Case& c : cases) {
    SplitCsvFields(c.record, fields);
    EXPECT_EQ(fields, c.fields) << c.label;
  }
  // Tab-separated: a tab separates, commas are characters, blanks around a field still go.
  SplitCsvFields("a, b\t c \t\"d\te\"\t", fields, '\t');
  EXPECT_EQ(fields, (std::vector<std::string>{"a, b", "c", "d\te", ""}));
}

// Records over line ends: a quoted field runs on, a quote that never closes ends at its line.
TEST(CsvRecordReader, RecordsAndTheirLines) {
  struct TRecord {
    int line;
    std::vector<std::string> fields;
    bool operator==(const TRecord&) const = default;
  };
  struct Case {
    std::string text;
    std::vector<TRecord> records;
    const char* label;
  };
  const Case cases[] = {
      {"a,\"b\r\nc\"\r\nd\r\n", {{1, {"a", "b\r\nc"}}, {3, {"d"}}}, "CR LF: a quoted line break"},
      {"a,\"b\nc\"\nd\n", {{1, {"a", "b\nc"}}, {3, {"d"}}}, "LF only"},
      {"a\r\n\r\nb", {{1, {"a"}}, {2, {}}, {3, {"b"}}}, "a blank line is an empty record"},
      {"a,\"open\r\nb,c\r\n", {{1, {"a", "\"open"}}, {2, {"b", "c"}}}, "an unclosed quote ends at its line"},
      {"x,\"\"\"\r\n\"\"\"\r\ny", {{1, {"x", "\"\r\n\""}}, {3, {"y"}}}, "doubled quotes around a line break"},
  };
  for (const Case& c : cases) {
    TCsvRecordReader reader(c.text);
    TCsvRecord record;
    std::vector<TRecord> records;
    while (reader.Next(record)) records.push_back({record.Line, record.Fields});
    EXPECT_EQ(records, c.records) << c.label;
  }
}

TEST(CsvFile, OutOfRangeFieldsAreEmpty) {
  const TCSVFile csv = FirstLine("12x,a");
  for (const int i : {-1, 2, 1000}) {
    EXPECT_EQ(csv.FieldStr(i), "") << i;
    EXPECT_EQ(csv.FieldText(i), "") << i;
    EXPECT_EQ(csv.FieldInt(i), 0) << i;
    EXPECT_EQ(csv.FieldSecondInt(i), 0) << i;
    EXPECT_EQ(csv.FieldDate(i), 0.0) << i;
  }
  EXPECT_EQ(csv.FieldInt(0), 12);
}

TEST(CsvFile, FieldSecondInt) {
  struct Case {
    std::string field;
    int32_t value;
    std::string label;
  };
  const Case cases[] = {
      {"3/15", 15, "slash"},
      {Sjis("3月15日"), 15, "kanji between"},
      {"12", 0, "only one number"},
      {"-5", 5, "minus passed over"},
      {"3/15/2000", 15, "third number ignored"},
      {"x7", 7, "no leading digits"},
      {"1\x82\x31"
       "9",
       9, "digit as a second byte is passed over"},
      {"1\x82", 0, "lead byte at the end"},
      {"1/99999999999", static_cast<int32_t>(99999999999LL & 0xFFFFFFFF), "overflow wraps"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstLine(c.field).FieldSecondInt(0), c.value) << c.label;
}

TEST(CsvFile, FieldDate) {
  const ScopedToday today(EncodeDate(2030, 3, 1));
  EXPECT_EQ(FirstLine("x,12/25").FieldDate(1), EncodeDate(2030, 12, 25));
  EXPECT_EQ(FirstLine("\"2024/5/3\"").FieldDate(0), EncodeDate(2024, 5, 3));
  EXPECT_EQ(FirstLine("none").FieldDate(0), 0.0);
  EXPECT_THROW(FirstLine("2024/2/30").FieldDate(0), EConvertError);
}

TEST(CsvFile, BinaryTextIsSplitWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  auto reader = TTextLineReader::FromText(binary);
  TCSVFile csv;
  int lines = 0;
  while (!reader.Eof()) {
    ASSERT_TRUE(csv.ReadLine(reader));
    for (int i = 0; i < csv.Count(); ++i) {
      (void)csv.FieldText(i);
      (void)csv.FieldSecondInt(i);
      try {
        (void)csv.FieldDate(i);
      } catch (const EConvertError&) {
      }
    }
    ++lines;
  }
  EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace hol
