#include "cli/definition_check.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "rules/holidays.h"

namespace hol {

// Shows a finding in failure messages.
void PrintTo(const TCheckFinding& f, std::ostream* os) { *os << f.Line << ": " << f.Reason; }

namespace {

// A definition file of lines joined by CR LF.
std::string File(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The text n times over.
std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

TEST(DefinitionCheck, OneLineCases) {
  struct Case {
    std::string line;
    std::string reason;  // empty: nothing to report
  } cases[] = {
      {"$4000040,$800,$40000000,0,194807,999900,0,Name,", ""},
      {"$4000040,$800,$40000000,0,194807,999900,0,Name,Comment", ""},
      {"  ; comment, with fields,,,,,,,,", ""},
      {"   ", ""},
      {"0,$800,$40000000,0,0,999900,0,Name,,", ""},  // an empty tenth field loses nothing
      {"0,0,0,0,0,999900,0,Name", "too few fields (8 of 9); the line is skipped"},
      {"$1A,0,0,0,0,0,0,N,", ""},
      {"$1a,0,0,0,0,0,0,N,", "field 1 (Attr) \"$1a\" has characters after its digits; read as $1"},
      {"0,0,12x,0,0,0,0,N,", "field 3 (DaySpec) \"12x\" has characters after its digits; read as 12"},
      {"0,0,0,%102,0,0,0,N,", "field 4 (Weekdays) \"%102\" has characters after its digits; read as %10"},
      {"0,0,0,0,&8,0,0,N,", "field 5 (StartYM) \"&8\" has no digits; read as 0"},
      {"0,$FFFF,0,%11111111,0,0,0,N,", ""},
      {"0,$10000,0,0,0,0,0,N,", "field 2 (MonthSpec) \"$10000\" does not fit in 16 bits; read as 0"},
      {"0,0,0,256,0,0,0,N,", "field 4 (Weekdays) \"256\" does not fit in 8 bits; read as 0"},
      {"$FFFFFFFF,0,0,0,0,0,0,N,", ""},
      {"$100000000,0,0,0,0,0,0,N,", "field 1 (Attr) \"$100000000\" does not fit in 32 bits; read as 0"},
      {"0,0,0,0,0,4294967296,0,N,", "field 6 (EndYM) \"4294967296\" does not fit in 32 bits; read as 0"},
      // A narrow field stores its wrapped value cut to its width.
      {"0,$100012345,0,0,0,0,0,N,", "field 2 (MonthSpec) \"$100012345\" does not fit in 32 bits; read as $2345"},
      {"0,0,0,%100000000000000000000000100000001,0,0,0,N,",
       "field 4 (Weekdays) \"%100000000000000000000000100000001\" does not fit in 32 bits; read as %1"},
      {"0,0,$C0000017,0,0,0,0,N,", ""},  // solar term 23
      {"0,0,$C0000018,0,0,0,0,N,", "solar-term index 24 is above 23"},
      {"0,0,$D000000B,0,0,0,0,N,", ""},  // branch 11
      {"0,0,$D000000C,0,0,0,0,N,", "branch index 12 is above 11"},
      {"0,0,$E800000F,0,0,0,0,N,", "branch index 15 is above 11"},  // doyo by branch
      {"0,0,$E000000F,0,0,0,0,N,", ""},                             // doyo, every day
      {"0,0,$A600000C,0,0,0,0,N,", "branch index 12 is above 11"},  // period, branch days
      {"0,0,$4000000C,0,0,0,0,N,", ""},                             // a day mask, not a day mode
      {"0,0,0,0,0,0,0,a\\s\\c\\q\\t\\n\\\\b,", ""},
      {"0,0,0,0,0,0,0,N,ends\\", "field 9 (comment) ends in a lone backslash, which is dropped"},
      {"0,0,0,0,0,0,0,\\y,", "field 8 (name) has a backslash before \"y\", which is dropped"},
      {"0,0,0,0,0,0,0,N,C,,x", "1 field(s) after the ninth are ignored, starting with \"x\""},
      {"\"0\",0,0,0,0,0,0,\"N\",\"\"", ""},  // quoted fields read whole
      // A long field is cut in the message between characters, never inside one.
      {"1" + Sjis(Repeat("祝", 20)) + ",0,0,0,0,0,0,N,",
       "field 1 (Attr) \"1" + Repeat("祝", 19) + "...\" has characters after its digits; read as 1"},
      {std::string("0,0,0,0,0,0,0,N,ab\0cd", 21), "a 0x00 byte at column 19 ends the line; the rest is not read"},
  };
  for (const Case& c : cases) {
    const auto findings = CheckDefinitionText(File({c.line}));
    if (c.reason.empty()) {
      EXPECT_TRUE(findings.empty()) << c.line << ": " << (findings.empty() ? "" : findings[0].Reason);
    } else {
      ASSERT_EQ(findings.size(), 1u) << c.line;
      EXPECT_EQ(findings[0].Line, 1) << c.line;
      EXPECT_EQ(findings[0].Reason, c.reason) << c.line;
    }
  }
}

TEST(DefinitionCheck, FieldCutByABlankMovesTheFieldsUp) {
  // The split ends an unquoted field at a blank or control byte and a quoted one at its closing
  // quote; what follows becomes the next field even without a comma.
  const std::string moved = "the fields after it move up";
  struct Case {
    std::string line;
    std::vector<std::string> reasons;
  } cases[] = {
      {"0,0,0,0,0,0,0,a b,c",
       {"field 8 (name) ends at a blank or control byte (column 16), not a comma; " + moved,
        "1 field(s) after the ninth are ignored, starting with \"c\""}},
      // The second word becomes the comment: no field is left over to give it away.
      {"0,0,0,0,0,0,0,New Year,",
       {"field 8 (name) ends at a blank or control byte (column 18), not a comma; " + moved}},
      {"  0,$8\t00,0,0,0,0,0,N,",
       {"field 2 (MonthSpec) ends at a blank or control byte (column 7), not a comma; " + moved}},
      {"0,0,0,0,0,0,0,\"a\"b,", {"field 8 (name) ends at a closing quote (column 17), not a comma; " + moved}},
      {"0,0,0,0,0,0,0,N,C , ", {}},  // blanks next to a comma are passed over
      {"0,0,0,0,0,0,0,\"N a\" ,\"C\"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> reasons;
    for (const TCheckFinding& f : CheckDefinitionText(File({c.line}))) reasons.push_back(f.Reason);
    EXPECT_EQ(reasons, c.reasons) << c.line;
  }
}

TEST(DefinitionCheck, NarrowFieldsShowTheValueTheyStore) {
  std::vector<std::string> reasons;
  for (const TCheckFinding& f : CheckDefinitionText(File({"0,$12345x,0,0,0,0,0,N,"}))) reasons.push_back(f.Reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{
                         "field 2 (MonthSpec) \"$12345x\" has characters after its digits; read as $2345",
                         "field 2 (MonthSpec) \"$12345x\" does not fit in 16 bits; read as $2345",
                     }));
}

// The lines whose content a save loses: comments, skipped lines, lines a later line replaces and
// text after the end mark; a line kept with a change loses nothing.
TEST(DefinitionCheck, LinesDroppedCountsWhatASaveLoses) {
  struct Case {
    std::string text;
    int dropped;
    const char* label;
  } cases[] = {
      {File({"0,0,0,0,0,0,0,A,", "", "   "}), 0, "a rule and blank lines"},
      {File({"; note", "0,0,0,0,0,0,0,A,"}), 1, "a comment line"},
      {File({"0,0,0", "0,0,0,0,0,0,0,A,"}), 1, "too few fields"},
      {File({"$1a,$12345,0,0,0,0,0,A b,c,d"}), 0, "kept with changes"},
      {File({"0,0,0,0,0,0,0,A,one", "0,0,0,0,0,0,0,B,", "0,0,0,0,0,0,0,A,two"}), 1, "a rule replaced by a later line"},
      {File({"0,0,0,0,0,0,0,A,"}) + "\x1A" + File({"0,0,0,0,0,0,0,B,", "", "0,0,0,0,0,0,0,C,"}), 2,
       "two lines of text after the end mark"},
      {"0,0,0,0,0,0,0,A,\n; note\n0,0\n", 2, "LF line ends"},
  };
  for (const Case& c : cases) {
    TDefinitionCheck check;
    THolidays rules;
    rules.MergeFromText(c.text, &check);
    EXPECT_EQ(check.LinesDropped(), c.dropped) << c.label;
  }
}

TEST(DefinitionCheck, ReplacedRulesNameTheEarlierLine) {
  const auto findings = CheckDefinitionText(File({
      "0,$800,$40000000,0,194807,999900,0,A,first",
      "; comment",
      "0,$800,$40000000,0,194808,999900,0,A,other\\sstart",
      "$10000000,$800,$40000000,0,194807,999900,0,A,other\\skind",
      "0,$400,$100,0,194807,999900,0,A,same\\srule",
      "0,$400,$100,0,194807,999900,0,A,again",
  }));
  const std::vector<TCheckFinding> expected = {
      {5, "replaces line 1 (same kind, start and name \"A\")"},
      {6, "replaces line 5 (same kind, start and name \"A\")"},
  };
  EXPECT_EQ(findings, expected);
}

TEST(DefinitionCheck, LineRuleAndEndOfFile) {
  // A lone LF is part of the line; a 0x1A byte ends the file.
  const std::string text =
      "0,0,0,0,0,0,0,N,c\n\n\r\n0,0,0\r\n\x1A"
      "0,0,0,0,0,0,0,Lost,\r\n";
  const std::vector<TCheckFinding> expected = {
      {2, "too few fields (3 of 9); the line is skipped"},
      {3, "a 0x1A byte ends the file here; the text after it is not read"},
  };
  EXPECT_EQ(CheckDefinitionText(text), expected);
  // A 0x1A byte at the very end is the usual end-of-file mark.
  EXPECT_TRUE(CheckDefinitionText("0,0,0,0,0,0,0,N,\r\n\x1A").empty());
  EXPECT_TRUE(CheckDefinitionText("").empty());
}

TEST(DefinitionCheck, BinaryAndHugeInputDoNotBreakIt) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) & 0xFF));
  const auto findings = CheckDefinitionText(binary);
  for (const auto& f : findings) EXPECT_GE(f.Line, 1);
  const std::string huge = "0,0,0,0,0,0,0," + std::string(1 << 20, 'x') + ",\r\n";
  EXPECT_TRUE(CheckDefinitionText(huge).empty());
  const std::string hugeNumber = std::string(100000, '9') + ",0,0,0,0,0,0,N,\r\n";
  const auto big = CheckDefinitionText(hugeNumber);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_NE(big[0].Reason.find("does not fit in 32 bits"), std::string::npos);
  EXPECT_LT(big[0].Reason.size(), 200u);  // the field is cut in the message
}

}  // namespace
}  // namespace hol
