// Saving and reading back many generated rules: every field over its whole range and every byte
// the field codec carries in a text survive SaveToFile and MergeFromFile unchanged; texts the
// codec cannot carry change only in the documented way and leave the other rules alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"
#include "support/rule_contents.h"
#include "support/rule_printer.h"
#include "support/temp_folder.h"

namespace hol {

namespace {

namespace fs = std::filesystem;

bool IsLead(unsigned c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Every one-byte character a text can hold and get back: tab, blank and the printable range,
// 0x7F, and the bytes 0x80, 0xA0-0xDF and 0xFD-0xFF that are not lead bytes.
std::vector<std::string> OneByteCharacters() {
  std::vector<std::string> out{"\t"};
  for (unsigned c = 0x20; c <= 0xFF; ++c) {
    if (!IsLead(c)) out.emplace_back(1, static_cast<char>(c));
  }
  return out;
}

// Every second byte of a two-byte character: 0x40-0x7E and 0x80-0xFC (0x5C among them).
std::vector<unsigned> TrailBytes() {
  std::vector<unsigned> out;
  for (unsigned c = 0x40; c <= 0xFC; ++c) {
    if (c != 0x7F) out.push_back(c);
  }
  return out;
}

std::vector<unsigned> LeadBytes() {
  std::vector<unsigned> out;
  for (unsigned c = 0x81; c <= 0xFC; ++c) {
    if (IsLead(c)) out.push_back(c);
  }
  return out;
}

std::string TwoByte(unsigned lead, unsigned trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

// Texts holding, between them, every character the codec carries: each one-byte character, each
// lead byte and each second byte, and the line break CR LF, next to the bytes that are escaped.
std::vector<std::string> CoverageTexts() {
  std::vector<std::string> texts;
  std::string all_single;
  for (const auto& c : OneByteCharacters()) all_single += c;
  texts.push_back(all_single);
  std::string reversed(all_single.rbegin(), all_single.rend());
  texts.push_back(reversed);
  const auto leads = LeadBytes();
  const auto trails = TrailBytes();
  std::string by_lead, by_trail;
  for (size_t i = 0; i < leads.size(); ++i) by_lead += TwoByte(leads[i], trails[i % trails.size()]);
  for (size_t i = 0; i < trails.size(); ++i) by_trail += TwoByte(leads[i % leads.size()], trails[i]);
  texts.push_back(by_lead);
  texts.push_back(by_trail);
  texts.push_back("\r\n");
  texts.push_back("\r\n\r\n" + TwoByte(0x83, 0x5C) + "\\" + TwoByte(0x95, 0x5C) + "\r\n");
  texts.push_back("\\n\\c\\s\\q\\t\\\\\\");  // escape sequences as plain text
  texts.push_back(" ,\"\t leading and trailing \t\", ");
  texts.push_back(";$%&0123456789ABCDEF");
  texts.push_back("\"quoted\"");
  texts.push_back(std::string(5000, 'x') + "\\" + std::string(5000, ' '));
  return texts;
}

// A random text of carriable characters, escaped bytes weighted up.
std::string RandomText(std::mt19937& rng) {
  static const std::vector<std::string> singles = OneByteCharacters();
  static const std::vector<unsigned> leads = LeadBytes();
  static const std::vector<unsigned> trails = TrailBytes();
  static const std::string escaped[] = {"\t", " ", "\"", ",", "\\", "\r\n"};
  const int length = std::uniform_int_distribution<int>(0, 40)(rng);
  std::string out;
  for (int i = 0; i < length; ++i) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: out += escaped[std::uniform_int_distribution<size_t>(0, std::size(escaped) - 1)(rng)]; break;
      case 1:
        out += TwoByte(leads[std::uniform_int_distribution<size_t>(0, leads.size() - 1)(rng)],
                       trails[std::uniform_int_distribution<size_t>(0, trails.size() - 1)(rng)]);
        break;
      default: out += singles[std::uniform_int_distribution<size_t>(0, singles.size() - 1)(rng)]; break;
    }
  }
  return out;
}

// A 32-bit value: an edge of the range or a random one.
uint32_t Word(std::mt19937& rng, std::initializer_list<uint32_t> edges) {
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
    const auto i = std::uniform_int_distribution<size_t>(0, edges.size() - 1)(rng);
    return edges.begin()[i];
  }
  return static_cast<uint32_t>(rng());
}

using testing::ContentBefore;
using testing::ContentsInOrder;

class RoundTripTest : public ::testing::Test {
 protected:
  // Saves the rules (in this order) and reads the file into an empty collection.
  std::vector<THolidayData> SaveAndRead(const std::vector<THolidayData>& rules) {
    THolidays h;
    for (const auto& r : rules) h.AddOrReplace(r);
    EXPECT_EQ(h.Count(), static_cast<int>(rules.size())) << "the rules given repeat a rule";
    const std::string path = (dir_ / "rules.def").string();
    h.SaveToFile(path);
    THolidays back;
    back.MergeFromFile(path);
    return ContentsInOrder(back);
  }

  testing::TTempFolder folder_{"holiday-round"};
  fs::path dir_{folder_.Path()};
};

TEST_F(RoundTripTest, GeneratedRulesSurviveSaveAndMerge) {
  std::mt19937 rng(20240101);
  std::vector<THolidayData> rules;
  std::set<std::tuple<uint32_t, uint32_t, std::string>> same;
  THolidayOp op;
  auto add = [&](THolidayData r) {
    op.Rec = &r;
    if (same.emplace(op.GetField(rfKind), r.StartYM, r.Name).second) rules.push_back(std::move(r));
  };
  const std::vector<std::string> coverage = CoverageTexts();
  for (int i = 0; i < 4000; ++i) {
    THolidayData r;
    r.Attr = Word(rng, {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x70000000});
    r.MonthSpec = static_cast<uint16_t>(Word(rng, {0, 0xFFF, 0x1000, 0x8000, 0xFFFF}));
    r.DaySpec = Word(rng, {0, 0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 1});
    r.Weekdays = static_cast<uint8_t>(i);  // every mask 0..255 in turn
    r.StartYM = Word(rng, {0, 194807, 999900, 999912, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF});
    r.EndYM = Word(rng, {0, 197404, 999900, 0x80000000, 0xFFFFFFFF});
    r.YearSpec = Word(rng, {0, 0xFFFFFFFF, 0x80000000, 0x10002});
    if (i < static_cast<int>(coverage.size())) {
      r.Name = coverage[static_cast<size_t>(i)];
      r.Comment = coverage[coverage.size() - 1 - static_cast<size_t>(i)];
    } else {
      r.Name = RandomText(rng);
      r.Comment = RandomText(rng);
    }
    add(std::move(r));
  }
  ASSERT_GT(rules.size(), 3900u);
  std::vector<THolidayData> expected = rules;
  std::sort(expected.begin(), expected.end(), ContentBefore);
  const std::vector<THolidayData> back = SaveAndRead(rules);
  ASSERT_EQ(back.size(), expected.size());
  for (size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], expected[i]) << "rule " << i;
}

// The codec's limits: what a text it cannot carry comes back as, with the rules saved before and
// after it unchanged.
TEST_F(RoundTripTest, TextsTheCodecCannotCarryChangeOnlyThemselves) {
  struct Case {
    std::string name, comment;
    std::string name_back, comment_back;
    const char* label;
  } cases[] = {
      {"a\rb", "c\r", "ab", "c", "a lone CR is dropped"},
      {"a\nb", "\n", "a\r\nb", "\r\n", "a lone LF comes back as CR LF"},
      {"a\r\r\nb", "", "a\r\nb", "", "CR CR LF keeps one pair"},
      {"a\x01"
       "b",
       "c\x1B", "ab", "c", "another control byte is left out, so it ends no field"},
      {"a\x1f", "\x7F", "a", "\x7F", "a control byte at the end of a field is left out; DEL is kept"},
      {std::string("a\0 b", 4), "c", "a b", "c", "0x00 is left out and the rest escaped as usual"},
      {std::string("a\0", 2), std::string("\0x", 2), "a", "x", "0x00 at the end and the start"},
  };
  for (const auto& c : cases) {
    // Rules of different starts, so that the three keep their order.
    const THolidayData before = test::RuleOfWords(0, 0, 0, 0, 1, 0, 0, "before", "x y");
    const THolidayData subject = test::RuleOfWords(0, 0, 0, 0, 2, 0, 0, c.name, c.comment);
    const THolidayData after = test::RuleOfWords(0, 0, 0, 0, 3, 0, 0, "after", "z");
    const std::vector<THolidayData> back = SaveAndRead({before, subject, after});
    ASSERT_EQ(back.size(), 3u) << c.label;
    EXPECT_EQ(back[0], before) << c.label;
    EXPECT_EQ(back[1].Name, c.name_back) << c.label;
    EXPECT_EQ(back[1].Comment, c.comment_back) << c.label;
    EXPECT_EQ(back[2], after) << c.label;
  }
}

}  // namespace
}  // namespace hol
