/*
 * Tests the iCalendar text helpers. IcsEscapeText puts a backslash before commas, semicolons and
 * backslashes, turns CR LF, LF or a lone CR into \n, keeps tab and drops the bytes 0x00, 0x01 and
 * 0x7F. AppendIcsLine ends each line with CRLF and folds it without splitting a UTF-8 character.
 * IcsUid and IcsDate build identifiers and date texts from a day.
 */
#include "export/ics_text.h"

#include <gtest/gtest.h>

namespace hol {
namespace {

TEST(IcsText, EscapesTextValues) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"line1\r\nline2\nline3\rline4", "line1\\nline2\\nline3\\nline4"},
      {std::string("tab\there\x01\x7F", 11), "tab\there"},
      {"元日", "元日"},
  };
  for (const Case& c : cases) EXPECT_EQ(IcsEscapeText(c.in), c.out) << c.in;
}

TEST(IcsText, FoldsAt75OctetsWithoutSplittingCharacters) {
  struct Case {
    std::string line;
    const char* label;
  } cases[] = {
      {std::string(75, 'a'), "exactly 75"},
      {std::string(76, 'a'), "76"},
      {std::string(300, 'b'), "several folds"},
      {"SUMMARY:" + std::string(40 * 3, 'x'), "ascii"},
      {[] {
         std::string s = "SUMMARY:";
         for (int i = 0; i < 60; ++i) s += "祝";  // three octets each
         return s;
       }(),
       "three-octet characters"},
      {"X:" + std::string(72, 'a') + "é" + std::string(10, 'b'), "two-octet character at the edge"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendIcsLine(out, c.line);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << c.label;
    std::string unfolded;
    size_t pos = 0;
    bool first = true;
    // Unfolds the output: every physical line ends in CRLF, every continuation starts with one
    // space that is removed, and the joined pieces must equal the input.
    while (pos < out.size()) {
      const size_t end = out.find("\r\n", pos);
      ASSERT_NE(end, std::string::npos);
      std::string physical = out.substr(pos, end - pos);
      // The 75-octet limit counts a continuation's leading space but not its CRLF.
      EXPECT_LE(physical.size(), 75u) << c.label;
      if (!first) {
        ASSERT_EQ(physical[0], ' ') << c.label;
        physical.erase(0, 1);
        // A continuation never starts inside a character.
        EXPECT_NE(static_cast<unsigned char>(physical[0]) & 0xC0, 0x80) << c.label;
      }
      unfolded += physical;
      first = false;
      pos = end + 2;
    }
    EXPECT_EQ(unfolded, c.line) << c.label;
  }
  // A line of exactly 75 octets stays a single line with no fold.
  std::string exact;
  AppendIcsLine(exact, std::string(75, 'a'));
  EXPECT_EQ(exact, std::string(75, 'a') + "\r\n");
}

TEST(IcsText, UidDependsOnRuleAndDateOnly) {
  const DateSerial day = EncodeDate(2024, 1, 1);
  const std::string uid = IcsUid(0, 194807, "name", day);
  EXPECT_EQ(uid, IcsUid(0, 194807, "name", day));
  // The UID starts with the day as IcsDate writes it plus a dash, so 2024-01-01 gives "20240101-".
  EXPECT_EQ(uid.substr(0, 9), "20240101-");
  EXPECT_EQ(uid.substr(uid.size() - 8), "@holidef");
  // Changing any one of the four arguments must give a different UID.
  EXPECT_NE(uid, IcsUid(1, 194807, "name", day));
  EXPECT_NE(uid, IcsUid(0, 194808, "name", day));
  EXPECT_NE(uid, IcsUid(0, 194807, "name2", day));
  EXPECT_NE(uid, IcsUid(0, 194807, "name", day + 1));
  // The year is padded to four digits, so 999 becomes "0999".
  EXPECT_EQ(IcsDate(EncodeDate(999, 3, 4)), "09990304");
}

}  // namespace
}  // namespace hol
