// TDayQuery: the rules of one day, with substitute and citizens' holidays, and the cell colour.
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "almanac/kyureki.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "rules/day_index.h"
#include "rules/day_query.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The years of the holiday law that change how built-in holidays arise: substitute holidays
// from April 1973 (the first month checked), the citizens' holiday from 1986, and from 2007 the
// substitute after a run of holidays that began on a Sunday.
constexpr int kSubstituteFirstYM = 197304;
constexpr int kCitizensFirstYear = 1986;
constexpr int kRunRuleFirstYear = 2007;

// Longest walk over neighbouring days: a moved occurrence is looked for at most this far, and a
// run of national holidays is followed back at most this far.
constexpr int kMaxWalkDays = 366;

// The bit of a date's weekday in a weekday or blocked-day mask.
uint32_t WeekdayBitOf(DateSerial date) { return WeekdayBit(DayOfWeek(date)); }

// Whether a walk of a step (-1 back, +1 on) has passed the edge of a rule's span that it heads
// away from, so that no day further on can hold an occurrence; a whole-year end covers its
// December. A walk that starts beyond the other edge still heads into the span and goes on.
bool LeftSpan(DateSerial date, DateSerial step, uint32_t start_ym, uint32_t end_ym) {
  const YMD ymd = DecodeDate(date);
  const uint64_t ym = static_cast<uint64_t>(ymd.year) * 100 + static_cast<uint64_t>(ymd.month);
  if (step < 0) return ym < start_ym;
  return ym > (end_ym % 100 == 0 ? uint64_t{end_ym} + 12 : end_ym);
}

// Where the rules of a day are looked for: the collection's day index, or every rule.
class TRuleSource {
 public:
  TRuleSource(const THolidays& rules, const TDayIndex* index) : rules_(rules), index_(index) {
    if (index_ != nullptr) return;
    for (int i = 0; i < rules.Count(); ++i) {
      THolidayOp reader;
      reader.Read(rules.Items(i));
      (reader.GetFlag(flNationalHoliday) ? national_ : others_).push_back(static_cast<uint32_t>(i));
    }
  }

  const THolidayData* Rule(uint32_t i) const { return rules_.Items(static_cast<int>(i)); }
  // The words of rule i: from the index when there is one, without reaching the record.
  TRuleWords Words(uint32_t i) const {
    return index_ != nullptr ? index_->Words(i) : TRuleWords::Of(*Rule(i));
  }
  const TDayIndex* Index() const { return index_; }

  // Appends the national holiday rules that may fall on a date, in list order.
  void National(DateSerial date, std::vector<uint32_t>& out) const {
    if (index_ != nullptr)
      index_->National().Collect(date, out);
    else
      out.insert(out.end(), national_.begin(), national_.end());
  }

  // Appends the other rules that may fall on a date, in list order.
  void Others(DateSerial date, std::vector<uint32_t>& out) const {
    if (index_ != nullptr)
      index_->Others().Collect(date, out);
    else
      out.insert(out.end(), others_.begin(), others_.end());
  }

 private:
  const THolidays& rules_;
  const TDayIndex* index_;
  std::vector<uint32_t> national_;  // without an index: every national holiday rule
  std::vector<uint32_t> others_;    // and every other rule
};

// Which national holiday rule falls on each day near the day built, asked again and again by
// the substitution walks.
class TNationalDays {
 public:
  TNationalDays(THolidayOp& op, const TRuleSource& source, DateSerial center)
      : op_(op), source_(source), center_(center) {}

  // The first national holiday rule falling on the date, or null. Moves op to the date.
  const THolidayData* On(DateSerial date) {
    const int64_t slot = Slot(date);
    if (slot < 0) return Find(date);
    const auto i = static_cast<size_t>(slot);
    if (!known_[i]) {
      found_[i] = Find(date);
      known_[i] = true;
    }
    return found_[i];
  }

  // The memo slot of a date near the centre, or -1.
  int64_t Slot(DateSerial date) const {
    const int64_t slot = static_cast<int64_t>(date) - center_ + kReach;
    return slot >= 0 && slot < static_cast<int64_t>(found_.size()) ? slot : -1;
  }

  // Whether a date near the centre is already known to be a day off (1), not (0), or unknown (-1).
  int DayOff(DateSerial date) const {
    const int64_t slot = Slot(date);
    return slot < 0 ? -1 : day_off_[static_cast<size_t>(slot)];
  }

  // Remembers whether a date near the centre is a day off.
  void SetDayOff(DateSerial date, bool off) {
    if (const int64_t slot = Slot(date); slot >= 0)
      day_off_[static_cast<size_t>(slot)] = off ? 1 : 0;
  }

 private:
  static constexpr int kReach = 16;

  const THolidayData* Find(DateSerial date) {
    op_.SetDate(date);
    candidates_.clear();
    source_.National(date, candidates_);
    for (const uint32_t i : candidates_) {
      if (op_.Matches(source_.Words(i))) return source_.Rule(i);
    }
    return nullptr;
  }

  THolidayOp& op_;
  const TRuleSource& source_;
  DateSerial center_;
  std::vector<uint32_t> candidates_;
  std::array<const THolidayData*, 2 * kReach + 1> found_{};
  std::array<bool, 2 * kReach + 1> known_{};
  std::array<int8_t, 2 * kReach + 1> day_off_ = MakeUnknown();

  static std::array<int8_t, 2 * kReach + 1> MakeUnknown() {
    std::array<int8_t, 2 * kReach + 1> a{};
    a.fill(-1);
    return a;
  }
};

const std::string& SubstName() {
  static const std::string text = Sjis("振替休日");
  return text;
}

const std::string& SubstPrefix() {
  static const std::string text = Sjis("振替(");
  return text;
}

enum class TBuiltIn { None, Substitute, Citizens };

// The substitute holiday (振替休日) or citizens' holiday (国民の休日) of a date on which no
// national holiday rule falls. With name given, a substitute holiday's name on the date goes
// there.
TBuiltIn BuiltInHoliday(THolidayOp& op, TNationalDays& national, DateSerial date,
                        std::string* name) {
  const YMD ymd = DecodeDate(date);
  if (ymd.year * 100 + ymd.month < kSubstituteFirstYM) return TBuiltIn::None;
  const int weekday = DayOfWeek(date);
  TBuiltIn found = TBuiltIn::None;
  if (ymd.year >= kRunRuleFirstYear) {
    // Follow the unbroken run of national holidays before the date back to its latest Sunday
    // holiday that yields a substitute.
    DateSerial d = date - 1;
    const THolidayData* h = national.On(d);
    const bool day_before_holiday = h != nullptr;
    for (int walked = 0; h != nullptr && walked < kMaxWalkDays; ++walked) {
      if (DayOfWeek(d) == wdSunday && FieldBits(h->Attr, rfSubstType) != stNone) {
        if (name != nullptr)
          *name = weekday == wdMonday ? SubstName() : SubstPrefix() + h->Name + ")";
        found = TBuiltIn::Substitute;
        break;
      }
      --d;
      h = national.On(d);
    }
    if (found == TBuiltIn::None && day_before_holiday && national.On(date + 1) != nullptr)
      found = TBuiltIn::Citizens;
  } else if (weekday != wdSunday) {
    if (name != nullptr) *name = SubstName();
    if (const THolidayData* h = national.On(date - 1)) {
      if (weekday == wdMonday && FieldBits(h->Attr, rfSubstType) != stNone)
        found = TBuiltIn::Substitute;
      else if (DecodeDate(date - 1).year >= kCitizensFirstYear && national.On(date + 1) != nullptr)
        found = TBuiltIn::Citizens;
    }
  }
  op.SetDate(date);
  return found;
}

// Whether a neighbouring day is blocked for a rule with blocked-day mask B. A day off counts for
// bit 7 whether it comes from a national holiday rule or is a substitute or citizens' holiday,
// as it does for the day being built: otherwise an occurrence on a substitute holiday would be
// dropped there and never moved anywhere.
bool Blocked(THolidayOp& op, TNationalDays& national, DateSerial date, uint32_t block) {
  if ((block & WeekdayBitOf(date)) != 0) return true;
  if ((block & kBlockNationalHoliday) == 0) return false;
  if (const int known = national.DayOff(date); known >= 0) return known == 1;
  const bool off =
      national.On(date) != nullptr || BuiltInHoliday(op, national, date, nullptr) != TBuiltIn::None;
  national.SetDayOff(date, off);
  return off;
}

// The cell colour of a day with its entries: the lowest kind that may colour the cell wins;
// among equal kinds the first entry. Days off (祝日, 休日) always colour it; other kinds as their
// back mode says.
uint32_t CellColorOf(const TCellColors& colors, DateSerial date,
                     const std::vector<uint32_t>& entry_attrs) {
  const int weekday = DayOfWeek(date);
  uint32_t color = colors.WeekdayCellColors[static_cast<size_t>(WeekdayIndex(weekday))];
  uint32_t best = kKindCount;
  for (const uint32_t attr : entry_attrs) {
    const uint32_t kind = FieldBits(attr, rfKind);
    if (kind >= best) continue;
    bool colours = kind <= rkDayOff;
    switch (FieldBits(attr, rfBackMode)) {
      case bmAlways: colours = true; break;
      case bmExceptSunday: colours = colours || weekday != wdSunday; break;
      case bmExceptWeekend:
        colours = colours || (weekday != wdSunday && weekday != wdSaturday);
        break;
      default: break;
    }
    if (!colours) continue;
    best = kind;
    color = colors.KindCellColors[kind];
  }
  if (colors.MarkToday && date == Today()) color = colors.TodayCellColor;
  return color;
}

}  // namespace

std::string TDayAnswer::Text() const {
  std::string text;
  for (const THolidayData* entry : Entries) {
    text += entry->Name;
    text += "\r\n";
  }
  return text;
}

bool TDayAnswer::HasHoliday() const {
  return std::any_of(Entries.begin(), Entries.end(),
                     [](const THolidayData* e) { return KindOf(*e) == rkHoliday; });
}

bool TDayAnswer::HasDayOff() const {
  return std::any_of(Entries.begin(), Entries.end(),
                     [](const THolidayData* e) { return KindOf(*e) <= rkDayOff; });
}

TDayQuery::TDayQuery(const THolidays& rules, const TCellColors& colors)
    : rules_(rules), colors_(colors) {}

TDayAnswer TDayQuery::Day(DateSerial date) {
  std::vector<uint32_t> attrs;
  TDayAnswer answer = Build(date, true, &attrs);
  answer.Color = CellColorOf(colors_, date, attrs);
  answer.Old.Compute(date);
  answer.Seasonal = SeasonalDaysOf(date);
  return answer;
}

TDayAnswer TDayQuery::Entries(DateSerial date) { return Build(date, true, nullptr); }

TDayAnswer TDayQuery::EntriesWithoutIndex(DateSerial date) { return Build(date, false, nullptr); }

const THolidayData* TDayQuery::NationalHolidayOn(DateSerial date) {
  const std::shared_ptr<const TDayIndex> index = rules_.DayIndex();
  std::vector<uint32_t> candidates;
  index->National().Collect(date, candidates);
  op_.SetDate(date);
  for (const uint32_t i : candidates) {
    if (op_.Matches(index->Words(i))) return rules_.Items(static_cast<int>(i));
  }
  return nullptr;
}

TDayAnswer TDayQuery::Build(DateSerial date, bool use_index, std::vector<uint32_t>* attrs) {
  std::shared_ptr<const TDayIndex> index;
  if (use_index) index = rules_.DayIndex();
  const TRuleSource source(rules_, index.get());
  TNationalDays national(op_, source, date);
  TDayAnswer answer;
  answer.Date = date;
  std::vector<const THolidayData*>& entries = answer.Entries;
  // Lists an entry (with its attribute word, read from the index rather than the record).
  const auto list = [&](const THolidayData* entry, uint32_t attr) {
    entries.push_back(entry);
    if (attrs != nullptr) attrs->push_back(attr);
  };
  std::vector<uint32_t> candidates;

  // Pass 1: the national holiday rules of the day, in list order.
  op_.SetDate(date);
  source.National(date, candidates);
  for (const uint32_t i : candidates) {
    const TRuleWords words = source.Words(i);
    if (op_.Matches(words)) list(source.Rule(i), words.Attr);
  }

  // A substitute or citizens' holiday.
  if (entries.empty()) {
    std::string name;
    switch (BuiltInHoliday(op_, national, date, &name)) {
      case TBuiltIn::Substitute: {
        auto substitute = std::make_shared<THolidayData>(rules_.SubstHoliday);
        substitute->Name = std::move(name);
        answer.Substitute = substitute;
        list(substitute.get(), substitute->Attr);
        break;
      }
      case TBuiltIn::Citizens: list(&rules_.CitizensHoliday, rules_.CitizensHoliday.Attr); break;
      case TBuiltIn::None: break;
    }
  }

  // Pass 2: every other rule that falls on the day or moves onto it.
  const uint32_t today_bits = WeekdayBitOf(date) | (entries.empty() ? 0u : kBlockNationalHoliday);
  candidates.clear();
  source.Others(date, candidates);
  if (index != nullptr) {
    // Rules moved here come from the run of days before (after) the day blocked for them.
    std::vector<uint32_t> moved;
    for (const TMovedRules& group : index->Moved()) {
      if ((today_bits & group.Block) != 0) continue;
      DateSerial g = date + group.Step;
      for (int walked = 0; walked < kMaxWalkDays; ++walked, g += group.Step) {
        if (!Blocked(op_, national, g, group.Block)) break;
        group.Rules.Collect(g, moved);
      }
    }
    if (!moved.empty()) {
      std::sort(moved.begin(), moved.end());
      moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
      std::vector<uint32_t> all;
      all.reserve(candidates.size() + moved.size());
      std::set_union(candidates.begin(), candidates.end(), moved.begin(), moved.end(),
                     std::back_inserter(all));
      candidates.swap(all);
    }
  }
  for (const uint32_t i : candidates) {
    const TRuleWords words = source.Words(i);
    op_.SetDate(date);
    const bool matches = op_.Matches(words);
    const uint32_t subst = FieldBits(words.Attr, rfSubstType);
    const uint32_t block = FieldBits(words.Attr, rfBlockDays);
    if (matches) {
      if (subst == stNone || (today_bits & block) == 0) list(source.Rule(i), words.Attr);
      continue;
    }
    if (subst != stLater && subst != stEarlier) continue;
    if ((today_bits & block) != 0) continue;
    const uint32_t start_ym = words.StartYM;
    const uint32_t end_ym = words.EndYM;

    // An occurrence moved later comes from an earlier day, one moved earlier from a later day.
    // The walk crosses blocked days only, ends once it has left the rule's span and in any case
    // within a year. (An occurrence on the last day of the span may still move past its end.)
    const DateSerial step = subst == stLater ? -1 : 1;
    DateSerial g = date + step;
    for (int walked = 0; walked < kMaxWalkDays; ++walked, g += step) {
      if (LeftSpan(g, step, start_ym, end_ym) || !Blocked(op_, national, g, block)) break;
      op_.SetDate(g);
      if (op_.Matches(words)) {
        list(source.Rule(i), words.Attr);
        break;
      }
    }
  }
  return answer;
}

// --- the collection's answer -------------------------------------------------------------------

TDayAnswer THolidays::Day(DateSerial date) const { return TDayQuery(*this).Day(date); }

}  // namespace hol
