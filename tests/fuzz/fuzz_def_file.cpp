// The definition-file reader (THolidays::MergeFromFile) on arbitrary file contents, and the
// writer on whatever the reader took in.
//
// What must hold:
// - reading never fails on a file that exists, and ends the load: Loading cleared, the list sorted
//   by kind, month mask and day spec, one notification with the final count;
// - no two rules share kind, StartYM and name (a repeated rule replaces the earlier one);
// - merging the same file a second time changes nothing;
// - reading the same text with an observer gives the same rules, and every note names a line
//   of the text (a replaced rule one before the line that replaces it);
// - every line of the text (split here by the line rule: before the first 0x1A, at CR, or at LF
//   in a text without CR) is a blank (bytes 0x00-0x20 only) or exactly one of a comment, a rule
//   read or a line skipped for too few fields; the lines of text after the end mark are one note,
//   on the mark's line, that counts them;
// - the collection saved and read back into an empty collection equals itself, whenever its
//   names and comments are texts the codec carries (see Carriable); otherwise at least every
//   rule whose texts it carries comes back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "support/rule_contents.h"

namespace {

using hol::THolidayData;
using hol::THolidays;
using hol::fuzz::Show;

// The kind as the accessor reads it.
uint32_t AccessorKind(const THolidayData& r) {
  hol::THolidayOp op(const_cast<THolidayData*>(&r));
  return op.GetField(hol::rfKind);
}

std::string Describe(const THolidayData& r) {
  return std::to_string(r.Attr) + "," + std::to_string(r.MonthSpec) + "," + std::to_string(r.DaySpec) + "," +
         std::to_string(r.Weekdays) + "," + std::to_string(r.StartYM) + "," + std::to_string(r.EndYM) + "," +
         std::to_string(r.YearSpec) + "," + Show(r.Name) + "," + Show(r.Comment);
}

using hol::testing::ContentBefore;
using hol::testing::ContentsInOrder;

std::string Describe(const std::vector<THolidayData>& rules) {
  std::string out;
  for (const auto& r : rules) out += "  " + Describe(r) + "\n";
  return out;
}

void CheckLoaded(const THolidays& h, int notifications, int notified_count, const std::string& input) {
  FUZZ_CHECK(!h.Loading(), "still loading after " + Show(input));
  FUZZ_CHECK(notifications == 1 && notified_count == h.Count(),
             std::to_string(notifications) + " notifications, last count " + std::to_string(notified_count) + " of " +
                 std::to_string(h.Count()) + " after " + Show(input));
  std::set<std::tuple<uint32_t, uint32_t, std::string>> same;
  for (int i = 0; i < h.Count(); ++i) {
    const THolidayData& r = *h.Items(i);
    FUZZ_CHECK(same.emplace(AccessorKind(r), r.StartYM, r.Name).second, "duplicate rule: " + Describe(r));
    if (i > 0) {
      const THolidayData& p = *h.Items(i - 1);
      const auto key = [](const THolidayData& x) {
        return std::make_tuple(AccessorKind(x), ~x.MonthSpec & 0xFFFu, ~x.DaySpec);
      };
      FUZZ_CHECK(key(p) <= key(r), "out of order:\n  " + Describe(p) + "\n  " + Describe(r));
    }
  }
}

// Keeps what the reader tells an observer.
class TNoteLog : public hol::TDefinitionObserver {
 public:
  void Noted(const hol::TReadNote& note) override { notes.push_back(note); }
  void CommentLine(int line) override { told.push_back(line); }
  void RuleRead(int line, const THolidayData&) override {
    ++rules;
    told.push_back(line);
  }
  std::vector<hol::TReadNote> notes;
  int rules = 0;
  std::vector<int> told;  // the line of each comment and rule, and below of each line skipped
};

// The lines of a text by the line rule, and what follows its end mark.
struct TTextLines {
  std::vector<std::string_view> Lines;
  int MarkLine = 0;       // the line the first 0x1A stands on (0: none)
  int LinesAfterEnd = 0;  // pieces between line breaks after it holding more than blanks and 0x1A
};

TTextLines SplitByTheLineRule(std::string_view input) {
  TTextLines out;
  const size_t mark = input.find('\x1A');
  const std::string_view text = input.substr(0, mark);
  const char end = text.find('\r') == std::string_view::npos ? '\n' : '\r';
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != end) continue;
    out.Lines.push_back(text.substr(start, i - start));
    if (end == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.Lines.push_back(text.substr(start));
  if (mark == std::string_view::npos) return out;
  // A mark right after a line end stands on a line of its own.
  out.MarkLine = static_cast<int>(out.Lines.size()) + (start < text.size() ? 0 : 1);
  bool holds = false;
  for (const char c : input.substr(mark)) {
    if (c == '\r' || c == '\n') {
      out.LinesAfterEnd += holds ? 1 : 0;
      holds = false;
    } else if (static_cast<unsigned char>(c) > 0x20 && c != '\x1A') {
      holds = true;
    }
  }
  out.LinesAfterEnd += holds ? 1 : 0;
  return out;
}

// Ties every line of the input to what the reader told of it.
void CheckEveryLineTold(const std::string& input, TNoteLog& log) {
  const TTextLines text = SplitByTheLineRule(input);
  int after_end_notes = 0;
  for (const hol::TReadNote& note : log.notes) {
    if (note.Problem == hol::TReadProblem::TooFewFields) log.told.push_back(note.Line);
    if (note.Problem != hol::TReadProblem::TextAfterEnd) continue;
    ++after_end_notes;
    FUZZ_CHECK(note.Line == text.MarkLine && static_cast<int>(note.Count) == text.LinesAfterEnd,
               "after the end mark: note on line " + std::to_string(note.Line) + " counting " +
                   std::to_string(note.Count) + ", the text " + std::to_string(text.MarkLine) + " and " +
                   std::to_string(text.LinesAfterEnd) + ": " + Show(input));
  }
  FUZZ_CHECK(after_end_notes == (text.LinesAfterEnd > 0 ? 1 : 0), "the text after the end mark untold: " + Show(input));
  std::sort(log.told.begin(), log.told.end());
  std::vector<int> expected;
  for (size_t i = 0; i < text.Lines.size(); ++i) {
    const std::string_view line = text.Lines[i];
    const bool blank =
        std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
    if (!blank) expected.push_back(static_cast<int>(i) + 1);
  }
  FUZZ_CHECK(log.told == expected, "lines told (" + std::to_string(log.told.size()) + ") are not the lines (" +
                                       std::to_string(expected.size()) + ") of " + Show(input));
}

void CheckObserved(const std::string& input, const std::vector<THolidayData>& unobserved) {
  THolidays observed;
  TNoteLog log;
  observed.MergeFromText(input, &log);
  FUZZ_CHECK(ContentsInOrder(observed) == unobserved, "an observer changed what was read from " + Show(input));
  CheckEveryLineTold(input, log);
  FUZZ_CHECK(log.rules >= observed.Count(), "fewer rules told than stored from " + Show(input));
  // As the reader counts: the text ends at the first 0x1A, and a text without CR before it ends
  // its lines at LF.
  const std::string_view text = std::string_view(input).substr(0, input.find('\x1A'));
  const char line_end = text.find('\r') == std::string_view::npos ? '\n' : '\r';
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), line_end));
  for (const hol::TReadNote& note : log.notes) {
    FUZZ_CHECK(note.Line >= 1 && note.Line <= lines,
               "note on line " + std::to_string(note.Line) + " of " + Show(input));
    if (note.Problem == hol::TReadProblem::Replaces) {
      FUZZ_CHECK(note.EarlierLine >= 1 && note.EarlierLine < note.Line, "replaced line of " + Show(input));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const hol::fuzz::ScratchFile input_file("input.def");
  static const hol::fuzz::ScratchFile saved_file("saved.def");
  const std::string input(hol::fuzz::AsText(data, size));
  input_file.Write(input);

  THolidays read;
  int notifications = 0;
  int notified_count = -1;
  read.OnChange = [&](THolidays&, int count) {
    ++notifications;
    notified_count = count;
  };
  read.MergeFromFile(input_file.Path());
  CheckLoaded(read, notifications, notified_count, input);
  const std::vector<THolidayData> first = ContentsInOrder(read);
  CheckObserved(input, first);

  notifications = 0;
  read.MergeFromFile(input_file.Path());
  CheckLoaded(read, notifications, notified_count, input);
  const std::vector<THolidayData> twice = ContentsInOrder(read);
  FUZZ_CHECK(twice == first, "merging again changed\n" + Describe(first) + "into\n" + Describe(twice));

  read.SaveToFile(saved_file.Path());
  THolidays back;
  back.MergeFromFile(saved_file.Path());
  FUZZ_CHECK(!back.Loading(), "still loading the saved file");
  const std::vector<THolidayData> again = ContentsInOrder(back);
  const bool carriable = std::all_of(first.begin(), first.end(), [](const THolidayData& r) {
    return hol::fuzz::Carriable(r.Name) && hol::fuzz::Carriable(r.Comment);
  });
  if (carriable) {
    FUZZ_CHECK(again == first, "saved\n" + Describe(first) + "read back as\n" + Describe(again));
  } else {
    // Texts the codec cannot carry may change, but they must not take other rules with them
    // (unless a changed name now repeats the rule's kind, StartYM and name).
    std::set<std::pair<uint32_t, uint32_t>> changed;
    for (const THolidayData& r : first) {
      if (!hol::fuzz::Carriable(r.Name) || !hol::fuzz::Carriable(r.Comment))
        changed.emplace(AccessorKind(r), r.StartYM);
    }
    for (const THolidayData& r : first) {
      if (!hol::fuzz::Carriable(r.Name) || !hol::fuzz::Carriable(r.Comment)) continue;
      if (changed.count({AccessorKind(r), r.StartYM})) continue;
      FUZZ_CHECK(
          std::binary_search(again.begin(), again.end(), r, ContentBefore),
          "rule " + Describe(r) + " did not survive saving\n" + Describe(first) + "read back as\n" + Describe(again));
    }
  }
  return 0;
}
