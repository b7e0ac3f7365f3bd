// holidef remind: the events of a day and the days ahead, as text, JSON or a desktop
// notification, and the reminders at login (the user's autostart entry).
#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "cli/json_text.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/editor_files.h"
#include "common/errors.h"
#include "common/platform.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "common/user_folders.h"
#include "notify/remind_notice.h"
#include "rules/reminder_state.h"
#include "rules/reminders.h"
#include "textfiles/autostart_entry.h"

#ifndef HOLIDAY_APP_ID
// The application id given to the autostart entry and to the notification; a build may define its
// own before this default applies.
#define HOLIDAY_APP_ID "jp.holidayeditor.HolidayEditor"
#endif

namespace hol {
namespace {

// The seconds a notification waits for its action by default, and at most.
constexpr int kDefaultWaitSeconds = 300;
// The upper bound that ReadNumber enforces on --wait, so an accepted wait is at most an hour.
constexpr int kMaxWaitSeconds = 3600;

// A number of decimal digits from low to high; nothing otherwise.
std::optional<int> ReadNumber(std::string_view text, int low, int high) {
  // Six digits at most keep the value below 1,000,000, so the sum below cannot overflow int before
  // the range check; an empty text is refused, not read as 0.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    // Leading zeros are accepted: "042" builds 0, then 4, then 42.
    value = value * 10 + (c - '0');
  }
  // The range is checked only after every digit is read, so "367" with high 366 fails here, not in
  // the loop.
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Applies "KIND=DAYS[,KIND=DAYS...]" (DAYS 0..366 or "off") to the days.
void ApplyLeadList(const std::string& text, TReminderDays& days) {
  // The message quotes the whole --lead text, so any bad item reports the full list.
  const auto wrong = [&text] {
    return TUsageError("--lead takes KIND=DAYS[,KIND=DAYS...] (kinds 0-7, days 0-" +
                       std::to_string(kMaxReminderDays) + " or off), not " + text);
  };
  if (text.empty()) throw wrong();
  size_t start = 0;
  // The test is <= so a trailing comma yields one more, empty item, which has no '=' and throws:
  // in "1=3," the first item ends at 3, start becomes 4, and the empty item at 4 fails; after a
  // last item ending at the end, start passes the size and the loop stops.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string_view item(text.data() + start, comma - start);
    const size_t eq = item.find('=');
    if (eq == std::string_view::npos) throw wrong();
    const std::optional<int> kind = ParseKind(item.substr(0, eq));
    const std::string_view value = item.substr(eq + 1);
    // "off" stands for kReminderNever; any other value must be a day count from 0 to
    // kMaxReminderDays.
    const std::optional<int> count = value == "off" ? std::optional<int>(kReminderNever)
                                                    : ReadNumber(value, 0, kMaxReminderDays);
    if (!kind || !count) throw wrong();
    // A later item for the same kind overwrites an earlier one ("2=5,2=off" leaves kind 2 off),
    // and kinds not named keep the days they came in with.
    days[static_cast<size_t>(*kind)] = *count;
    start = comma + 1;
  }
}

// The reminder days of the settings file the editor keeps (the file it starts from when that
// is not there yet); the defaults, with a warning, when the value is malformed.
TReminderDays SettingsDays(const TEditorFiles& files, TCliContext& ctx) {
  // The settings file comes first; the template is used only when settings is missing and the
  // template is named and exists.
  std::string path = files.Settings;
  if (!FileExists(path) && !files.SettingsTemplate.empty() && FileExists(files.SettingsTemplate))
    path = files.SettingsTemplate;
  // Both kinds of error are reported and fall back to the defaults, so a broken settings file
  // never stops the command.
  try {
    return LoadReminderDays(path);
  } catch (const EConvertError& e) {
    ctx.Err << "holidef: " << path << ": " << kReminderDaysKey << ": " << e.what()
            << " (the default days are used)\n";
  } catch (const EInOutError& e) {
    ctx.Err << "holidef: " << e.Path() << ": " << e.Reason() << " (the default days are used)\n";
  }
  return kDefaultReminderDays;
}

// Reads the files the editor reads at start; a missing one is skipped, one that cannot be read
// (or is no regular file) is reported and the others still load.
void LoadEditorStartFiles(THolidays& rules, const TEditorFiles& files, TCliContext& ctx) {
  // first loads the file in place of what the collection holds; every later file is merged onto
  // it.
  const auto read = [&](const std::string& path, bool first) {
    // Something at the path that is not a regular file is reported and skipped without trying to
    // read it.
    if (IsOtherThanFile(path)) {
      ctx.Err << "holidef: cannot read " << path << ": not a regular file (skipped)\n";
      return;
    }
    try {
      if (first) {
        rules.LoadFromFile(path);
      } else {
        rules.MergeFromFile(path);
      }
    } catch (const EInOutError& e) {
      ctx.Err << "holidef: cannot read " << e.Path() << ": " << e.Reason() << " (skipped)\n";
    }
  };
  read(files.HolidayDefinition, true);
  read(files.Birthdays, false);
  // Personal is read only when it is a different file from the definition, so the same rules are
  // not merged in a second time.
  if (files.Personal != files.HolidayDefinition) read(files.Personal, false);
}

// The list as text lines or JSON lines.
void PrintReminders(const std::vector<TReminder>& reminders, bool json, TOutputBuffer& out) {
  for (const TReminder& reminder : reminders) {
    if (!json) {
      out << NoticeText(ReminderLine(reminder)) << '\n';
      continue;
    }
    // JSON is built straight into the buffer's text; MaybeFlush after each object lets the buffer
    // write out as it fills.
    std::string& text = out.Text();
    text += "{\"date\":\"";
    AppendIsoDate(text, reminder.Date);
    text += "\",\"day\":";
    // The day label takes the event date and the day the reminder is for, Date - DaysAhead: an
    // event on the 10th with DaysAhead 3 is labelled against the 7th. Names are CP932 and are
    // converted for JSON.
    AppendJsonString(
        text, Cp932ToUtf8(ReminderDayLabel(reminder.Date, reminder.Date - reminder.DaysAhead)));
    text += ",\"ahead\":";
    AppendDecimal(text, reminder.DaysAhead);
    text += ",\"kind\":";
    AppendDecimal(text, reminder.Kind);
    text += ",\"name\":";
    AppendJsonString(text, Cp932ToUtf8(reminder.Name));
    text += ",\"years\":";
    // A reminder with no Years still gets the key, as null, so every object has the same keys in
    // the same order.
    if (reminder.Years) {
      AppendDecimal(text, *reminder.Years);
    } else {
      text += "null";
    }
    text += ",\"text\":";
    AppendJsonString(text, Cp932ToUtf8(ReminderLine(reminder)));
    text += "}\n";
    out.MaybeFlush();
  }
}

// holidef remind --autostart on|off.
int RunAutostart(const TCommandLine& line, TCliContext& ctx) {
  // Reached only when --autostart was given, so at() finds it.
  const std::string& value = line.Options.at("--autostart");
  if (value != "on" && value != "off")
    throw TUsageError("--autostart takes on or off, not " + value);
  // More than one option means something besides --autostart was given.
  if (line.Options.size() > 1 || !line.Positional.empty()) {
    throw TUsageError("--autostart takes no files and no other option");
  }
  // Status 2, like a wrong argument, when the user has no autostart folder.
  if (!UserAutostartFolder()) throw TCliFailure(NoAutostartFolderReason(), 2);
  const std::string holidef = ctx.ProgramDir + "/holidef";
  // The entry names holidef by this path, so a relative ProgramDir is refused before anything is
  // written.
  if (!platform::PathOf(ctx.ProgramDir).is_absolute()) {
    throw TCliFailure("cannot find this holidef's own full path for the autostart entry", 2);
  }
  try {
    const TAutostartResult result = SetReminderAutostart(value == "on", holidef, HOLIDAY_APP_ID);
    switch (result.Change) {
      case TAutostartChange::Written:
        ctx.Out << "autostart entry written (reminders at login): " << result.Path << '\n';
        break;
      case TAutostartChange::Removed:
        ctx.Out << "autostart entry removed: " << result.Path << '\n';
        break;
      case TAutostartChange::Hidden:
        ctx.Out << "the system's autostart entry is turned off for this user: " << result.Path
                << '\n';
        break;
      case TAutostartChange::NothingToRemove:
        ctx.Out << "no autostart entry to remove: " << result.Path << '\n';
        break;
    }
  } catch (const EConvertError& e) {
    // A conversion error while writing or removing the entry ends the command with status 2.
    throw TCliFailure(e.what(), 2);
  }
  return 0;
}

// The exit status of a notification's outcome.
int StatusOf(TNotifyStatus status) {
  switch (status) {
    case TNotifyStatus::Posted:
    // Both a posted notification and one whose editor opened count as listed, status 0.
    case TNotifyStatus::Opened: return kRemindListed;
    case TNotifyStatus::NoBus: return kRemindNoBus;
    case TNotifyStatus::NoService: return kRemindNoService;
    case TNotifyStatus::OpenFailed: return kRemindOpenFailed;
  }
  // Reached only with a value outside the enumerators; it is treated as no service.
  return kRemindNoService;
}

// The notification of the reminders; the list goes to the standard output when it cannot be
// shown or has nothing new to say.
int Notify(const std::vector<TReminder>& reminders, const TCommandLine& line, DateSerial day,
           int wait, bool json, TCliContext& ctx) {
  // With nothing to remind of, no state is read and nothing is posted; status 1.
  if (reminders.empty()) {
    ctx.Err << "holidef: nothing to remind of on " << IsoDateText(day) << " or in the days ahead\n";
    return kRemindNothing;
  }
  const std::optional<std::string> state_path = ReminderStatePath();
  TReminderState state;
  // Without a state path the state stays empty, so every reminder counts as new and the
  // notification is still posted.
  if (!state_path) {
    ctx.Err << "holidef: the user's state folder is unknown ($XDG_STATE_HOME and $HOME are not "
               "set): what is shown cannot be remembered\n";
  } else {
    // A state that cannot be read or parsed leaves the state empty: all is shown as new rather
    // than failing.
    try {
      state = LoadReminderState(*state_path);
    } catch (const EInOutError& e) {
      ctx.Err << "holidef: " << e.Path() << ": " << e.Reason() << " (shown as new)\n";
    } catch (const EConvertError& e) {
      ctx.Err << "holidef: " << e.what() << " (shown as new)\n";
    }
  }
  // Without --force, when the state holds nothing new for this day, the list goes to standard
  // output and nothing is posted; status 3.
  if (!line.Has("--force") && !state.HasNew(day, reminders)) {
    PrintReminders(reminders, json, ctx.Out);
    ctx.Err << "holidef: nothing new since the notification of " << IsoDateText(day)
            << " (--force shows it again)\n";
    return kRemindAlreadyShown;
  }

  TNoticeSetting setting;
  setting.AppId = HOLIDAY_APP_ID;
  setting.Editor = ctx.ProgramDir + "/holiday-editor";
  // The editor beside holidef is preferred; otherwise the bare name is resolved through the PATH.
  if (!FileExists(setting.Editor)) setting.Editor = "holiday-editor";  // from the PATH
  if (!line.Positional.empty()) {
    std::error_code ec;
    // The first file is made absolute so the editor opens the same file whatever its working
    // directory; on an error std::filesystem::absolute returns an empty path, so File is then
    // empty.
    setting.File =
        platform::Utf8Of(std::filesystem::absolute(platform::PathOf(line.Positional[0]), ec));
  }
  setting.WaitSeconds = wait;
  const TDesktopNotification notification = ReminderNotification(reminders, setting);

  // What was shown is kept as soon as it is on the screen: a run while this one waits for 開く
  // has nothing new to say.
  const auto remember = [&] {
    // With no state path nothing is recorded; a failed save is only reported, and the
    // notification's outcome is not changed by it.
    if (!state_path) return;
    state.Record(day, reminders);
    try {
      SaveReminderState(*state_path, state);
    } catch (const EInOutError& e) {
      ctx.Err << "holidef: " << e.Path() << ": " << e.Reason()
              << " (what was shown is not remembered)\n";
    }
  };
  TNotifyOutcome outcome;
  // ctx.Notify is empty in a build that cannot post; the outcome is then NoService with its own
  // message.
  if (ctx.Notify) {
    outcome = ctx.Notify(notification, remember);
  } else {
    outcome = {TNotifyStatus::NoService,
               "this holidef cannot post desktop notifications (they need Qt D-Bus, on Linux)"};
  }
  // When nothing could be posted, the list goes to standard output so it is not lost, and the
  // status is 4 or 5.
  if (outcome.Status == TNotifyStatus::NoBus || outcome.Status == TNotifyStatus::NoService) {
    PrintReminders(reminders, json, ctx.Out);
    ctx.Err << "holidef: cannot post the notification: " << outcome.Message << '\n';
    return StatusOf(outcome.Status);
  }
  // The notification was shown, so the list is not printed again; only the editor's failure is
  // reported, status 6.
  if (outcome.Status == TNotifyStatus::OpenFailed) {
    ctx.Err << "holidef: cannot start the editor: " << outcome.Message << '\n';
  }
  return StatusOf(outcome.Status);
}

}  // namespace

// Settles --help and --autostart first, then checks and reads the options, builds the request,
// loads the rules and either lists or notifies.
int RunRemindCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(
      words, {"--date", "--days", "--kinds", "--format", "--lead", "--wait", "--autostart"},
      {"--notify", "--force", "--save"});
  if (line.Help) {
    ctx.Out << HelpText("remind");
    return 0;
  }
  // --autostart is handled before every other check; RunAutostart refuses any other option or
  // file.
  if (line.Has("--autostart")) return RunAutostart(line, ctx);

  // A --date that is not an ISO date stops the command in RequireIsoDate; without --date the day
  // is today.
  const DateSerial day = line.Has("--date") ? RequireIsoDate(line.Options.at("--date")) : Today();
  const std::string format = line.Has("--format") ? line.Options.at("--format") : "text";
  if (format != "text" && format != "json")
    throw TUsageError("--format takes text or json, not " + format);
  if (line.Has("--save") && !line.Has("--lead"))
    throw TUsageError("--save keeps the days of --lead: give --lead");
  if (line.Has("--wait") && !line.Has("--notify")) throw TUsageError("--wait needs --notify");

  int wait = kDefaultWaitSeconds;
  if (line.Has("--wait")) {
    const std::optional<int> seconds = ReadNumber(line.Options.at("--wait"), 0, kMaxWaitSeconds);
    if (!seconds) {
      throw TUsageError("--wait takes seconds from 0 to " + std::to_string(kMaxWaitSeconds) +
                        ", not " + line.Options.at("--wait"));
    }
    wait = *seconds;
  }

  TReminderRequest request;
  request.Day = day;
  std::optional<int> every_kind;
  if (line.Has("--days")) {
    every_kind = ReadNumber(line.Options.at("--days"), 0, kMaxReminderDays);
    if (!every_kind) {
      throw TUsageError("--days takes a number of days from 0 to " +
                        std::to_string(kMaxReminderDays) + ", not " + line.Options.at("--days"));
    }
  }
  if (line.Has("--kinds")) {
    // The kinds come back as one bit set of up to eight kinds, e.g. "0,1,6".
    const std::optional<uint8_t> kinds = ParseKindList(line.Options.at("--kinds"));
    if (!kinds)
      throw TUsageError("--kinds takes kinds 0-7 such as 0,1,6, not " + line.Options.at("--kinds"));
    request.Kinds = *kinds;
  }

  const TEditorFiles files = EditorFilesFor(ctx.ProgramDir);
  // The order is settings, then --lead per kind, then --days for all kinds. --save writes the days
  // after --lead but before --days, so a --days value never reaches the settings file.
  request.DaysAhead = SettingsDays(files, ctx);
  if (line.Has("--lead")) {
    ApplyLeadList(line.Options.at("--lead"), request.DaysAhead);
    if (line.Has("--save")) SaveReminderDays(files.Settings, request.DaysAhead);
  }
  // --days overrides everything: --days 7 sets every kind to 7, whatever --lead said.
  if (every_kind) request.DaysAhead.fill(*every_kind);

  THolidays rules;
  // With no files given, the rules come from the editor's own start files, with their
  // skip-and-report handling; files given on the line are loaded by LoadDefinitionFiles.
  if (line.Positional.empty()) {
    LoadEditorStartFiles(rules, files, ctx);
  } else {
    LoadDefinitionFiles(rules, line.Positional, ctx.ProgramDir);
  }
  const std::vector<TReminder> reminders = RemindersOf(rules, request);
  const bool json = format == "json";
  if (line.Has("--notify")) return Notify(reminders, line, day, wait, json, ctx);
  PrintReminders(reminders, json, ctx.Out);
  // Without --notify the status is 1 when the list is empty and 0 otherwise.
  return reminders.empty() ? kRemindNothing : kRemindListed;
}

}  // namespace hol
