/*
 * Writes an iCalendar text for the days from FROM to TO, built by CalendarIcs from the rules of
 * the definition files named after the two dates. The text goes to standard output, or, with
 * --output, to a file through WriteFileAtomically. --kinds narrows the kinds written. --today
 * stamps the text with that day instead of the current UTC time.
 */
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "common/clock.h"
#include "common/safe_file.h"
#include "export/calendar_ics.h"
#include "rules/holidays.h"

namespace hol {

int RunIcsCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {"--output", "--kinds", "--today"});
  if (line.Help) {
    ctx.Out << HelpText("ics");
    return 0;
  }
  if (line.Positional.size() < 2) throw TUsageError("ics needs FROM and TO (YYYY-MM-DD)");
  const DateSerial from = RequireIsoDate(line.Positional[0]);
  const DateSerial to = RequireIsoDate(line.Positional[1]);
  if (from > to)
    throw TUsageError("FROM " + line.Positional[0] + " is after TO " + line.Positional[1]);
  // Kept as 0xFF when --kinds is absent; otherwise the parsed list replaces it.
  uint8_t kinds = 0xFF;
  if (line.Has("--kinds")) {
    const std::optional<uint8_t> given = ParseKindList(line.Options.at("--kinds"));
    if (!given)
      throw TUsageError("--kinds takes kinds 0-7 separated by commas, not " +
                        line.Options.at("--kinds"));
    kinds = *given;
  }
  const bool fixedStamp = line.Has("--today");
  // stampDate is read only when fixedStamp is true; the 0 is never used.
  const DateSerial stampDate = fixedStamp ? RequireIsoDate(line.Options.at("--today")) : 0;
  std::string output;
  if (line.Has("--output")) {
    output = line.Options.at("--output");
    // An empty --output name is refused, because without --output the text goes to standard
    // output.
    if (output.empty()) throw TUsageError("--output needs a file name");
  }

  THolidays holidays;
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 2, line.Positional.end()},
                      ctx.ProgramDir);

  // The day's stamp with --today, else the time now: the editor's export stamps the same way.
  TIcsRequest request{from, to, kinds, fixedStamp ? IcsStampOn(stampDate) : IcsStampAt(NowUtc())};
  const std::string text = CalendarIcs(holidays, request);
  if (output.empty()) {
    ctx.Out << text;
  } else {
    WriteFileAtomically(output, text);
  }
  return 0;
}

}  // namespace hol
