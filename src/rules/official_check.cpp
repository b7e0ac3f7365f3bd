#include "rules/official_check.h"

#include <map>
#include <optional>
#include <utility>

#include "common/cp932.h"
#include "rules/day_query.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/identity_index.h"
#include "rules/rule_codes.h"
#include "rules/rule_identity.h"

namespace hol {
namespace {

// The day off a date is, as the comparison sees it: its name, and whether it is a substitute or
// citizens' holiday.
struct TDayOff {
  std::string Name;
  bool Derived = false;
};

// Which national holidays, substitute and citizens' holidays fall on a date: the day answers of
// a collection of the national holiday rules alone, in their order, so that each answer is cheap
// whatever else the caller's collection holds.
class TDaysOff {
 public:
  explicit TDaysOff(const THolidays& rules) : query_(national_) {
    THolidayOp op;
    for (int i = 0; i < rules.Count(); ++i) {
      op.Read(rules.Items(i));
      if (op.GetFlag(flNationalHoliday)) national_.AddOrReplace(*rules.Items(i));
    }
  }

  // The day off on a date (the first of the day's entries), or nothing for a working day.
  std::optional<TDayOff> On(DateSerial date) {
    const TDayAnswer day = query_.Entries(date);
    if (day.Entries.empty()) return std::nullopt;
    const THolidayData* entry = day.Entries.front();
    return TDayOff{entry->Name,
                   entry == day.Substitute.get() || entry == &national_.CitizensHoliday};
  }

 private:
  THolidays national_;
  TDayQuery query_;  // asks national_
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
    const std::optional<TDayOff> ours = daysOff.On(date);
    if (ours) ++result.OurDays;
    if (listDay == nullptr && !ours) continue;
    TOfficialDifference difference{date, listDay != nullptr ? listDay->Name : std::string(),
                                   ours ? ours->Name : std::string()};
    if (!ours) {
      result.Missing.push_back(std::move(difference));
    } else if (listDay == nullptr) {
      result.Excess.push_back(std::move(difference));
    } else if (listDay->Name != ours->Name && !(listDay->Name == listDayOff && ours->Derived)) {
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
  // The rules by identity, so that each day asks for its rule in one look-up.
  TIdentityIndex held;
  if (!comparison.Missing.empty()) {
    held.Reset(static_cast<size_t>(rules.Count()));
    for (int i = 0; i < rules.Count(); ++i)
      held.Insert(TIdentityIndex::TagOf(*rules.Items(i)), static_cast<size_t>(i));
  }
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
    const auto same = [&](size_t i) {
      return SameIdentity(*rules.Items(static_cast<int>(i)), rec);
    };
    if (held.Find(TIdentityIndex::TagOf(rec), same) >= 0) {
      result.Held.push_back(missing);
      continue;
    }
    made.emplace(key, result.Rules.size());
    result.Rules.push_back(std::move(rec));
  }
  return result;
}

}  // namespace hol
