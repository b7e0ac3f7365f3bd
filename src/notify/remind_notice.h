// The reminders as one desktop notification, as `holidef remind --notify` and the running editor
// post it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "notify/desktop_notification.h"
#include "rules/reminders.h"

namespace hol {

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
