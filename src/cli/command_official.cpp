// holidef official-check: the day table's days off against the government's holiday list.
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "common/cp932.h"
#include "export/utf8_names.h"
#include "rules/holidays.h"
#include "rules/official_check.h"
#include "rules/official_list.h"

namespace hol {
namespace {

// What a faulty line of the list is, in words.
const char* ProblemText(TOfficialLineProblem problem) {
  switch (problem) {
    case TOfficialLineProblem::NotDateAndName: return "not a date and a name";
    case TOfficialLineProblem::NoSuchDate: return "no such date";
    case TOfficialLineProblem::NoName: return "no name";
    case TOfficialLineProblem::NotCp932: return "a character code page 932 cannot hold";
    case TOfficialLineProblem::SameDate: return "the date of an earlier line again";
    case TOfficialLineProblem::NoDays: return "no date in the list";
  }
  // Reached only for a value outside the listed enumerators, since every case returns.
  return "unreadable";
}

// A line of the list as UTF-8, cut to a length that fits a message.
std::string LineForMessage(const TOfficialList& list, const std::string& text) {
  constexpr size_t kMaxBytes = 80;
  // A list read as code page 932 is converted so that every message is UTF-8.
  std::string utf8 = list.Utf8 ? text : Cp932ToUtf8(text);
  if (utf8.size() <= kMaxBytes) return utf8;
  size_t cut = kMaxBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return utf8.substr(0, cut) + "...";
}

// "2024-02-12 (月)".
std::string DayLabel(DateSerial date) {
  // The weekday's name comes from the UTF-8 tables, indexed by WeekdayIndex.
  return IsoDateText(date) + " (" + TUtf8Tables::Get().Weekdays[WeekdayIndex(DayOfWeek(date))] +
         ")";
}

// One name of a difference, or "-" for the side without a day off.
std::string NameOrDash(const std::string& cp932) {
  return cp932.empty() ? std::string("-") : Cp932ToUtf8(cp932);
}

void PrintGroup(TOutputBuffer& out, const char* title,
                const std::vector<TOfficialDifference>& group) {
  // An empty group prints nothing, not even its title.
  if (group.empty()) return;
  out << title << '\n';
  for (const TOfficialDifference& d : group) {
    out << "  " << DayLabel(d.Date) << "  list: " << NameOrDash(d.ListName)
        << "  ours: " << NameOrDash(d.OurName) << '\n';
  }
}

}  // namespace

int RunOfficialCheckCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {});
  if (line.Help) {
    ctx.Out << HelpText("official-check");
    return 0;
  }
  if (line.Positional.empty()) throw TUsageError("official-check needs the list (LIST.csv)");
  const std::string& path = line.Positional[0];
  RequireInputFile(path);
  const TOfficialList list = ReadOfficialListFile(path);
  // An unreadable list stops the command before any definition file is loaded: every stored fault
  // is printed, then a count of the faults not stored, and the exit code is 2.
  if (!list.Readable()) {
    for (const TOfficialLineFault& fault : list.Faults) {
      ctx.Err << "holidef: " << path;
      if (fault.Line > 0) ctx.Err << ':' << fault.Line;
      ctx.Err << ": " << ProblemText(fault.Problem);
      if (fault.EarlierLine > 0) ctx.Err << " (line " << fault.EarlierLine << ")";
      if (!fault.Text.empty()) ctx.Err << ": " << LineForMessage(list, fault.Text);
      ctx.Err << '\n';
    }
    // FaultCount can exceed the stored Faults; the excess is reported only as a number.
    if (list.FaultCount > static_cast<int>(list.Faults.size())) {
      ctx.Err << "holidef: " << path << ": "
              << (list.FaultCount - static_cast<int>(list.Faults.size()))
              << " more line(s) cannot be read\n";
    }
    return 2;
  }

  THolidays holidays;
  // Every positional word after the list names a definition file.
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 1, line.Positional.end()},
                      ctx.ProgramDir);
  const TOfficialComparison c = CompareWithOfficialList(holidays, list);
  ctx.Out << "official list " << path << ": " << c.FirstYear << "-" << c.LastYear << ", "
          << c.ListDays << " days off; ours: " << c.OurDays << '\n';
  PrintGroup(ctx.Out, "missing from ours:", c.Missing);
  PrintGroup(ctx.Out, "in excess in ours:", c.Excess);
  PrintGroup(ctx.Out, "names that differ (not counted):", c.Renamed);
  ctx.Out << static_cast<int>(c.Missing.size()) << " missing, " << static_cast<int>(c.Excess.size())
          << " in excess, " << static_cast<int>(c.Renamed.size())
          << " named otherwise: " << (c.DatesAgree() ? "the dates agree" : "the dates differ")
          << '\n';
  // Only the dates decide the exit code: differing names are printed but do not turn 0 into 1.
  return c.DatesAgree() ? 0 : 1;
}

}  // namespace hol
