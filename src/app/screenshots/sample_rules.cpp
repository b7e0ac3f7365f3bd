/*
 * Builds the sample personal rules for the screenshots as THolidayData records. Rule fills a blank
 * record through a THolidayOp bound to it: kind, start year-month, an open end, the name and
 * comment converted from UTF-8 to code page 932, and the day-mode flag, then the caller's fields
 * in the order given. SampleBirthdays and SampleEvents each return a fixed list built this way.
 */
#include "app/screenshots/sample_rules.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"

namespace hol::shots {
namespace {

using TFields = std::initializer_list<std::pair<TRuleField, uint32_t>>;

// A rule of a kind, from start_ym on, with its name and comment (UTF-8) and its fields.
THolidayData Rule(TRuleKind kind, const std::string& name, const std::string& comment,
                  uint32_t start_ym, TFields fields, bool day_mode = false) {
  THolidayData rule;
  // op writes into rule, so rule must stay alive while op is used; op's last use comes before rule
  // is returned.
  THolidayOp op(&rule);
  op.SetField(rfKind, kind);
  op.SetField(rfStart, start_ym);
  op.SetField(rfEnd, kOpenEndYM);
  op.SetText(0, Utf8ToCp932(name));
  op.SetText(1, Utf8ToCp932(comment));
  // Only the two rules that set rfDayMode pass true here; the others pick their days with
  // rfDayMask.
  op.SetFlag(flDayMode, day_mode);
  // The listed fields are set last, so a pair naming rfKind, rfStart or rfEnd would override the
  // values set above.
  for (const auto& [field, value] : fields) op.SetField(field, value);
  return rule;
}

}  // namespace

// Both entries use listed-months mode with a single month bit and a single day bit, starting at
// year-months 199005 and 201505.
std::vector<THolidayData> SampleBirthdays() {
  return {
      Rule(rkAnniversary, "花子の誕生日", "1990年生まれ", 199005,
           {{rfMonthMode, mmListedMonths},
            {rfMonthMask, MonthBit(5)},
            {rfDayMask, DayBit(18)},
            {rfSize, dsMedium},
            {rfColor, 4}}),
      Rule(rkAnniversary, "結婚記念日", "", 201505,
           {{rfMonthMode, mmListedMonths},
            {rfMonthMask, MonthBit(5)},
            {rfDayMask, DayBit(30)},
            {rfSize, dsSmall}}),
  };
}

std::vector<THolidayData> SampleEvents() {
  return {
      Rule(rkDayOff, "会社休業日", "連休の前後", 202001,
           {{rfMonthMode, mmListedMonths},
            {rfMonthMask, MonthBit(5)},
            {rfDayMask, DayBit(1) | DayBit(2)},
            {rfBackMode, bmExceptWeekend},
            {rfSize, dsSmall}}),
      Rule(rkMemorial, "母の日", "5月の第2日曜日", 0,
           {{rfMonthMode, mmListedMonths},
            {rfMonthMask, MonthBit(5)},
            {rfDayMode, dmNthWeek},
            {rfNumber, WeekOfMonthBit(2)},
            {rfWeekdays, WeekdayBit(wdSunday)},
            {rfSize, dsSmall},
            {rfColor, 5}},
           true),
      Rule(rkFunction, "町内清掃", "毎月の最終日曜日", 202401,
           {{rfMonthMode, mmEveryMonth},
            {rfMonthMask, kAllMonths},
            {rfDayMode, dmMonthEnd},
            {rfSubType, meLastWeekday},
            {rfWeekdays, WeekdayBit(wdSunday)},
            {rfSize, dsSmall},
            {rfColor, 2}},
           true),
      Rule(rkGeneral, "給料日", "土日と祝日なら前の日", 202001,
           {{rfMonthMode, mmEveryMonth},
            {rfMonthMask, kAllMonths},
            {rfDayMask, DayBit(25)},
            {rfSubstType, stEarlier},
            {rfBlockDays, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday) | kBlockNationalHoliday},
            {rfSize, dsSmall}}),
  };
}

}  // namespace hol::shots
