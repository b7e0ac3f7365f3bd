// The running editor's reminder notice: when the day changes while the editor runs (a window left
// open over midnight), the new day's reminders are posted once as a desktop notification. What
// was shown is the same memory holidef remind --notify keeps (rules/reminder_state.h), so a
// notice at login after the editor's own, or the editor's after one at login, says nothing twice.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "common/date_serial.h"
#include "notify/desktop_notification.h"

class QTimer;

namespace hol {

class THolidays;

// Posts a notification; true when the notification service took it.
using TNoticePoster = std::function<bool(const TDesktopNotification&)>;

// What the notice reads and where it posts; every part is asked anew at each change of day.
struct TDayNoticeSource {
  std::function<const THolidays&()> Rules;  // the rules reminded of (the editor's own)
  std::string SettingsPath;                 // the settings file with the days ahead
  std::function<bool()> Enabled;            // true while the user has the reminders on
  TNoticePoster Post;                       // posts the notification
  std::string Editor;                       // the editor program, for the notification's 開く
};

class TDayChangeNotice : public QObject {
  Q_OBJECT

 public:
  // The day the notice starts from is today (common/clock.h): its reminders are the login's.
  explicit TDayChangeNotice(TDayNoticeSource source, QObject* parent = nullptr);

  // Looks at the clock every interval_ms milliseconds (a minute by default: a suspended machine
  // or a changed clock is noticed without a timer of a day's length).
  void Start(int interval_ms = 60000);
  // The timer that calls CheckDay.
  QTimer* Timer() const { return timer_; }
  // The day last seen.
  DateSerial Day() const { return day_; }

  // When today is another day than the one last seen: the new day's reminders, unless the
  // reminders are off, there is nothing to remind of, or the day's notices already named them,
  // are posted; what was posted is remembered. True when a notification was posted.
  bool CheckDay();

 signals:
  // A notification of the reminders of day was posted; first is the first reminder's day.
  void posted(hol::DateSerial day, hol::DateSerial first);

 private:
  TDayNoticeSource source_;
  DateSerial day_ = 0;
  QTimer* timer_ = nullptr;
};

}  // namespace hol
