// The CSV reader (TCSVFile) and both imports of THolidays on arbitrary file contents.
//
// What must hold:
// - every line read by TCSVFile holds the items of its comma-text split, and the typed accessors
//   answer any index (out of range: empty texts and zeros) without failing, except FieldDate,
//   which may raise only the date conversion error;
// - each import ends its load (Loading cleared, one notification with the final count, list
//   sorted) and only builds yearly rules of the given kind on one month and one day that month
//   has, with no control byte in their texts that a saved rule could not keep;
// - importing the same file a second time changes nothing;
// - the imported rules saved as a definition file and read back equal themselves, rule by rule
//   for every rule whose texts the codec carries.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/clock.h"
#include "common/date_serial.h"
#include "common/errors.h"
#include "common/text_bytes.h"
#include "fuzz_support.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "textfiles/csv_file.h"
#include "textfiles/field_codec.h"
#include "textfiles/text_line_reader.h"

namespace {

using hol::THolidayData;
using hol::THolidays;
using hol::fuzz::Show;

constexpr int kKind = 6;  // 年数付, as the editor passes it

std::string Describe(const THolidayData& r) {
  return std::to_string(r.Attr) + "," + std::to_string(r.MonthSpec) + "," + std::to_string(r.DaySpec) + "," +
         std::to_string(r.Weekdays) + "," + std::to_string(r.StartYM) + "," + std::to_string(r.EndYM) + "," +
         std::to_string(r.YearSpec) + "," + Show(r.Name) + "," + Show(r.Comment);
}

auto FullKey(const THolidayData& r) {
  return std::tie(r.Attr, r.MonthSpec, r.DaySpec, r.Weekdays, r.StartYM, r.EndYM, r.YearSpec, r.Name, r.Comment,
                  r.Mark);
}

std::vector<THolidayData> Contents(const THolidays& h) {
  std::vector<THolidayData> out;
  for (int i = 0; i < h.Count(); ++i) out.push_back(*h.Items(i));
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return FullKey(a) < FullKey(b); });
  return out;
}

void CheckCsvReader(std::string_view input) {
  hol::TTextLineReader reader = hol::TTextLineReader::FromText(std::string(input));
  hol::TTextLineReader lines = hol::TTextLineReader::FromText(std::string(input));
  hol::TCSVFile csv;
  while (csv.ReadLine(reader)) {
    const std::optional<std::string_view> next = lines.NextLine();
    FUZZ_CHECK(next.has_value(), "the CSV reader read more lines than the line reader in " + Show(input));
    const std::string line(*next);
    const std::vector<std::string> items = hol::SplitCommaText(line);
    FUZZ_CHECK(csv.Fields() == items, "line " + Show(line) + " gave fields " + Show(csv.Fields()));
    for (int i = -1; i <= csv.Count(); ++i) {
      const bool inside = i >= 0 && i < csv.Count();
      FUZZ_CHECK(inside || (csv.FieldStr(i).empty() && csv.FieldText(i).empty() && csv.FieldInt(i) == 0 &&
                            csv.FieldSecondInt(i) == 0),
                 "field " + std::to_string(i) + " out of range of " + Show(line));
      if (inside) {
        FUZZ_CHECK(csv.FieldText(i) == hol::UnescapeField(csv.FieldStr(i)), "field text of " + Show(line));
      }
      try {
        const hol::DateSerial date = csv.FieldDate(i);
        FUZZ_CHECK(date == 0 || date >= hol::EncodeDate(1900, 1, 1),
                   "date " + std::to_string(date) + " of " + Show(csv.FieldStr(i)));
      } catch (const hol::EConvertError& e) {
        FUZZ_CHECK(std::string(e.what()) == hol::kDateConvertMessage, std::string("message ") + e.what());
      }
    }
  }
  FUZZ_CHECK(csv.Count() == 0, "fields left at the end of " + Show(input));
  FUZZ_CHECK(!lines.NextLine().has_value(), "the CSV reader stopped early in " + Show(input));
}

// One import into a collection, with the checks every import must pass.
void CheckImport(THolidays& h, bool birthdays, const std::string& path, const std::string& input) {
  int notifications = 0;
  int notified_count = -1;
  h.OnChange = [&](THolidays&, int count) {
    ++notifications;
    notified_count = count;
  };
  const hol::TImportResult result = birthdays ? h.ImportBirthdays(kKind, path) : h.ImportEvents(kKind, path);
  h.OnChange = nullptr;
  const std::string what = (birthdays ? "birthdays of " : "events of ") + Show(input);
  FUZZ_CHECK(!h.Loading(), "still loading after " + what);
  FUZZ_CHECK(notifications == 1 && notified_count == h.Count(), "notifications after " + what);
  FUZZ_CHECK(result.Taken >= 0 && result.Skipped >= 0, "counts after " + what);
  hol::THolidayOp op;
  for (int i = 0; i < h.Count(); ++i) {
    THolidayData& r = *h.Items(i);
    op.Rec = &r;
    FUZZ_CHECK(op.GetField(hol::rfKind) == kKind && r.Weekdays == 0 && r.EndYM == hol::kOpenEndYM && r.YearSpec == 0 &&
                   (r.MonthSpec & ~0xFFFu) == 0 && std::popcount(r.MonthSpec) == 1 && (r.DaySpec & 0x80000000u) == 0 &&
                   std::popcount(r.DaySpec) == 1,
               "imported " + Describe(r) + " from " + what);
    const int month = 12 - std::countr_zero(static_cast<uint32_t>(r.MonthSpec));
    const int day = 31 - std::countr_zero(r.DaySpec);
    FUZZ_CHECK(hol::IsValidDate(2000, month, day), "imported a day its month does not have: " + Describe(r));
    FUZZ_CHECK(hol::WithoutStrayControlBytes(r.Name) == r.Name && hol::WithoutStrayControlBytes(r.Comment) == r.Comment,
               "imported a control byte: " + Describe(r));
    if (i > 0) {
      const THolidayData& p = *h.Items(i - 1);
      const auto key = [](const THolidayData& x) { return std::make_tuple(~x.MonthSpec & 0xFFFu, ~x.DaySpec); };
      FUZZ_CHECK(key(p) <= key(r), "out of order after " + what + ":\n  " + Describe(p) + "\n  " + Describe(r));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const hol::fuzz::ScratchFile input_file("input.csv");
  static const hol::fuzz::ScratchFile saved_file("saved.def");
  // Dates without a year take the year of "today": a leap year, so that 2/29 reads.
  const hol::ScopedToday today(hol::EncodeDate(2024, 6, 15));
  const std::string input(hol::fuzz::AsText(data, size));

  CheckCsvReader(input);

  input_file.Write(input);
  for (const bool birthdays : {false, true}) {
    THolidays h;
    CheckImport(h, birthdays, input_file.Path(), input);
    const std::vector<THolidayData> first = Contents(h);
    CheckImport(h, birthdays, input_file.Path(), input);
    FUZZ_CHECK(Contents(h) == first, "importing again changed the rules of " + Show(input));

    h.SaveToFile(saved_file.Path());
    THolidays back;
    back.MergeFromFile(saved_file.Path());
    const std::vector<THolidayData> again = Contents(back);
    // A text the codec cannot carry may change, and a changed name may then repeat another rule.
    std::set<uint32_t> changed;
    for (const THolidayData& r : first) {
      if (!hol::fuzz::Carriable(r.Name) || !hol::fuzz::Carriable(r.Comment)) changed.insert(r.StartYM);
    }
    for (const THolidayData& r : first) {
      if (!hol::fuzz::Carriable(r.Name) || !hol::fuzz::Carriable(r.Comment) || changed.count(r.StartYM)) continue;
      FUZZ_CHECK(std::binary_search(again.begin(), again.end(), r,
                                    [](const auto& a, const auto& b) { return FullKey(a) < FullKey(b); }),
                 "imported rule " + Describe(r) + " did not survive saving");
    }
  }
  return 0;
}
