// make-holiday-def: writes Holiday.def, the national holidays of Japan as rules of kind 祝日.
//
// Usage: make-holiday-def <output.def>
//
// The table below follows 国民の祝日に関する法律 (in force from 20 July 1948) with every
// amendment since, and the special laws that made single days holidays (1959, 1989, 1990, 1993,
// 2019) or moved holidays for the Tokyo Olympic and Paralympic Games (2020, 2021). Each row is
// one rule with the span of year-months in which it applied; a rule that took effect inside a
// month starts at that month. Substitute holidays (振替休日) and citizens' holidays (国民の休日)
// are not listed: the program derives them from these rules, so every rule carries a
// substitution type. The file is written by the program's own writer (code page 932, CR LF).

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// How a national holiday finds its day in the year.
enum class DateRule {
  Fixed,          // a fixed month and day
  NthMonday,      // the N-th Monday of a month (the Happy Monday amendments)
  SpringEquinox,  // the day the solar term 春分 begins (in March)
  AutumnEquinox,  // the day the solar term 秋分 begins (in September)
};

// One national holiday rule of the law, with its span.
struct LawRow {
  const char* name;  // UTF-8
  DateRule rule;
  int month;            // 1..12
  int day_or_week;      // day of month (Fixed) or N of the N-th Monday (NthMonday)
  uint32_t start_ym;    // first year-month in which the rule applies
  uint32_t end_ym;      // last year-month; kOpenEndYM while the rule stands
  const char* comment;  // UTF-8: what it is, its span and its law
};

constexpr uint32_t kOpen = kOpenEndYM;
constexpr uint32_t kLaw1948 = 194807;  // 国民の祝日に関する法律, in force from 1948-07-20

// Every national holiday rule, in calendar order; one-off days at the end.
constexpr LawRow kLawRows[] = {
    {"元日", DateRule::Fixed, 1, 1, kLaw1948, kOpen,
     "1月1日。国民の祝日に関する法律（1948年7月20日施行）から"},
    {"成人の日", DateRule::Fixed, 1, 15, kLaw1948, 199912, "1月15日。1948年の祝日法から1999年まで"},
    {"成人の日", DateRule::NthMonday, 1, 2, 200001, kOpen,
     "1月の第2月曜日。1998年の改正（2000年1月1日施行）から"},
    {"建国記念の日", DateRule::Fixed, 2, 11, 196612, kOpen,
     "2月11日。1966年の改正と同年12月9日の政令で定まり、1967年から"},
    {"天皇誕生日", DateRule::Fixed, 2, 23, 201904, kOpen,
     "2月23日。皇室典範特例法による改正（2019年4月30日施行）から、2020年が最初"},
    {"春分の日", DateRule::SpringEquinox, 3, 0, kLaw1948, kOpen,
     "春分日（24節気の春分の日）。1948年の祝日法から"},
    {"天皇誕生日", DateRule::Fixed, 4, 29, kLaw1948, 198902,
     "4月29日。1948年の祝日法から1988年まで（1989年2月17日の改正でみどりの日に）"},
    {"みどりの日", DateRule::Fixed, 4, 29, 198902, 200612,
     "4月29日。1989年の改正（2月17日施行）から2006年まで"},
    {"昭和の日", DateRule::Fixed, 4, 29, 200701, kOpen,
     "4月29日。2005年の改正（2007年1月1日施行）から"},
    {"憲法記念日", DateRule::Fixed, 5, 3, kLaw1948, kOpen, "5月3日。1948年の祝日法から"},
    {"みどりの日", DateRule::Fixed, 5, 4, 200701, kOpen,
     "5月4日。2005年の改正（2007年1月1日施行）から（2006年までの5月4日は国民の休日）"},
    {"こどもの日", DateRule::Fixed, 5, 5, kLaw1948, kOpen, "5月5日。1948年の祝日法から"},
    {"海の日", DateRule::Fixed, 7, 20, 199601, 200212,
     "7月20日。1995年の改正（1996年1月1日施行）から2002年まで"},
    {"海の日", DateRule::NthMonday, 7, 3, 200301, 201912,
     "7月の第3月曜日。2001年の改正（2003年1月1日施行）から2019年まで"},
    {"海の日", DateRule::NthMonday, 7, 3, 202201, kOpen,
     "7月の第3月曜日。2022年から（2020年と2021年は特別措置法で移動）"},
    {"山の日", DateRule::Fixed, 8, 11, 201601, 201912,
     "8月11日。2014年の改正（2016年1月1日施行）から2019年まで"},
    {"山の日", DateRule::Fixed, 8, 11, 202201, kOpen,
     "8月11日。2022年から（2020年と2021年は特別措置法で移動）"},
    {"敬老の日", DateRule::Fixed, 9, 15, 196606, 200212,
     "9月15日。1966年の改正（6月25日施行）から2002年まで"},
    {"敬老の日", DateRule::NthMonday, 9, 3, 200301, kOpen,
     "9月の第3月曜日。2001年の改正（2003年1月1日施行）から"},
    {"秋分の日", DateRule::AutumnEquinox, 9, 0, kLaw1948, kOpen,
     "秋分日（24節気の秋分の日）。1948年の祝日法から"},
    {"体育の日", DateRule::Fixed, 10, 10, 196606, 199912,
     "10月10日。1966年の改正（6月25日施行）から1999年まで"},
    {"体育の日", DateRule::NthMonday, 10, 2, 200001, 201912,
     "10月の第2月曜日。1998年の改正（2000年1月1日施行）から2019年まで"},
    {"スポーツの日", DateRule::NthMonday, 10, 2, 202201, kOpen,
     "10月の第2月曜日。2018年の改正で体育の日を改称（2020年1月1日施行）、"
     "2022年から（2020年と2021年は特別措置法で移動）"},
    {"文化の日", DateRule::Fixed, 11, 3, kLaw1948, kOpen, "11月3日。1948年の祝日法から"},
    {"勤労感謝の日", DateRule::Fixed, 11, 23, kLaw1948, kOpen, "11月23日。1948年の祝日法から"},
    {"天皇誕生日", DateRule::Fixed, 12, 23, 198902, 201904,
     "12月23日。1989年の改正（2月17日施行）から2018年まで（2019年4月30日施行の改正で2月23日に）"},

    // Holidays moved for the Tokyo Olympic and Paralympic Games.
    {"海の日", DateRule::Fixed, 7, 23, 202007, 202007,
     "2020年は7月23日。東京オリンピック・パラリンピック特別措置法（2018年改正）による移動"},
    {"スポーツの日", DateRule::Fixed, 7, 24, 202007, 202007,
     "2020年は7月24日。東京オリンピック・パラリンピック特別措置法（2018年改正）による移動"},
    {"山の日", DateRule::Fixed, 8, 10, 202008, 202008,
     "2020年は8月10日。東京オリンピック・パラリンピック特別措置法（2018年改正）による移動"},
    {"海の日", DateRule::Fixed, 7, 22, 202107, 202107,
     "2021年は7月22日。東京オリンピック・パラリンピック特別措置法（2020年改正）による移動"},
    {"スポーツの日", DateRule::Fixed, 7, 23, 202107, 202107,
     "2021年は7月23日。東京オリンピック・パラリンピック特別措置法（2020年改正）による移動"},
    {"山の日", DateRule::Fixed, 8, 8, 202108, 202108,
     "2021年は8月8日（日曜日のため9日が振替休日）。東京オリンピック・パラリンピック特別措置法"
     "（2020年改正）による移動"},

    // Single days made holidays by their own laws.
    {"皇太子明仁親王の結婚の儀", DateRule::Fixed, 4, 10, 195904, 195904,
     "1959年4月10日だけの休日。結婚の儀の行われる日を休日とする法律（1959年）による"},
    {"昭和天皇の大喪の礼", DateRule::Fixed, 2, 24, 198902, 198902,
     "1989年2月24日だけの休日。大喪の礼の行われる日を休日とする法律（1989年）による"},
    {"即位礼正殿の儀", DateRule::Fixed, 11, 12, 199011, 199011,
     "1990年11月12日だけの休日。即位礼正殿の儀の行われる日を休日とする法律（1990年）による"},
    {"皇太子徳仁親王の結婚の儀", DateRule::Fixed, 6, 9, 199306, 199306,
     "1993年6月9日だけの休日。結婚の儀の行われる日を休日とする法律（1993年）による"},
    {"天皇の即位の日", DateRule::Fixed, 5, 1, 201905, 201905,
     "2019年5月1日だけの休日。天皇の即位の日及び即位礼正殿の儀の行われる日を休日とする法律"
     "（2018年）による（前後の4月30日と5月2日は国民の休日）"},
    {"即位礼正殿の儀", DateRule::Fixed, 10, 22, 201910, 201910,
     "2019年10月22日だけの休日。天皇の即位の日及び即位礼正殿の儀の行われる日を休日とする法律"
     "（2018年）による"},
};

constexpr uint32_t kTermSpring = 0;   // solar term index of 春分 (TermNames)
constexpr uint32_t kTermAutumn = 12;  // solar term index of 秋分

// Checks a row for mistakes of the table itself; returns an empty text when it is sound.
std::string RowFault(const LawRow& row) {
  if (row.month < 1 || row.month > 12) return "month out of range";
  if (row.start_ym > row.end_ym) return "span ends before it starts";
  if (row.start_ym % 100 < 1 || row.start_ym % 100 > 12) return "start is not a month";
  switch (row.rule) {
    case DateRule::Fixed:
      // Checked against a leap year so that no real day is refused.
      if (!IsValidDate(2000, row.month, row.day_or_week)) return "no such day";
      if (row.start_ym == row.end_ym && row.start_ym % 100 != static_cast<uint32_t>(row.month))
        return "one-off day outside its month";
      break;
    case DateRule::NthMonday:
      if (row.day_or_week < 1 || row.day_or_week > 5) return "week out of range";
      break;
    case DateRule::SpringEquinox:
      if (row.month != 3) return "春分 lies in March";
      break;
    case DateRule::AutumnEquinox:
      if (row.month != 9) return "秋分 lies in September";
      break;
  }
  return {};
}

// Fills a rule record from a row of the table.
void FillRule(const LawRow& row, THolidayData& rec) {
  THolidayOp op(&rec);
  op.ClearRule();
  op.SetField(rfKind, rkHoliday);
  op.SetField(rfSubstType, stLater);
  op.SetField(rfBlockDays, WeekdayBit(wdSunday));
  op.SetField(rfStart, row.start_ym);
  op.SetField(rfEnd, row.end_ym);
  op.SetField(rfMonthMode, mmListedMonths);  // so that the rule counts as a national holiday
  op.SetField(rfMonthMask, MonthBit(row.month));
  switch (row.rule) {
    case DateRule::Fixed: op.SetField(rfDayMask, DayBit(row.day_or_week)); break;
    case DateRule::NthMonday:
      op.SetFlag(flDayMode, true);
      op.SetField(rfDayMode, dmNthWeek);
      op.SetField(rfNumber, WeekOfMonthBit(row.day_or_week));
      op.SetField(rfWeekdays, WeekdayBit(wdMonday));
      break;
    case DateRule::SpringEquinox:
    case DateRule::AutumnEquinox:
      op.SetFlag(flDayMode, true);
      op.SetField(rfDayMode, dmSolarTerm);
      op.SetField(rfSubType, ttOnDay);
      op.SetField(rfNumber, row.rule == DateRule::SpringEquinox ? kTermSpring : kTermAutumn);
      break;
  }
  op.SetText(0, Sjis(row.name));
  op.SetText(1, Sjis(row.comment));
}

int Run(const char* out_path) {
  THolidays list;
  for (const LawRow& row : kLawRows) {
    if (std::string fault = RowFault(row); !fault.empty()) {
      std::fprintf(stderr, "make-holiday-def: %s %u: %s\n", row.name, row.start_ym, fault.c_str());
      return 1;
    }
    THolidayData rec;
    FillRule(row, rec);
    if (list.FindSame(rec) != nullptr) {
      std::fprintf(stderr, "make-holiday-def: %s %u is listed twice\n", row.name, row.start_ym);
      return 1;
    }
    list.AddOrReplace(rec);
  }
  list.Sort();
  list.SaveToFile(out_path);
  std::printf("%d rules written to %s\n", list.Count(), out_path);
  return 0;
}

}  // namespace
}  // namespace hol

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-holiday-def <output.def>\n");
    return 2;
  }
  try {
    return hol::Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-holiday-def: %s\n", e.what());
    return 1;
  }
}
