// Imports of CSV files as rules: the mapping, its presets and proposal, the one reading of a
// file that the import and its preview share, and THolidays' import operations.
#include "rules/holiday_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "common/utf8_text.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/joined_rules.h"
#include "rules/rule_codes.h"
#include "textfiles/csv_file.h"
#include "textfiles/date_parse.h"
#include "textfiles/import_lines.h"

namespace hol {
namespace {

// year * 100 + month in the unsigned arithmetic of the field (any year read wraps, never traps).
uint32_t YearMonth(int32_t year, int32_t month) {
  return static_cast<uint32_t>(year) * 100u + static_cast<uint32_t>(month);
}

// A rule of a kind on a month and day of a year: every year from it on, or in it only.
THolidayData DatedRule(THolidayOp& op, int kind, int32_t year, int month, int day,
                       TImportRepeat repeat) {
  THolidayData rec;
  op.Rec = &rec;
  const uint32_t start = YearMonth(year, month);
  op.SetField(rfKind, static_cast<uint32_t>(kind));
  op.SetField(rfStart, start);
  op.SetField(rfEnd, repeat == TImportRepeat::Once ? start : kOpenEndYM);
  op.SetField(rfDayMask, DayBit(day));  // day 0: no bit, every day
  op.Rec = nullptr;
  // Written as a whole word: month 0 leaves the mask empty (the accessor would fill it).
  rec.MonthSpec = static_cast<uint16_t>(MonthBit(month));
  return rec;
}

// True for a month 1-12 and a day that month has in some year (29 February included).
bool IsMonthDay(int32_t month, int32_t day) { return IsValidDate(2000, month, day); }

// Field i as a name or a comment of a rule: decoded and cleaned as every import cleans.
std::string RuleText(const TCsvFields& csv, int i, TImportedText what) {
  return CleanImportedText(csv.FieldText(i), what);
}

// A number of at most digits decimal digits and nothing else; nothing otherwise.
std::optional<int> PlainNumber(std::string_view field, size_t digits) {
  if (field.empty() || field.size() > digits) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The year a year cell writes (1-9999, digits first); nothing for an empty cell or another text.
std::optional<int> WrittenYear(std::string_view field) {
  if (field.empty() || !IsDigit(field[0])) return std::nullopt;
  const int32_t written = ParseLeadingInt(field);
  if (written < 1 || written > 9999) return std::nullopt;
  return written;
}

TDateOrder OtherOrder(TDateOrder order) {
  return order == TDateOrder::MonthFirst ? TDateOrder::DayFirst : TDateOrder::MonthFirst;
}

// Makes the rule of one record, or says why it makes none.
class TRuleMaker {
 public:
  TRuleMaker(const TImportMapping& mapping, TDateOrderSeen& dates)
      : mapping_(mapping), dates_(dates), this_year_(DecodeDate(Today()).year) {}

  std::optional<TImportSkipReason> Make(const TCsvFields& csv, THolidayData& rec) {
    switch (mapping_.Layout) {
      case TImportLayout::Events: return Events(csv, rec);
      case TImportLayout::Birthdays: return Birthdays(csv, rec);
      case TImportLayout::Columns: return Columns(csv, rec);
    }
    return TImportSkipReason::NoDate;
  }

 private:
  // The number of fields a line needs to hold the date and the name.
  int NeededFields() const {
    int last = std::max(mapping_.NameColumn, mapping_.NameColumn2.value_or(0));
    if (mapping_.MonthDay) {
      last = std::max({last, mapping_.MonthDay->Month, mapping_.MonthDay->Day});
    } else {
      last = std::max(last, mapping_.DateColumn);
    }
    return last + 1;
  }

  std::optional<TImportSkipReason> Events(const TCsvFields& csv, THolidayData& rec) {
    const int year = mapping_.YearColumn.value_or(2);
    if (csv.Count() < std::max(NeededFields(), year + 1)) return TImportSkipReason::TooFewFields;
    const int32_t month = csv.FieldInt(mapping_.DateColumn);
    const int32_t day = csv.FieldSecondInt(mapping_.DateColumn);
    if (!IsMonthDay(month, day)) return TImportSkipReason::NoDate;
    // An empty year (or 0) is this year, never year 0.
    int32_t start = csv.FieldInt(year);
    if (start == 0) start = this_year_;
    rec = DatedRule(op_, mapping_.Kind, start, month, day, mapping_.Repeat);
    op_.Rec = &rec;
    op_.SetField(rfSize, dsMedium);
    op_.SetField(rfColor, kColorRed);
    op_.Rec = nullptr;
    rec.Name = RuleText(csv, mapping_.NameColumn, TImportedText::Name);
    if (mapping_.CommentColumn)
      rec.Comment = RuleText(csv, *mapping_.CommentColumn, TImportedText::Comment);
    return std::nullopt;
  }

  std::optional<TImportSkipReason> Birthdays(const TCsvFields& csv, THolidayData& rec) {
    // The sixth field is needed and may not be the empty one after a comma that ends the line.
    if (csv.Count() < std::max(NeededFields(), 6) || (csv.Count() == 6 && csv.FieldStr(5).empty()))
      return TImportSkipReason::TooFewFields;
    const std::optional<DateSerial> date = csv.FieldExactDate(mapping_.DateColumn);
    // A header line, no date, or one that does not exist as written (2024/2/30).
    if (!date) return TImportSkipReason::NoDate;
    const YMD ymd = DecodeDate(*date);
    rec = DatedRule(op_, mapping_.Kind, ymd.year, ymd.month, ymd.day, mapping_.Repeat);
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

  // The date of a Columns line: its year when written, its month and day.
  struct TLineDate {
    std::optional<int> Year;
    int Month = 0, Day = 0;
  };
  std::variant<TLineDate, TImportSkipReason> DateOf(const TCsvFields& csv) {
    if (mapping_.MonthDay) {
      const std::optional<int> month = PlainNumber(csv.FieldStr(mapping_.MonthDay->Month), 2);
      const std::optional<int> day = PlainNumber(csv.FieldStr(mapping_.MonthDay->Day), 2);
      if (!month || !day || !IsMonthDay(*month, *day)) return TImportSkipReason::NoDate;
      return TLineDate{std::nullopt, *month, *day};
    }
    const std::string& field = csv.FieldStr(mapping_.DateColumn);
    const std::optional<TWrittenDate> date = ParseWrittenDate(field, mapping_.Order);
    // Only a date that starts with one or two digits and a separator reads otherwise the other
    // way round ("3/7", "3/7/2020"; not "2020-03-07", "20200307" or "3月7日").
    const size_t digits = field.find_first_not_of("0123456789");
    const bool orderMatters = (digits == 1 || digits == 2) &&
                              std::string_view("/-.").find(field[digits]) != std::string_view::npos;
    const std::optional<TWrittenDate> other =
        orderMatters ? ParseWrittenDate(field, OtherOrder(mapping_.Order)) : date;
    if (!date) {
      if (!other) return TImportSkipReason::NoDate;
      ++dates_.Contrary;
      return TImportSkipReason::OtherDateOrder;
    }
    if (!other) {
      ++dates_.Deciding;
    } else if (other->Month != date->Month || other->Day != date->Day) {
      ++dates_.Ambiguous;
    }
    return TLineDate{date->Year, date->Month, date->Day};
  }

  std::optional<TImportSkipReason> Columns(const TCsvFields& csv, THolidayData& rec) {
    if (csv.Count() < NeededFields()) return TImportSkipReason::TooFewFields;
    const auto dated = DateOf(csv);
    if (const TImportSkipReason* reason = std::get_if<TImportSkipReason>(&dated)) return *reason;
    const TLineDate& date = std::get<TLineDate>(dated);
    std::string name = RuleText(csv, mapping_.NameColumn, TImportedText::Name);
    if (mapping_.NameColumn2) {
      std::string second = RuleText(csv, *mapping_.NameColumn2, TImportedText::Name);
      if (!name.empty() && !second.empty()) name += ' ';
      name += second;
    }
    if (name.find_first_not_of(' ') == std::string::npos) return TImportSkipReason::NoName;
    std::optional<int> year = date.Year;
    if (mapping_.YearColumn) {
      if (const std::optional<int> written = WrittenYear(csv.FieldStr(*mapping_.YearColumn)))
        year = written;
    }
    // A day that year does not have (29 February) is no date as written.
    if (year && !IsValidDate(*year, date.Month, date.Day)) return TImportSkipReason::NoDate;
    rec = DatedRule(op_, mapping_.Kind, year.value_or(this_year_), date.Month, date.Day,
                    mapping_.Repeat);
    rec.Name = std::move(name);
    if (mapping_.CommentColumn)
      rec.Comment = RuleText(csv, *mapping_.CommentColumn, TImportedText::Comment);
    return std::nullopt;
  }

  const TImportMapping& mapping_;
  TDateOrderSeen& dates_;
  int this_year_;
  THolidayOp op_;
};

TFileEncoding EncodingOf(std::string_view bytes, const std::optional<TFileEncoding>& given) {
  return given ? *given : DetectEncoding(bytes);
}

// The start of a text that holds its first lines and a good margin for records whose quoted
// fields run over line ends (a preview needs no more), by its line rule: lines end at CR in a
// text with CR, else at LF.
std::string_view StartOfText(std::string_view text, int lines) {
  const char end = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  const size_t wanted = static_cast<size_t>(lines) * 2 + 64;
  size_t ends = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == end && ++ends == wanted) return text.substr(0, i + 1);
  }
  return text;
}

// The columns whose texts go into the rules (the name and the comment).
std::vector<int> TextColumns(const TImportMapping& m) {
  switch (m.Layout) {
    case TImportLayout::Events: {
      std::vector<int> columns = {m.NameColumn};
      if (m.CommentColumn) columns.push_back(*m.CommentColumn);
      return columns;
    }
    case TImportLayout::Birthdays: return {m.NameColumn, 1, 2, 4, 5};
    case TImportLayout::Columns: break;
  }
  std::vector<int> columns = {m.NameColumn};
  if (m.NameColumn2) columns.push_back(*m.NameColumn2);
  if (m.CommentColumn) columns.push_back(*m.CommentColumn);
  return columns;
}

// Every column a mapping reads.
std::vector<int> MappingColumns(const TImportMapping& m) {
  std::vector<int> columns = TextColumns(m);
  if (m.Layout == TImportLayout::Columns && m.MonthDay) {
    columns.push_back(m.MonthDay->Month);
    columns.push_back(m.MonthDay->Day);
  } else {
    columns.push_back(m.DateColumn);
  }
  if (m.YearColumn) columns.push_back(*m.YearColumn);
  if (m.Layout == TImportLayout::Events && !m.YearColumn) columns.push_back(2);
  return columns;
}

// The name with a number: "name (2)".
std::string Numbered(const std::string& name, int n) {
  return name + " (" + std::to_string(n) + ")";
}

// The rules of lines whose identity an earlier rule has that cannot take their days: each gets
// the name with a number, " (2)", " (3)", the lowest not taken; a later line like one of them but
// for its days joins that one. Each costs a look-up, however many lines share a name.
class TNumberedRules {
 public:
  // Adds rec, whose identity is taken, numbered or joined into a numbered rule like it.
  TJoinedRules::TAddition Add(TJoinedRules& rules, THolidayData&& rec) {
    const std::string like = KeyBesideDays(rec);
    if (const auto found = numbered_.find(like); found != numbered_.end()) {
      THolidayData joining = rec;
      joining.Name = rules.Rules()[found->second].Name;
      const TJoinedRules::TAddition added = rules.Add(std::move(joining));
      if (added.How == TJoinedRules::TAdded::Joined) return added;
    }
    const std::string identity = IdentityKey(rec);
    int& next = next_.try_emplace(identity, 2).first->second;
    const std::string name = rec.Name;
    TJoinedRules::TAddition added;
    do {
      rec.Name = Numbered(name, next++);
      added = rules.Add(std::move(rec));
    } while (added.How == TJoinedRules::TAdded::SameIdentity);
    numbered_.emplace(like, added.Rule);
    return added;
  }

 private:
  static std::string IdentityKey(const THolidayData& r) {
    return std::to_string(KindOf(r)) + ',' + std::to_string(r.StartYM) + ',' + r.Name;
  }
  // Everything of a rule but its days.
  static std::string KeyBesideDays(const THolidayData& r) {
    std::string key;
    for (const uint32_t v :
         {r.Attr, static_cast<uint32_t>(r.MonthSpec), static_cast<uint32_t>(r.Weekdays), r.StartYM,
          r.EndYM, static_cast<uint32_t>(r.YearSpec)}) {
      key += std::to_string(v);
      key += ',';
    }
    key += r.Name;
    key += '\0';
    key += r.Comment;
    return key;
  }

  std::unordered_map<std::string, int> next_;         // identity -> the next number to try
  std::unordered_map<std::string, size_t> numbered_;  // a numbered rule by all but its days
};

// Lines changed on their way into a rule: the texts of the columns a rule's name or comment
// come from, as their line writes them.
void NoteChanges(const TImportMapping& m, const std::vector<TChangedField>& fields,
                 const TCsvFields& csv, const THolidayData& rec, int line, size_t rule,
                 std::vector<TImportChange>& changes) {
  if (fields.empty()) return;
  const auto written = [&](int column) {
    for (const TChangedField& f : fields) {
      if (f.Column == column) return std::optional<std::string>(f.Written);
    }
    return std::optional<std::string>();
  };
  const std::vector<int> names = m.Layout == TImportLayout::Columns && m.NameColumn2
                                     ? std::vector<int>{m.NameColumn, *m.NameColumn2}
                                     : std::vector<int>{m.NameColumn};
  bool nameChanged = false;
  std::string name;
  for (const int column : names) {
    const std::optional<std::string> w = written(column);
    nameChanged = nameChanged || w.has_value();
    const std::string part = w ? *w : Cp932ToUtf8(csv.FieldStr(column));
    if (!name.empty() && !part.empty()) name += ' ';
    name += part;
  }
  if (nameChanged) {
    changes.push_back({line, rule, TImportChangeReason::NearestForm, false, name, rec.Name});
  }
  for (const int column : TextColumns(m)) {
    if (std::find(names.begin(), names.end(), column) != names.end()) continue;
    if (const std::optional<std::string> w = written(column)) {
      changes.push_back({line, rule, TImportChangeReason::NearestForm, true, *w, rec.Comment});
      break;
    }
  }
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

std::optional<TColumnClash> ColumnClashOf(const TImportMapping& m) {
  if (m.Layout != TImportLayout::Columns) return std::nullopt;
  std::vector<std::pair<int, TColumnRole>> roles;
  if (m.MonthDay) {
    roles.emplace_back(m.MonthDay->Month, TColumnRole::Month);
    roles.emplace_back(m.MonthDay->Day, TColumnRole::Day);
  } else {
    roles.emplace_back(m.DateColumn, TColumnRole::Date);
  }
  if (m.YearColumn) roles.emplace_back(*m.YearColumn, TColumnRole::Year);
  roles.emplace_back(m.NameColumn, TColumnRole::Name);
  if (m.NameColumn2) roles.emplace_back(*m.NameColumn2, TColumnRole::Name2);
  if (m.CommentColumn) roles.emplace_back(*m.CommentColumn, TColumnRole::Comment);
  for (size_t i = 0; i < roles.size(); ++i) {
    for (size_t j = i + 1; j < roles.size(); ++j) {
      if (roles[i].first == roles[j].first)
        return TColumnClash{roles[i].first, roles[i].second, roles[j].second};
    }
  }
  return std::nullopt;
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
  const TImportText whole(bytes, plan.Encoding);
  plan.LinesAfterEndMark = whole.LinesAfterEndMark();
  plan.EndMarkLine = whole.EndMarkLine();
  const TImportText text(whole, maxLines > 0 ? StartOfText(whole.Text(), maxLines) : whole.Text());
  TImportRecordReader reader(text, mapping.Separator);
  const std::vector<int> columns = MappingColumns(mapping);
  TImportRecord record;
  TCsvFields csv;
  TRuleMaker maker(mapping, plan.Dates);
  TJoinedRules rules;
  TNumberedRules numbered;
  bool header = mapping.Header;
  while (reader.Next(record)) {
    if (maxLines > 0 && record.Line > maxLines) break;
    if (progress && record.Line - told >= kProgressLines) {
      told = record.Line;
      progress(told);
    }
    if (record.Blank) continue;
    if (record.BadBytes) {
      if (plan.BadLines++ == 0) plan.FirstBadLine = record.Line;
    }
    if (header) {  // the first line that is not blank names the columns
      header = false;
      continue;
    }
    const std::optional<std::vector<TChangedField>> changed = TakeColumnsInCp932(record, columns);
    if (!changed) {
      plan.Skipped.push_back({record.Line, TImportSkipReason::Unreadable});
      continue;
    }
    csv.SwapFields(record.Fields);  // the record's next fields go into the room of these
    THolidayData rec;
    if (const std::optional<TImportSkipReason> reason = maker.Make(csv, rec)) {
      plan.Skipped.push_back({record.Line, *reason});
      continue;
    }
    // A line never replaces another: its day joins the rule of the same identity, or its name
    // gets the first number that does not clash (Add leaves a rule it does not add as it was).
    TJoinedRules::TAddition added = rules.Add(std::move(rec));
    if (added.How == TJoinedRules::TAdded::SameIdentity) {
      const std::string name = rec.Name;
      added = numbered.Add(rules, std::move(rec));
      plan.Changed.push_back({record.Line, added.Rule, TImportChangeReason::Numbered, false,
                              Cp932ToUtf8(name), rules.Rules()[added.Rule].Name});
    }
    if (added.How == TJoinedRules::TAdded::Joined) {
      plan.Joined.push_back({record.Line, added.Rule});
    } else {
      plan.RuleLines.push_back(record.Line);
    }
    NoteChanges(mapping, *changed, csv, rules.Rules()[added.Rule], record.Line, added.Rule,
                plan.Changed);
  }
  plan.Rules = rules.TakeRules();
  return plan;
}

namespace {

// The records of a file's first lines with every field in code page 932 (characters without a
// form in their nearest forms), blank lines left out; only the start of the file is read.
struct TSampleRecord {
  int Line = 0;
  std::vector<std::string> Fields;
};
std::vector<TSampleRecord> SampleRecords(std::string_view bytes, TFileEncoding encoding,
                                         char separator, int maxRecords) {
  const TImportText text(bytes, encoding);
  const TImportText sample(text, StartOfText(text.Text(), maxRecords));
  TImportRecordReader reader(sample, separator);
  TImportRecord record;
  std::vector<TSampleRecord> rows;
  std::vector<int> all;
  while (static_cast<int>(rows.size()) < maxRecords && reader.Next(record)) {
    if (record.Blank) continue;
    all.resize(record.Fields.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (!TakeColumnsInCp932(record, all)) {
      for (std::string& field : record.Fields) {
        if (!IsUtf8(field)) field.clear();
      }
      TakeColumnsInCp932(record, all);
    }
    rows.push_back({record.Line, std::move(record.Fields)});
  }
  return rows;
}

// A header cell as the name lists below write it: UTF-8, ASCII letters in lower case, "_" as a
// blank, blanks around it dropped.
std::string HeaderKey(const std::string& cp932) {
  std::string key = Cp932ToUtf8(CleanImportedText(cp932, TImportedText::Name));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = ' ';
  }
  const size_t first = key.find_first_not_of(' ');
  const size_t last = key.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : key.substr(first, last - first + 1);
}

// The header names of the columns of common exports (spreadsheets, address books, calendars,
// holiday lists).
constexpr std::array kBirthdayNames{"birthday",      "誕生日",      "生年月日",
                                    "date of birth", "birth date",  "birthdate",
                                    "dob",           "anniversary", "記念日"};
constexpr std::array kDateNames{"date",   "日付",    "年月日",     "start date", "開始日",
                                "start",  "dtstart", "event date", "月日",       "日にち",
                                "実施日", "期日",    "日時",       "when"};
constexpr std::array kMonthNames{"month", "月", "birth month"};
constexpr std::array kDayNames{"day", "日", "birth day", "day of month"};
constexpr std::array kNameNames{
    "name",      "氏名",     "名前",         "件名",           "subject",
    "title",     "summary",  "表示名",       "タイトル",       "名称",
    "event",     "イベント", "予定",         "full name",      "display name",
    "行事",      "行事名",   "祝日名",       "祝日・休日名称", "local name",
    "localname", "holiday",  "holiday name", "event name",     "short description",
    "occasion",  "予定名",   "内容"};
constexpr std::array kGivenNames{"given name", "first name", "givenname", "firstname",
                                 "given",      "first",      "名"};
constexpr std::array kFamilyNames{"family name", "last name", "surname", "familyname",
                                  "lastname",    "family",    "last",    "姓"};
constexpr std::array kYearNames{"year", "年", "birth year", "年度", "年号"};
constexpr std::array kCommentNames{
    "comment",  "comments", "note", "notes", "description", "備考",    "メモ",
    "コメント", "説明",     "詳細", "memo",  "摘要",        "remarks", "long description"};

template <size_t N>
bool IsOneOf(const std::string& key, const std::array<const char*, N>& names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

// What the data cells of one column hold.
struct TColumnCells {
  int Cells = 0;          // cells that are not empty
  int Dates = 0;          // cells with a date in either order of month and day
  int DatesWithYear = 0;  // of them, those that write a year
  int MonthFirstOnly = 0, DayFirstOnly = 0;
  int Numbers = 0;  // plain numbers of at most four digits
  int Smallest = 0, Largest = 0;
  int Years = 0;  // plain numbers of four digits
  int Texts = 0;  // texts that are no date and no number
};

bool IsText(const std::string& f) {
  return !f.empty() && !ParseWrittenDate(f) && !ParseWrittenDate(f, TDateOrder::DayFirst) &&
         !std::all_of(f.begin(), f.end(), [](char c) {
           return IsDigit(c) || c == ' ' || c == '-' || c == '/' || c == '.';
         });
}

TColumnCells CellsOf(const std::vector<TSampleRecord>& rows, size_t first, size_t column) {
  TColumnCells cells;
  for (size_t r = first; r < rows.size(); ++r) {
    if (column >= rows[r].Fields.size()) continue;
    const std::string& f = rows[r].Fields[column];
    if (f.empty()) continue;
    ++cells.Cells;
    const TDateOrderFit fit = DateOrderFitOf(f);
    if (fit != TDateOrderFit::NoDate) {
      ++cells.Dates;
      const std::optional<TWrittenDate> d = fit == TDateOrderFit::DayFirstOnly
                                                ? ParseWrittenDate(f, TDateOrder::DayFirst)
                                                : ParseWrittenDate(f);
      if (d && d->Year) ++cells.DatesWithYear;
      if (fit == TDateOrderFit::MonthFirstOnly) ++cells.MonthFirstOnly;
      if (fit == TDateOrderFit::DayFirstOnly) ++cells.DayFirstOnly;
    }
    if (const std::optional<int> n = PlainNumber(f, 4)) {
      cells.Smallest = cells.Numbers == 0 ? *n : std::min(cells.Smallest, *n);
      cells.Largest = cells.Numbers == 0 ? *n : std::max(cells.Largest, *n);
      ++cells.Numbers;
      if (f.size() == 4) ++cells.Years;
    }
    if (IsText(f)) ++cells.Texts;
  }
  return cells;
}

// The proposal's reading of a file's first lines.
class TProposal {
 public:
  TProposal(std::vector<TSampleRecord> rows, TImportPurpose purpose)
      : rows_(std::move(rows)), purpose_(purpose) {
    for (const TSampleRecord& row : rows_) columns_ = std::max(columns_, row.Fields.size());
  }

  TImportMapping Propose(TImportMapping m) {
    if (rows_.empty()) return m;
    m.Header = LooksLikeHeader(rows_[0].Fields);
    first_ = m.Header ? 1 : 0;
    for (size_t c = 0; c < columns_; ++c) cells_.push_back(CellsOf(rows_, first_, c));
    if (m.Header) {
      for (const std::string& cell : rows_[0].Fields) keys_.push_back(HeaderKey(cell));
    }
    keys_.resize(columns_);
    FindDate(m);
    FindName(m);
    FindYearAndComment(m);
    m.Order = ProposedOrder(m);
    m.Repeat = ProposedRepeat(m);
    return m;
  }

 private:
  // A first line with no date and no number names the columns.
  static bool LooksLikeHeader(const std::vector<std::string>& cells) {
    return std::none_of(cells.begin(), cells.end(), [](const std::string& f) {
      return DateOrderFitOf(f) != TDateOrderFit::NoDate || PlainNumber(f, 9);
    });
  }

  bool Taken(int c) const { return std::find(taken_.begin(), taken_.end(), c) != taken_.end(); }
  void Take(int c) { taken_.push_back(c); }

  // The first column not taken whose header is one of names and whose cells pass test.
  template <size_t N, class Test>
  std::optional<int> Named(const std::array<const char*, N>& names, Test test) const {
    for (const char* name : names) {
      for (size_t c = 0; c < columns_; ++c) {
        if (keys_[c] == name && !Taken(static_cast<int>(c)) && test(cells_[c]))
          return static_cast<int>(c);
      }
    }
    return std::nullopt;
  }

  // The first column not taken whose cells pass test.
  template <class Test>
  std::optional<int> FirstWith(Test test) const {
    for (size_t c = 0; c < columns_; ++c) {
      if (!Taken(static_cast<int>(c)) && test(cells_[c])) return static_cast<int>(c);
    }
    return std::nullopt;
  }

  static bool HoldsDates(const TColumnCells& c) { return c.Dates > 0 && c.Dates * 2 >= c.Cells; }
  static bool HoldsMonths(const TColumnCells& c) {
    return c.Numbers > 0 && c.Numbers == c.Cells && c.Smallest >= 1 && c.Largest <= 12;
  }
  static bool HoldsDays(const TColumnCells& c) {
    return c.Numbers > 0 && c.Numbers == c.Cells && c.Smallest >= 1 && c.Largest <= 31;
  }
  static bool HoldsYears(const TColumnCells& c) { return c.Years > 0 && c.Years == c.Cells; }

  // True when every data line with both cells gives a real month and day.
  bool AreMonthDays(int month, int day) const {
    for (size_t r = first_; r < rows_.size(); ++r) {
      const std::vector<std::string>& f = rows_[r].Fields;
      if (static_cast<size_t>(std::max(month, day)) >= f.size()) continue;
      const std::optional<int> m = PlainNumber(f[static_cast<size_t>(month)], 2);
      const std::optional<int> d = PlainNumber(f[static_cast<size_t>(day)], 2);
      if (m && d && !IsMonthDay(*m, *d)) return false;
    }
    return true;
  }

  void FindDate(TImportMapping& m) {
    std::optional<int> date = Named(kBirthdayNames, HoldsDates);
    birthdays_ = date.has_value();
    if (!date) date = Named(kDateNames, HoldsDates);
    if (!date) date = Named(kDayNames, HoldsDates);  // "日" may hold whole dates
    if (date) {
      date_column_ = date;
      Take(*date);
      m.DateColumn = *date;
      return;
    }
    // Month and day in columns of their own, by their names or by what they hold.
    std::optional<int> month = Named(kMonthNames, HoldsMonths);
    std::optional<int> day = month ? Named(kDayNames, HoldsDays) : std::nullopt;
    if (!month || !day || !AreMonthDays(*month, *day)) {
      month.reset();
      day.reset();
      for (int c = 0; c + 1 < static_cast<int>(columns_) && !month; ++c) {
        const TColumnCells& left = cells_[static_cast<size_t>(c)];
        const TColumnCells& right = cells_[static_cast<size_t>(c + 1)];
        if (Taken(c) || Taken(c + 1) || !HoldsDays(left) || !HoldsDays(right)) continue;
        // The month column is the one of 1-12; the left one when both are.
        if (HoldsMonths(left) && AreMonthDays(c, c + 1)) {
          month = c;
          day = c + 1;
        } else if (HoldsMonths(right) && AreMonthDays(c + 1, c)) {
          month = c + 1;
          day = c;
        }
      }
    }
    if (month && day) {
      m.MonthDay = TMonthDayColumns{*month, *day};
      Take(*month);
      Take(*day);
      return;
    }
    date = FirstWith(HoldsDates);
    if (date) {
      date_column_ = date;
      Take(*date);
      m.DateColumn = *date;
      return;
    }
    m.DateColumn = FirstFree();
    Take(m.DateColumn);
  }

  int FirstFree() const {
    for (int c = 0;; ++c) {
      if (!Taken(c)) return c;
    }
  }

  // True when some data line holds text in the column.
  static bool HoldsText(const TColumnCells& c) { return c.Texts > 0; }

  void FindName(TImportMapping& m) {
    std::optional<int> name = Named(kNameNames, HoldsText);
    if (!name) {
      // Given and family name: family first for Japanese headers (姓, 名), given first else.
      const std::optional<int> given = Named(kGivenNames, HoldsText);
      const std::optional<int> family = Named(kFamilyNames, HoldsText);
      if (given && family) {
        const bool japanese = keys_[static_cast<size_t>(*family)] == "姓";
        m.NameColumn = japanese ? *family : *given;
        m.NameColumn2 = japanese ? *given : *family;
        Take(*given);
        Take(*family);
        return;
      }
      name = FirstWith(HoldsText);
    }
    m.NameColumn = name ? *name : FirstFree();
    Take(m.NameColumn);
  }

  void FindYearAndComment(TImportMapping& m) {
    const bool datesHaveYears =
        date_column_ && cells_[static_cast<size_t>(*date_column_)].DatesWithYear > 0;
    if (!datesHaveYears) {
      std::optional<int> year = Named(
          kYearNames, [](const TColumnCells& c) { return c.Cells == 0 || c.Numbers == c.Cells; });
      // By what it holds without a header, or beside a month and a day.
      if (!year && (!m.Header || m.MonthDay)) year = FirstWith(HoldsYears);
      if (year) {
        m.YearColumn = year;
        Take(*year);
      }
    }
    if (m.Header) {
      const std::optional<int> comment =
          Named(kCommentNames, [](const TColumnCells&) { return true; });
      if (comment) {
        m.CommentColumn = comment;
        Take(*comment);
      }
      return;
    }
    // Without a header: the first column after the name.
    const int after = std::max(m.NameColumn, m.NameColumn2.value_or(0));
    for (int c = after + 1; c < static_cast<int>(columns_); ++c) {
      if (!Taken(c)) {
        m.CommentColumn = c;
        Take(c);
        return;
      }
    }
  }

  // Day first when a date fits only day first and none only month first.
  TDateOrder ProposedOrder(const TImportMapping& m) const {
    if (!date_column_ || m.MonthDay) return TDateOrder::MonthFirst;
    const TColumnCells& c = cells_[static_cast<size_t>(*date_column_)];
    return c.DayFirstOnly > 0 && c.MonthFirstOnly == 0 ? TDateOrder::DayFirst
                                                       : TDateOrder::MonthFirst;
  }

  // Once for a dated list: a name in more than one year, or dates with years within about two
  // years of each other that are no birthdays.
  TImportRepeat ProposedRepeat(const TImportMapping& m) const {
    if (purpose_ == TImportPurpose::Birthdays || birthdays_) return TImportRepeat::Yearly;
    bool birthdayNames = false;  // a name that says it is a birthday
    std::map<std::string, std::set<int>> yearsOfName;
    std::optional<DateSerial> earliest, latest;
    int dated = 0;
    for (size_t r = first_; r < rows_.size(); ++r) {
      const std::vector<std::string>& f = rows_[r].Fields;
      const auto cell = [&](int c) -> const std::string& {
        static const std::string kNone;
        return c < static_cast<int>(f.size()) ? f[static_cast<size_t>(c)] : kNone;
      };
      std::optional<int> year, month, day;
      if (m.MonthDay) {
        month = PlainNumber(cell(m.MonthDay->Month), 2);
        day = PlainNumber(cell(m.MonthDay->Day), 2);
      } else if (const std::optional<TWrittenDate> d =
                     ParseWrittenDate(cell(m.DateColumn), m.Order)) {
        year = d->Year;
        month = d->Month;
        day = d->Day;
      }
      if (m.YearColumn) {
        if (const std::optional<int> y = WrittenYear(cell(*m.YearColumn))) year = y;
      }
      if (!year || !month || !day) continue;
      const std::optional<DateSerial> date = TryEncodeDate(*year, *month, *day);
      if (!date) continue;
      ++dated;
      earliest = earliest ? std::min(*earliest, *date) : *date;
      latest = latest ? std::max(*latest, *date) : *date;
      std::string name = cell(m.NameColumn);
      if (m.NameColumn2) name += " " + cell(*m.NameColumn2);
      const std::string key = HeaderKey(name);
      birthdayNames = birthdayNames || key.find("birthday") != std::string::npos ||
                      key.find("誕生日") != std::string::npos;
      yearsOfName[key].insert(*year);
    }
    if (dated < 2) return TImportRepeat::Yearly;
    for (const auto& [name, years] : yearsOfName) {
      if (years.size() > 1) return TImportRepeat::Once;
    }
    constexpr DateSerial kAboutTwoYears = 2 * 366;
    return *latest - *earliest <= kAboutTwoYears && !birthdayNames ? TImportRepeat::Once
                                                                   : TImportRepeat::Yearly;
  }

  std::vector<TSampleRecord> rows_;
  TImportPurpose purpose_;
  size_t columns_ = 0;
  size_t first_ = 0;  // the first data row
  std::vector<TColumnCells> cells_;
  std::vector<std::string> keys_;   // the header's cells (HeaderKey), empty without a header
  std::vector<int> taken_;          // the columns given a role
  std::optional<int> date_column_;  // the date's one column
  bool birthdays_ = false;          // the date's header names birthdays
};

// Tabs separate the fields when most of the first lines hold more tabs than commas outside
// quotes (tabs and commas are never second bytes, in code page 932 or UTF-8).
char ProposedSeparator(std::string_view bytes, TFileEncoding encoding) {
  constexpr int kLines = 20;
  const TImportText text(bytes, encoding);
  int lines = 0, tabbed = 0, tabs = 0, commas = 0;
  bool quoted = false;
  const auto endLine = [&] {
    if (tabs + commas > 0) {
      ++lines;
      if (tabs > commas) ++tabbed;
    }
    tabs = commas = 0;
  };
  for (const char c : StartOfText(text.Text(), kLines)) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\t') ++tabs;
    if (c == ',') ++commas;
    if (c == '\n' || c == '\r') endLine();
  }
  endLine();
  return tabbed * 2 > lines ? '\t' : ',';
}

}  // namespace

std::vector<std::vector<std::string>> ImportPreviewRows(std::string_view bytes,
                                                        std::optional<TFileEncoding> encoding,
                                                        int maxLines, char separator) {
  const TImportText whole(bytes, EncodingOf(bytes, encoding));
  const TImportText text(whole, StartOfText(whole.Text(), maxLines));
  TImportRecordReader reader(text, separator);
  TImportRecord record;
  std::vector<std::vector<std::string>> rows;
  while (static_cast<int>(rows.size()) < maxLines && reader.Next(record)) {
    if (record.Blank) continue;
    if (!record.Utf8) {
      for (std::string& field : record.Fields) field = Cp932ToUtf8(field);
    }
    rows.push_back(std::move(record.Fields));
  }
  return rows;
}

TImportMapping ProposeImportMapping(std::string_view bytes, std::optional<int> kind,
                                    TImportPurpose purpose) {
  constexpr int kLinesLooked = 500;
  TImportMapping m;
  m.Encoding = DetectEncoding(bytes);
  m.Separator = ProposedSeparator(bytes, *m.Encoding);
  m = TProposal(SampleRecords(bytes, *m.Encoding, m.Separator, kLinesLooked), purpose).Propose(m);
  m.Kind = kind.value_or(m.Repeat == TImportRepeat::Once ? rkGeneral : rkAnniversary);
  return m;
}

TImportMapping StartingImportMapping(std::string_view bytes,
                                     const std::optional<TImportMapping>& last,
                                     const TImportMapping& preset) {
  constexpr int kLinesTried = 200;
  const TImportPurpose purpose = preset.Layout == TImportLayout::Birthdays
                                     ? TImportPurpose::Birthdays
                                     : TImportPurpose::Events;
  const TImportMapping proposed = ProposeImportMapping(bytes, std::nullopt, purpose);
  std::vector<TImportMapping> candidates;
  if (last) {
    TImportMapping kept = *last;
    if (kept.Layout == TImportLayout::Columns) {  // the file's own
      kept.Separator = proposed.Separator;
      kept.Order = proposed.Order;
      kept.Repeat = proposed.Repeat;
    }
    candidates.push_back(kept);
  }
  candidates.push_back(preset);
  candidates.push_back(proposed);
  // The most lines taken; of mappings that take as many, the one that skips the fewest (a
  // header it names is not skipped); then the first.
  size_t best = 0;
  int best_lines = 0;
  size_t best_skipped = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    candidates[i].Encoding = proposed.Encoding;
    const TImportPlan plan = PlanImport(bytes, candidates[i], kLinesTried);
    const int lines = plan.LinesTaken();
    if (lines > best_lines ||
        (lines > 0 && lines == best_lines && plan.Skipped.size() < best_skipped)) {
      best = i;
      best_lines = lines;
      best_skipped = plan.Skipped.size();
    }
  }
  return candidates[best];
}

std::string ImportMappingText(const TImportMapping& m) {
  std::string text;
  const int month = m.MonthDay ? m.MonthDay->Month : -1;
  const int day = m.MonthDay ? m.MonthDay->Day : -1;
  for (const int value : {static_cast<int>(m.Layout), m.DateColumn, m.NameColumn,
                          m.YearColumn.value_or(-1), m.CommentColumn.value_or(-1), m.Header ? 1 : 0,
                          m.Kind, month, day, m.NameColumn2.value_or(-1)}) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

std::optional<TImportMapping> ImportMappingFromText(std::string_view text) {
  constexpr int kMaxColumn = 999;
  std::vector<int> values;
  size_t at = 0;
  while (at <= text.size() && values.size() < 11) {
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
  if (values.size() != 7 && values.size() != 10) return std::nullopt;
  values.resize(10, -1);
  const auto column = [](int v) { return v >= 0 && v <= kMaxColumn; };
  const auto optional_column = [&](int v) { return v == -1 || column(v); };
  if (values[0] < 0 || values[0] > 2 || !column(values[1]) || !column(values[2]) ||
      !optional_column(values[3]) || !optional_column(values[4]) || values[5] < 0 ||
      values[5] > 1 || values[6] < 0 || values[6] > static_cast<int>(rkSpecial) ||
      !optional_column(values[7]) || !optional_column(values[8]) ||
      (values[7] == -1) != (values[8] == -1) || !optional_column(values[9])) {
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
  if (values[7] >= 0) m.MonthDay = TMonthDayColumns{values[7], values[8]};
  if (values[9] >= 0) m.NameColumn2 = values[9];
  return m;
}

TImportResult THolidays::ImportCsv(const std::string& path, const TImportMapping& mapping) {
  if (!FileExists(path)) return {};
  // An unreadable file fails before anything changed; its bytes go before the rules are stored.
  TImportPlan plan;
  {
    const std::string bytes = ReadWholeFile(path);
    plan = PlanImport(bytes, mapping);
  }
  return ImportPlanned(std::move(plan));
}

TImportResult THolidays::ImportPlanned(TImportPlan plan) {
  TImportResult result;
  result.Encoding = plan.Encoding;
  result.Rules = static_cast<int>(plan.Rules.size());
  result.Taken = plan.LinesTaken();
  result.Joined = static_cast<int>(plan.Joined.size());
  result.Skipped = static_cast<int>(plan.Skipped.size());
  result.BadLines = plan.BadLines;
  result.FirstBadLine = plan.FirstBadLine;
  result.LinesAfterEndMark = plan.LinesAfterEndMark;
  result.EndMarkLine = plan.EndMarkLine;
  result.Dates = plan.Dates;
  result.SkippedLines = std::move(plan.Skipped);
  result.Changed = std::move(plan.Changed);
  TLoadingScope scope(*this);
  for (size_t i = 0; i < plan.Rules.size(); ++i) {
    THolidayData& rec = plan.Rules[i];
    if (const THolidayData* same = FindSame(rec)) {
      if (*same == rec) {
        ++result.Unchanged;
      } else {
        result.Replaced.push_back(
            {static_cast<int>(KindOf(*same)), same->StartYM, same->Name, plan.RuleLines[i]});
      }
    }
    StoreRule(std::move(rec));
  }
  std::vector<THolidayData>().swap(plan.Rules);  // before the sort, which needs room of its own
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
  for (THolidayData& rec : rules) StoreRule(std::move(rec));
  scope.Finish();
}

}  // namespace hol
