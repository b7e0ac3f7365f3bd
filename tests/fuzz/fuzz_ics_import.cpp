// The iCalendar import on arbitrary file contents.
//
// What must hold:
// - a text is either no calendar (EIcsFormatError, the collection unchanged) or every event of
//   it is taken or skipped: taken plus skipped are the events of the file, and the rules made
//   (no more than the events taken) are in the collection;
// - a plain calendar (its BEGIN and END lines well nested, counted here from the lines, without
//   the import's own reading) is never refused, and its events are all taken or skipped, whatever
//   bytes its other lines hold (a 0x00 byte too);
// - no text of a rule holds a byte the cleaning rule of the imports would change (no control
//   byte reaches a text);
// - the imported rules saved as a definition file and read back equal themselves;
// - importing the same text again changes nothing.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz_support.h"
#include "icalendar/ics_import.h"
#include "icalendar/ics_rules.h"
#include "rules/holidays.h"
#include "support/rule_contents.h"
#include "textfiles/import_lines.h"

namespace {

using hol::testing::ContentsInOrder;

// The text upper-cased (ASCII).
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// True for a component name that may stand inside the component named outer ("" at the top).
bool MayStandIn(const std::string& name, const std::string& outer) {
  if (outer.empty()) return name == "VCALENDAR";
  if (outer == "VCALENDAR") {
    return name == "VEVENT" || name == "VTODO" || name == "VJOURNAL" || name == "VFREEBUSY" || name == "VTIMEZONE";
  }
  if (outer == "VTIMEZONE") return name == "STANDARD" || name == "DAYLIGHT";
  if (outer == "VEVENT" || outer == "VTODO") return name == "VALARM";
  return false;
}

// The number of events of a plain calendar, counted from its lines alone: lines end at LF (a CR
// before it belongs to the line end); every BEGIN: and END: line stands alone, unfolded and
// without a 0x00 byte, names a known component where it may stand and is ended in order; every
// line outside a component is a BEGIN line. Nothing for any other text.
std::optional<size_t> PlainCalendarEvents(std::string_view text) {
  std::vector<std::string> open;
  size_t events = 0;
  size_t calendars = 0;
  bool structural_before = false;  // the line before was a BEGIN or END line
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) return std::nullopt;
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && structural_before) return std::nullopt;
    const std::string upper = Upper(line.substr(0, 5));
    const bool begin = upper.rfind("BEGIN", 0) == 0;
    const bool finish = upper.rfind("END", 0) == 0;
    structural_before = begin || finish;
    if (!structural_before) {
      if (open.empty()) return std::nullopt;  // text outside a calendar
      continue;
    }
    const size_t colon = begin ? 5 : 3;
    if (line.size() <= colon + 1 || line[colon] != ':') return std::nullopt;
    const std::string name = Upper(line.substr(colon + 1));
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }))
      return std::nullopt;
    if (begin) {
      if (!MayStandIn(name, open.empty() ? std::string() : open.back())) return std::nullopt;
      open.push_back(name);
      events += name == "VEVENT" ? 1 : 0;
      calendars += name == "VCALENDAR" ? 1 : 0;
    } else {
      if (open.empty() || open.back() != name) return std::nullopt;
      open.pop_back();
    }
  }
  if (!open.empty() || calendars == 0) return std::nullopt;
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hol::fuzz::Show;
  const std::string input(hol::fuzz::AsText(data, size));
  const std::optional<size_t> plain = PlainCalendarEvents(input);
  hol::THolidays h;
  hol::TIcsImportResult result;
  try {
    result = hol::ImportIcsText(h, input, std::nullopt);
  } catch (const hol::EIcsFormatError& e) {
    FUZZ_CHECK(!plain, "a plain calendar refused (" + std::string(e.what()) + "): " + Show(input));
    FUZZ_CHECK(h.Count() == 0, "rules taken from no calendar " + Show(input));
    return 0;
  }
  if (plain) {
    FUZZ_CHECK(result.Taken + result.Skipped.size() == *plain,
               std::to_string(result.Taken) + " taken and " + std::to_string(result.Skipped.size()) +
                   " skipped of the " + std::to_string(*plain) + " events of " + Show(input));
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
  const std::vector<hol::THolidayData> first = ContentsInOrder(h);
  static const hol::fuzz::ScratchFile saved_file("saved.def");
  h.SaveToFile(saved_file.Path());
  hol::THolidays back;
  back.MergeFromFile(saved_file.Path());
  FUZZ_CHECK(ContentsInOrder(back) == first, "the imported rules did not survive saving: " + Show(input));
  hol::ImportIcsText(h, input, std::nullopt);
  FUZZ_CHECK(ContentsInOrder(h) == first, "importing again changed the rules of " + Show(input));
  return 0;
}
