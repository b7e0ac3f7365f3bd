// How many days ahead the reminders name each kind of rule, as the settings file keeps it: one
// line REMINDERDAYS=1,1,0,0,3,0,3,0, a number per kind in the order of the kinds (0 the day
// itself, 1 the day before too, ..., -1 never).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hol {

// One number per kind of rule (祝日 休日 定期 行事 記念日 一般 年数付 特殊).
inline constexpr size_t kReminderKindCount = 8;
// The number of a kind that is never reminded of.
inline constexpr int kReminderNever = -1;
// The most days ahead a kind can be reminded of.
inline constexpr int kMaxReminderDays = 366;

// Days ahead, by kind index.
using TReminderDays = std::array<int, kReminderKindCount>;

// National holidays and days off the day before, anniversaries (記念日) and birthdays and other
// rules with years (年数付) three days before, every other kind on the day itself.
inline constexpr TReminderDays kDefaultReminderDays = {1, 1, 0, 0, 3, 0, 3, 0};

// The settings key.
inline constexpr std::string_view kReminderDaysKey = "REMINDERDAYS";

// The value as written: the numbers joined by ",".
std::string ReminderDaysText(const TReminderDays& days);

// Reads a value: exactly eight integers from -1 to 366 (decimal or "$" hexadecimal, as every
// number of the settings file). Throws EConvertError naming what is wrong.
TReminderDays ParseReminderDays(std::string_view text);

// The days kept in a settings file (the defaults when the file or the line is missing). Throws
// EInOutError when the file cannot be read and EConvertError when the line is malformed.
TReminderDays LoadReminderDays(const std::string& settings_path);

// Writes the days into a settings file, keeping its other lines and sorting them as the editor
// does; creates the file and its folder when they are missing. The old file is replaced only by a
// complete new one. Throws EInOutError.
void SaveReminderDays(const std::string& settings_path, const TReminderDays& days);

}  // namespace hol
