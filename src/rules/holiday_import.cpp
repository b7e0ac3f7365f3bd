// Imports of CSV files as yearly rules: the mapping, its presets and proposal, the one reading
// of a file that the import and its preview share, and THolidays' import operations.
#include "rules/holiday_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "textfiles/csv_file.h"
#include "textfiles/date_parse.h"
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

// Field i as a name or a comment of a rule: decoded and cleaned as every import cleans.
std::string RuleText(const TCSVFile& csv, int i, TImportedText what) {
  return CleanImportedText(csv.FieldText(i), what);
}

// year * 100 + month in the unsigned arithmetic of the field (any year read wraps, never traps).
uint32_t YearMonth(int32_t year, int32_t month) {
  return static_cast<uint32_t>(year) * 100u + static_cast<uint32_t>(month);
}

// Makes the rule of one record, or says why it makes none.
class TRuleMaker {
 public:
  explicit TRuleMaker(const TImportMapping& mapping)
      : mapping_(mapping), thisYear_(DecodeDate(Today()).year) {}

  std::optional<TImportSkipReason> Make(const TCSVFile& csv, THolidayData& rec) {
    switch (mapping_.Layout) {
      case TImportLayout::Events: return Events(csv, rec);
      case TImportLayout::Birthdays: return Birthdays(csv, rec);
      case TImportLayout::Columns: return Columns(csv, rec);
    }
    return TImportSkipReason::NoDate;
  }

 private:
  // The number of fields a line needs to hold the date and the name.
  int NeededFields() const { return std::max(mapping_.DateColumn, mapping_.NameColumn) + 1; }

  std::optional<TImportSkipReason> Events(const TCSVFile& csv, THolidayData& rec) {
    const int year = mapping_.YearColumn.value_or(2);
    if (csv.Count() < std::max(NeededFields(), year + 1)) return TImportSkipReason::TooFewFields;
    const int32_t month = csv.FieldInt(mapping_.DateColumn);
    const int32_t day = csv.FieldSecondInt(mapping_.DateColumn);
    if (!IsMonthDay(month, day)) return TImportSkipReason::NoDate;
    rec = YearlyRule(op_, mapping_.Kind, YearMonth(csv.FieldInt(year), month), month, day);
    op_.Rec = &rec;
    op_.SetField(rfSize, dsMedium);
    op_.SetField(rfColor, kColorRed);
    op_.Rec = nullptr;
    rec.Name = RuleText(csv, mapping_.NameColumn, TImportedText::Name);
    if (mapping_.CommentColumn)
      rec.Comment = RuleText(csv, *mapping_.CommentColumn, TImportedText::Comment);
    return std::nullopt;
  }

  std::optional<TImportSkipReason> Birthdays(const TCSVFile& csv, THolidayData& rec) {
    // The sixth field is needed and may not be the empty one after a comma that ends the line.
    if (csv.Count() < std::max(NeededFields(), 6) || (csv.Count() == 6 && csv.FieldStr(5).empty()))
      return TImportSkipReason::TooFewFields;
    const std::optional<DateSerial> date = csv.FieldExactDate(mapping_.DateColumn);
    // A header line, no date, or one that does not exist as written (2024/2/30).
    if (!date) return TImportSkipReason::NoDate;
    const YMD ymd = DecodeDate(*date);
    rec = YearlyRule(op_, mapping_.Kind, YearMonth(ymd.year, ymd.month), ymd.month, ymd.day);
    rec.Name = RuleText(csv, mapping_.NameColumn, TImportedText::Name);
    std::string comment = RuleText(csv, 1, TImportedText::Comment);
    comment += '/';
    comment += RuleText(csv, 2, TImportedText::Comment);
    comment += ' ';
    comment += RuleText(csv, 4, TImportedText::Comment);
    comment += ' ';
    comment += RuleText(csv, 5, TImportedText::Comment);
    rec.Comment = std::move(comment);
    return std::nullopt;
  }

  std::optional<TImportSkipReason> Columns(const TCSVFile& csv, THolidayData& rec) {
    if (csv.Count() < NeededFields()) return TImportSkipReason::TooFewFields;
    const std::optional<TWrittenDate> date = ParseWrittenDate(csv.FieldStr(mapping_.DateColumn));
    if (!date) return TImportSkipReason::NoDate;
    std::string name = RuleText(csv, mapping_.NameColumn, TImportedText::Name);
    if (name.find_first_not_of(' ') == std::string::npos) return TImportSkipReason::NoName;
    int year = date->Year.value_or(thisYear_);
    if (mapping_.YearColumn) {
      const std::string& field = csv.FieldStr(*mapping_.YearColumn);
      const int32_t written = ParseLeadingInt(field);
      if (!field.empty() && IsDigit(field[0]) && written >= 1 && written <= 9999) year = written;
    }
    rec = YearlyRule(op_, mapping_.Kind, YearMonth(year, date->Month), date->Month, date->Day);
    rec.Name = std::move(name);
    if (mapping_.CommentColumn)
      rec.Comment = RuleText(csv, *mapping_.CommentColumn, TImportedText::Comment);
    return std::nullopt;
  }

  const TImportMapping& mapping_;
  int thisYear_;
  THolidayOp op_;
};

TFileEncoding EncodingOf(std::string_view bytes, const std::optional<TFileEncoding>& given) {
  return given ? *given : DetectEncoding(bytes);
}

// A header cell as the name lists below write it: UTF-8, ASCII letters in lower case, blanks
// around it and a byte-order mark dropped.
std::string HeaderKey(const std::string& cp932) {
  std::string key = Cp932ToUtf8(CleanImportedText(cp932, TImportedText::Name));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const size_t first = key.find_first_not_of(' ');
  const size_t last = key.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : key.substr(first, last - first + 1);
}

// The header names of the columns of common exports (spreadsheets, address books, calendars).
constexpr std::array kDateNames{"date",          "日付",        "年月日",     "birthday",
                                "誕生日",        "生年月日",    "start date", "開始日",
                                "start",         "dtstart",     "event date", "記念日",
                                "date of birth", "anniversary", "日"};
constexpr std::array kNameNames{"name",  "氏名",     "名前",          "件名",      "subject",
                                "title", "summary",  "表示名",        "タイトル",  "名称",
                                "event", "イベント", "予定",          "full name", "display name",
                                "行事",  "祝日名",   "祝日・休日名称"};
constexpr std::array kYearNames{"year", "年", "年号"};
constexpr std::array kCommentNames{"comment", "comments", "note",     "notes", "description",
                                   "備考",    "メモ",     "コメント", "説明",  "内容",
                                   "詳細",    "memo",     "摘要"};

template <size_t N>
std::optional<int> NamedColumn(const std::vector<std::string>& keys,
                               const std::array<const char*, N>& names,
                               const std::vector<int>& taken) {
  for (const char* name : names) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const int column = static_cast<int>(i);
      if (keys[i] == name && std::find(taken.begin(), taken.end(), column) == taken.end())
        return column;
    }
  }
  return std::nullopt;
}

bool HoldsDate(const std::string& field) { return ParseWrittenDate(field).has_value(); }

// A year on its own: four digits and nothing else.
bool HoldsYear(const std::string& field) {
  return field.size() == 4 && std::all_of(field.begin(), field.end(), IsDigit);
}

}  // namespace

TImportMapping EventsPreset(int kind) {
  TImportMapping m;
  m.Layout = TImportLayout::Events;
  m.DateColumn = 0;
  m.NameColumn = 1;
  m.YearColumn = 2;
  m.CommentColumn = 3;
  m.Kind = kind;
  return m;
}

TImportMapping BirthdaysPreset(int kind) {
  TImportMapping m;
  m.Layout = TImportLayout::Birthdays;
  m.DateColumn = 3;
  m.NameColumn = 0;
  m.Kind = kind;
  return m;
}

TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines) {
  return PlanImport(bytes, mapping, maxLines, {});
}

TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines,
                       const std::function<void(int line)>& progress) {
  constexpr int kProgressLines = 512;
  int told = 0;
  TImportPlan plan;
  plan.Encoding = EncodingOf(bytes, mapping.Encoding);
  TImportRecordReader reader(ImportText(bytes, plan.Encoding), plan.Encoding);
  TImportRecord record;
  TCSVFile csv;
  TRuleMaker maker(mapping);
  bool header = mapping.Header;
  while (reader.Next(record)) {
    if (maxLines > 0 && record.Line > maxLines) break;
    if (progress && record.Line - told >= kProgressLines) {
      told = record.Line;
      progress(told);
    }
    if (record.Blank) continue;
    if (header) {  // the first line that is not blank names the columns
      header = false;
      continue;
    }
    if (record.Failure) {
      plan.Skipped.push_back(
          {record.Line, TImportSkipReason::Unreadable, record.Failure->Character});
      continue;
    }
    csv.SetFields(std::move(record.Fields));
    THolidayData rec;
    if (const std::optional<TImportSkipReason> reason = maker.Make(csv, rec)) {
      plan.Skipped.push_back({record.Line, *reason, {}});
      continue;
    }
    plan.Rules.push_back(std::move(rec));
    plan.RuleLines.push_back(record.Line);
  }
  return plan;
}

std::vector<std::vector<std::string>> ImportPreviewRows(std::string_view bytes,
                                                        std::optional<TFileEncoding> encoding,
                                                        int maxLines) {
  const TFileEncoding found = EncodingOf(bytes, encoding);
  TImportRecordReader reader(ImportText(bytes, found), found);
  TImportRecord record;
  std::vector<std::vector<std::string>> rows;
  while (static_cast<int>(rows.size()) < maxLines && reader.Next(record)) {
    if (record.Blank) continue;
    rows.push_back(std::move(record.Fields));
  }
  return rows;
}

TImportMapping ProposeImportMapping(std::string_view bytes, int kind) {
  constexpr int kLinesLooked = 20;
  TImportMapping m;
  m.Kind = kind;
  m.Encoding = DetectEncoding(bytes);
  const std::vector<std::vector<std::string>> rows =
      ImportPreviewRows(bytes, m.Encoding, kLinesLooked);
  if (rows.empty()) return m;
  m.Header = std::none_of(rows[0].begin(), rows[0].end(), HoldsDate);
  const size_t firstData = m.Header ? 1 : 0;
  // What the data lines hold in a column: a date in some line, text in some line.
  const auto anyData = [&](int column, auto test) {
    for (size_t r = firstData; r < rows.size(); ++r) {
      const std::vector<std::string>& row = rows[r];
      if (column < static_cast<int>(row.size()) && test(row[static_cast<size_t>(column)]))
        return true;
    }
    return false;
  };
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  const auto firstColumn = [&](auto test, const std::vector<int>& taken) -> std::optional<int> {
    for (int c = 0; c < static_cast<int>(columns); ++c) {
      if (std::find(taken.begin(), taken.end(), c) == taken.end() && anyData(c, test)) return c;
    }
    return std::nullopt;
  };
  const auto isText = [](const std::string& f) {
    return !f.empty() && !HoldsDate(f) && !std::all_of(f.begin(), f.end(), [](char c) {
      return IsDigit(c) || c == ' ' || c == '-' || c == '/' || c == '.';
    });
  };

  std::optional<int> date, name, year, comment;
  if (m.Header) {
    std::vector<std::string> keys;
    for (const std::string& cell : rows[0]) keys.push_back(HeaderKey(cell));
    date = NamedColumn(keys, kDateNames, {});
    name = NamedColumn(keys, kNameNames, {date.value_or(-1)});
    year = NamedColumn(keys, kYearNames, {date.value_or(-1), name.value_or(-1)});
    comment =
        NamedColumn(keys, kCommentNames, {date.value_or(-1), name.value_or(-1), year.value_or(-1)});
  }
  if (!date) date = firstColumn(HoldsDate, {});
  if (!name) name = firstColumn(isText, {date.value_or(-1)});
  if (!m.Header && date && name) {
    // A file without a header: a column of years beside a date without one, and the first
    // column after the name as the comment.
    const bool datesHaveYears = anyData(*date, [](const std::string& f) {
      const std::optional<TWrittenDate> d = ParseWrittenDate(f);
      return d && d->Year;
    });
    if (!datesHaveYears) year = firstColumn(HoldsYear, {*date, *name});
    for (int c = *name + 1; c < static_cast<int>(columns); ++c) {
      if (c != *date && c != year.value_or(-1)) {
        comment = c;
        break;
      }
    }
  }
  m.DateColumn = date.value_or(0);
  m.NameColumn = name.value_or(m.DateColumn == 0 ? 1 : 0);
  m.YearColumn = year;
  m.CommentColumn = comment;
  return m;
}

TImportMapping StartingImportMapping(std::string_view bytes,
                                     const std::optional<TImportMapping>& last,
                                     const TImportMapping& preset) {
  constexpr int kLinesTried = 200;
  std::vector<TImportMapping> candidates;
  if (last) candidates.push_back(*last);
  candidates.push_back(preset);
  candidates.push_back(ProposeImportMapping(bytes, preset.Kind));
  size_t best = 0;
  size_t best_rules = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    candidates[i].Encoding = std::nullopt;  // found in the file
    const size_t rules = PlanImport(bytes, candidates[i], kLinesTried).Rules.size();
    if (rules > best_rules) {
      best = i;
      best_rules = rules;
    }
  }
  TImportMapping start = candidates[best];
  start.Encoding = DetectEncoding(bytes);
  return start;
}

std::string ImportMappingText(const TImportMapping& m) {
  std::string text;
  for (const int value :
       {static_cast<int>(m.Layout), m.DateColumn, m.NameColumn, m.YearColumn.value_or(-1),
        m.CommentColumn.value_or(-1), m.Header ? 1 : 0, m.Kind}) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

std::optional<TImportMapping> ImportMappingFromText(std::string_view text) {
  constexpr int kMaxColumn = 999;
  std::vector<int> values;
  size_t at = 0;
  while (at <= text.size() && values.size() < 8) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view item = text.substr(at, comma - at);
    const bool negative = !item.empty() && item[0] == '-';
    const std::string_view digits = item.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), IsDigit))
      return std::nullopt;
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    values.push_back(negative ? -value : value);
    at = comma + 1;
  }
  if (values.size() != 7) return std::nullopt;
  const auto column = [](int v) { return v >= 0 && v <= kMaxColumn; };
  const auto optional_column = [&](int v) { return v == -1 || column(v); };
  if (values[0] < 0 || values[0] > 2 || !column(values[1]) || !column(values[2]) ||
      !optional_column(values[3]) || !optional_column(values[4]) || values[5] < 0 ||
      values[5] > 1 || values[6] < 0 || values[6] > static_cast<int>(rkSpecial)) {
    return std::nullopt;
  }
  TImportMapping m;
  m.Layout = static_cast<TImportLayout>(values[0]);
  m.DateColumn = values[1];
  m.NameColumn = values[2];
  if (values[3] >= 0) m.YearColumn = values[3];
  if (values[4] >= 0) m.CommentColumn = values[4];
  m.Header = values[5] == 1;
  m.Kind = values[6];
  return m;
}

TImportResult THolidays::ImportCsv(const std::string& path, const TImportMapping& mapping) {
  if (!FileExists(path)) return {};
  // An unreadable file fails before anything changed.
  return ImportPlanned(PlanImport(ReadWholeFile(path), mapping));
}

TImportResult THolidays::ImportPlanned(TImportPlan plan) {
  TImportResult result;
  result.Encoding = plan.Encoding;
  result.Taken = static_cast<int>(plan.Rules.size());
  result.Skipped = static_cast<int>(plan.Skipped.size());
  for (const TImportSkip& skip : plan.Skipped) {
    if (skip.Reason == TImportSkipReason::Unreadable)
      result.Unreadable.push_back({skip.Line, skip.Character});
  }
  result.SkippedLines = std::move(plan.Skipped);
  TLoadingScope scope(*this);
  for (THolidayData& rec : plan.Rules) StoreRule(std::move(rec));
  scope.Finish();
  return result;
}

TImportResult THolidays::ImportEvents(int kind, const std::string& path) {
  return ImportCsv(path, EventsPreset(kind));
}

TImportResult THolidays::ImportBirthdays(int kind, const std::string& path) {
  return ImportCsv(path, BirthdaysPreset(kind));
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
