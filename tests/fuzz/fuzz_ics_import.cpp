// The iCalendar import on arbitrary file contents.
//
// What must hold:
// - a text is either no calendar (EIcsFormatError, the collection unchanged) or every event of
//   it is taken or skipped: taken plus skipped are the events of the file, and the rules made
//   (no more than the events taken) are in the collection;
// - no text of a rule holds a byte the cleaning rule of the imports would change (no control
//   byte reaches a text);
// - the imported rules saved as a definition file and read back equal themselves;
// - importing the same text again changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_support.h"
#include "icalendar/ics_import.h"
#include "icalendar/ics_rules.h"
#include "rules/holidays.h"
#include "textfiles/import_lines.h"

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
  FUZZ_CHECK(h.Count() == result.Rules && result.Rules <= result.Taken,
             "rules made against events taken from " + Show(input));
  FUZZ_CHECK(!h.Loading(), "still loading after " + Show(input));
  const hol::TIcsConversion events = hol::ConvertIcsText(input);
  FUZZ_CHECK(result.Taken + result.Skipped.size() == events.Rules.size() + events.Skipped.size(),
             "taken and skipped are not the events of " + Show(input));
  for (int i = 0; i < h.Count(); ++i) {
    const hol::THolidayData& r = *h.Items(i);
    FUZZ_CHECK(hol::CleanImportedText(r.Name, hol::TImportedText::Name) == r.Name &&
                   hol::CleanImportedText(r.Comment, hol::TImportedText::Comment) == r.Comment,
               "a text the cleaning rule changes, from " + Show(input));
  }
  const std::vector<hol::THolidayData> first = Contents(h);
  static const hol::fuzz::ScratchFile saved_file("saved.def");
  h.SaveToFile(saved_file.Path());
  hol::THolidays back;
  back.MergeFromFile(saved_file.Path());
  FUZZ_CHECK(Contents(back) == first, "the imported rules did not survive saving: " + Show(input));
  hol::ImportIcsText(h, input, std::nullopt);
  FUZZ_CHECK(Contents(h) == first, "importing again changed the rules of " + Show(input));
  return 0;
}
