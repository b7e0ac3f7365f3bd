/*
 * Prints every rule loaded from the given definition files as JSON, one AppendRuleJson call per
 * rule, with a single THolidayOp that Read refills for each item.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "cli/rule_json.h"

namespace hol {

int RunListCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {});
  if (line.Help) {
    ctx.Out << HelpText("list");
    return 0;
  }
  THolidays holidays;
  LoadDefinitionFiles(holidays, line.Positional, ctx.ProgramDir);
  THolidayOp op;
  for (int i = 0; i < holidays.Count(); ++i) {
    op.Read(holidays.Items(i));
    AppendRuleJson(op, ctx.Out.Text());
    ctx.Out.MaybeFlush();
  }
  return 0;
}

}  // namespace hol
