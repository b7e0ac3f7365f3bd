/*
 * Converts the per-kind reminder day counts between the array and the text of the REMINDERDAYS
 * settings line, and loads or stores that line through TInitFile. LoadReminderDays checks the text
 * with ParseReminderDays, and SaveReminderDays writes what ReminderDaysText makes.
 */
#include "textfiles/reminder_settings.h"

#include <vector>

#include "common/cp932.h"
#include "common/errors.h"
#include "common/user_folders.h"
#include "textfiles/field_codec.h"
#include "textfiles/init_file.h"

namespace hol {

std::string ReminderDaysText(const TReminderDays& days) {
  std::string text;
  // The defaults give "1,1,0,0,3,0,3,0", with no spaces and no trailing comma.
  for (size_t i = 0; i < days.size(); ++i) {
    if (i > 0) text.push_back(',');
    text += std::to_string(days[i]);
  }
  return text;
}

TReminderDays ParseReminderDays(std::string_view text) {
  const std::vector<std::string> items = SplitCommaText(text);
  // The count is checked before any number is parsed: "1,1,0" gives three items and throws at
  // once.
  if (items.size() != kReminderKindCount) {
    throw EConvertError("'" + Cp932ToUtf8(text) + "' はお知らせの日数ではありません (種類ごとに " +
                        std::to_string(kReminderKindCount) + " 個の数)");
  }
  TReminderDays days{};
  for (size_t i = 0; i < items.size(); ++i) {
    const int32_t value = ParseSettingsInt(items[i]);
    // Each number is checked on its own, and the first bad one throws with its own text: 400 is
    // above kMaxReminderDays, and -2 is below kReminderNever.
    if (value < kReminderNever || value > kMaxReminderDays) {
      throw EConvertError("'" + Cp932ToUtf8(items[i]) + "' はお知らせの日数ではありません (" +
                          std::to_string(kReminderNever) + " から " +
                          std::to_string(kMaxReminderDays) + ")");
    }
    days[i] = value;
  }
  return days;
}

TReminderDays LoadReminderDays(const std::string& settings_path) {
  const TInitFile file(settings_path);
  // The settings never hold an empty value: an empty one counts as none.
  const std::string value = file.ReadString(kReminderDaysKey, "");
  if (value.empty()) return kDefaultReminderDays;
  return ParseReminderDays(value);
}

void SaveReminderDays(const std::string& settings_path, const TReminderDays& days) {
  // The folder is made first so that the file can be created where its folder is missing.
  CreateFolderOf(settings_path);
  TInitFile file(settings_path);
  file.WriteString(kReminderDaysKey, ReminderDaysText(days));
  file.Sort();
  file.Flush();
}

}  // namespace hol
