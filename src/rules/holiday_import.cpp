// THolidays: imports of event and birthday files as yearly rules.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/date_serial.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "textfiles/csv_file.h"
#include "textfiles/import_lines.h"

namespace hol {
namespace {

// A yearly rule of a kind on a month and day from a year-month on.
THolidayData YearlyRule(THolidayOp& op, int kind, uint32_t start_ym, int month, int day) {
  THolidayData rec;
  op.Rec = &rec;
  op.SetField(rfKind, static_cast<uint32_t>(kind));
  op.SetField(rfStart, start_ym);
  op.SetField(rfEnd, kOpenEndYM);
  op.SetField(rfDayMask, DayBit(day));  // day 0: no bit, every day
  op.Rec = nullptr;
  // Written as a whole word: month 0 leaves the mask empty (the accessor would fill it).
  rec.MonthSpec = static_cast<uint16_t>(MonthBit(month));
  return rec;
}

// True for a month 1-12 and a day that month has in some year (29 February included).
bool IsMonthDay(int32_t month, int32_t day) { return IsValidDate(2000, month, day); }

// Field i as a text for a rule: decoded, without the control bytes a saved rule could not keep.
std::string RuleText(const TCSVFile& csv, int i) {
  return WithoutStrayControlBytes(csv.FieldText(i));
}

// year * 100 + month in the unsigned arithmetic of the field (any year read wraps, never traps).
uint32_t YearMonth(int32_t year, int32_t month) {
  return static_cast<uint32_t>(year) * 100u + static_cast<uint32_t>(month);
}

// Reads the lines of an import file: every line whose characters can be read is split into
// fields and given to take, which answers whether it became a rule; a line that cannot be read
// is counted as skipped and named.
template <class Take>
void ReadImportLines(TImportLineReader& reader, TImportResult& result, Take take) {
  TCSVFile csv;
  while (std::optional<TImportLine> line = reader.NextLine()) {
    if (line->Failure) {
      ++result.Skipped;
      result.Unreadable.push_back({line->Number, line->Failure->Character});
      continue;
    }
    csv.SplitLine(line->Text);
    if (take(csv)) {
      ++result.Taken;
    } else {
      ++result.Skipped;
    }
  }
  result.Encoding = reader.Encoding();
}

}  // namespace

TImportResult THolidays::ImportEvents(int kind, const std::string& path) {
  TImportResult result;
  if (!FileExists(path)) return result;
  TImportLineReader reader(path);  // an unreadable file fails before anything changed
  TLoadingScope scope(*this);
  THolidayOp op;
  ReadImportLines(reader, result, [&](const TCSVFile& csv) {
    if (csv.Count() < 3) return false;
    const int32_t month = csv.FieldInt(0);
    const int32_t day = csv.FieldSecondInt(0);
    if (!IsMonthDay(month, day)) return false;  // a header line, a day its month does not have
    THolidayData rec = YearlyRule(op, kind, YearMonth(csv.FieldInt(2), month), month, day);
    op.Rec = &rec;
    op.SetField(rfSize, dsMedium);
    op.SetField(rfColor, kColorRed);
    op.Rec = nullptr;
    rec.Name = RuleText(csv, 1);
    rec.Comment = RuleText(csv, 3);
    StoreRule(std::move(rec));  // AddOrReplace without the copy; the record is unmarked
    return true;
  });
  scope.Finish();
  return result;
}

TImportResult THolidays::ImportBirthdays(int kind, const std::string& path) {
  TImportResult result;
  if (!FileExists(path)) return result;
  TImportLineReader reader(path);
  TLoadingScope scope(*this);
  THolidayOp op;
  ReadImportLines(reader, result, [&](const TCSVFile& csv) {
    if (csv.Count() < 6) return false;
    const std::optional<DateSerial> date = csv.FieldExactDate(3);
    // A header line, no date, or one that does not exist as written (2024/2/30).
    if (!date) return false;
    const YMD ymd = DecodeDate(*date);
    THolidayData rec = YearlyRule(op, kind, YearMonth(ymd.year, ymd.month), ymd.month, ymd.day);
    rec.Name = RuleText(csv, 0);
    std::string comment = RuleText(csv, 1);
    comment += '/';
    comment += RuleText(csv, 2);
    comment += ' ';
    comment += RuleText(csv, 4);
    comment += ' ';
    comment += RuleText(csv, 5);
    rec.Comment = std::move(comment);
    StoreRule(std::move(rec));
    return true;
  });
  scope.Finish();
  return result;
}

void THolidays::AddRules(std::vector<THolidayData> rules) {
  if (rules.empty()) return;
  TLoadingScope scope(*this);
  for (THolidayData& rec : rules) {
    rec.Mark = 0;
    StoreRule(std::move(rec));
  }
  scope.Finish();
}

}  // namespace hol
