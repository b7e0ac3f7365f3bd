#include "rules/official_check.h"

#include <map>
#include <utility>

#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// Which national holidays, substitute and citizens' holidays fall on a date: a collection of
// the national holiday rules alone, in their order, so that the day table is cheap to build
// and the caller's collection keeps its own.
class TDaysOff {
 public:
  explicit TDaysOff(const THolidays& rules) {
    THolidayOp op;
    for (int i = 0; i < rules.Count(); ++i) {
      op.Read(rules.Items(i));
      if (op.GetFlag(flNationalHoliday)) national_.AddOrReplace(*rules.Items(i));
    }
  }

  // The entry naming the day off on a date, or null for a working day.
  const THolidayData* On(DateSerial date) {
    national_.DayList.clear();
    national_.BuildDayList(date);
    return national_.DayList.empty() ? nullptr : national_.DayList.front();
  }

  // True for the built-in substitute or citizens' holiday.
  bool IsDerived(const THolidayData* entry) const {
    return entry == &national_.SubstHoliday || entry == &national_.CitizensHoliday;
  }

 private:
  THolidays national_;
};

}  // namespace

TOfficialComparison CompareWithOfficialList(const THolidays& rules, const TOfficialList& list) {
  TOfficialComparison result;
  result.ListDays = static_cast<int>(list.Days.size());
  if (list.Days.empty()) return result;
  result.FirstYear = list.FirstYear;
  result.LastYear = list.LastYear;
  const std::string listDayOff = Sjis("休日");
  TDaysOff daysOff(rules);
  auto listed = list.Days.begin();
  const DateSerial last = EncodeDate(list.LastYear, 12, 31);
  for (DateSerial date = EncodeDate(list.FirstYear, 1, 1); date <= last; ++date) {
    const TOfficialDay* listDay = nullptr;
    if (listed != list.Days.end() && listed->Date == date) listDay = &*listed++;
    const THolidayData* ours = daysOff.On(date);
    if (ours != nullptr) ++result.OurDays;
    if (listDay == nullptr && ours == nullptr) continue;
    TOfficialDifference difference{date, listDay != nullptr ? listDay->Name : std::string(),
                                   ours != nullptr ? ours->Name : std::string()};
    if (ours == nullptr) {
      result.Missing.push_back(std::move(difference));
    } else if (listDay == nullptr) {
      result.Excess.push_back(std::move(difference));
    } else if (listDay->Name != ours->Name &&
               !(listDay->Name == listDayOff && daysOff.IsDerived(ours))) {
      result.Renamed.push_back(std::move(difference));
    }
  }
  return result;
}

TMissingDayRules RulesForMissingDays(const TOfficialComparison& comparison,
                                     const THolidays& rules) {
  TMissingDayRules result;
  const std::string comment = Sjis("公式祝日一覧から追加");
  // (year-month, name) -> index in result.Rules, so that days of one month and name share.
  std::map<std::pair<uint32_t, std::string>, size_t> made;
  THolidayOp op;
  for (const TOfficialDifference& missing : comparison.Missing) {
    const YMD ymd = DecodeDate(missing.Date);
    const uint32_t ym = static_cast<uint32_t>(ymd.year) * 100u + static_cast<uint32_t>(ymd.month);
    const auto key = std::make_pair(ym, missing.ListName);
    if (const auto found = made.find(key); found != made.end()) {
      op.Rec = &result.Rules[found->second];
      op.SetField(rfDayMask, op.GetField(rfDayMask) | DayBit(ymd.day));
      continue;
    }
    THolidayData rec;
    op.Rec = &rec;
    op.SetField(rfKind, rkHoliday);
    op.SetField(rfSubstType, stNone);
    op.SetField(rfStart, ym);
    op.SetField(rfEnd, ym);
    op.SetField(rfMonthMode, mmListedMonths);
    op.SetField(rfMonthMask, MonthBit(ymd.month));
    op.SetField(rfDayMask, DayBit(ymd.day));
    op.SetText(0, missing.ListName);
    op.SetText(1, comment);
    if (rules.FindSame(rec) != nullptr) {
      result.Held.push_back(missing);
      continue;
    }
    made.emplace(key, result.Rules.size());
    result.Rules.push_back(std::move(rec));
  }
  return result;
}

}  // namespace hol
