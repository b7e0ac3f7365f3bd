// Imports of CSV files as yearly rules: the mapping of a file's columns to a rule, the two fixed
// layouts of the event and birthday files as presets of it, the mapping proposed for a file, and
// the one reading that both the import and its preview use.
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
#include "textfiles/import_lines.h"

namespace hol {

// The fixed layouts the mapping may follow.
enum class TImportLayout {
  Columns,    // the columns the mapping names; dates in the forms of ParseWrittenDate
  Events,     // month/day, subject, year[, comment]: size 中, red; the month and day read as the
              // first two numbers of field 1
  Birthdays,  // name, a, b, date, c, d: comment "a/b c d"; at least six fields
};

// How the columns of a CSV file become rules. Columns count from 0.
struct TImportMapping {
  TImportLayout Layout = TImportLayout::Columns;
  int DateColumn = 0;
  int NameColumn = 1;
  std::optional<int> YearColumn;     // nothing: the year of the date (this year when it has none)
  std::optional<int> CommentColumn;  // nothing: no comment
  bool Header = false;               // the first line names the columns and is no rule
  std::optional<TFileEncoding> Encoding;  // nothing: found by the file's bytes
  int Kind = 6;                           // 年数付

  bool operator==(const TImportMapping&) const = default;
};

// The layout of the event files ("年月日,件名,コメントDB") and of the birthday files
// ("誕生日DB..."), as they have always been read.
TImportMapping EventsPreset(int kind);
TImportMapping BirthdaysPreset(int kind);

// Why a line of an import file made no rule.
enum class TImportSkipReason {
  Unreadable,  // characters code page 932 cannot hold, or bytes that are not UTF-8
  TooFewFields,
  NoDate,  // the date field holds no date that exists as written
  NoName,  // the name field is empty (Columns layout)
};

// A line that made no rule.
struct TImportSkip {
  int Line = 0;  // 1-based line of the file
  TImportSkipReason Reason = TImportSkipReason::NoDate;
  std::string Character;  // Unreadable: the character code page 932 cannot hold (UTF-8); empty
                          // for bytes that are not UTF-8
};

// What an import of a file with a mapping makes: the rules in the order of the file (a later
// rule with the kind, start and name of an earlier one replaces it when stored) and the lines
// skipped. Blank lines and the header are neither.
struct TImportPlan {
  TFileEncoding Encoding = TFileEncoding::Cp932;  // the encoding the file was read in
  std::vector<THolidayData> Rules;
  std::vector<int> RuleLines;  // the line each rule was made from
  std::vector<TImportSkip> Skipped;
};

// Reads the bytes of an import file with a mapping: the rules it makes and the lines it skips,
// with their reasons. The import and its preview both ask this. maxLines > 0 stops after the
// records starting on the first maxLines lines (a preview).
TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines = 0);
// As PlanImport, telling progress the line it reached every few hundred lines (it may throw to
// stop the reading).
TImportPlan PlanImport(std::string_view bytes, const TImportMapping& mapping, int maxLines,
                       const std::function<void(int line)>& progress);

// The mapping proposed for a file: the encoding found, a header when the first line holds no
// date, the columns its header names (date/日付/年月日/Birthday/誕生日/Start Date...,
// name/Name/氏名/名前/件名/Subject..., year/年, comment/備考/メモ/Notes/Description...), else the
// first column holding a date and the first other column holding text.
TImportMapping ProposeImportMapping(std::string_view bytes, int kind);

// The mapping an import starts from: of last (the mapping used last time, if any), preset (the
// command's layout) and the mapping proposed for the file, the first that makes the most rules
// from the file's first lines. A file in the preset's layout starts with the preset; an export
// with a header and its own columns starts with the columns its header names.
TImportMapping StartingImportMapping(std::string_view bytes,
                                     const std::optional<TImportMapping>& last,
                                     const TImportMapping& preset);

// A mapping as the settings file keeps it: "layout,date,name,year,comment,header,kind" (columns
// from 0, -1 for none; the encoding is always found again in the file).
std::string ImportMappingText(const TImportMapping& mapping);
// The mapping of such a text; nothing when it is not one.
std::optional<TImportMapping> ImportMappingFromText(std::string_view text);

// The first lines of an import file split into fields (code page 932), for a preview; a line
// that cannot be read gives no fields.
std::vector<std::vector<std::string>> ImportPreviewRows(std::string_view bytes,
                                                        std::optional<TFileEncoding> encoding,
                                                        int maxLines);

}  // namespace hol
