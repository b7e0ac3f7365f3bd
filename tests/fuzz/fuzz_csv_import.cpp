// The CSV reader (TCsvRecordReader, SplitCsvFields, TCsvFields) and the imports of THolidays on
// arbitrary file contents.
//
// What must hold:
// - the records cover the text: each starts where the one before ended with its line end, on
//   the line after the line ends before it; its fields are the split of its text, and the
//   fields written back as quoted CSV split into the same fields;
// - the typed accessors answer any index (out of range: empty texts and zeros) without failing,
//   and a date read exactly is one that exists;
// - each import (events, birthdays, the mapping proposed for the file, and that mapping read the
//   other way round: day first, once, month and day columns) ends its load (Loading cleared,
//   one notification with the final count, list sorted) and only builds rules of the mapping's
//   kind on one month and days that month has, yearly or in one month only, with texts the
//   cleaning rule leaves as they are; the preview (PlanImport) makes exactly the rules the
//   import stores;
// - no line vanishes: every record is blank, the header, the first line of a rule, a line
//   joined into an earlier line's rule, or skipped with a reason, exactly one of them; joined
//   and changed lines name a rule that exists;
// - importing the same file a second time changes nothing;
// - the imported rules saved as a definition file and read back equal themselves.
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
#include "rules/holiday_import.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "support/rule_contents.h"
#include "textfiles/csv_file.h"
#include "textfiles/date_parse.h"
#include "textfiles/field_codec.h"
#include "textfiles/import_lines.h"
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

using hol::testing::ContentsInOrder;

// The fields written as CSV: every field quoted, its quotes doubled.
std::string QuotedRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    for (char c : fields[i]) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

void CheckCsvReader(std::string_view input) {
  const std::string_view text = input.substr(0, input.find('\x1A'));
  const bool crLines = text.find('\r') != std::string_view::npos;
  hol::TCsvRecordReader reader(text);
  hol::TCsvRecord record;
  size_t pos = 0;
  int line = 1;
  std::vector<std::string> again;
  while (reader.Next(record)) {
    const size_t start = static_cast<size_t>(record.Text.data() - text.data());
    FUZZ_CHECK(start == pos && record.Line == line, "record at " + std::to_string(start) + " of " + Show(input));
    hol::SplitCsvFields(record.Text, again);
    FUZZ_CHECK(again == record.Fields, "fields of " + Show(record.Text));
    if (!record.Fields.empty()) {
      hol::SplitCsvFields(QuotedRecord(record.Fields), again);
      FUZZ_CHECK(again == record.Fields, "fields " + Show(record.Fields) + " written and read again");
    }
    for (const std::string& field : record.Fields) {
      FUZZ_CHECK(field.find('\0') == std::string::npos, "a zero byte in a field of " + Show(record.Text));
    }
    pos = start + record.Text.size();
    const char end = crLines ? '\r' : '\n';
    line += static_cast<int>(std::count(record.Text.begin(), record.Text.end(), end));
    if (pos < text.size()) {
      FUZZ_CHECK(text[pos] == end, "a record ended inside a line of " + Show(input));
      pos += crLines && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
      ++line;
    }
  }
  FUZZ_CHECK(pos == text.size(), "the records stopped early in " + Show(input));

  // The typed accessors on the fields of the first record.
  hol::TCsvFields csv;
  {
    hol::TCsvRecordReader first(text);
    hol::TCsvRecord record;
    if (first.Next(record)) csv.SetFields(record.Fields);
  }
  for (int i = -1; i <= csv.Count(); ++i) {
    const bool inside = i >= 0 && i < csv.Count();
    FUZZ_CHECK(inside || (csv.FieldStr(i).empty() && csv.FieldText(i).empty() && csv.FieldInt(i) == 0 &&
                          csv.FieldSecondInt(i) == 0),
               "field " + std::to_string(i) + " out of range");
    if (inside) FUZZ_CHECK(csv.FieldText(i) == hol::UnescapeField(csv.FieldStr(i)), "field text");
    const std::optional<hol::DateSerial> date = csv.FieldExactDate(i);
    FUZZ_CHECK(!date || (*date >= hol::EncodeDate(1900, 1, 1) && *date <= hol::EncodeDate(9999, 12, 31)),
               "date " + std::to_string(date.value_or(0)) + " of " + Show(csv.FieldStr(i)));
    const std::optional<hol::TWrittenDate> written = hol::ParseWrittenDate(csv.FieldStr(i));
    FUZZ_CHECK(!written || hol::IsValidDate(written->Year.value_or(2000), written->Month, written->Day),
               "a written date that does not exist: " + Show(csv.FieldStr(i)));
  }
}

// One import into a collection, with the checks every import must pass.
void CheckImport(THolidays& h, const hol::TImportMapping& mapping, const std::string& path, const std::string& input) {
  const uint32_t kind = static_cast<uint32_t>(mapping.Kind);
  int notifications = 0;
  int notified_count = -1;
  h.OnChange = [&](THolidays&, int count) {
    ++notifications;
    notified_count = count;
  };
  const hol::TImportResult result = h.ImportCsv(path, mapping);
  h.OnChange = nullptr;
  const std::string what = "layout " + std::to_string(static_cast<int>(mapping.Layout)) + " of " + Show(input);
  FUZZ_CHECK(!h.Loading(), "still loading after " + what);
  FUZZ_CHECK(notifications == 1 && notified_count == h.Count(), "notifications after " + what);
  FUZZ_CHECK(result.Taken >= 0 && result.Skipped >= 0, "counts after " + what);
  hol::THolidayOp op;
  for (int i = 0; i < h.Count(); ++i) {
    const THolidayData& r = *h.Items(i);
    op.Read(&r);
    const bool yearly = mapping.Repeat == hol::TImportRepeat::Yearly;
    FUZZ_CHECK(op.GetField(hol::rfKind) == kind && r.Weekdays == 0 &&
                   r.EndYM == (yearly ? hol::kOpenEndYM : r.StartYM) && r.YearSpec == 0 &&
                   (r.MonthSpec & ~0xFFFu) == 0 && std::popcount(r.MonthSpec) == 1 && (r.DaySpec & 0x80000000u) == 0 &&
                   std::popcount(r.DaySpec) >= 1,
               "imported " + Describe(r) + " from " + what);
    const int month = 12 - std::countr_zero(static_cast<uint32_t>(r.MonthSpec));
    for (uint32_t days = r.DaySpec; days != 0; days &= days - 1) {
      const int day = 31 - std::countr_zero(days);
      FUZZ_CHECK(hol::IsValidDate(2000, month, day), "imported a day its month does not have: " + Describe(r));
    }
    FUZZ_CHECK(hol::CleanImportedText(r.Name, hol::TImportedText::Name) == r.Name &&
                   hol::CleanImportedText(r.Comment, hol::TImportedText::Comment) == r.Comment,
               "imported a text the cleaning rule changes: " + Describe(r));
    FUZZ_CHECK(hol::fuzz::Carriable(r.Name) && hol::fuzz::Carriable(r.Comment),
               "imported a text a saved rule cannot keep: " + Describe(r));
    if (i > 0) {
      const THolidayData& p = *h.Items(i - 1);
      const auto key = [](const THolidayData& x) { return std::make_tuple(~x.MonthSpec & 0xFFFu, ~x.DaySpec); };
      FUZZ_CHECK(key(p) <= key(r), "out of order after " + what + ":\n  " + Describe(p) + "\n  " + Describe(r));
    }
  }
}

// Every record of the file is accounted for once by the plan: blank, the header, a rule's first
// line, a joined line or a skipped line.
void CheckEveryLineAccountedFor(const hol::TImportPlan& plan, const hol::TImportMapping& mapping,
                                const std::string& input) {
  const hol::TImportText text(input, plan.Encoding);
  hol::TImportRecordReader reader(text, mapping.Separator);
  hol::TImportRecord record;
  std::vector<int> records;  // the lines of the records that are neither blank nor the header
  bool header = mapping.Header;
  while (reader.Next(record)) {
    if (record.Blank) continue;
    if (header) {
      header = false;
      continue;
    }
    records.push_back(record.Line);
  }
  std::vector<int> accounted(plan.RuleLines.begin(), plan.RuleLines.end());
  for (const hol::TImportJoin& join : plan.Joined) {
    FUZZ_CHECK(join.Rule < plan.Rules.size(), "a line joined into no rule of " + Show(input));
    accounted.push_back(join.Line);
  }
  for (const hol::TImportSkip& skip : plan.Skipped) accounted.push_back(skip.Line);
  std::sort(accounted.begin(), accounted.end());
  FUZZ_CHECK(accounted == records, "lines lost or counted twice: " + std::to_string(records.size()) + " records, " +
                                       std::to_string(accounted.size()) + " accounted for, of " + Show(input));
  for (const hol::TImportChange& change : plan.Changed) {
    FUZZ_CHECK(change.Rule < plan.Rules.size() && std::binary_search(records.begin(), records.end(), change.Line),
               "a change of no rule or line of " + Show(input));
  }
}

// The proposed mapping read the other ways round: the other order of month and day and the other
// repeat; month and day in the first two columns with a name from two columns.
std::vector<hol::TImportMapping> Variants(const hol::TImportMapping& proposed) {
  hol::TImportMapping other = proposed;
  other.Order = other.Order == hol::TDateOrder::MonthFirst ? hol::TDateOrder::DayFirst : hol::TDateOrder::MonthFirst;
  other.Repeat = other.Repeat == hol::TImportRepeat::Yearly ? hol::TImportRepeat::Once : hol::TImportRepeat::Yearly;
  hol::TImportMapping columns;
  columns.MonthDay = hol::TMonthDayColumns{0, 1};
  columns.NameColumn = 2;
  columns.NameColumn2 = 3;
  columns.YearColumn = 4;
  columns.Kind = kKind;
  return {other, columns};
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
  const hol::TImportMapping proposed = hol::ProposeImportMapping(input, std::nullopt);
  FUZZ_CHECK(!hol::ColumnClashOf(proposed), "a proposed mapping gives a column two roles: " + Show(input));
  std::vector<hol::TImportMapping> mappings = {hol::EventsPreset(kKind), hol::BirthdaysPreset(kKind), proposed};
  for (const hol::TImportMapping& variant : Variants(proposed)) mappings.push_back(variant);
  for (const hol::TImportMapping& mapping : mappings) {
    THolidays h;
    CheckImport(h, mapping, input_file.Path(), input);
    const std::vector<THolidayData> first = ContentsInOrder(h);
    CheckImport(h, mapping, input_file.Path(), input);
    FUZZ_CHECK(ContentsInOrder(h) == first, "importing again changed the rules of " + Show(input));

    // The preview makes the rules the import stored (a later rule of one identity replaces an
    // earlier one), and accounts for every line.
    const hol::TImportPlan plan = hol::PlanImport(input, mapping);
    THolidays previewed;
    previewed.AddRules(plan.Rules);
    FUZZ_CHECK(ContentsInOrder(previewed) == first, "the preview differs from the import of " + Show(input));
    FUZZ_CHECK(plan.RuleLines.size() == plan.Rules.size(), "lines of the rules of " + Show(input));
    CheckEveryLineAccountedFor(plan, mapping, input);

    h.SaveToFile(saved_file.Path());
    THolidays back;
    back.MergeFromFile(saved_file.Path());
    FUZZ_CHECK(ContentsInOrder(back) == first, "the imported rules did not survive saving: " + Show(input));
  }
  return 0;
}
