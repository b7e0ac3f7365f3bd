// A desktop notification as the programs describe it, and what posting it came to; posted by
// holiday_notifier (notify/desktop_notifier.h, Qt D-Bus, Linux only), so that what composes a
// notification (holiday_notice) stays free of Qt and builds everywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hol {

// One notification of the freedesktop notification service. Texts are UTF-8 plain text.
struct TDesktopNotification {
  std::string AppName;                 // the program's name as the service shows it
  std::string Icon;                    // an icon name of the icon theme (the application id)
  std::string DesktopEntry;            // the application id (the hint "desktop-entry")
  std::string Summary;                 // the title line
  std::vector<std::string> BodyLines;  // the body, one line each
  std::string ActionLabel;             // the action's label (開く), or empty for none
  // What the action starts: the program and its arguments, run without a shell.
  std::vector<std::string> ActionCommand;
  // How long to wait for the action or the notification's end before giving up, in seconds.
  int WaitSeconds = 0;
};

// What became of a notification.
enum class TNotifyStatus {
  Posted,      // shown (closed, or not acted on in time)
  Opened,      // shown, and its action started the program
  NoBus,       // no session bus to reach
  NoService,   // no notification service answered on the bus, or this build has none
  OpenFailed,  // shown, its action was chosen, and the program could not be started
};

// The status and, for a failure, a message in English.
struct TNotifyOutcome {
  TNotifyStatus Status = TNotifyStatus::Posted;
  std::string Message;
};

// Called once the service has taken the notification, before any waiting for its action.
using TNotificationShown = std::function<void()>;

// Posts a notification, tells shown (when given) as soon as it is on the screen, and waits as
// the notification asks.
using TNotifier =
    std::function<TNotifyOutcome(const TDesktopNotification&, const TNotificationShown& shown)>;

}  // namespace hol
