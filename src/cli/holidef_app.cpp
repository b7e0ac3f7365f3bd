/*
 * Runs one holidef command line. The first argument picks either a help topic or a command, and
 * the remaining arguments go to that command's Run function with the shared context. Commands come
 * from the built-in table and from the extra entries the caller passes in. Every failure becomes
 * one "holidef: " line on the error output plus an exit status. A final flush makes a failed write
 * of standard output also end in status 2.
 */
#include <exception>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/clock.h"
#include "common/errors.h"

namespace hol {
namespace {

// Built-in commands; entries of `more` are searched after this table and the last match wins, so
// an extra entry can take over a built-in name.
constexpr TCommandEntry kCommands[] = {
    {"days", RunDaysCommand},     {"list", RunListCommand},
    {"day", RunDayCommand},       {"month", RunMonthCommand},
    {"check", RunCheckCommand},   {"import", RunImportCommand},
    {"ics", RunIcsCommand},       {"official-check", RunOfficialCheckCommand},
    {"remind", RunRemindCommand},
};

// One line of an error message: line breaks of a message become blanks.
std::string OneLine(std::string text) {
  // Replaces line breaks in place so any message stays a single line of error output.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int RunHolidef(const std::vector<std::string>& args, TCliContext& ctx,
               std::span<const TCommandEntry> more) {
  int status = 0;
  try {
    if (args.empty()) throw TUsageError("no command given (try holidef --help)");
    const std::string& name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
      // `holidef help` alone asks for the general text; an extra argument after the topic is
      // ignored.
      const std::string topic = args.size() > 1 ? args[1] : std::string();
      const std::string text = HelpText(topic);
      if (text.empty()) throw TUsageError("unknown command " + topic + " (try holidef --help)");
      ctx.Out << text;
      ctx.Out.Flush();
      return 0;
    }
    TCommand run = nullptr;
    for (const TCommandEntry& entry : kCommands) {
      // No break: a later matching entry replaces an earlier one.
      if (name == entry.Name) run = entry.Run;
    }
    for (const TCommandEntry& entry : more) {
      if (name == entry.Name) run = entry.Run;
    }
    // pdf is known by name even when no entry provides it, so it gets a clearer failure than an
    // unknown command, still with status 2.
    if (run == nullptr && name == "pdf") {
      throw TCliFailure("pdf is not available: this holidef was built without Qt 6", 2);
    }
    if (run == nullptr) throw TUsageError("unknown command " + name + " (try holidef --help)");
    // One "today" for the whole run, so that a run across midnight stays consistent.
    ScopedToday today(Today());
    // The command sees its arguments without its own name.
    status = run({args.begin() + 1, args.end()}, ctx);
    ctx.Out.Flush();
  } catch (const TUsageError& e) {
    ctx.Err << "holidef: " << OneLine(e.what()) << '\n';
    status = 2;
  } catch (const TCliFailure& e) {
    ctx.Err << "holidef: " << OneLine(e.what()) << '\n';
    status = e.Status();
  } catch (const EInOutError& e) {
    // The message joins the failing path and the reason.
    ctx.Err << "holidef: " << OneLine(e.Path() + ": " + e.Reason()) << '\n';
    status = 2;
  } catch (const std::exception& e) {
    ctx.Err << "holidef: " << OneLine(e.what()) << '\n';
    status = 2;
  }
  // Runs after the handlers as well, so output buffered before an error still goes out; a write
  // failure here overrides the command's status with 2.
  try {
    ctx.Out.Flush();
  } catch (const EInOutError& e) {
    ctx.Err << "holidef: cannot write output: " << OneLine(e.Reason()) << '\n';
    status = 2;
  }
  return status;
}

}  // namespace hol
