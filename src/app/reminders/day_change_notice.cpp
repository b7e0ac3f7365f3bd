#include "app/reminders/day_change_notice.h"

#include <QTimer>
#include <vector>

#include "common/clock.h"
#include "common/errors.h"
#include "notify/remind_notice.h"
#include "rules/holidays.h"
#include "rules/reminder_state.h"
#include "rules/reminders.h"
#include "textfiles/reminder_settings.h"

namespace hol {
namespace {

// The days ahead the settings keep; the defaults when they cannot be read (the days dialog and
// holidef say what is wrong with the file).
TReminderDays DaysOf(const std::string& settings_path) {
  try {
    return LoadReminderDays(settings_path);
  } catch (const std::exception&) {
    return kDefaultReminderDays;
  }
}

}  // namespace

TDayChangeNotice::TDayChangeNotice(TDayNoticeSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)), day_(Today()) {
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { CheckDay(); });
}

void TDayChangeNotice::Start(int interval_ms) { timer_->start(interval_ms); }

bool TDayChangeNotice::CheckDay() {
  const DateSerial today = Today();
  if (today == day_) return false;
  day_ = today;
  if (source_.Enabled && !source_.Enabled()) return false;
  if (!source_.Rules || !source_.Post) return false;

  TReminderRequest request;
  request.Day = today;
  request.DaysAhead = DaysOf(source_.SettingsPath);
  const std::vector<TReminder> reminders = RemindersOf(source_.Rules(), request);
  if (reminders.empty()) return false;

  // A state that cannot be read, or a damaged one, is an empty memory: the notice is shown as new.
  const std::optional<std::string> state_path = ReminderStatePath();
  TReminderState state;
  if (state_path) {
    try {
      state = LoadReminderState(*state_path);
    } catch (const EInOutError&) {
    } catch (const EConvertError&) {
    }
  }
  if (!state.HasNew(today, reminders)) return false;

  TNoticeSetting setting;
  setting.AppId = HOLIDAY_APP_ID;
  setting.Editor = source_.Editor;
  setting.WaitSeconds = 1;  // any time offers 開く; the running editor answers it itself
  if (!source_.Post(ReminderNotification(reminders, setting))) return false;

  if (state_path) {
    state.Record(today, reminders);
    try {
      SaveReminderState(*state_path, state);
    } catch (const EInOutError&) {
      // Only a memory: the next login may show the notice once more.
    }
  }
  emit posted(today, reminders.front().Date);
  return true;
}

}  // namespace hol
