/*
 * Turns reminders into one desktop notification: the texts go from code page 932 to single-line
 * UTF-8, the body is capped at kNoticeBodyLines, and the editor-opening action is added only when
 * a wait time is set and there is a reminder to open.
 */
#include "notify/remind_notice.h"

#include "common/cp932.h"
#include "common/date_serial.h"

namespace hol {

std::string NoticeText(const std::string& cp932) {
  std::string text = Cp932ToUtf8(cp932);
  for (char& c : text) {
    // Only single bytes below 0x20, and 0x7F, are replaced; bytes of UTF-8 multi-byte sequences
    // are all 0x80 or above, so no character is split.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

TDesktopNotification ReminderNotification(const std::vector<TReminder>& reminders,
                                          const TNoticeSetting& setting) {
  TDesktopNotification notification;
  notification.AppName = kNoticeAppName;
  notification.Icon = setting.AppId;
  notification.DesktopEntry = setting.AppId;
  notification.Summary = NoticeText(ReminderSummary(reminders));
  const bool cut = reminders.size() > kNoticeBodyLines;
  // With 15 reminders, cut is true, 11 are listed and the last line reads ほか 4 件, so the body has
  // exactly 12 lines.
  const size_t shown = cut ? kNoticeBodyLines - 1 : reminders.size();
  for (size_t i = 0; i < shown; ++i)
    notification.BodyLines.push_back(NoticeText(ReminderLine(reminders[i])));
  if (cut)
    notification.BodyLines.push_back("ほか " + std::to_string(reminders.size() - shown) + " 件");
  notification.WaitSeconds = setting.WaitSeconds;
  if (setting.WaitSeconds > 0 && !reminders.empty()) {
    notification.ActionLabel = kNoticeOpenLabel;
    notification.ActionCommand = {setting.Editor, "--date", IsoDateText(reminders.front().Date)};
    if (!setting.File.empty()) notification.ActionCommand.push_back(setting.File);
  }
  return notification;
}

}  // namespace hol
