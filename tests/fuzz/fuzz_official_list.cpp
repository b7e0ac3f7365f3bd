// The reader of the government's holiday list and the comparison on arbitrary file contents.
//
// What must hold:
// - the days read are in order, each date once, within the years the list says it covers;
// - the faults kept are the first ones, their count is every one, and a list is readable
//   exactly when there is none;
// - for a readable list of a few years: after adding the rules for the missing days, nothing is
//   missing any more but the days held back, and no day added is named otherwise than the list
//   names it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/date_serial.h"
#include "fuzz_support.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/official_check.h"
#include "rules/official_list.h"

namespace {

constexpr int kMaxComparedYears = 3;  // comparing walks every day: keep each input quick

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hol::fuzz::Show;
  const std::string input(hol::fuzz::AsText(data, size));
  const hol::TOfficialList list = hol::ReadOfficialList(input);
  FUZZ_CHECK(list.Readable() == (list.FaultCount == 0), "readable with faults in " + Show(input));
  FUZZ_CHECK(static_cast<int>(list.Faults.size()) <= list.FaultCount &&
                 list.Faults.size() <= static_cast<size_t>(hol::TOfficialList::kMaxFaults),
             "fault counts of " + Show(input));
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
