// The reminders at login: the user's XDG autostart entry that runs `holidef remind --notify`
// when the desktop session starts (~/.config/autostart/<application id>-remind.desktop), and the
// desktop entry rules it is written and read by (UTF-8 text, string escapes, Exec quoting).
// The program ships no entry of its own: each user turns it on or off.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hol {

// The seconds the session waits after login before it runs the entry (X-GNOME-Autostart-Delay),
// so that the notification service is up.
inline constexpr int kReminderAutostartDelay = 5;

// The entry's file name: <app_id>-remind.desktop.
std::string ReminderAutostartName(std::string_view app_id);

// The user's entry: $XDG_CONFIG_HOME/autostart/<name> (~/.config/autostart); nothing when the
// user's configuration folder is unknown.
std::optional<std::string> ReminderAutostartPath(std::string_view app_id);

// The entry's text: Exec runs holidef_path (a full path) with "remind --notify". Throws
// EConvertError when the path cannot stand in a desktop entry (not UTF-8, a control character).
std::string ReminderAutostartText(const std::string& holidef_path, std::string_view app_id);

// What turning the reminders at login on or off did.
enum class TAutostartChange {
  Written,          // the user's entry was written
  Removed,          // the user's entry was removed
  Hidden,           // an entry of the system's folders is hidden by a user's entry Hidden=true
  NothingToRemove,  // there was no entry to turn off
};

// The change and the user's entry it concerns.
struct TAutostartResult {
  TAutostartChange Change = TAutostartChange::NothingToRemove;
  std::string Path;
};

// Turns the reminders at login on (writes the user's entry for holidef_path, replacing one that
// is there) or off (removes the user's entry; when one of the system's configuration folders
// holds an entry of the same name, writes a user's entry Hidden=true over it instead). Creates
// the autostart folder when it is missing. Throws EInOutError when the entry cannot be written or
// removed or the user's configuration folder is unknown, EConvertError as ReminderAutostartText.
TAutostartResult SetReminderAutostart(bool on, const std::string& holidef_path,
                                      std::string_view app_id);

// True when an entry runs the reminders at login: the user's entry, else one of the system's
// folders, exists and is neither Hidden=true nor X-GNOME-Autostart-enabled=false.
bool ReminderAutostartEnabled(std::string_view app_id);

// The values of the [Desktop Entry] group of a desktop entry's text by key as written (a
// localized key keeps its [locale]), string escapes (\s \n \t \r \\) undone; comments, blank
// lines and other groups are left out.
std::map<std::string, std::string> DesktopEntryValues(std::string_view text);

// An argument as an Exec value holds it (before the string escapes): in double quotes, with ",
// `, $ and \ escaped by a backslash and % doubled.
std::string QuoteExecArgument(std::string_view argument);

// The arguments of an Exec value (string escapes already undone): split at blanks outside double
// quotes, quoting and backslash escapes undone, %% as %.
std::vector<std::string> DesktopExecArguments(std::string_view exec);

// A value as a desktop entry writes it: \ as \\, and line ends, tabs and a leading blank as
// their escapes.
std::string EscapeDesktopValue(std::string_view value);

}  // namespace hol
