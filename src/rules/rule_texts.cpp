// THolidayOp: the texts that describe a rule in the event list and on the calendar.
#include <array>
#include <bit>
#include <string>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The fixed pieces of the texts, converted once.
struct TTextPieces {
  std::string every_month = Sjis("毎月");
  std::string month = Sjis("月");
  std::string old_calendar = Sjis("旧暦 ");
  std::string week_no_head = Sjis("通算 ");
  std::string week_no_tail = Sjis(" 週目");
  std::string odd_weeks = Sjis("通算奇数週");
  std::string even_weeks = Sjis("通算偶数週");
  std::string no = Sjis("の");
  std::string every_day = Sjis("の毎日");
  std::string range = Sjis("～");
  std::string day = Sjis("日");
  std::string month_end = Sjis("の月末");
  std::string last = Sjis("の最終");
  std::string week = Sjis("週");
  std::string every_week = Sjis("毎週");
  std::string from_day = Sjis("日から ");
  std::string days_of = Sjis("日間の");
  std::string daily = Sjis("毎日");
  std::string every_n_days = Sjis("日おき");
  std::string digit_days = Sjis("のつく日");
  std::string of_day = Sjis("の日");
  std::string days_before = Sjis("日前");
  std::string days_after = Sjis("日後");
  std::string first_of = Sjis(" 最初の");
  std::string last_of = Sjis(" 最後の");
  std::string doyo = Sjis("土用");
  std::string doyo_first = Sjis("の初日");
  std::string doyo_last = Sjis("の最後");
  std::string every_year = Sjis("毎年");
  std::string even_years = Sjis("偶数年");
  std::string odd_years = Sjis("奇数年");
  std::string year_interval = Sjis("年間隔");
  std::string de = Sjis("で");
  std::string years_excluded = Sjis("年毎に除外");
  std::string year = Sjis("年");
  std::string weekday_tail = Sjis("曜)");
};

const TTextPieces& Pieces() {
  static const TTextPieces pieces;
  return pieces;
}

// A name table entry, or "?" for an index the table does not have (possible in files only).
template <size_t N>
const std::string& NameOf(const std::array<std::string, N>& table, uint32_t index) {
  static const std::string unknown = "?";
  return index < N ? table[index] : unknown;
}

// A double-quoted item of a comma-text line, its double quotes doubled.
void AppendQuoted(std::string& line, const std::string& text) {
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// The days of a day mask: runs of two or more as d1～d2, items joined by ",".
std::string DayMaskText(uint32_t mask) {
  const TTextPieces& t = Pieces();
  std::string text;
  int d = 1;
  while (d <= 31) {
    if ((mask & DayBit(d)) == 0) {
      ++d;
      continue;
    }
    int last = d;
    while (last < 31 && (mask & DayBit(last + 1)) != 0) ++last;
    if (!text.empty()) text += ',';
    text += std::to_string(d);
    if (last > d) {
      text += t.range;
      text += std::to_string(last);
    }
    d = last + 1;
  }
  return text;
}

// The months of a rule: every month, the months listed (old calendar ones marked), or weeks of
// the year.
std::string MonthsText(const THolidayOp& op) {
  const TTextPieces& t = Pieces();
  switch (op.GetField(rfMonthMode)) {
    case mmEveryMonth: return t.every_month;
    case mmListedMonths: {
      std::string text = op.GetFlag(flOldCalendar) ? t.old_calendar : std::string();
      const uint32_t mask = op.GetField(rfMonthMask);
      bool first = true;
      for (int m = 1; m <= 12; ++m) {
        if ((mask & MonthBit(m)) == 0) continue;
        if (!first) text += ',';
        text += std::to_string(m);
        first = false;
      }
      return text + t.month;
    }
    case mmWeekOfYear:
      return t.week_no_head + std::to_string(op.GetField(rfWeekNo)) + t.week_no_tail;
    case mmOddWeeks: return t.odd_weeks;
    default:  // mmEvenWeeks
      return t.even_weeks;
  }
}

// The days of a day mask: every day, or the days listed (after "の" when several months are).
void AppendMaskDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  const uint32_t mask = op.GetField(rfDayMask);
  if (mask == 0) {
    text += t.every_day;
    return;
  }
  if (op.GetField(rfMonthMode) == mmListedMonths && std::popcount(op.GetField(rfMonthMask)) > 1)
    text += t.no;
  text += DayMaskText(mask) + t.day;
}

// Day mode 月末: the last day, or the last listed weekday, of the month.
void AppendMonthEndDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  switch (op.GetField(rfSubType)) {
    case meLastDay: text += t.month_end; break;
    case meLastWeekday: text += t.last + WeekdayText(op.GetField(rfWeekdays)); break;
    default: break;
  }
}

// Day mode N 週目: the weeks of the month (every week when none is listed) and the weekdays.
void AppendNthWeekDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  const uint32_t weeks = op.GetField(rfNumber);
  text += ' ';
  if (weeks == 0) {
    text += t.every_week;
  } else {
    bool first = true;
    for (int w = 1; w <= 5; ++w) {
      if ((weeks & WeekOfMonthBit(w)) == 0) continue;
      if (!first) text += ',';
      text += std::to_string(w);
      first = false;
    }
    text += t.week;
  }
  text += WeekdayText(op.GetField(rfWeekdays));
}

// Day mode 期間: the first day and the length of the period, and which of its days.
void AppendPeriodDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  const uint32_t number = op.GetField(rfNumber);
  text += std::to_string(op.GetField(rfFromDay)) + t.from_day +
          std::to_string(op.GetField(rfSpanDays)) + t.days_of;
  switch (op.GetField(rfSubType)) {
    case ptEveryDay: text += t.daily; break;
    case ptEveryNDays: text += std::to_string(number) + t.every_n_days; break;
    case ptDigit: text += std::to_string(number) + t.digit_days; break;
    case ptBranch: text += NameOf(BranchNames(), number) + t.of_day; break;
    case ptWeekdays: text += WeekdayText(op.GetField(rfWeekdays)); break;
    default: break;
  }
}

// Day mode 24節気: the day a solar term begins, or a number of days before or after it.
void AppendSolarTermDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  text += t.no + NameOf(TermNames(), op.GetField(rfNumber)) + t.day;
  const std::string shift = std::to_string(op.GetField(rfShiftDays));
  switch (op.GetField(rfSubType)) {
    case ttBefore: text += t.no + ' ' + shift + t.days_before; break;
    case ttAfter: text += t.no + ' ' + shift + t.days_after; break;
    default: break;
  }
}

// "の子の日", " 最初の子の日" or " 最後の子の日": every, the first or the last day of a branch.
void AppendBranchOccurrence(uint32_t occurrence, const std::string& branch, std::string& text) {
  const TTextPieces& t = Pieces();
  switch (occurrence) {
    case ocEvery: text += t.no + branch + t.of_day; break;
    case ocFirst: text += t.first_of + branch + t.of_day; break;
    case ocLast: text += t.last_of + branch + t.of_day; break;
    default: break;
  }
}

// Day mode 支日: the days of a branch in the month.
void AppendBranchDays(const THolidayOp& op, std::string& text) {
  AppendBranchOccurrence(op.GetField(rfSubType), NameOf(BranchNames(), op.GetField(rfBranch)),
                         text);
}

// Day mode 土用: which days of the doyo periods.
void AppendDoyoDays(const THolidayOp& op, std::string& text) {
  const TTextPieces& t = Pieces();
  text += t.doyo;
  switch (op.GetField(rfSubType)) {
    case dyEveryDay: text += t.every_day; break;
    case dyEveryNDays: text += std::to_string(op.GetField(rfNumber)) + t.every_n_days; break;
    case dyFirstDay: text += t.doyo_first; break;
    case dyLastDay: text += t.doyo_last; break;
    case dyBranch:
      AppendBranchOccurrence(op.GetField(rfOccurrence),
                             NameOf(BranchNames(), op.GetField(rfBranch)), text);
      break;
    case dyWeekdays: text += WeekdayText(op.GetField(rfWeekdays)); break;
    default: break;
  }
}

}  // namespace

std::string WeekdayText(uint32_t mask) {
  if ((mask & kAllWeekdays) == 0) return {};
  std::string text = " (";
  bool first = true;
  for (int w = wdSunday; w <= wdSaturday; ++w) {
    if ((mask & WeekdayBit(w)) == 0) continue;
    if (!first) text += ',';
    text += WeekdayNames()[static_cast<size_t>(WeekdayIndex(w))];
    first = false;
  }
  text += Pieces().weekday_tail;
  return text;
}

std::string YearMonthText(uint32_t ym) {
  if (ym >= kOpenEndYM) return " --- ";
  std::string text = std::to_string(ym / 100);
  const uint32_t month = ym % 100;
  if (month == 0) {
    text += Pieces().year;
  } else {
    text += month < 10 ? "/0" : "/";
    text += std::to_string(month);
  }
  return text;
}

std::string THolidayOp::DateText() const {
  if (Rec == nullptr) return {};
  std::string text = MonthsText(*this);
  if (!GetFlag(flDayMode)) {
    AppendMaskDays(*this, text);
    return text;
  }
  switch (GetField(rfDayMode)) {
    case dmMonthEnd: AppendMonthEndDays(*this, text); break;
    case dmNthWeek: AppendNthWeekDays(*this, text); break;
    case dmPeriod: AppendPeriodDays(*this, text); break;
    case dmSolarTerm: AppendSolarTermDays(*this, text); break;
    case dmBranch: AppendBranchDays(*this, text); break;
    case dmDoyo: AppendDoyoDays(*this, text); break;
    default: break;  // dmUnusedAfterPeriod and dmUnusedAfterDoyo describe no days
  }
  return text;
}

std::string THolidayOp::YearsText() const {
  if (Rec == nullptr) return {};
  const TTextPieces& t = Pieces();
  std::string text;
  switch (GetField(rfYearType)) {
    case ytEveryYear: text = t.every_year; break;
    case ytEvenYears: text = t.even_years; break;
    case ytOddYears: text = t.odd_years; break;
    default:  // ytInterval
      text = std::to_string(GetField(rfYearInterval)) + t.year_interval;
      break;
  }
  if ((Rec->YearSpec & kYearExceptMarkerBits) == kYearExceptMarker)
    text += t.de + std::to_string(GetField(rfYearExcept)) + t.years_excluded;
  return text;
}

std::string THolidayOp::RowText() const {
  if (Rec == nullptr) return {};
  std::string line;
  AppendQuoted(line, GetText(0));
  line += ',';
  AppendQuoted(line, DateText());
  line += ',';
  line += NameOf(SizeNames(), GetField(rfSize));
  line += ',';
  line += NameOf(SubstMarks(), GetField(rfSubstType));
  line += ',';
  line += YearMonthText(GetField(rfStart));
  line += ',';
  line += YearMonthText(GetField(rfEnd));
  line += ',';
  line += YearsText();
  line += ',';
  AppendQuoted(line, GetText(1));
  return line;
}

std::string THolidayOp::DisplayName(int year) const {
  if (Rec == nullptr) return {};
  if (!GetFlag(flAnniversary)) return GetText(0);
  const int64_t years = static_cast<int64_t>(year) - static_cast<int64_t>(GetField(rfStart) / 100);
  return GetText(0) + ":" + std::to_string(years);
}

}  // namespace hol
