// The reminders of a day: which events each kind names how many days ahead, their lines and
// summary, and the state that keeps a notice from being shown twice a day.
#include "rules/reminders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "common/errors.h"
#include "rules/holidays.h"
#include "rules/reminder_state.h"
#include "support/rule_builder.h"
#include "support/temp_folder.h"
#include "support/test_dates.h"

namespace hol {
namespace {

using test::RuleOf;

using testing::D;

// A national holiday that moves to the next day off when it falls on a Sunday.
THolidayData Holiday(const char* name, int month, int day) {
  return RuleOf(rkHoliday, name).Set(rfSubstType, stLater).From(194807).OnDate(month, day);
}

// The rules of these tests: a kind of each reminder class, a rule that ends, one at the month's
// end and a birthday on 29 February.
const THolidays& Rules() {
  static THolidays rules;
  if (rules.Count() > 0) return rules;
  rules.AddRules({
      Holiday("元日", 1, 1),
      Holiday("建国記念の日", 2, 11),
      RuleOf(rkDayOff, "休業日").From(200001).OnDate(12, 31),
      RuleOf(rkPeriodic, "定例会").From(202601).Until(202612).Days(DayBit(1)),
      RuleOf(rkFunction, "月末締め").From(200001).DayMode(dmMonthEnd).Set(rfSubType, meLastDay),
      RuleOf(rkMemorial, "結婚記念日").From(201012).OnDate(12, 20),
      RuleOf(rkAnniversary, "花子の誕生日").From(199001).OnDate(1, 2),
      RuleOf(rkAnniversary, "閏日").From(200002).OnDate(2, 29),
  });
  return rules;
}

// Days ahead with every kind at n.
TReminderDays All(int n) {
  TReminderDays days;
  days.fill(n);
  return days;
}

// Days ahead with one kind changed.
TReminderDays With(TReminderDays days, TRuleKind kind, int n) {
  days[kind] = n;
  return days;
}

std::vector<std::string> Lines(const std::vector<TReminder>& reminders) {
  std::vector<std::string> lines;
  for (const TReminder& reminder : reminders) lines.push_back(Cp932ToUtf8(ReminderLine(reminder)));
  return lines;
}

struct TListCase {
  const char* Label;
  DateSerial Day;
  TReminderDays DaysAhead;
  uint8_t Kinds;
  std::vector<std::string> Expected;
};

class ReminderList : public ::testing::TestWithParam<TListCase> {};

TEST_P(ReminderList, NamesEachKindAsFarAheadAsItsDays) {
  const TListCase& c = GetParam();
  const THolidays& rules = Rules();
  EXPECT_EQ(Lines(RemindersOf(rules, {c.Day, c.DaysAhead, c.Kinds})), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderList,
    ::testing::Values(
        // 記念日 three days ahead: the 20th, a Sunday, two days ahead is named by its date.
        TListCase{
            "memorial_three_days_ahead", D(2026, 12, 18), kDefaultReminderDays, 0xFF, {"12月20日(日) 結婚記念日"}},
        TListCase{"memorial_never", D(2026, 12, 18), With(kDefaultReminderDays, rkMemorial, kReminderNever), 0xFF, {}},
        TListCase{"memorial_too_far", D(2026, 12, 16), kDefaultReminderDays, 0xFF, {}},
        // Across the year: 元日 is two days ahead (holidays look one), the birthday three ahead
        // with the count of years of the year it falls in (2027 - 1990).
        TListCase{"day_off_tomorrow_birthday_next_year",
                  D(2026, 12, 30),
                  kDefaultReminderDays,
                  0xFF,
                  {"明日 休業日", "1月2日(土) 花子の誕生日 (37)"}},
        // The month's end today (its kind looks no further than the day), the holiday tomorrow;
        // the monthly meeting ended with 2026.
        TListCase{"month_end_today_rule_ended",
                  D(2026, 12, 31),
                  kDefaultReminderDays,
                  0xFF,
                  {"今日 休業日", "今日 月末締め", "明日 元日", "1月2日(土) 花子の誕生日 (37)"}},
        TListCase{"every_kind_one_day", D(2026, 12, 31), All(1), 0xFF, {"今日 休業日", "今日 月末締め", "明日 元日"}},
        TListCase{"rule_before_its_end", D(2026, 11, 30), All(1), 0xFF, {"今日 月末締め", "明日 定例会"}},
        TListCase{"only_some_kinds", D(2026, 12, 30), All(3), 1u << rkAnniversary, {"1月2日(土) 花子の誕生日 (37)"}},
        // 28 February ends a common year; a leap year has the 29th and the birthday on it.
        TListCase{"month_end_common_year", D(2027, 2, 27), All(2), 0xFF, {"明日 月末締め"}},
        TListCase{"leap_day", D(2028, 2, 27), All(2), 0xFF, {"2月29日(火) 月末締め", "2月29日(火) 閏日 (28)"}},
        // A Sunday holiday moves to Monday as the calendar shows it.
        TListCase{
            "substitute_holiday", D(2024, 2, 11), kDefaultReminderDays, 0xFF, {"今日 建国記念の日", "明日 振替休日"}},
        TListCase{"nothing_listed", D(2026, 12, 18), All(5), 0, {}}),
    [](const ::testing::TestParamInfo<TListCase>& info) { return std::string(info.param.Label); });

TEST(ReminderList, KeepsTheFieldsOfEachEvent) {
  const THolidays& rules = Rules();
  const std::vector<TReminder> reminders = RemindersOf(rules, {D(2026, 12, 31), kDefaultReminderDays, 0xFF});
  ASSERT_EQ(reminders.size(), 4u);
  EXPECT_EQ(reminders[2].Date, D(2027, 1, 1));
  EXPECT_EQ(reminders[2].DaysAhead, 1);
  EXPECT_EQ(reminders[2].Kind, rkHoliday);
  EXPECT_EQ(reminders[2].Years, std::nullopt);
  EXPECT_EQ(Cp932ToUtf8(reminders[3].Name), "花子の誕生日");
  EXPECT_EQ(reminders[3].Years, 37);
}

TEST(ReminderSummary, CountsTodayTomorrowAndLater) {
  const auto at = [](int ahead) {
    TReminder reminder;
    reminder.Date = D(2026, 12, 18) + ahead;
    reminder.DaysAhead = ahead;
    return reminder;
  };
  struct TCase {
    std::vector<int> Ahead;
    const char* Expected;
  };
  const TCase cases[] = {
      {{0, 0, 1}, "今日の予定 2 件、明日 1 件"},
      {{1}, "明日の予定 1 件"},
      {{0, 2, 3}, "今日の予定 1 件、近日 2 件"},
      {{3}, "近日の予定 1 件"},
      {{}, "今日の予定 0 件"},
  };
  for (const TCase& c : cases) {
    std::vector<TReminder> reminders;
    for (int ahead : c.Ahead) reminders.push_back(at(ahead));
    EXPECT_EQ(Cp932ToUtf8(ReminderSummary(reminders)), c.Expected);
  }
}

TEST(ReminderFingerprint, ChangesWithTheDayTheKindAndTheTitle) {
  TReminder base;
  base.Date = D(2026, 12, 20);
  base.Kind = rkAnniversary;
  base.Name = Sjis("花子の誕生日");
  base.Years = 36;
  TReminder later_seen = base;
  later_seen.DaysAhead = 2;  // seen from another day: the same event
  EXPECT_EQ(ReminderFingerprint(later_seen), ReminderFingerprint(base));
  TReminder other = base;
  other.Date += 1;
  EXPECT_NE(ReminderFingerprint(other), ReminderFingerprint(base));
  other = base;
  other.Kind = rkMemorial;
  EXPECT_NE(ReminderFingerprint(other), ReminderFingerprint(base));
  other = base;
  other.Years = 37;
  EXPECT_NE(ReminderFingerprint(other), ReminderFingerprint(base));
  other = base;
  other.Name = Sjis("太郎の誕生日");
  EXPECT_NE(ReminderFingerprint(other), ReminderFingerprint(base));
}

TEST(ReminderState, ShowsOnceADayAndAgainForSomethingNew) {
  const THolidays& rules = Rules();
  const DateSerial day = D(2026, 12, 30);
  const std::vector<TReminder> two = RemindersOf(rules, {day, kDefaultReminderDays, 0xFF});
  ASSERT_EQ(two.size(), 2u);
  TReminderState state;
  EXPECT_TRUE(state.HasNew(day, two));
  EXPECT_FALSE(state.HasNew(day, {}));  // nothing to say is nothing new
  state.Record(day, {two[0]});
  EXPECT_TRUE(state.HasNew(day, two));  // the birthday was not shown yet
  state.Record(day, two);
  EXPECT_FALSE(state.HasNew(day, two));
  EXPECT_FALSE(state.HasNew(day, {two[1]}));  // one gone: still nothing new
  EXPECT_TRUE(state.HasNew(day + 1, two));    // the next day shows again
  state.Record(day + 1, {two[1]});
  EXPECT_EQ(state.Shown.size(), 1u);  // another day's notices start afresh
}

TEST(ReminderState, IsKeptInAFileAndADamagedOneIsRefused) {
  const testing::TTempFolder dir;
  const std::string path = dir.File("state/holiday-editor/reminders");
  EXPECT_EQ(LoadReminderState(path), TReminderState{});  // missing
  TReminderState state;
  const THolidays& rules = Rules();
  state.Record(D(2026, 12, 31), RemindersOf(rules, {D(2026, 12, 31), kDefaultReminderDays, 0xFF}));
  SaveReminderState(path, state);  // makes its folders
  EXPECT_EQ(LoadReminderState(path), state);
  for (const char* damaged : {"", "something else\n", "holiday-editor reminders 1\nday=2026-13-01\n",
                              "holiday-editor reminders 1\nday=2026-12-31\nshown=xyz\n", "\x81\x00\xff"}) {
    dir.Write("damaged", damaged);
    EXPECT_THROW(LoadReminderState(dir.File("damaged")), EConvertError) << damaged;
  }
  SaveReminderState(path, TReminderState{});  // before any notice: the header alone
  EXPECT_EQ(LoadReminderState(path), TReminderState{});
}

}  // namespace
}  // namespace hol
