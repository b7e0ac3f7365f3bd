// Imports of CSV files as rules: the mapping of a file's columns to a rule, the two fixed layouts
// of the event and birthday files as presets of it, the mapping proposed for a file, and the one
// reading that both the import and its preview use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp932.h"
#include "rules/holiday_data.h"
#include "textfiles/date_parse.h"
#include "textfiles/import_lines.h"

namespace hol {

// The fixed layouts the mapping may follow.
enum class TImportLayout {
  Columns,    // the columns the mapping names; dates in the forms of ParseWrittenDate
  Events,     // month/day, subject, year[, comment]: size 中, red; the month and day read as the
              // first two numbers of field 1
  Birthdays,  // name, a, b, date, c, d: comment "a/b c d"; at least six fields
};

// Whether an imported rule falls every year or on its date only.
enum class TImportRepeat {
  Yearly,  // every year from the year of its date on (a birthday, an anniversary)
  Once,    // in the year of its date only: its span starts and ends in that month
};

// The month and the day of a date written in columns of their own (the year, if any, in the
// year column).
struct TMonthDayColumns {
  int Month = 0;
  int Day = 1;

  bool operator==(const TMonthDayColumns&) const = default;
};

// What a file is imported as: the birthday command always makes yearly rules.
enum class TImportPurpose { Events, Birthdays };

// How the columns of a CSV file become rules. Columns count from 0.
struct TImportMapping {
  TImportLayout Layout = TImportLayout::Columns;
  int DateColumn = 0;                          // the date, when MonthDay is nothing
  std::optional<TMonthDayColumns> MonthDay{};  // the month and the day in columns of their own
  int NameColumn = 1;
  std::optional<int> NameColumn2{};  // a second part of the name, after a blank (family and
                                     // given name)
  std::optional<int> YearColumn{};   // the start year (with MonthDay: the date's year); an
                                     // empty cell or nothing: the year of the date, else this year
  std::optional<int> CommentColumn{};         // nothing: no comment
  bool Header = false;                        // the first line names the columns and is no rule
  std::optional<TFileEncoding> Encoding{};    // nothing: found by the file's bytes
  char Separator = ',';                       // ',' or a tab
  TDateOrder Order = TDateOrder::MonthFirst;  // how "3/7" and "3/7/2020" are read (Columns)
  TImportRepeat Repeat = TImportRepeat::Yearly;
  int Kind = 6;  // 年数付

  bool operator==(const TImportMapping&) const = default;
};

// The layout of the event files ("年月日,件名,コメントDB") and of the birthday files
// ("誕生日DB..."), as they have always been read.
TImportMapping EventsPreset(int kind);
TImportMapping BirthdaysPreset(int kind);

// The roles a column can have in a mapping.
enum class TColumnRole { Date, Month, Day, Year, Name, Name2, Comment };

// Two roles of a Columns mapping on one column.
struct TColumnClash {
  int Column = 0;
  TColumnRole First = TColumnRole::Date, Second = TColumnRole::Name;
};
// The first column a Columns mapping gives two roles, or nothing; a mapping with one is never
// proposed, and the import dialog and holidef refuse it.
std::optional<TColumnClash> ColumnClashOf(const TImportMapping& mapping);

// Why a line of an import file made no rule.
enum class TImportSkipReason {
  Unreadable,  // a column read holds bytes that are not valid UTF-8
  TooFewFields,
  NoDate,          // the date holds no date that exists as written
  OtherDateOrder,  // the date exists only read in the other order of month and day
  NoName,          // the name is empty (Columns layout)
};

// A line that made no rule.
struct TImportSkip {
  int Line = 0;  // 1-based line of the file
  TImportSkipReason Reason = TImportSkipReason::NoDate;
};

// A line whose day went into the rule of an earlier line: the rule of the same kind, start and
// name, on days of the same month.
struct TImportJoin {
  int Line = 0;
  size_t Rule = 0;  // index in TImportPlan::Rules
};

// Why the name or comment of a rule differs from what its line writes.
enum class TImportChangeReason {
  NearestForm,  // characters code page 932 has no form for, written in their nearest forms
  Numbered,     // the name of an earlier rule of the same kind and start that cannot take the
                // line's day (another comment): the name gets a number, " (2)"
};

// A text of a rule that differs from its line.
struct TImportChange {
  int Line = 0;
  size_t Rule = 0;  // index in TImportPlan::Rules
  TImportChangeReason Reason = TImportChangeReason::NearestForm;
  bool Comment = false;  // the comment changed, not the name
  std::string Written;   // the text as the line writes it (UTF-8)
  std::string Taken;     // the text the rule holds (code page 932)
};

// How the dates of a file read in the order of month and day of the mapping.
struct TDateOrderSeen {
  int Ambiguous = 0;  // dates that read as other dates in the other order (3/7)
  int Deciding = 0;   // dates that read only in this order (3/25 month first)
  int Contrary = 0;   // dates that read only in the other order (skipped)
};

// What an import of a file with a mapping makes: the rules in the order of the file, each line's
// rule joined with those of the lines before it of the same kind, start and name (one rule on
// their days) where one rule can hold them, else numbered, so that no line of the file replaces
// another; and the lines skipped. Blank lines and the header are neither.
struct TImportPlan {
  TFileEncoding Encoding = TFileEncoding::Cp932;  // the encoding the file was read in
  std::vector<THolidayData> Rules;
  std::vector<int> RuleLines;          // the line each rule was first made from
  std::vector<TImportJoin> Joined;     // lines whose days joined an earlier line's rule
  std::vector<TImportChange> Changed;  // names and comments that differ from their lines
  std::vector<TImportSkip> Skipped;
  int BadLines = 0;                 // lines with bytes not valid in the encoding, or a 0x00 byte
  std::optional<int> FirstBadLine;  // the first of them
  int LinesAfterEndMark = 0;        // lines of text after the 0x1A end mark, not read
  int EndMarkLine = 0;              // the line of that mark
  TDateOrderSeen Dates;             // the order of month and day (Columns layout, one column)

  // The lines that went into rules (made one or joined one).
  int LinesTaken() const { return static_cast<int>(RuleLines.size() + Joined.size()); }
};

// Reads the bytes of an import file with a mapping: the rules it makes and the lines it skips,
// with their reasons. The import and its preview both ask this. maxLines > 0 stops after the
// records starting on the first maxLines lines (a preview).
TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines = 0);
// As PlanImport, telling progress the line it reached every few hundred lines (it may throw to
// stop the reading).
TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines,
                       const std::function<void(int line)>& progress);

// The mapping proposed for a file, from its first lines: the encoding found; commas or tabs; a
// header when the first line holds no date and no number; the columns its header names
// (date/日付/年月日/Birthday/誕生日/Start Date..., month/月 and day/日, name/Name/氏名/名前/件名/
// Subject..., or given and family name, year/年, comment/備考/メモ/Notes/Description...), else
// what the columns hold (the first column of dates, else a column of 1-12 beside one of 1-31;
// the first other column of text); day first when a date's first number is above 12 and no
// second number is; once for a dated list (a name in more than one year, or dates within about
// two years that are no birthdays), yearly otherwise and always for Birthdays. The kind: the one
// given, else 年数付 for yearly rules and 一般 for rules of one day.
TImportMapping ProposeImportMapping(std::string_view bytes, std::optional<int> kind,
                                    TImportPurpose purpose = TImportPurpose::Events);

// The mapping an import starts from: of last (the mapping used last time, if any), preset (the
// command's layout) and the mapping proposed for the file, the first that takes the most lines
// of the file's first lines into rules, of those the one that skips the fewest. A file in the
// preset's layout starts with the preset; an export with a header and its own columns starts with
// the columns its header names. The encoding, separator, date order and repeat of a Columns mapping
// are the file's own (proposed); the birthday preset's command always repeats yearly.
TImportMapping StartingImportMapping(std::string_view bytes,
                                     const std::optional<TImportMapping>& last,
                                     const TImportMapping& preset);

// A mapping as the settings file keeps it: "layout,date,name,year,comment,header,kind,month,day,
// name2" (columns from 0, -1 for none); the encoding, separator, date order and repeat are found
// again in each file.
std::string ImportMappingText(const TImportMapping& mapping);
// The mapping of such a text (the seven values before month, day and name2 are read too);
// nothing when it is not one.
std::optional<TImportMapping> ImportMappingFromText(std::string_view text);

// The first lines of an import file split into fields, in UTF-8, for a preview.
std::vector<std::vector<std::string>> ImportPreviewRows(std::string_view bytes,
                                                        std::optional<TFileEncoding> encoding,
                                                        int maxLines, char separator = ',');

}  // namespace hol
