// The commands that work on files: check and import.
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_check.h"
#include "cli/definition_loader.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/safe_file.h"
#include "icalendar/ics_import.h"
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
  }
  return "cannot be held by a rule";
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
  const TCommandLine line = SplitCommandLine(words, {"--into", "--kind"});
  if (line.Help) {
    ctx.Out << HelpText("import");
    return 0;
  }
  if (line.Positional.size() != 2) {
    throw TUsageError("import needs events|birthdays|ics and one file");
  }
  const std::string& what = line.Positional[0];
  if (what != "events" && what != "birthdays" && what != "ics") {
    throw TUsageError("import takes events, birthdays or ics, not " + what);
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

  THolidays holidays;
  TDefinitionCheck check;  // what the save below will not write back
  int before = 0;
  int taken = 0;
  std::string skippedText;
  TImportResult csvResult;  // events and birthdays: the file's encoding and unreadable lines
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
      } catch (const EIcsFormatError& e) {
        throw TCliFailure(source + ": not an iCalendar file (" + e.what() + ")", 2);
      }
      for (const TIcsImportSkip& skip : result.Skipped) {
        ctx.Out << "skipped: " << IcsSkipLine(skip) << '\n';
      }
      taken = result.Taken;
      skippedText = Counted(static_cast<int>(result.Skipped.size()), "event");
    } else {
      const int given = kind.value_or(rkAnniversary);
      csvResult = what == "events" ? holidays.ImportEvents(given, source)
                                   : holidays.ImportBirthdays(given, source);
      taken = csvResult.Taken;
      skippedText = Counted(csvResult.Skipped, "line");
    }
    holidays.SaveToFile(def);
  }
  ctx.Out << Counted(taken, "rule") << " taken (" << (holidays.Count() - before) << " new), "
          << skippedText << " skipped"
          << (csvResult.Encoding == TFileEncoding::Utf8 ? " (UTF-8)" : "") << "; saved " << def
          << '\n';
  // The lines left out for their characters are named; the other skipped lines are those the
  // import leaves out by design.
  for (const TUnreadableLine& unreadable : csvResult.Unreadable) {
    ctx.Err << source << ':' << unreadable.Line << ": skipped: "
            << (unreadable.Character.empty()
                    ? std::string("bytes that are not UTF-8")
                    : "\"" + unreadable.Character + "\" has no code page 932 form")
            << '\n';
  }
  if (const int dropped = check.LinesDropped(); dropped > 0) {
    ctx.Err << "holidef: note: " << Counted(dropped, "line") << " of " << def
            << " not kept: comments, skipped lines, rules replaced by a later line (see holidef "
               "check)\n";
  }
  return 0;
}

}  // namespace hol
