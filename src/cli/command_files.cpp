// The commands that work on files: check and import.
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_check.h"
#include "cli/definition_loader.h"
#include "common/errors.h"
#include "common/file_lock.h"
#include "common/safe_file.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// "1 rule", "2 rules".
std::string Counted(int n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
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
    throw TUsageError("import needs events|birthdays and one CSV file");
  }
  const std::string& what = line.Positional[0];
  if (what != "events" && what != "birthdays") {
    throw TUsageError("import takes events or birthdays, not " + what);
  }
  if (!line.Has("--into")) throw TUsageError("import needs --into DEF");
  const std::string& def = line.Options.at("--into");
  if (def.empty()) throw TUsageError("--into needs a file name");
  int kind = rkAnniversary;
  if (line.Has("--kind")) {
    const std::optional<int> given = ParseKind(line.Options.at("--kind"));
    if (!given) throw TUsageError("--kind takes a kind 0-7, not " + line.Options.at("--kind"));
    kind = *given;
  }
  const std::string& csv = line.Positional[1];
  RequireInputFile(csv);
  if (IsOtherThanFile(def)) throw TCliFailure("not a regular file: " + def, 2);

  THolidays holidays;
  TDefinitionCheck check;  // what the save below will not write back
  int before = 0;
  TImportResult result;
  {
    // Other imports into the same file wait from the reading to the replacing, so none of their
    // rules is lost.
    const TFileLock lock(def);
    holidays.LoadFromFile(def, &check);
    before = holidays.Count();
    result =
        what == "events" ? holidays.ImportEvents(kind, csv) : holidays.ImportBirthdays(kind, csv);
    holidays.SaveToFile(def);
  }
  ctx.Out << Counted(result.Taken, "rule") << " taken (" << (holidays.Count() - before) << " new), "
          << Counted(result.Skipped, "line") << " skipped"
          << (result.Encoding == TFileEncoding::Utf8 ? " (UTF-8)" : "") << "; saved " << def << '\n';
  // The lines left out for their characters are named; the other skipped lines are those the
  // import leaves out by design.
  for (const TUnreadableLine& unreadable : result.Unreadable) {
    ctx.Err << csv << ':' << unreadable.Line << ": skipped: "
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
