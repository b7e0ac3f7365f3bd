/*
 * Prints one JSON record for each day from FROM to TO inclusive, using the rules of the definition
 * files named after the two dates. The dates are checked first, and a FROM later than TO is
 * refused. Each date then goes to a TDayJsonWriter, and the output is flushed as it grows.
 */
#include <memory>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/day_json.h"
#include "cli/definition_loader.h"
#include "common/clock.h"

namespace hol {

int RunDaysCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {"--today"});
  if (line.Help) {
    ctx.Out << HelpText("days");
    return 0;
  }
  if (line.Positional.size() < 2) throw TUsageError("days needs FROM and TO (YYYY-MM-DD)");
  const DateSerial from = RequireIsoDate(line.Positional[0]);
  const DateSerial to = RequireIsoDate(line.Positional[1]);
  if (from > to)
    throw TUsageError("FROM " + line.Positional[0] + " is after TO " + line.Positional[1]);
  // The ScopedToday is held in a unique_ptr, so it exists only when --today is given and lasts
  // until the return, past the loop that writes the days.
  std::unique_ptr<ScopedToday> today;
  if (line.Has("--today"))
    today = std::make_unique<ScopedToday>(RequireIsoDate(line.Options.at("--today")));

  THolidays holidays;
  // Every positional word after FROM and TO names a definition file; with exactly two words the
  // range is empty.
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 2, line.Positional.end()},
                      ctx.ProgramDir);
  TDayJsonWriter writer(holidays);
  for (DateSerial date = from; date <= to; ++date) {
    writer.Append(date, ctx.Out.Text());
    ctx.Out.MaybeFlush();
  }
  return 0;
}

}  // namespace hol
