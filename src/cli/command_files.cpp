// The commands that work on files: check and import.
#include <optional>
#include <set>
#include <string>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_check.h"
#include "cli/definition_loader.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/safe_file.h"
#include "icalendar/ics_import.h"
#include "rules/holiday_import.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// "1 rule", "2 rules".
std::string Counted(int n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Why an event of an iCalendar file did not become a rule.
const char* IcsReasonText(TIcsSkipReason reason) {
  switch (reason) {
    case TIcsSkipReason::NoStart: return "no start date (DTSTART)";
    case TIcsSkipReason::NoSummary: return "no name (SUMMARY)";
    case TIcsSkipReason::Cancelled: return "cancelled";
    case TIcsSkipReason::SubDaily: return "repeats within a day";
    case TIcsSkipReason::Count: return "ends after a number of occurrences (COUNT)";
    case TIcsSkipReason::UntilInsideMonth: return "ends (UNTIL) inside a month";
    case TIcsSkipReason::Exceptions:
      return "has exceptions (EXDATE, RDATE, EXRULE or changed occurrences)";
    case TIcsSkipReason::MultiDayRepeat: return "repeats and lasts more than one day";
    case TIcsSkipReason::AcrossYears: return "runs into another year";
    case TIcsSkipReason::Interval: return "repeats at an interval no rule can hold";
    case TIcsSkipReason::UnsupportedPart: return "repeats in a way no rule can hold";
    case TIcsSkipReason::NotExact: return "no rule falls on exactly its days";
    case TIcsSkipReason::NoOccurrence: return "has no occurrence";
    case TIcsSkipReason::OutOfRange: return "a date outside the years 1-9999";
    case TIcsSkipReason::NotCp932: return "a character code page 932 cannot hold";
    case TIcsSkipReason::SameRule:
      return "an earlier event made a rule with the same kind, start and name";
    case TIcsSkipReason::BadRepeat: return "its repeat (RRULE) cannot be read";
  }
  return "cannot be held by a rule";
}

// Why a line of a CSV file made no rule.
std::string CsvSkipText(const TImportSkip& skip) {
  switch (skip.Reason) {
    case TImportSkipReason::Unreadable:
      return skip.Character.empty() ? std::string("bytes that are not UTF-8")
                                    : "\"" + skip.Character + "\" has no code page 932 form";
    case TImportSkipReason::TooFewFields: return "too few fields";
    case TImportSkipReason::NoDate: return "no date that exists as written";
    case TImportSkipReason::NoName: return "no name";
  }
  return "no rule";
}

// A column option: 1 for the first column; 0, where allowed, for none.
std::optional<int> ColumnOption(const TCommandLine& line, const std::string& option,
                                bool zeroForNone) {
  const std::string& text = line.Options.at(option);
  const bool digits = !text.empty() && text.size() <= 4 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(text) : -1;
  if (n < (zeroForNone ? 0 : 1)) {
    throw TUsageError(option + " takes a column number from 1" +
                      (zeroForNone ? std::string(" (0: none)") : std::string()) + ", not " + text);
  }
  return n == 0 ? std::nullopt : std::optional<int>(n - 1);
}

// The mapping of "import csv": the one proposed for the file, changed by the options.
TImportMapping CsvMapping(const TCommandLine& line, const std::string& source, int kind) {
  TImportMapping m = ProposeImportMapping(ReadWholeFile(source), kind);
  if (line.Has("--encoding")) {
    const std::string& e = line.Options.at("--encoding");
    if (e == "cp932" || e == "shift_jis" || e == "sjis") {
      m.Encoding = TFileEncoding::Cp932;
    } else if (e == "utf-8" || e == "utf8") {
      m.Encoding = TFileEncoding::Utf8;
    } else {
      throw TUsageError("--encoding takes cp932 or utf-8, not " + e);
    }
  }
  if (line.Has("--header") && line.Has("--no-header"))
    throw TUsageError("--header and --no-header exclude each other");
  if (line.Has("--header")) m.Header = true;
  if (line.Has("--no-header")) m.Header = false;
  if (line.Has("--date-column")) m.DateColumn = *ColumnOption(line, "--date-column", false);
  if (line.Has("--name-column")) m.NameColumn = *ColumnOption(line, "--name-column", false);
  if (line.Has("--year-column")) m.YearColumn = ColumnOption(line, "--year-column", true);
  if (line.Has("--comment-column")) m.CommentColumn = ColumnOption(line, "--comment-column", true);
  return m;
}

// "date 2, name 1, year from the date, comment 3, header, UTF-8".
std::string MappingText(const TImportMapping& m) {
  const auto column = [](const std::optional<int>& c, const char* none) {
    return c ? std::to_string(*c + 1) : std::string(none);
  };
  return "date column " + std::to_string(m.DateColumn + 1) + ", name column " +
         std::to_string(m.NameColumn + 1) + ", year " +
         (m.YearColumn ? "column " + column(m.YearColumn, "") : std::string("from the date")) +
         ", comment column " + column(m.CommentColumn, "none") +
         (m.Header ? ", first line a header" : ", no header") +
         (m.Encoding == TFileEncoding::Utf8 ? ", UTF-8" : ", code page 932");
}

// "2024-01-08 Meeting: reason".
std::string IcsSkipLine(const TIcsImportSkip& skip) {
  std::string text = skip.Event.Start ? IsoDateText(*skip.Event.Start) : std::string("-");
  text += ' ';
  text += skip.Event.Summary.empty() ? std::string("(no name)") : skip.Event.Summary;
  text += ": ";
  text += IcsReasonText(skip.Event.Reason);
  if (!skip.Character.empty()) text += " (" + skip.Character + ")";
  return text;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {});
  if (line.Help) {
    ctx.Out << HelpText("check");
    return 0;
  }
  if (line.Positional.empty()) throw TUsageError("check needs at least one FILE");
  bool found = false;
  bool unreadable = false;
  for (const std::string& file : line.Positional) {
    std::string text;
    if (const std::optional<std::string> problem = InputFileProblem(file)) {
      ctx.Err << "holidef: " << *problem << '\n';
      unreadable = true;
      continue;
    }
    try {
      text = ReadWholeFile(file);
    } catch (const EInOutError& e) {
      ctx.Err << "holidef: cannot read " << file << ": " << e.Reason() << '\n';
      unreadable = true;
      continue;
    }
    for (const TCheckFinding& finding : CheckDefinitionText(text)) {
      ctx.Out << file << ':' << finding.Line << ": " << finding.Reason << '\n';
      found = true;
    }
  }
  if (unreadable) return 2;
  return found ? 1 : 0;
}

int RunImportCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  static const std::set<std::string> kMappingOptions = {
      "--date-column", "--name-column", "--year-column", "--comment-column", "--encoding"};
  std::set<std::string> valueOptions = kMappingOptions;
  valueOptions.insert({"--into", "--kind"});
  const TCommandLine line = SplitCommandLine(words, valueOptions, {"--header", "--no-header"});
  if (line.Help) {
    ctx.Out << HelpText("import");
    return 0;
  }
  if (line.Positional.size() != 2) {
    throw TUsageError("import needs csv|events|birthdays|ics and one file");
  }
  const std::string& what = line.Positional[0];
  if (what != "csv" && what != "events" && what != "birthdays" && what != "ics") {
    throw TUsageError("import takes csv, events, birthdays or ics, not " + what);
  }
  if (what != "csv") {
    for (const auto& [option, value] : line.Options) {
      if (kMappingOptions.count(option) != 0 || option == "--header" || option == "--no-header")
        throw TUsageError(option + " is an option of import csv only");
    }
  }
  if (!line.Has("--into")) throw TUsageError("import needs --into DEF");
  const std::string& def = line.Options.at("--into");
  if (def.empty()) throw TUsageError("--into needs a file name");
  std::optional<int> kind;
  if (line.Has("--kind")) {
    kind = ParseKind(line.Options.at("--kind"));
    if (!kind) throw TUsageError("--kind takes a kind 0-7, not " + line.Options.at("--kind"));
  }
  const std::string& source = line.Positional[1];
  RequireInputFile(source);
  if (IsOtherThanFile(def)) throw TCliFailure("not a regular file: " + def, 2);

  std::optional<TImportMapping> mapping;
  if (what == "csv") {
    try {
      mapping = CsvMapping(line, source, kind.value_or(rkAnniversary));
    } catch (const EInOutError& e) {
      throw TCliFailure("cannot read " + source + ": " + e.Reason(), 2);
    }
    ctx.Err << "holidef: reading " << source << ": " << MappingText(*mapping) << '\n';
  }

  THolidays holidays;
  TDefinitionCheck check;  // what the save below will not write back
  int before = 0;
  int taken = 0;
  std::string takenText;  // "3 rules", "68 rules from 78 events"
  std::string skippedText;
  TImportResult csvResult;  // CSV: the file's encoding and the lines skipped
  {
    // Other imports into the same file wait from the reading to the replacing, so none of their
    // rules is lost.
    const TFileLock lock(def);
    holidays.LoadFromFile(def, &check);
    before = holidays.Count();
    if (what == "ics") {
      TIcsImportResult result;
      try {
        result = ImportIcsFile(holidays, source, kind);
      } catch (const EIcsUnendedCalendar& e) {
        throw TCliFailure(source + ": " + e.what(), 2);
      } catch (const EIcsFormatError& e) {
        throw TCliFailure(source + ": not an iCalendar file (" + e.what() + ")", 2);
      }
      for (const TIcsImportSkip& skip : result.Skipped) {
        ctx.Out << "skipped: " << IcsSkipLine(skip) << '\n';
      }
      if (result.ZeroBytes.Count > 0) {
        ctx.Err << source << ':' << result.ZeroBytes.FirstLine
                << ": note: " << Counted(result.ZeroBytes.Count, "0x00 byte") << " dropped\n";
      }
      taken = result.Rules;
      takenText = Counted(result.Rules, "rule");
      if (result.Rules != result.Taken) takenText += " from " + Counted(result.Taken, "event");
      skippedText = Counted(static_cast<int>(result.Skipped.size()), "event");
    } else {
      const int given = kind.value_or(rkAnniversary);
      csvResult = what == "csv"      ? holidays.ImportCsv(source, *mapping)
                  : what == "events" ? holidays.ImportEvents(given, source)
                                     : holidays.ImportBirthdays(given, source);
      taken = csvResult.Taken;
      takenText = Counted(taken, "rule");
      skippedText = Counted(csvResult.Skipped, "line");
    }
    // An import that takes nothing leaves the file as it was, bytes and time stamp.
    if (taken > 0) holidays.SaveToFile(def);
  }
  ctx.Out << takenText << " taken (" << (holidays.Count() - before) << " new), " << skippedText
          << " skipped" << (csvResult.Encoding == TFileEncoding::Utf8 ? " (UTF-8)" : "")
          << (taken > 0 ? "; saved " + def : "; " + def + " left unchanged") << '\n';
  // The lines left out for their characters are named, and with csv every other line skipped
  // too; events and birthdays leave the others out by design.
  for (const TImportSkip& skip : csvResult.SkippedLines) {
    if (what == "csv" || skip.Reason == TImportSkipReason::Unreadable)
      ctx.Err << source << ':' << skip.Line << ": skipped: " << CsvSkipText(skip) << '\n';
  }
  if (const int dropped = check.LinesDropped(); dropped > 0) {
    ctx.Err << "holidef: note: " << Counted(dropped, "line") << " of " << def
            << " not kept: comments, skipped lines, rules replaced by a later line (see holidef "
               "check)\n";
  }
  return 0;
}

}  // namespace hol
