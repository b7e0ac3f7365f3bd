/*
 * Tests of CSV reading. TCsvRecordReader cuts a text into records, each with the line it starts
 * on, and SplitCsvFields splits one record into fields at a chosen separator. TCsvFields holds one
 * record's fields and reads them as raw text, unescaped text, integers and dates. Every accessor
 * gives an empty, zero or no value for an index out of range. FirstRecord chains the reader and
 * SetFields, and is the path the accessor tests take.
 */
#include "textfiles/csv_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp932.h"

namespace hol {
namespace {

using namespace std::string_literals;

// The fields of the first record of a text.
TCsvFields FirstRecord(const std::string& text) {
  // A failed Next is recorded as a test failure, but the helper still returns a TCsvFields with no
  // fields.
  TCsvRecordReader reader(text);
  TCsvRecord record;
  EXPECT_TRUE(reader.Next(record));
  TCsvFields csv;
  csv.SetFields(record.Fields);
  return csv;
}

TEST(CsvFields, RawAndUnescapedFields) {
  // The split drops the quotes but FieldStr keeps the backslash escape, which only FieldText
  // undoes. The comma before CR LF gives an empty third field, and "next" belongs to a second
  // record that is never read.
  const TCsvFields csv = FirstRecord("\"2024/5/3\",x\\sy,\r\nnext");
  EXPECT_EQ(csv.Fields(), (std::vector<std::string>{"2024/5/3", "x\\sy", ""}))
      << "an empty field after a trailing comma";
  EXPECT_EQ(csv.FieldStr(0), "2024/5/3");
  EXPECT_EQ(csv.FieldStr(1), "x\\sy");
  EXPECT_EQ(csv.FieldText(1), "x y");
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
  // One vector is reused for every case, so each case passes only if SplitCsvFields replaces its
  // contents rather than appending to them.
  std::vector<std::string> fields;
  for (const Case& c : cases) {
    SplitCsvFields(c.record, fields);
    EXPECT_EQ(fields, c.fields) << c.label;
  }
  // Tab-separated: a tab separates, commas are characters, blanks around a field still go.
  SplitCsvFields("a, b\t c \t\"d\te\"\t", fields, '\t');
  // The blank after the comma stays because it lies inside the field "a, b", and the tab at the
  // end gives an empty last field.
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
      {"1,a\r\n2,b\n3,c\r\n", {{1, {"1", "a"}}, {2, {"2", "b\n3", "c"}}}, "CR LF: a lone LF is a byte of its field"},
  };
  for (const Case& c : cases) {
    TCsvRecordReader reader(c.text);
    TCsvRecord record;
    std::vector<TRecord> records;
    while (reader.Next(record)) records.push_back({record.Line, record.Fields});
    EXPECT_EQ(records, c.records) << c.label;
  }
}

// Negative, just-past-the-end and far indexes all read as empty, 0 or no date; FieldInt takes the
// leading digits of "12x" as 12.
TEST(CsvFields, OutOfRangeFieldsAreEmpty) {
  const TCsvFields csv = FirstRecord("12x,a");
  for (const int i : {-1, 2, 1000}) {
    EXPECT_EQ(csv.FieldStr(i), "") << i;
    EXPECT_EQ(csv.FieldText(i), "") << i;
    EXPECT_EQ(csv.FieldInt(i), 0) << i;
    EXPECT_EQ(csv.FieldSecondInt(i), 0) << i;
    EXPECT_EQ(csv.FieldExactDate(i), std::nullopt) << i;
  }
  EXPECT_EQ(csv.FieldInt(0), 12);
}

// FieldSecondInt passes over leading digits, then over non-digits, and reads the next run of
// digits. Thus "12" gives 0, while "-5" and "x7" give their only number. A digit that is the
// second byte of a double-byte character is skipped, and 99999999999 keeps its low 32 bits,
// 1215752191.
TEST(CsvFields, FieldSecondInt) {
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
  for (const auto& c : cases) EXPECT_EQ(FirstRecord(c.field).FieldSecondInt(0), c.value) << c.label;
}

TEST(CsvFields, FieldExactDate) {
  // Today is fixed in 2030, so the yearless "12/25" takes that year, while "2024/2/30" fails
  // because the day does not exist.
  const ScopedToday today(EncodeDate(2030, 3, 1));
  EXPECT_EQ(FirstRecord("x,12/25").FieldExactDate(1), EncodeDate(2030, 12, 25));
  EXPECT_EQ(FirstRecord("\"2024/5/3\"").FieldExactDate(0), EncodeDate(2024, 5, 3));
  EXPECT_EQ(FirstRecord("none").FieldExactDate(0), std::nullopt);
  EXPECT_EQ(FirstRecord("2024/2/30").FieldExactDate(0), std::nullopt);
}

// The bytes follow a multiplying pattern; the accessor results are discarded, because the test
// asks only that reading ends and yields at least one record.
TEST(CsvFields, BinaryTextIsSplitWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  TCsvRecordReader reader(binary);
  TCsvRecord record;
  TCsvFields csv;
  int records = 0;
  while (reader.Next(record)) {
    csv.SetFields(record.Fields);
    for (int i = 0; i < csv.Count(); ++i) {
      (void)csv.FieldText(i);
      (void)csv.FieldSecondInt(i);
      (void)csv.FieldExactDate(i);
    }
    ++records;
  }
  EXPECT_GT(records, 0);
}

}  // namespace
}  // namespace hol
