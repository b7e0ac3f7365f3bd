// The commands of holidef; each takes the words after its name and returns the exit status.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/cli_context.h"

namespace hol {

// holidef days FROM TO [--today DATE] [FILE...]: one JSON line per date.
int RunDaysCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef list [FILE...]: one JSON line per rule.
int RunListCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef day DATE [FILE...]: one date in words.
int RunDayCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef month YYYY-MM [FILE...]: a month as a grid of weeks and its events.
int RunMonthCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef check FILE...: the lines the reader skips or changes.
int RunCheckCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef import events|birthdays CSV --into DEF [--kind N].
int RunImportCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef ics FROM TO [FILE...] [--output FILE] [--kinds LIST]: an iCalendar file.
int RunIcsCommand(const std::vector<std::string>& words, TCliContext& ctx);
// holidef official-check LIST.csv [FILE...]: the days off against the government's list.
int RunOfficialCheckCommand(const std::vector<std::string>& words, TCliContext& ctx);

// holidef remind [FILE...] [--date DATE] [--days N] [--kinds LIST] [--format text|json]
// [--notify [--force] [--wait S]] [--lead LIST [--save]], or --autostart on|off: the events of a
// day and the days ahead (its exit statuses below).
int RunRemindCommand(const std::vector<std::string>& words, TCliContext& ctx);

// Exit statuses of holidef remind (2 is every command's wrong argument or unreadable file).
inline constexpr int kRemindListed = 0;        // listed; with --notify the notification was shown
inline constexpr int kRemindNothing = 1;       // no event to remind of
inline constexpr int kRemindAlreadyShown = 3;  // --notify: nothing new since today's notification
inline constexpr int kRemindNoBus = 4;         // --notify: no session bus
inline constexpr int kRemindNoService = 5;     // --notify: no notification service (or none built)
inline constexpr int kRemindOpenFailed = 6;  // --notify: 開く was chosen, the editor did not start

// The help text of the program (command "") or of one command; empty for an unknown command.
std::string HelpText(const std::string& command);

// A command: the words after its name in, the exit status out.
using TCommand = int (*)(const std::vector<std::string>&, TCliContext&);

// A command's name and what runs it.
struct TCommandEntry {
  const char* Name;
  TCommand Run;
};

// Runs the program with the words after its name; returns the exit status. Errors go to ctx.Err.
// more adds the commands built outside this library (pdf, which needs Qt).
int RunHolidef(const std::vector<std::string>& args, TCliContext& ctx,
               std::span<const TCommandEntry> more = {});

}  // namespace hol
