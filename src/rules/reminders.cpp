/*
 * Builds the reminders of a day. It walks each day from the request's day out to the furthest
 * reach of any listed kind, asks TDayQuery for that day's entries, and keeps the entries whose
 * kind is listed and whose own reach covers that day. Each kept entry is read through one
 * THolidayOp into a TReminder. The text functions turn reminders into code page 932 labels,
 * titles, lines and a summary. ReminderFingerprint hashes the date, the kind and the title so that
 * TReminderState can tell reminders apart.
 */
#include "rules/reminders.h"

#include <algorithm>

#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/rule_layout.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The most days any listed kind looks ahead, or -1 when none is listed.
int FurthestDays(const TReminderRequest& request) {
  int furthest = -1;
  for (size_t kind = 0; kind < request.DaysAhead.size(); ++kind) {
    if ((request.Kinds >> kind & 1u) == 0) continue;
    // Each kind's reach is capped at kMaxReminderDays, and a kind set to -1 leaves furthest
    // unchanged. Example: kinds 0 and 2 listed with reaches 0 and -1 give furthest 0, so only
    // today is walked.
    furthest = std::max(furthest, std::min(request.DaysAhead[kind], kMaxReminderDays));
  }
  return furthest;
}

}  // namespace

std::vector<TReminder> RemindersOf(const THolidays& rules, const TReminderRequest& request) {
  std::vector<TReminder> reminders;
  const int furthest = FurthestDays(request);
  // No listed kind reaches even the day itself, so nothing is queried.
  if (furthest < 0) return reminders;
  TDayQuery query(rules);
  THolidayOp op;
  for (int ahead = 0; ahead <= furthest; ++ahead) {
    const DateSerial date = request.Day + ahead;
    const TDayAnswer day = query.Entries(date);
    const int year = DecodeDate(date).year;
    for (const THolidayData* entry : day.Entries) {
      if (entry == nullptr) continue;
      const int kind = static_cast<int>(KindOf(*entry));
      if (kind < 0 || kind >= kKindCount || (request.Kinds >> kind & 1u) == 0) continue;
      // The loop runs to the furthest reach of all kinds, so each kind is cut at its own reach
      // here. Example: a kind with reach 1 is skipped at ahead 2 even when another kind reaches 5.
      if (ahead > request.DaysAhead[static_cast<size_t>(kind)]) continue;
      op.Read(entry);
      TReminder reminder;
      reminder.Date = date;
      reminder.DaysAhead = ahead;
      reminder.Kind = kind;
      reminder.Name = op.GetText(0);
      // As the calendar counts them (THolidayOp::DisplayName): the year less the start year.
      if (op.GetFlag(flAnniversary)) {
        // The difference is taken in 64 bits, so no field value can overflow the subtraction.
        reminder.Years =
            static_cast<int64_t>(year) - static_cast<int64_t>(op.GetField(rfStart) / 100);
      }
      reminders.push_back(std::move(reminder));
    }
  }
  return reminders;
}

std::string ReminderDayLabel(DateSerial date, DateSerial day) {
  if (date == day) return Sjis("今日");
  if (date == day + 1) return Sjis("明日");
  const YMD ymd = DecodeDate(date);
  return std::to_string(ymd.month) + Sjis("月") + std::to_string(ymd.day) + Sjis("日") + "(" +
         WeekdayNames()[static_cast<size_t>(WeekdayIndex(DayOfWeek(date)))] + ")";
}

std::string ReminderTitle(const TReminder& reminder) {
  if (!reminder.Years) return reminder.Name;
  return reminder.Name + " (" + std::to_string(*reminder.Years) + ")";
}

std::string ReminderLine(const TReminder& reminder) {
  // Date less DaysAhead gives back the request's day, so the label is seen from the day the list
  // was made for.
  return ReminderDayLabel(reminder.Date, reminder.Date - reminder.DaysAhead) + " " +
         ReminderTitle(reminder);
}

std::string ReminderSummary(const std::vector<TReminder>& reminders) {
  size_t counts[3] = {0, 0, 0};  // today, tomorrow, later
  // Offsets of 2 or more all fall into the later slot. Example: offsets {0, 0, 1} give "今日の予定 2
  // 件、明日 1 件", and an empty list gives "今日の予定 0 件".
  for (const TReminder& reminder : reminders) ++counts[std::min(reminder.DaysAhead, 2)];
  static const std::string kParts[3] = {Sjis("今日"), Sjis("明日"), Sjis("近日")};
  std::string summary;
  for (size_t part = 0; part < 3; ++part) {
    const bool shown = counts[part] > 0 || (part == 0 && reminders.empty());
    if (!shown) continue;
    // The first part shown takes "の予定", and later parts follow a comma. Example: a list with only
    // later events gives "近日の予定 1 件".
    summary += summary.empty() ? kParts[part] + Sjis("の予定 ") : Sjis("、") + kParts[part] + " ";
    summary += std::to_string(counts[part]) + Sjis(" 件");
  }
  return summary;
}

uint64_t ReminderFingerprint(const TReminder& reminder) {
  // FNV-1a over the date, the kind and the title: stable from run to run and release to release.
  uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](std::string_view bytes) {
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  add(std::to_string(reminder.Date));
  // Tabs keep the fields apart, so date 1 with kind 23 does not hash like date 12 with kind 3.
  add("\t");
  add(std::to_string(reminder.Kind));
  add("\t");
  // The title includes the count of years, so a new count gives a new fingerprint.
  add(ReminderTitle(reminder));
  return hash;
}

}  // namespace hol
