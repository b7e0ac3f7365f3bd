/*
 * Tests for reading and writing rule definition files. They cover number text in decimal, $hex,
 * %binary and &octal, the reader's line and field rules, and observers that hear about every line
 * not taken as written. They also cover the counter of lines a save would lose and the writer's
 * exact bytes and errors. File tests write into a fresh temporary folder and load or merge the
 * file into a THolidays, then compare its records with RuleOfWords values. Loading replaces the
 * list, while merging adds to it and replaces rules the collection counts as the same.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/cp932.h"
#include "common/errors.h"
#include "rules/holidays.h"
#include "rules/number_text.h"
#include "rules/read_leftovers.h"
#include "support/rule_builder.h"
#include "support/rule_printer.h"
#include "support/temp_folder.h"
#ifndef _WIN32
#include "support/posix_files.h"
#endif

namespace hol {

namespace {

namespace fs = std::filesystem;

using test::RuleOfWords;

// Copies every rule in list order, so comparisons check order as well as content.
std::vector<THolidayData> Records(const THolidays& h) {
  std::vector<THolidayData> out;
  for (int i = 0; i < h.Count(); ++i) out.push_back(*h.Items(i));
  return out;
}

// A fresh folder for each test, removed afterwards.
class DefinitionFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  // Writes in binary mode so CR, LF, 0x1A and zero bytes reach the file unchanged. The temporary
  // stream is flushed and closed at the end of its statement, before the path is returned.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Read(const std::string& path) {
    // Reads the whole file byte for byte, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // folder_ must stay declared before dir_, because dir_ is initialised from folder_.Path() and
  // members initialise in declaration order.
  testing::TTempFolder folder_{"holiday-def"};
  fs::path dir_{folder_.Path()};
};

// $ means hex with upper-case digits only, % binary, & octal, and anything else decimal. Parsing
// stops at the first digit not valid for the base, and no digits at all, or a leading minus, give
// 0. Values wrap modulo 2^32, so 4294967297 gives 1 and $1FFFFFFFF keeps its low 32 bits.
TEST(NumberTextTest, ParseNumber) {
  const struct {
    std::string Text;
    uint32_t Value;
  } cases[] = {
      {"0", 0},
      {"", 0},
      {"194807", 194807},
      {"$1a", 1},  // a lower-case hex digit stops the digits
      {"$a", 0},
      {"$FF", 255},
      {"%1000001", 65},
      {"%102", 2},
      {"&777", 511},
      {"&8", 0},
      {"-5", 0},
      {"12x34", 12},
      {"$", 0},
      {"4294967295", 4294967295u},
      {"4294967297", 1},  // wraps in 32 bits
      {"$1FFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumber(c.Text), c.Value) << c.Text;
  }
  uint32_t wrapped = 0;
  // Twenty nines built with the same 32-bit wrap the parser is expected to apply, so the expected
  // value needs no written constant.
  for (int i = 0; i < 20; ++i) wrapped = wrapped * 10 + 9;
  EXPECT_EQ(ParseNumber("99999999999999999999"), wrapped);
}

// DigitsFrom is just past the prefix, and DigitsEnd is at the first character that is not a digit.
// Wrapped is set once the value exceeds 2^32-1. In $1a the digits end at 2, since lower-case a is
// no digit. &8 holds no octal digit, so both ends are 1.
TEST(NumberTextTest, ReadNumberTellsWhereTheDigitsStopAndWhetherTheyWrapped) {
  const struct {
    std::string Text;
    int Base;
    size_t DigitsFrom, DigitsEnd;
    bool Wrapped;
  } cases[] = {
      {"", 10, 0, 0, false},           {"$", 16, 1, 1, false},          {"$1a", 16, 1, 2, false},
      {"%102", 2, 1, 3, false},        {"&8", 8, 1, 1, false},          {"4294967295", 10, 0, 10, false},
      {"4294967296", 10, 0, 10, true}, {"$100000000", 16, 1, 10, true}, {"12x", 10, 0, 2, false},
  };
  for (const auto& c : cases) {
    const TNumberRead read = ReadNumber(c.Text);
    EXPECT_EQ(read.Value, ParseNumber(c.Text)) << c.Text;
    EXPECT_EQ(read.Base, c.Base) << c.Text;
    EXPECT_EQ(read.DigitsFrom, c.DigitsFrom) << c.Text;
    EXPECT_EQ(read.DigitsEnd, c.DigitsEnd) << c.Text;
    EXPECT_EQ(read.Wrapped, c.Wrapped) << c.Text;
  }
}

// Each value is written with its base's prefix and upper-case hex digits, while zero is a bare 0
// in every base. Each text must also parse back to its value.
TEST(NumberTextTest, NumberText) {
  const struct {
    uint32_t Value;
    int Base;
    std::string Text;
  } cases[] = {
      {0, 16, "0"},
      {0, 2, "0"},
      {0, 8, "0"},
      {255, 16, "$FF"},
      {65, 2, "%1000001"},
      {2147483648u, 16, "$80000000"},
      {8, 8, "&10"},
      {194807, 10, "194807"},
      {4294967295u, 10, "4294967295"},
      {0x4000040, 16, "$4000040"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.Value, c.Base), c.Text) << c.Value << " base " << c.Base;
    EXPECT_EQ(ParseNumber(c.Text), c.Value) << c.Text;
  }
}

TEST_F(DefinitionFileTest, ReadsLinesByTheFileRules) {
  const std::string gantan = Sjis("元日");
  const struct {
    std::string Content;
    std::vector<THolidayData> Expected;
    const char* Label;
  } cases[] = {
      {"$4000040,$800,$40000000,0,194807,999900,0," + gantan + ",\r\n",
       {RuleOfWords(0x4000040, 0x800, 0x40000000, 0, 194807, 999900, 0, gantan, "")},
       "empty comment kept by the appended comma"},
      {"$4000040,$800,$40000000,0,194807,999900,0," + gantan + "\r\n", {}, "eight fields are skipped"},
      {"1,2,3,4,5,6,7,n,c,extra,more\r\n",
       {RuleOfWords(1, 2, 3, 4, 5, 6, 7, "n", "c")},
       "fields after the ninth ignored"},
      {"  \t;1,2,3,4,5,6,7,n,c\r\n\r\n   \r\n", {}, "comment and blank lines"},
      {"1,2,3,4,5,6,7,a;b,c\r\n", {RuleOfWords(1, 2, 3, 4, 5, 6, 7, "a;b", "c")}, "a later semicolon is data"},
      {" \t 1,2,3,4,5,6,7,n,c\r\n", {RuleOfWords(1, 2, 3, 4, 5, 6, 7, "n", "c")}, "leading blanks"},
      {"$1a,0,%1000001,0,0,0,0,n,\r\n", {RuleOfWords(1, 0, 65, 0, 0, 0, 0, "n", "")}, "number syntax"},
      {"0,$12345,0,%111111111,0,0,0,n,\r\n",
       {RuleOfWords(0, 0x2345, 0, 0xFF, 0, 0, 0, "n", "")},
       "month and weekdays cut to their width"},
      {"0,0,0,0,4294967297,$1FFFFFFFF,0,n,\r\n",
       {RuleOfWords(0, 0, 0, 0, 1, 0xFFFFFFFF, 0, "n", "")},
       "numbers wrap in 32 bits"},
      {"1,0,0,0,0,0,0,a\\sb\\cc,x\\ny\\\\z\\q\r\n",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a b,c", "x\r\ny\\z\"")},
       "escaped texts"},
      {"$40000000,0,0,0,2000,0,0,n,old\r\n1,0,0,0,0,0,0,other,\r\n$40000000,1,0,0,2000,0,0,n,new\r\n",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "other", ""), RuleOfWords(0x40000000, 1, 0, 0, 2000, 0, 0, "n", "new")},
       "a repeated rule replaces the earlier one"},
      {"1,0,0,0,0,0,0,a,\r\n\x1A"
       "2,0,0,0,0,0,0,b,\r\n",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", "")},
       "0x1A ends the file"},
      {"1,0,0,0,0,0,0,a,\n2,0,0,0,0,0,0,b,\r\n",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", "2")},
       "with CR line ends a lone line feed separates fields but does not end the line"},
      {"1,0,0,0,0,0,0,a,x\n2,0,0,0,0,0,0,b,\n\n;c\n3,0,0,0,0,0,0,c,z",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", "x"), RuleOfWords(2, 0, 0, 0, 0, 0, 0, "b", ""),
        RuleOfWords(3, 0, 0, 0, 0, 0, 0, "c", "z")},
       "no CR at all: line feeds end the lines"},
      {"1,0,0,0,0,0,0,a,c\r"
       "2,0,0,0,0,0,0,b,d",
       {RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", "c"), RuleOfWords(2, 0, 0, 0, 0, 0, 0, "b", "d")},
       "lone carriage returns and no final line end"},
      {std::string("1,0,0,0,0,0,0,a\0b,c\r\n2,0,0,0,0,0,0,b,d\r\n", 38),
       {RuleOfWords(2, 0, 0, 0, 0, 0, 0, "b", "d")},
       "a zero byte ends the line's fields"},
      {"", {}, "zero-byte file"},
  };
  // If the file holds any CR, CR ends lines and a lone LF only separates fields; otherwise LF ends
  // lines. 0x1A ends the file, and a zero byte ends the line's fields, which here leaves eight and
  // drops the line. A rule repeated with the same key replaces the earlier one. After each load,
  // Loading() must be false again.
  for (const auto& c : cases) {
    THolidays h;
    h.LoadFromFile(Write("case.def", c.Content));
    EXPECT_EQ(Records(h), c.Expected) << c.Label;
    EXPECT_FALSE(h.Loading()) << c.Label;
  }
}

// A lone Shift JIS lead byte at a line's or the file's end, or an unclosed quote, costs at most
// its own line. FindSame still finds the good one.
TEST_F(DefinitionFileTest, ToleratesBrokenShiftJisAndBinaryData) {
  const std::string lead(1, '\x82');
  const std::string contents[] = {
      "1,0,0,0,0,0,0,n," + lead + "\r\n2,0,0,0,0,0,0,next,\r\n",  // lead byte ends a line
      "1,0,0,0,0,0,0," + lead + "\r\n2,0,0,0,0,0,0,next,\r\n",
      "2,0,0,0,0,0,0,next,\r\n1,0,0,0,0,0,0,n," + lead,  // lead byte ends the file
      "2,0,0,0,0,0,0,next,\r\n\"1,0,0,0\r\n",            // unclosed quote
  };
  for (const std::string& content : contents) {
    THolidays h;
    h.LoadFromFile(Write("broken.def", content));
    EXPECT_NE(h.FindSame(RuleOfWords(2, 0, 0, 0, 0, 0, 0, "next", "")), nullptr) << "the good line is still read";
  }

  // A fixed seed, so every run reads the same 256 KiB of bytes; the load and the save of whatever
  // was read must finish without an exception.
  std::mt19937 gen(12345);
  std::string binary(256 * 1024, '\0');
  for (char& ch : binary) ch = static_cast<char>(gen() & 0xFF);
  THolidays h;
  h.LoadFromFile(Write("binary.def", binary));
  EXPECT_FALSE(h.Loading());
  h.SaveToFile(PathOf("binary-copy.def"));  // whatever was read can be written again
}

TEST_F(DefinitionFileTest, HugeLineIsSkippedAndTheNextLineRead) {
  // A 50 MiB line without a line end is dropped whole, and the reader picks up again at the next
  // line.
  std::string content(50 * 1024 * 1024, 'x');
  content += "\r\n1,0,0,0,0,0,0,after,\r\n";
  THolidays h;
  h.LoadFromFile(Write("huge.def", content));
  ASSERT_EQ(h.Count(), 1);
  EXPECT_EQ(h.Items(0)->Name, "after");
}

// Keeps what the reader tells an observer.
class TNoteLog : public TDefinitionObserver {
 public:
  // note.Text is copied into a std::string so the logged text does not depend on the note after
  // the call returns.
  void Noted(const TReadNote& note) override {
    notes.push_back({note.Problem, note.Line, note.Field, note.Column, note.EarlierLine, std::string(note.Text)});
  }
  void CommentLine(int line) override { comments.push_back(line); }
  void RuleRead(int line, const THolidayData& rule) override { rules.push_back({line, rule.Name}); }

  // Plain values of one note with a defaulted ==, so whole logs compare as vectors.
  struct TNote {
    TReadProblem Problem;
    int Line, Field;
    size_t Column;
    int EarlierLine;
    std::string Text;
    bool operator==(const TNote&) const = default;
  };
  std::vector<TNote> notes;
  std::vector<int> comments;
  std::vector<std::pair<int, std::string>> rules;
};

TEST_F(DefinitionFileTest, AnObserverHearsEveryLineTheReaderDoesNotTakeAsWritten) {
  const std::string text =
      "0,0,0,0,194807,999900,0,A,\r\n"       // 1: read as written
      "; a comment\r\n"                      // 2
      "  0,0,0,0,1948,999900,0,B\r\n"        // 3: eight fields
      "0,$10000,0,0,194807,999900,0,A,\r\n"  // 4: MonthSpec cut; replaces line 1
      "0,0,0,0,194807,999900,0,C,x\\y\r\n"   // 5: \y is no escape
      "0,0,0,0,0,0,0,a b,c\r\n"              // 6: the blank ends the name; "c" is ignored
      "\x1A"
      "0,0,0,0,0,0,0,Lost,\r\n";
  THolidays h;
  h.AddOrReplace(RuleOfWords(0, 0, 0, 0, 200001, kOpenEndYM, 0, "D", ""));
  TNoteLog log;
  h.MergeFromText(text + "0,0,0,0,200001,999900,0,D,again\r\n", &log);
  // The text after the 0x1A byte is never read, not even the line that would replace D.
  using N = TNoteLog::TNote;
  const std::vector<N> expected = {
      {TReadProblem::TooFewFields, 3, -1, 0, 0, ""}, {TReadProblem::OverWidth, 4, 1, 0, 0, "$10000"},
      {TReadProblem::Replaces, 4, -1, 0, 1, "A"},    {TReadProblem::DroppedBackslash, 5, 8, 0, 0, "y"},
      {TReadProblem::FieldBreak, 6, 7, 16, 0, ""},   {TReadProblem::ExtraFields, 6, -1, 0, 0, "c"},
      {TReadProblem::TextAfterEnd, 7, -1, 0, 0, ""},
  };
  EXPECT_EQ(log.notes, expected);
  EXPECT_EQ(log.comments, std::vector<int>{2});
  EXPECT_EQ(log.rules, (std::vector<std::pair<int, std::string>>{{1, "A"}, {4, "A"}, {5, "C"}, {6, "a"}}));
  EXPECT_EQ(h.Count(), 4);  // D, A, C, a

  // A rule that was there before the file is replaced without a line of its own to name.
  TNoteLog again;
  h.MergeFromText("0,0,0,0,200001,999900,0,D,new\r\n", &again);
  ASSERT_EQ(again.notes.size(), 1u);
  EXPECT_EQ(again.notes[0].Problem, TReadProblem::Replaces);
  EXPECT_EQ(again.notes[0].EarlierLine, 0);

  // Without an observer the same text gives the same rules.
  THolidays plain;
  plain.AddOrReplace(RuleOfWords(0, 0, 0, 0, 200001, kOpenEndYM, 0, "D", ""));
  plain.MergeFromFile(Write("same.def", text));
  THolidays observed;
  observed.AddOrReplace(RuleOfWords(0, 0, 0, 0, 200001, kOpenEndYM, 0, "D", ""));
  TNoteLog ignored;
  observed.MergeFromText(text, &ignored);
  EXPECT_EQ(Records(plain), Records(observed));
}

// The lines a read leaves behind, each once, for its weightiest reason: what a save of the rules
// read would lose. A line read in part counts, a number read only as far as its digits go too.
TEST(LeftoverCounter, CountsEachLineASaveWouldLose) {
  using namespace std::string_literals;
  using K = TLeftoverKind;
  // Lines and FirstLine total the leftover lines, 0 and 0 when there are none. Groups gives each
  // kind's line count and first line. $1A is read fully and an empty number is no leftover, while
  // $1a, a wrapping number and a lone backslash each leave a line read in part.
  struct TCase {
    const char* Label;
    std::string Text;
    int Lines, FirstLine;
    std::vector<std::tuple<K, int, int>> Groups;  // kind, lines, first line
  } cases[] = {
      {"rules and blank lines, an empty number", "0,0,0,0,0,0,0,A,\r\n\r\n  \r\n$1A,,0,0,0,0,0,B,\r\n", 0, 0, {}},
      {"a number read as far as its digits go, one too large, a lone backslash",
       "$1a,0,0,0,0,0,0,A,\r\n0,0,0,0,0,0,99999999999,B,\r\n0,0,0,0,0,0,0,C\\,\r\n",
       3,
       1,
       {{K::PartlyRead, 3, 1}}},
      {"text after the end mark",
       "0,0,0,0,0,0,0,A,\r\n0,0,0,0,0,0,0,B,\x1A"
       "0,0,0,0,0,0,0,C,\r\n\r\nD\r\n",
       2,
       2,
       {{K::AfterEndMark, 2, 2}}},
      {"control bytes after the end mark count; padding and blanks do not",
       "0,0,0,0,0,0,0,A,\r\n\x1A\x1A\x00 \t\r\n\x01\x02\r\n\x1B\r\n"s,
       2,
       2,
       {{K::AfterEndMark, 2, 2}}},
      {"binary bytes", "\x7F\x45\x4C\x46\x02\x01\x01\x00\r\x89PNG\r\nzz"s, 3, 1, {{K::NotRule, 3, 1}}},
      {"a control byte inside a name",
       "0,0,0,0,0,0,0,A,\r\n0,0,0,0,0,0,0,N\x01me,comment\r\n",
       1,
       2,
       {{K::PartlyRead, 1, 2}}},
      {"a comment, and a rule replaced by a later line",
       "0,0,0,0,0,0,0,A,one\r\n; note\r\n0,0,0,0,0,0,0,A,two\r\n",
       2,
       1,
       {{K::Replaced, 1, 1}, {K::Comment, 1, 2}}},
      {"a line cut by a 0x00 byte and then too short counts once, as no rule",
       "0,0,0\x00,0,0,0,0,A,\r\n"s,
       1,
       1,
       {{K::NotRule, 1, 1}}},
      {"a line read in part and replaced counts once, as replaced",
       "0,0,0,0,0,0,0,A,x,y\r\n0,0,0,0,0,0,0,A,z\r\n",
       1,
       1,
       {{K::Replaced, 1, 1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // A fresh counter and collection per case, so no line numbers or groups carry over.
    TLeftoverCounter counter;
    THolidays rules;
    rules.MergeFromText(c.Text, &counter);
    const TLeftovers left = counter.Result();
    EXPECT_EQ(left.Lines, c.Lines);
    EXPECT_EQ(left.FirstLine, c.FirstLine);
    // The full expected table has zero for every kind the case does not name, so an unexpected
    // kind fails too.
    std::array<TLeftoverGroup, kLeftoverKinds> groups{};
    for (const auto& [kind, lines, first] : c.Groups) groups[static_cast<size_t>(kind)] = {lines, first};
    for (size_t k = 0; k < kLeftoverKinds; ++k) {
      EXPECT_EQ(left.Groups[k].Lines, groups[k].Lines) << "kind " << k;
      EXPECT_EQ(left.Groups[k].FirstLine, groups[k].FirstLine) << "kind " << k;
    }
  }
  // A rule that was there before a merged file is no line of that file.
  THolidays rules;
  rules.AddOrReplace(RuleOfWords(0, 0, 0, 0, 0, 0, 0, "A", ""));
  TLeftoverCounter merged;
  rules.MergeFromText("0,0,0,0,0,0,0,A,new\r\n", &merged);
  EXPECT_TRUE(merged.Result().Empty());
}

// The first three words and the seventh are written as $hex, the fourth as %binary, and start and
// end in decimal, with zero always a bare 0. Blanks, commas and quotes in texts become \s, \c and
// \q. An empty comment leaves the line ending in a comma. ソ's second byte 0x5C is not escaped, so
// the writer steps over Shift JIS characters rather than single bytes.
TEST_F(DefinitionFileTest, WritesTheExactFormat) {
  THolidays h;
  h.AddOrReplace(RuleOfWords(0x4000040, 0x800, 0x40000000, 0, 194807, 999900, 0, Sjis("元日"), ""));
  h.AddOrReplace(RuleOfWords(0x60000000, 0x8001, 0x8A000003, 0x41, 0, 999900, 0x10050003, Sjis("ソ a,b"), "x\"y"));
  const std::string path = PathOf("out.def");
  h.SaveToFile(path);
  EXPECT_EQ(Read(path), "$4000040,$800,$40000000,0,194807,999900,0," + Sjis("元日") +
                            ",\r\n"
                            "$60000000,$8001,$8A000003,%1000001,0,999900,$10050003," +
                            Sjis("ソ") + "\\sa\\cb,x\\qy\r\n");
}

TEST_F(DefinitionFileTest, RoundTripKeepsEveryField) {
  THolidays h;
  const std::vector<THolidayData> rules = {
      RuleOfWords(0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, "all bits",
                  "start and end beyond 2^31"),
      RuleOfWords(0, 0, 0, 0, 0, 0, 0, "zero", ""),
      RuleOfWords(0x4000040, 0x800, 0x40000000, 0, 194807, 999900, 0, Sjis("元日"), Sjis("年のはじめ")),
      RuleOfWords(0x30000000, 0x1005, 0x9C000000, 0x7F, 200001, 203012, 0xC0000003, " a b,c\"d\\e\tf ",
                  Sjis("表ソ能\\") + "\r\n" + "second line"),
      RuleOfWords(0x50000000, 0x0400, 0x00000001, 0x01, 199901, 999900, 0x1003000A, "", "empty name"),
  };
  for (const auto& r : rules) h.AddOrReplace(r);
  // Sorted first, since the loaded list is compared in order with h.
  h.Sort();
  const std::string path = PathOf("round.def");
  h.SaveToFile(path);
  THolidays back;
  back.LoadFromFile(path);
  // Every field must come back unchanged: all bits set, start and end above 2^31, an empty name,
  // and blanks, commas, quotes, backslashes, tabs and CRLF in texts.
  EXPECT_EQ(Records(back), Records(h));
}

// A text that ends in half a character would take the comma after it into its field when read
// back, losing the rule (name) or gaining a comma (comment); the broken half is left out instead.
TEST_F(DefinitionFileTest, BrokenTextsNeverCostThisOrTheNextRule) {
  const std::string lead(1, '\x82');
  const std::string so = Sjis("ソ");  // second byte 0x5C
  const struct {
    std::string Name, Comment, ExpectedName, ExpectedComment;
    const char* Label;
  } cases[] = {
      {"a" + lead, "c", "a", "c", "name"},
      {"n", "c" + lead, "n", "c", "comment"},
      {lead, lead, "", "", "nothing but half a character"},
      {so + lead, so, so, so, "after a character whose second byte is a backslash"},
      {lead + " x" + lead, "c", lead + " x", "c", "only the last half goes"},
      {"a\x1A"
       "b",
       "c\x1A", "ab", "c", "0x1A would end the file"},
      {"a" + lead +
           "\r"
           "b",
       "c", "ab", "c", "a lead byte before CR would split the line"},
      {std::string("a\0b\0c", 5), "d e", "abc", "d e", "0x00 would cut the line short"},
      {"Tanaka\x01Taro", "first\x1B", "TanakaTaro", "first", "other control bytes would end their field"},
      {"\x02" + lead + "\x03", "a\tb\x1F", lead + "\x03", "a\tb",
       "the byte after a lead byte is its second byte and stays; a tab stays"},
  };
  // Each case saves the rule followed by another and reads both back. 0x1A, CR, zero and the other
  // control bytes below 0x20 except tab are left out of texts, and a trailing lone lead byte is
  // dropped. A byte after a lead byte is kept as its second byte, even a control byte or a blank.
  for (const auto& c : cases) {
    THolidays h;
    h.AddOrReplace(RuleOfWords(0x10000000, 0, 0, 0, 0, 0, 0, c.Name, c.Comment));
    h.AddOrReplace(RuleOfWords(0x20000000, 0, 0, 0, 0, 0, 0, "next", "kept"));
    const std::string path = PathOf("half.def");
    h.SaveToFile(path);
    THolidays back;
    back.LoadFromFile(path);
    EXPECT_EQ(Records(back),
              (std::vector<THolidayData>{RuleOfWords(0x10000000, 0, 0, 0, 0, 0, 0, c.ExpectedName, c.ExpectedComment),
                                         RuleOfWords(0x20000000, 0, 0, 0, 0, 0, 0, "next", "kept")}))
        << c.Label;
  }
}

// Saving an empty list still creates a zero-byte file, and loading that file clears the rule that
// was there.
TEST_F(DefinitionFileTest, EmptyListRoundTrip) {
  THolidays h;
  const std::string path = PathOf("empty.def");
  h.SaveToFile(path);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(Read(path), "");
  THolidays back;
  back.AddOrReplace(RuleOfWords(1, 0, 0, 0, 0, 0, 0, "old", ""));
  back.LoadFromFile(path);
  EXPECT_EQ(back.Count(), 0);
}

// A merge of a missing file changes nothing and raises no OnChange. A load clears the list first,
// which notifies once, and then finds nothing to read. Neither lets an exception out.
TEST_F(DefinitionFileTest, MissingFile) {
  THolidays h;
  h.AddOrReplace(RuleOfWords(1, 0, 0, 0, 0, 0, 0, "kept", ""));
  int notified = 0;
  h.OnChange = [&](THolidays&, int) { ++notified; };
  h.MergeFromFile(PathOf("missing.def"));
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(notified, 0);
  h.LoadFromFile(PathOf("missing.def"));
  EXPECT_EQ(h.Count(), 0);
  EXPECT_EQ(notified, 1);  // from the clear
}

// The file's z replaces the old z, and x and w are added. OnChange fires once, after the merge,
// with the new count of 4 and Loading() already false, and the list comes out in the order w, x,
// y, z.
TEST_F(DefinitionFileTest, MergeReplacesSortsAndNotifiesOnce) {
  THolidays h;
  h.AddOrReplace(RuleOfWords(0x50000000, 0, 0, 0, 0, 0, 0, "z", "old"));
  h.AddOrReplace(RuleOfWords(0x50000000, 0, 0, 0, 0, 0, 0, "y", ""));
  std::vector<std::pair<int, bool>> notes;
  h.OnChange = [&](THolidays& c, int count) { notes.emplace_back(count, c.Loading()); };
  h.MergeFromFile(Write("m.def",
                        "$50000000,0,0,0,0,0,0,z,new\r\n"
                        "$10000000,0,0,0,0,0,0,x,\r\n"
                        "$10000000,0,0,0,0,0,0,w,\r\n"));
  EXPECT_EQ(notes, (std::vector<std::pair<int, bool>>{{4, false}}));
  ASSERT_EQ(h.Count(), 4);
  std::vector<std::string> names;
  for (int i = 0; i < h.Count(); ++i) names.push_back(h.Items(i)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"w", "x", "y", "z"}));
  EXPECT_EQ(h.Items(3)->Comment, "new");
}

TEST_F(DefinitionFileTest, UnreadableFileRaisesAndLeavesTheListAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no mode that makes a file unreadable";
#else
  std::string path = Write("locked.def", "1,0,0,0,0,0,0,a,\r\n");
  testing::SetMode(path, 0);
  if (testing::RunningAsRoot()) {
    // Permissions do not stop root; this file exists but every read of it fails.
    path = "/proc/self/mem";
    if (!fs::is_regular_file(path)) GTEST_SKIP() << "no unreadable file available";
  }
  // Mode 0 makes the file unreadable for ordinary users. The merge must throw EInOutError, end the
  // loading state and keep the rule already held.
  THolidays h;
  h.AddOrReplace(RuleOfWords(1, 0, 0, 0, 0, 0, 0, "kept", ""));
  EXPECT_THROW(h.MergeFromFile(path), EInOutError);
  EXPECT_FALSE(h.Loading());
  EXPECT_EQ(h.Count(), 1);
#endif
}

TEST_F(DefinitionFileTest, WriteFailureRaisesWithThePath) {
  THolidays h;
  h.AddOrReplace(RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", ""));
  const std::string missingDir = PathOf("no/such/dir.def");
  try {
    h.SaveToFile(missingDir);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    // The error carries the path the save was asked for.
    EXPECT_EQ(e.Path(), missingDir);
  }
  // A folder in the way is an error too, and stays as it was.
  const std::string folder = PathOf("folder.def");
  fs::create_directory(folder);
  Write("folder.def/inside", "x");
  EXPECT_THROW(h.SaveToFile(folder), EInOutError);
  EXPECT_EQ(Read(folder + "/inside"), "x");
  // dir_ must hold only folder.def, so neither failed save left a file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file left behind";
}

// The shorter new content must replace the old file as a whole, leaving none of its longer tail.
// On POSIX the old 0600 mode must carry over to the new file.
TEST_F(DefinitionFileTest, SavingReplacesAnOldFile) {
  const std::string path = Write("old.def", "old content that is longer than the new one\r\n");
#ifndef _WIN32
  ASSERT_TRUE(testing::SetMode(path, 0600));
#endif
  THolidays h;
  h.AddOrReplace(RuleOfWords(1, 0, 0, 0, 0, 0, 0, "a", ""));
  h.SaveToFile(path);
  EXPECT_EQ(Read(path), "$1,0,0,0,0,0,0,a,\r\n");
#ifndef _WIN32
  EXPECT_EQ(testing::ModeOf(path), 0600) << "the replaced file keeps its mode";
#endif
}

}  // namespace
}  // namespace hol
