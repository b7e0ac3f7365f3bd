#include "app/reminders/editor_notices.h"

#include <QCoreApplication>

#include "app/document/rule_document.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/reminders/day_change_notice.h"
#include "textfiles/autostart_entry.h"

#ifdef HOLIDAY_HAS_NOTIFY
#include <memory>

#include "notify/desktop_notifier.h"
#endif

namespace hol {

#ifdef HOLIDAY_HAS_NOTIFY
namespace {

// The day a notification's 開く opens: the date after --date in its command.
std::optional<DateSerial> OpenedDay(const TDesktopNotification& notification) {
  const std::vector<std::string>& command = notification.ActionCommand;
  for (size_t i = 0; i + 1 < command.size(); ++i) {
    if (command[i] == "--date") return ParseIsoDate(command[i + 1]);
  }
  return std::nullopt;
}

// Posts on the user's session bus and keeps the last notification's notifier, whose 開く (or a
// click on the notification) shows its day in the window.
class TWindowNotices : public QObject {
 public:
  explicit TWindowNotices(TMainWindow& window) : QObject(&window), window_(window) {}

  bool Post(const TDesktopNotification& notification) {
    std::string why_not;
    const std::optional<QDBusConnection> bus = UserSessionBus(why_not);
    if (!bus) return false;
    auto notifier = std::make_unique<TDesktopNotifier>(*bus);
    if (notifier->Post(notification)) return false;  // no service, or it refused
    const std::optional<DateSerial> day = OpenedDay(notification);
    if (day) {
      connect(notifier.get(), &TDesktopNotifier::actionInvoked, this, [this, day](const QString&) {
        window_.ShowDay(*day);
        if (window_.isMinimized()) window_.showNormal();
        window_.raise();
        window_.activateWindow();
      });
    }
    notifier_ = std::move(notifier);
    return true;
  }

 private:
  TMainWindow& window_;
  std::unique_ptr<TDesktopNotifier> notifier_;
};

}  // namespace
#endif

void StartDayChangeNotices(TMainWindow& window, const QString& settings_path) {
#ifdef HOLIDAY_HAS_NOTIFY
  auto* notices = new TWindowNotices(window);
  TDayNoticeSource source;
  source.Rules = [&window]() -> const THolidays& { return window.Document().Rules(); };
  source.SettingsPath = CorePath(settings_path);
  source.Enabled = [] { return ReminderAutostartEnabled(HOLIDAY_APP_ID); };
  source.Post = [notices](const TDesktopNotification& n) { return notices->Post(n); };
  source.Editor = QCoreApplication::applicationFilePath().toStdString();
  auto* notice = new TDayChangeNotice(std::move(source), &window);
  notice->Start();
#else
  (void)window;
  (void)settings_path;
#endif
}

}  // namespace hol
