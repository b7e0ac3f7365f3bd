/*
 * Keeps which reminders one day's notices have named, as a set of 64-bit fingerprints tied to that
 * day, and stores it as a small text file. HasNew and Record work on the state in memory, and
 * Record empties the set when the day changes, so the state only ever holds one day.
 * LoadReminderState parses the file line by line, and SaveReminderState writes the whole file
 * again: a header line, then a "day=" line with the ISO date, then one "shown=" line per
 * fingerprint in 16 lowercase hex digits.
 */
#include "rules/reminder_state.h"

#include <cstdio>
#include <string_view>

#include "common/editor_files.h"
#include "common/errors.h"
#include "common/safe_file.h"
#include "common/user_folders.h"

namespace hol {
namespace {

constexpr std::string_view kHeader = "holiday-editor reminders 1";
constexpr std::string_view kDayKey = "day=";
constexpr std::string_view kShownKey = "shown=";

// Sixteen hexadecimal digits, or nothing.
std::optional<uint64_t> ReadFingerprint(std::string_view text) {
  // Exactly sixteen digits of four bits each fill 64 bits, so the value cannot overflow.
  // Upper-case digits are refused, and SaveReminderState only writes lower case.
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

}  // namespace

bool TReminderState::HasNew(DateSerial day, const std::vector<TReminder>& reminders) const {
  if (reminders.empty()) return false;
  // An empty Day (nothing kept yet) also differs from day, so the first notice is always new.
  if (Day != day) return true;
  for (const TReminder& reminder : reminders) {
    if (Shown.count(ReminderFingerprint(reminder)) == 0) return true;
  }
  return false;
}

void TReminderState::Record(DateSerial day, const std::vector<TReminder>& reminders) {
  // A notice on another day drops the fingerprints of the old day.
  if (Day != day) Shown.clear();
  Day = day;
  for (const TReminder& reminder : reminders) Shown.insert(ReminderFingerprint(reminder));
}

std::optional<std::string> ReminderStatePath() {
  const std::optional<std::string> folder = UserFolder(TUserFolderKind::State, kEditorName);
  if (!folder) return std::nullopt;
  return *folder + "/reminders";
}

TReminderState LoadReminderState(const std::string& path) {
  const auto damaged = [&path] {
    return EConvertError(path + ": not a record of the reminders shown");
  };
  TReminderState state;
  if (!FileExists(path)) return state;
  const std::string text = ReadWholeFile(path);
  size_t start = 0;
  bool header = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line with no '\n' runs to the end of the text; start then passes size and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!header) {
      // The first line, even an empty one, must be the header exactly, or the file is treated as
      // damaged.
      if (line != kHeader) throw damaged();
      header = true;
    } else if (line.starts_with(kDayKey)) {
      state.Day = ParseIsoDate(line.substr(kDayKey.size()));
      if (!state.Day) throw damaged();
    } else if (line.starts_with(kShownKey)) {
      const std::optional<uint64_t> shown = ReadFingerprint(line.substr(kShownKey.size()));
      if (!shown) throw damaged();
      state.Shown.insert(*shown);
    } else if (!line.empty()) {
      throw damaged();
    }
  }
  // A state kept before any notice holds the header alone.
  if (!header || (!state.Day && !state.Shown.empty())) throw damaged();
  return state;
}

void SaveReminderState(const std::string& path, const TReminderState& state) {
  std::string text(kHeader);
  text.push_back('\n');
  // Fingerprints are written only under a day, because the loader rejects fingerprints that come
  // without a day.
  if (state.Day) {
    text.append(kDayKey).append(IsoDateText(*state.Day)).push_back('\n');
    for (const uint64_t shown : state.Shown) {
      char digits[17];
      // The buffer holds 17 bytes: 16 digits and the terminating null.
      std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(shown));
      text.append(kShownKey).append(digits).push_back('\n');
    }
  }
  // The folder may not exist before the first save, so it is created before the write.
  CreateFolderOf(path);
  WriteFileAtomically(path, text);
}

}  // namespace hol
