// The reader of the government's holiday list and the comparison on arbitrary file contents.
//
// What must hold:
// - the days read are in order, each date once, within the years the list says it covers;
// - every line of the file (split here by its own line ends, CR LF, LF or CR) is a blank, the
//   header (only the first line that is not blank), a day read from it or a named fault, and
//   only one of them; a date named twice is a fault naming the line of the day;
// - the faults kept are the first ones, their count is every one, and a list is readable
//   exactly when there is none;
// - for a readable list of a few years: after adding the rules for the missing days, nothing is
//   missing any more but the days held back, and no day added is named otherwise than the list
//   names it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"
#include "fuzz_support.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/official_check.h"
#include "rules/official_list.h"

namespace {

constexpr int kMaxComparedYears = 3;  // comparing walks every day: keep each input quick

// The numbers of the lines that hold more than blanks (spaces and tabs), a byte-order mark
// before the first line left out.
std::vector<int> FilledLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<int> filled;
  int line = 1;
  bool holds = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (holds) filled.push_back(line);
      holds = false;
      ++line;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c != ' ' && c != '\t') {
      holds = true;
    }
  }
  if (holds) filled.push_back(line);
  return filled;
}

// Ties every filled line of input to a day, a fault or the header.
void CheckEveryLineAccounted(const std::string& input, const hol::TOfficialList& list) {
  using hol::fuzz::Show;
  const std::vector<int> filled = FilledLines(input);
  std::map<int, const char*> told;  // line -> what it became
  std::map<int, hol::DateSerial> day_lines;
  for (const hol::TOfficialDay& day : list.Days) {
    FUZZ_CHECK(told.emplace(day.Line, "day").second, "line " + std::to_string(day.Line) + " twice in " + Show(input));
    day_lines.emplace(day.Line, day.Date);
  }
  int line_faults = 0;
  for (const hol::TOfficialLineFault& fault : list.Faults) {
    if (fault.Line == 0) {
      FUZZ_CHECK(fault.Problem == hol::TOfficialLineProblem::NoDays && list.Days.empty(),
                 "a fault of no line in " + Show(input));
      continue;
    }
    ++line_faults;
    FUZZ_CHECK(told.emplace(fault.Line, "fault").second,
               "line " + std::to_string(fault.Line) + " twice in " + Show(input));
    if (fault.Problem == hol::TOfficialLineProblem::SameDate) {
      FUZZ_CHECK(fault.EarlierLine > 0 && fault.EarlierLine < fault.Line && day_lines.count(fault.EarlierLine) == 1,
                 "a repeated date without the line of its day in " + Show(input));
    }
  }
  for (const auto& [line, what] : told) {
    FUZZ_CHECK(
        std::binary_search(filled.begin(), filled.end(), line),
        std::string(what) + " from line " + std::to_string(line) + ", which is blank or none, in " + Show(input));
  }
  const bool every_fault_kept = list.FaultCount == static_cast<int>(list.Faults.size());
  const int whole_list_faults = static_cast<int>(list.Faults.size()) - line_faults;
  const int fault_lines = list.FaultCount - whole_list_faults;
  const int untold = static_cast<int>(filled.size()) - static_cast<int>(list.Days.size()) - fault_lines;
  FUZZ_CHECK(untold == 0 || untold == 1,
             std::to_string(untold) + " lines neither a day nor a fault (nor the header) in " + Show(input));
  if (untold == 1 && every_fault_kept) {
    FUZZ_CHECK(told.count(filled.front()) == 0, "a header that is not the first line in " + Show(input));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hol::fuzz::Show;
  const std::string input(hol::fuzz::AsText(data, size));
  const hol::TOfficialList list = hol::ReadOfficialList(input);
  FUZZ_CHECK(list.Readable() == (list.FaultCount == 0), "readable with faults in " + Show(input));
  FUZZ_CHECK(static_cast<int>(list.Faults.size()) <= list.FaultCount &&
                 list.Faults.size() <= static_cast<size_t>(hol::TOfficialList::kMaxFaults),
             "fault counts of " + Show(input));
  CheckEveryLineAccounted(input, list);
  for (size_t i = 0; i < list.Days.size(); ++i) {
    const int year = hol::DecodeDate(list.Days[i].Date).year;
    FUZZ_CHECK(year >= list.FirstYear && year <= list.LastYear, "a day outside the years of " + Show(input));
    FUZZ_CHECK(i == 0 || list.Days[i - 1].Date < list.Days[i].Date, "days out of order in " + Show(input));
    FUZZ_CHECK(!list.Days[i].Name.empty(), "a day without a name in " + Show(input));
  }
  if (!list.Readable() || list.LastYear - list.FirstYear >= kMaxComparedYears) return 0;

  hol::THolidays rules;
  const hol::TOfficialComparison before = hol::CompareWithOfficialList(rules, list);
  FUZZ_CHECK(before.Missing.size() == list.Days.size() && before.Excess.empty(),
             "an empty collection against " + Show(input));
  const hol::TMissingDayRules made = hol::RulesForMissingDays(before, rules);
  rules.AddRules(made.Rules);
  const hol::TOfficialComparison after = hol::CompareWithOfficialList(rules, list);
  FUZZ_CHECK(after.Missing.size() == made.Held.size(), "days still missing after adding them for " + Show(input));
  for (const hol::TOfficialDifference& renamed : after.Renamed) {
    for (const hol::TOfficialDifference& added : before.Missing) {
      FUZZ_CHECK(renamed.Date != added.Date, "a day added is named otherwise after adding it for " + Show(input));
    }
  }
  return 0;
}
