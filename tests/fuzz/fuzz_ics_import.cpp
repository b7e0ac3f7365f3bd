// The iCalendar import on arbitrary file contents.
//
// What must hold:
// - a text is either no calendar (EIcsFormatError, the collection unchanged) or every event of
//   it is taken or skipped: the rules taken are in the collection;
// - importing the same text again changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_support.h"
#include "icalendar/ics_import.h"
#include "rules/holidays.h"

namespace {

std::vector<hol::THolidayData> Contents(const hol::THolidays& h) {
  std::vector<hol::THolidayData> out;
  for (int i = 0; i < h.Count(); ++i) out.push_back(*h.Items(i));
  auto key = [](const hol::THolidayData& r) {
    return std::tie(r.Attr, r.MonthSpec, r.DaySpec, r.Weekdays, r.StartYM, r.EndYM, r.YearSpec, r.Name, r.Comment);
  };
  std::sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hol::fuzz::Show;
  const std::string input(hol::fuzz::AsText(data, size));
  hol::THolidays h;
  hol::TIcsImportResult result;
  try {
    result = hol::ImportIcsText(h, input, std::nullopt);
  } catch (const hol::EIcsFormatError&) {
    FUZZ_CHECK(h.Count() == 0, "rules taken from no calendar " + Show(input));
    return 0;
  }
  FUZZ_CHECK(h.Count() <= result.Taken, "more rules than events taken from " + Show(input));
  FUZZ_CHECK(!h.Loading(), "still loading after " + Show(input));
  const std::vector<hol::THolidayData> first = Contents(h);
  hol::ImportIcsText(h, input, std::nullopt);
  FUZZ_CHECK(Contents(h) == first, "importing again changed the rules of " + Show(input));
  return 0;
}
