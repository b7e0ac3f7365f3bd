// What `holidef remind --notify` posts: the reminders as one desktop notification, and the exit
// statuses of the command.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/desktop_notification.h"
#include "rules/reminders.h"

namespace hol {

// Exit statuses of holidef remind (2 is every command's wrong argument or unreadable file).
inline constexpr int kRemindListed = 0;        // listed; with --notify the notification was shown
inline constexpr int kRemindNothing = 1;       // no event to remind of
inline constexpr int kRemindAlreadyShown = 3;  // --notify: nothing new since today's notification
inline constexpr int kRemindNoBus = 4;         // --notify: no session bus
inline constexpr int kRemindNoService = 5;     // --notify: no notification service (or none built)
inline constexpr int kRemindOpenFailed = 6;  // --notify: 開く was chosen, the editor did not start

// The program's name in notifications.
inline constexpr const char* kNoticeAppName = "休日定義エディタ";
// The label of the action that opens the editor.
inline constexpr const char* kNoticeOpenLabel = "開く";
// The most lines of a notification's body; the rest are counted in the last line.
inline constexpr size_t kNoticeBodyLines = 12;

// Where a notice comes from and what its action starts.
struct TNoticeSetting {
  std::string AppId;    // the application id: the icon's name and the desktop entry
  std::string Editor;   // the editor program the action starts
  std::string File;     // a definition file the editor opens too, or empty
  int WaitSeconds = 0;  // how long the action is offered; 0 offers none
};

// A code page 932 text as one line of UTF-8: control characters become blanks.
std::string NoticeText(const std::string& cp932);

// The notification of reminders (not empty): the summary, a line per reminder (at most
// kNoticeBodyLines, the last then saying how many more), and the action 開く, which starts the
// editor with --date on the first reminder's day: `holiday-editor --date YYYY-MM-DD [FILE]`.
TDesktopNotification ReminderNotification(const std::vector<TReminder>& reminders,
                                          const TNoticeSetting& setting);

}  // namespace hol
