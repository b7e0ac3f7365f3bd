// The commands that work on files: check and import.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_check.h"
#include "cli/definition_loader.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/safe_file.h"
#include "icalendar/ics_import.h"
#include "rules/holiday_import.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// "1 rule", "2 rules".
std::string Counted(int n, const std::string& noun) {
  // Any count other than 1 takes the "s", so 0 gives "0 rules" and 2 gives "2 rules".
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
  // Reached only for a value outside the listed enumerators, since every case returns.
  return "cannot be held by a rule";
}

// Why a line of a CSV file made no rule.
std::string CsvSkipText(const TImportSkip& skip) {
  switch (skip.Reason) {
    case TImportSkipReason::Unreadable: return "bytes that are not UTF-8";
    case TImportSkipReason::TooFewFields: return "too few fields";
    case TImportSkipReason::NoDate: return "no date that exists as written";
    case TImportSkipReason::OtherDateOrder:
      return "a date only with month and day the other way round (--day-first, --month-first)";
    case TImportSkipReason::NoName: return "no name";
  }
  return "no rule";
}

// How a name or comment of a rule differs from its line.
std::string CsvChangeText(const TImportChange& change) {
  // Taken holds the code page 932 form the rule keeps, so it is turned back into UTF-8 for the
  // message; Written is printed as it stands.
  const std::string taken = Cp932ToUtf8(change.Taken);
  if (change.Reason == TImportChangeReason::Numbered) {
    return "named \"" + taken + "\": a rule of the same kind, start and name with another " +
           "comment or look came before";
  }
  // Any reason other than Numbered is reported as a character change, and Comment picks whether
  // the comment or the name was affected.
  return std::string(change.Comment ? "comment" : "name") + " \"" + change.Written +
         "\" written \"" + taken + "\" (characters code page 932 has no form for)";
}

// The name of an encoding.
const char* EncodingName(TFileEncoding encoding) {
  switch (encoding) {
    case TFileEncoding::Cp932: return "code page 932";
    case TFileEncoding::Utf8: return "UTF-8";
    case TFileEncoding::Utf16Le: return "UTF-16 LE";
    case TFileEncoding::Utf16Be: return "UTF-16 BE";
    case TFileEncoding::Windows1252: return "Windows-1252";
  }
  return "?";
}

// A column option: 1 for the first column; 0, where allowed, for none.
std::optional<int> ColumnNumber(const std::string& option, const std::string& text,
                                bool zeroForNone) {
  // At most four decimal digits are let through, so stoi can neither overflow nor throw. An empty
  // text, a sign, a blank or five digits make n -1, which falls to the error below.
  const bool digits = !text.empty() && text.size() <= 4 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const int n = digits ? std::stoi(text) : -1;
  // "3" passes and returns 2, the zero-based column. "0" passes only when zeroForNone is true and
  // then returns nullopt; otherwise the lower bound is 1 and "0" throws.
  if (n < (zeroForNone ? 0 : 1)) {
    throw TUsageError(option + " takes a column number from 1" +
                      (zeroForNone ? std::string(" (0: none)") : std::string()) + ", not " + text);
  }
  return n == 0 ? std::nullopt : std::optional<int>(n - 1);
}

std::optional<int> ColumnOption(const TCommandLine& line, const std::string& option,
                                bool zeroForNone) {
  // Options.at throws when the option is absent, so every caller checks line.Has first.
  return ColumnNumber(option, line.Options.at(option), zeroForNone);
}

// Throws when both of two options are given.
void Exclusive(const TCommandLine& line, const std::string& a, const std::string& b) {
  if (line.Has(a) && line.Has(b)) throw TUsageError(a + " and " + b + " exclude each other");
}

// The words of a role of a column.
const char* RoleText(TColumnRole role) {
  switch (role) {
    case TColumnRole::Date: return "date";
    case TColumnRole::Month: return "month";
    case TColumnRole::Day: return "day";
    case TColumnRole::Year: return "year";
    case TColumnRole::Name: return "name";
    case TColumnRole::Name2: return "second name";
    case TColumnRole::Comment: return "comment";
  }
  return "?";
}

// The mapping of "import csv": the one proposed for the file, changed by the options.
TImportMapping CsvMapping(const TCommandLine& line, const std::string& source,
                          std::optional<int> kind) {
  // The whole source is read once to propose the mapping, and the options below only override what
  // the proposal chose. An EInOutError from this read reaches RunImportCommand, which turns it
  // into exit 2.
  TImportMapping m = ProposeImportMapping(ReadWholeFile(source), kind);
  if (line.Has("--encoding")) {
    const std::string& e = line.Options.at("--encoding");
    if (e == "cp932" || e == "shift_jis" || e == "sjis") {
      m.Encoding = TFileEncoding::Cp932;
    } else if (e == "utf-8" || e == "utf8") {
      m.Encoding = TFileEncoding::Utf8;
    } else if (e == "utf-16le") {
      m.Encoding = TFileEncoding::Utf16Le;
    } else if (e == "utf-16be") {
      m.Encoding = TFileEncoding::Utf16Be;
    } else if (e == "windows-1252" || e == "cp1252" || e == "latin1") {
      m.Encoding = TFileEncoding::Windows1252;
    } else {
      throw TUsageError("--encoding takes cp932, utf-8, utf-16le, utf-16be or windows-1252, not " +
                        e);
    }
  }
  // All exclusions are checked before any field of the proposal is changed, so contradictory
  // options fail before they take effect.
  Exclusive(line, "--header", "--no-header");
  Exclusive(line, "--day-first", "--month-first");
  Exclusive(line, "--date-column", "--month-column");
  Exclusive(line, "--date-column", "--day-column");
  // Throws when exactly one of the pair is given; both or neither pass.
  if (line.Has("--month-column") != line.Has("--day-column"))
    throw TUsageError("--month-column and --day-column go together");
  if (line.Has("--header")) m.Header = true;
  if (line.Has("--no-header")) m.Header = false;
  if (line.Has("--day-first")) m.Order = TDateOrder::DayFirst;
  if (line.Has("--month-first")) m.Order = TDateOrder::MonthFirst;
  if (line.Has("--date-column")) {
    // With zeroForNone false, ColumnOption either throws or returns a column, so the dereference
    // always has a value. Resetting MonthDay makes the single date column the one MappingText
    // shows.
    m.DateColumn = *ColumnOption(line, "--date-column", false);
    m.MonthDay.reset();
  }
  if (line.Has("--month-column")) {
    // DateColumn keeps its proposed value here, but MappingText shows MonthDay whenever it is set.
    m.MonthDay = TMonthDayColumns{*ColumnOption(line, "--month-column", false),
                                  *ColumnOption(line, "--day-column", false)};
  }
  if (line.Has("--name-column")) {
    // One column, or two joined with a blank in their order ("2,1": family, given name).
    const std::string& text = line.Options.at("--name-column");
    // "2,1" gives NameColumn 1 and NameColumn2 0 (zero-based). "3" has no comma, so substr takes
    // the whole text and NameColumn2 stays reset. In "1,2,3" the second piece "2,3" fails the
    // digit test and throws.
    const size_t comma = text.find(',');
    m.NameColumn = *ColumnNumber("--name-column", text.substr(0, comma), false);
    m.NameColumn2.reset();
    if (comma != std::string::npos)
      m.NameColumn2 = *ColumnNumber("--name-column", text.substr(comma + 1), false);
  }
  // "0" turns off a column the proposal chose, because ColumnOption then returns nullopt.
  if (line.Has("--year-column")) m.YearColumn = ColumnOption(line, "--year-column", true);
  if (line.Has("--comment-column")) m.CommentColumn = ColumnOption(line, "--comment-column", true);
  if (line.Has("--separator")) {
    const std::string& text = line.Options.at("--separator");
    if (text != "comma" && text != "tab")
      throw TUsageError("--separator takes comma or tab, not " + text);
    // Only "tab" gives a tab; "comma" gives ','.
    m.Separator = text == "tab" ? '\t' : ',';
  }
  if (line.Has("--repeat")) {
    const std::string& text = line.Options.at("--repeat");
    if (text != "yearly" && text != "once")
      throw TUsageError("--repeat takes yearly or once, not " + text);
    m.Repeat = text == "once" ? TImportRepeat::Once : TImportRepeat::Yearly;
    // Kind follows the repeat only when --kind was not given: once gives rkGeneral and yearly
    // gives rkAnniversary. An explicit --kind is kept.
    if (!kind) m.Kind = m.Repeat == TImportRepeat::Once ? rkGeneral : rkAnniversary;
  }
  // A column an option gives takes it from the roles the proposal gave it and no option asks.
  std::vector<int> given;
  if (line.Has("--date-column")) given.push_back(m.DateColumn);
  if (line.Has("--month-column")) given.insert(given.end(), {m.MonthDay->Month, m.MonthDay->Day});
  if (line.Has("--name-column")) {
    given.push_back(m.NameColumn);
    if (m.NameColumn2) given.push_back(*m.NameColumn2);
  }
  if (line.Has("--year-column") && m.YearColumn) given.push_back(*m.YearColumn);
  if (line.Has("--comment-column") && m.CommentColumn) given.push_back(*m.CommentColumn);
  const auto isGiven = [&](const std::optional<int>& c) {
    return c && std::find(given.begin(), given.end(), *c) != given.end();
  };
  // Suppose the proposal put the year in column 3 and --comment-column 3 claims that column. With
  // no --year-column given, the year role is reset here. Only the second name, year and comment
  // roles are dropped this way; any clash that remains is reported just below.
  if (!line.Has("--name-column") && isGiven(m.NameColumn2)) m.NameColumn2.reset();
  if (!line.Has("--year-column") && isGiven(m.YearColumn)) m.YearColumn.reset();
  if (!line.Has("--comment-column") && isGiven(m.CommentColumn)) m.CommentColumn.reset();
  if (const std::optional<TColumnClash> clash = ColumnClashOf(m)) {
    // Column is zero-based and is printed one-based.
    throw TUsageError("column " + std::to_string(clash->Column + 1) + " cannot be both the " +
                      RoleText(clash->First) + " and the " + RoleText(clash->Second));
  }
  return m;
}

// "date column 2, name column 1, year from the date, comment column 3, yearly, kind 6 年数付,
// first line a header, UTF-8".
std::string MappingText(const TImportMapping& m) {
  // Columns are held zero-based and shown one-based.
  const auto column = [](int c) { return std::to_string(c + 1); };
  // Only DayFirst is marked; month-first order prints no note.
  std::string text = m.MonthDay ? "month column " + column(m.MonthDay->Month) + ", day column " +
                                      column(m.MonthDay->Day)
                                : "date column " + column(m.DateColumn) +
                                      (m.Order == TDateOrder::DayFirst ? " (day first)" : "");
  text += m.NameColumn2
              ? ", name columns " + column(m.NameColumn) + " and " + column(*m.NameColumn2)
              : ", name column " + column(m.NameColumn);
  text += m.YearColumn ? ", year column " + column(*m.YearColumn) : ", year from the date";
  text += ", comment column " + (m.CommentColumn ? column(*m.CommentColumn) : std::string("none"));
  text += m.Repeat == TImportRepeat::Once ? ", once (the date's year only)" : ", yearly";
  // The kind's name is looked up by its number and comes in code page 932, so it is converted for
  // the message.
  text += ", kind " + std::to_string(m.Kind) + " " +
          Cp932ToUtf8(KindNames()[static_cast<size_t>(m.Kind)]);
  text += m.Header ? ", first line a header" : ", no header";
  if (m.Separator == '\t') text += ", tab-separated";
  // An encoding left unset is named as code page 932.
  text += std::string(", ") + EncodingName(m.Encoding.value_or(TFileEncoding::Cp932));
  return text;
}

// What the error output says of a CSV import besides the mapping: a file not valid in its
// encoding, dates that read either way, and, line by line, every name changed and every line
// skipped with its reason.
void ReportCsvImport(const std::string& source, const TImportResult& result, bool everySkip,
                     TOutputBuffer& err) {
  // Only the first bad line is cited, together with the total number of bad lines.
  if (result.FirstBadLine) {
    err << "holidef: " << source << ':' << *result.FirstBadLine << ": bytes that are not "
        << EncodingName(result.Encoding) << " (" << Counted(result.BadLines, "line")
        << " in all); --encoding reads the file in another encoding\n";
  }
  if (result.LinesAfterEndMark > 0) {
    err << "holidef: " << source << ':' << result.EndMarkLine << ": "
        << Counted(result.LinesAfterEndMark, "line") << " after the end mark 0x1A not read\n";
  }
  // Warns only when some dates were ambiguous and Deciding counted none of them.
  if (result.Dates.Ambiguous > 0 && result.Dates.Deciding == 0) {
    err << "holidef: " << source << ": dates read month first; every one of them reads as "
        << "another date day first (--day-first reads them so)\n";
  }
  // Both lists are in the order of the file: merged as they are written.
  const std::vector<TImportChange>& changes = result.Changed;
  const std::vector<TImportSkip>& skips = result.SkippedLines;
  size_t c = 0, s = 0;
  // A two-pointer merge of two lists already in file order. On equal line numbers the change is
  // printed before the skip. A skip that is not printed still advances s, so the loop always ends.
  while (c < changes.size() || s < skips.size()) {
    if (s == skips.size() || (c < changes.size() && changes[c].Line <= skips[s].Line)) {
      err << source << ':' << changes[c].Line << ": " << CsvChangeText(changes[c]) << '\n';
      ++c;
    } else {
      if (everySkip || skips[s].Reason == TImportSkipReason::Unreadable)
        err << source << ':' << skips[s].Line << ": skipped: " << CsvSkipText(skips[s]) << '\n';
      ++s;
    }
  }
}

// "2024-01-08 Meeting: reason".
std::string IcsSkipLine(const TIcsImportSkip& skip) {
  // An event without a start date is shown with "-".
  std::string text = skip.Event.Start ? IsoDateText(*skip.Event.Start) : std::string("-");
  text += ' ';
  text += skip.Event.Summary.empty() ? std::string("(no name)") : skip.Event.Summary;
  text += ": ";
  text += IcsReasonText(skip.Event.Reason);
  // Character is appended in parentheses only when the skip names one.
  if (!skip.Character.empty()) text += " (" + skip.Character + ")";
  return text;
}

}  // namespace

// Exit codes: 2 when any file could not be checked or read, even if other files had findings;
// otherwise 1 when any finding was printed, and 0 when none was.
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
    // A file that fails InputFileProblem or cannot be read is reported and skipped, and the
    // remaining files are still checked.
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
      // Findings go to standard output, while problems with the files go to the error output.
      ctx.Out << file << ':' << finding.Line << ": " << finding.Reason << '\n';
      found = true;
    }
  }
  if (unreadable) return 2;
  return found ? 1 : 0;
}

int RunImportCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  // These options are declared for every import kind so that, for kinds other than csv, they can
  // be rejected by name just below.
  static const std::set<std::string> kMappingOptions = {
      "--date-column",    "--month-column", "--day-column", "--name-column", "--year-column",
      "--comment-column", "--encoding",     "--separator",  "--repeat"};
  static const std::set<std::string> kMappingSwitches = {"--header", "--no-header", "--day-first",
                                                         "--month-first"};
  std::set<std::string> valueOptions = kMappingOptions;
  valueOptions.insert({"--into", "--kind"});
  const TCommandLine line = SplitCommandLine(words, valueOptions, kMappingSwitches);
  if (line.Help) {
    ctx.Out << HelpText("import");
    return 0;
  }
  // Exactly two positional words are needed: what to import and the source file.
  if (line.Positional.size() != 2) {
    throw TUsageError("import needs csv|events|birthdays|ics and one file");
  }
  const std::string& what = line.Positional[0];
  if (what != "csv" && what != "events" && what != "birthdays" && what != "ics") {
    throw TUsageError("import takes csv, events, birthdays or ics, not " + what);
  }
  if (what != "csv") {
    for (const auto& [option, value] : line.Options) {
      if (kMappingOptions.count(option) != 0 || kMappingSwitches.count(option) != 0)
        throw TUsageError(option + " is an option of import csv only");
    }
  }
  if (!line.Has("--into")) throw TUsageError("import needs --into DEF");
  const std::string& def = line.Options.at("--into");
  if (def.empty()) throw TUsageError("--into needs a file name");
  std::optional<int> kind;
  if (line.Has("--kind")) {
    kind = ParseKind(line.Options.at("--kind"));
    // A kind that ParseKind cannot read stops the import before any file is opened.
    if (!kind) throw TUsageError("--kind takes a kind 0-7, not " + line.Options.at("--kind"));
  }
  const std::string& source = line.Positional[1];
  // The source is checked before the definition file. A --into path that IsOtherThanFile reports
  // ends the command with exit 2.
  RequireInputFile(source);
  if (IsOtherThanFile(def)) throw TCliFailure("not a regular file: " + def, 2);

  std::optional<TImportMapping> mapping;
  if (what == "csv") {
    try {
      // The mapping is worked out and printed to the error output before the lock is taken and
      // before anything is imported. A failure to read the source ends the command with exit 2.
      mapping = CsvMapping(line, source, kind);
    } catch (const EInOutError& e) {
      throw TCliFailure("cannot read " + source + ": " + e.Reason(), 2);
    }
    ctx.Err << "holidef: reading " << source << ": " << MappingText(*mapping) << '\n';
  }

  THolidays holidays;
  // LoadFromFile fills check, and LinesDropped is reported at the end.
  TDefinitionCheck check;  // what the save below will not write back
  int before = 0;
  int taken = 0;
  std::string takenText;  // "3 rules", "68 rules from 78 events"
  std::string skippedText;
  std::optional<TImportResult> csvResult;  // CSV: what was taken, changed, replaced, skipped
  {
    // Other imports into the same file wait from the reading to the replacing, so none of their
    // rules is lost.
    const TFileLock lock(def);
    // Reading, importing and saving all happen inside the lock's scope; the lock is released when
    // that scope closes.
    holidays.LoadFromFile(def, &check);
    // before is the rule count ahead of the import. The "new" count is Count() - before, so
    // replaced or unchanged rules do not add to it.
    before = holidays.Count();
    if (what == "ics") {
      TIcsImportResult result;
      try {
        // Both iCalendar errors end the command with exit 2 before any save, and the lock's
        // destructor releases the file.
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
      // "from N events" is added only when the rule count and the event count differ.
      if (result.Rules != result.Taken) takenText += " from " + Counted(result.Taken, "event");
      skippedText = Counted(static_cast<int>(result.Skipped.size()), "event");
    } else {
      // For events and birthdays the kind defaults to rkAnniversary; csv uses the kind held in the
      // mapping instead.
      const int given = kind.value_or(rkAnniversary);
      csvResult = what == "csv"      ? holidays.ImportCsv(source, *mapping)
                  : what == "events" ? holidays.ImportEvents(given, source)
                                     : holidays.ImportBirthdays(given, source);
      taken = csvResult->Rules;
      skippedText = Counted(csvResult->Skipped, "line");
    }
    // An import that takes nothing leaves the file as it was, bytes and time stamp.
    if (taken > 0) holidays.SaveToFile(def);
  }
  if (csvResult) {
    // "5 rules taken (3 new, 1 replaced, 1 unchanged) from 7 lines (2 joined), 1 name changed".
    const TImportResult& r = *csvResult;
    // This summary is built after the lock is released, from counts already taken.
    takenText = Counted(r.Rules, "rule") + " taken (" + std::to_string(holidays.Count() - before) +
                " new" +
                (r.Replaced.empty() ? "" : ", " + std::to_string(r.Replaced.size()) + " replaced") +
                (r.Unchanged == 0 ? "" : ", " + std::to_string(r.Unchanged) + " unchanged") + ")";
    if (r.Joined > 0) {
      takenText += " from " + Counted(r.Taken, "line") + " (" + std::to_string(r.Joined) +
                   " joined into the rules of earlier lines)";
    }
    // Changes with Comment set count as comments, and all the rest count as names.
    const auto comments = std::count_if(r.Changed.begin(), r.Changed.end(),
                                        [](const TImportChange& c) { return c.Comment; });
    const auto names = static_cast<int>(r.Changed.size() - static_cast<size_t>(comments));
    if (names > 0)
      takenText += ", " + std::to_string(names) + (names == 1 ? " name" : " names") + " changed";
    if (comments > 0)
      takenText +=
          ", " + std::to_string(comments) + (comments == 1 ? " comment" : " comments") + " changed";
  } else {
    takenText += " taken (" + std::to_string(holidays.Count() - before) + " new)";
  }
  // csvResult is also set for events and birthdays, so the encoding note appears for any non-ics
  // import whose encoding is not code page 932.
  ctx.Out << takenText << ", " << skippedText << " skipped"
          << (csvResult && csvResult->Encoding != TFileEncoding::Cp932
                  ? std::string(" (") + EncodingName(csvResult->Encoding) + ")"
                  : std::string())
          << (taken > 0 ? "; saved " + def : "; " + def + " left unchanged") << '\n';
  if (csvResult) {
    // With csv every line skipped is named; events and birthdays leave the others out by
    // design and name only those that cannot be read.
    ReportCsvImport(source, *csvResult, what == "csv", ctx.Err);
    for (const TReplacedRule& replaced : csvResult->Replaced) {
      ctx.Err << "holidef: replaced in " << def << ": " << Cp932ToUtf8(replaced.Name) << " (kind "
              << replaced.Kind << ", from " << replaced.StartYM / 100 << '/'
              << (replaced.StartYM % 100 < 10 ? "0" : "") << replaced.StartYM % 100 << ") by "
              << source << ':' << replaced.Line << '\n';
    }
  }
  // Printed last and for every kind of import, including one that saved nothing.
  if (const int dropped = check.LinesDropped(); dropped > 0) {
    ctx.Err << "holidef: note: " << Counted(dropped, "line") << " of " << def
            << " not kept: comments, skipped lines, rules replaced by a later line (see holidef "
               "check)\n";
  }
  return 0;
}

}  // namespace hol
