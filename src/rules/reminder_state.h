// What the reminder notices of a day have shown, kept in the user's state folder
// (~/.local/state/holiday-editor/reminders), so that a second login on the same day, or the
// editor's own notice, shows nothing again unless something new is to be said.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/date_serial.h"
#include "rules/reminders.h"

namespace hol {

// The reminders the notices of one day named (by ReminderFingerprint).
struct TReminderState {
  std::optional<DateSerial> Day;  // the day of the notices, nothing before the first
  std::set<uint64_t> Shown;

  // True when a notice of these reminders on day would say something new: on another day than
  // the kept one, always (when there are reminders); on the same day, when one was not named.
  bool HasNew(DateSerial day, const std::vector<TReminder>& reminders) const;
  // Records a notice of these reminders on day (added to what that day's notices named before).
  void Record(DateSerial day, const std::vector<TReminder>& reminders);

  bool operator==(const TReminderState&) const = default;
};

// The state file: "reminders" in the editor's folder of the user's state folder; nothing when
// that folder is unknown.
std::optional<std::string> ReminderStatePath();

// The state kept in a file: an empty state when the file is missing. Throws EInOutError when the
// file exists and cannot be read, EConvertError when it holds something else (it is only a
// memory: the caller goes on with an empty one, and the notice is shown again).
TReminderState LoadReminderState(const std::string& path);

// Keeps the state in a file, replacing it safely; creates its folder. Throws EInOutError.
void SaveReminderState(const std::string& path, const TReminderState& state);

}  // namespace hol
