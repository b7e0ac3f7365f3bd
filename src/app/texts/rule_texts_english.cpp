// English descriptions of a rule for the windows (see rule_texts_english.h).
#include "app/texts/rule_texts_english.h"

#include <QCoreApplication>
#include <bit>

#include "common/date_serial.h"
#include "controls/name_texts.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "rules/rule_layout.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The numbers whose bits are set in mask, bit(1) … bit(last), joined by ","; runs of three or more
// as first–last.
template <typename Bit>
QString ListOf(uint32_t mask, int last, Bit bit) {
  // Trace with mask bits 1, 2, 3 and 5 and last 5: the run 1–3 becomes "1-3", the lone 5 stays
  // "5", giving "1-3,5". A run of two, bits 2 and 3, already gives "2-3".
  QStringList items;
  int n = 1;
  while (n <= last) {
    if ((mask & bit(n)) == 0) {
      ++n;
      continue;
    }
    int end = n;
    while (end < last && (mask & bit(end + 1)) != 0) ++end;
    if (end == n) {
      items << QString::number(n);
    } else {
      items << QStringLiteral("%1-%2").arg(n).arg(end);
    }
    // Jumping past the run's end skips the bits already written.
    n = end + 1;
  }
  return items.join(QLatin1Char(','));
}

QString MonthName(int month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // month must be 1 to 12, because the table is indexed from zero.
  return QString::fromLatin1(kNames[month - 1]);
}

// " (Mon,Fri)" for the weekdays of a mask, or nothing.
QString Weekdays(uint32_t mask) {
  QStringList names;
  // Weekdays are listed from Sunday to Saturday in enumeration order, whatever order the bits were
  // set in.
  for (int w = wdSunday; w <= wdSaturday; ++w) {
    if ((mask & WeekdayBit(w)) != 0) names << WeekdayText(WeekdayIndex(w));
  }
  // An empty mask gives an empty string, so callers append the result directly and "last" stays
  // "last".
  return names.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(names.join(QLatin1Char(',')));
}

QString Months(const THolidayOp& op) {
  switch (op.GetField(rfMonthMode)) {
    case mmEveryMonth: return QStringLiteral("every month");
    case mmListedMonths: {
      const uint32_t mask = op.GetField(rfMonthMask);
      // Old-calendar months stay as numbers, for example "old calendar month 1-3", not Gregorian
      // names.
      if (op.GetFlag(flOldCalendar)) {
        return QStringLiteral("old calendar month %1").arg(ListOf(mask, 12, MonthBit));
      }
      QStringList names;
      for (int m = 1; m <= 12; ++m) {
        if ((mask & MonthBit(m)) != 0) names << MonthName(m);
      }
      return names.join(QLatin1Char(','));
    }
    case mmWeekOfYear: return QStringLiteral("week %1 of the year").arg(op.GetField(rfWeekNo));
    case mmOddWeeks: return QStringLiteral("odd weeks of the year");
    // Month modes not matched above read as even weeks.
    default: return QStringLiteral("even weeks of the year");
  }
}

QString Branch(uint32_t index) { return BranchDayText(static_cast<int>(index)); }

QString BranchOccurrence(uint32_t occurrence, uint32_t branch) {
  switch (occurrence) {
    case ocFirst: return QStringLiteral("first ") + Branch(branch);
    case ocLast: return QStringLiteral("last ") + Branch(branch);
    // Occurrence values other than first and last read as "every".
    default: return QStringLiteral("every ") + Branch(branch);
  }
}

QString MonthEndDays(const THolidayOp& op) {
  if (op.GetField(rfSubType) == meLastWeekday) {
    return QStringLiteral("last") + Weekdays(op.GetField(rfWeekdays));
  }
  return QStringLiteral("last day");
}

QString NthWeekDays(const THolidayOp& op) {
  const uint32_t weeks = op.GetField(rfNumber);
  QString text;
  // A zero week mask sets no week limit, so the text is "every week".
  if (weeks == 0) {
    text = QStringLiteral("every week");
  } else {
    // popcount picks singular or plural: two set bits give "weeks " plus the list, and one bit
    // gives "week ".
    text = (std::popcount(weeks) > 1 ? QStringLiteral("weeks ") : QStringLiteral("week ")) +
           ListOf(weeks, 5, WeekOfMonthBit);
  }
  return text + Weekdays(op.GetField(rfWeekdays));
}

QString PeriodDays(const THolidayOp& op) {
  const uint32_t number = op.GetField(rfNumber);
  QString which;
  switch (op.GetField(rfSubType)) {
    case ptEveryDay: which = QStringLiteral("every day"); break;
    case ptEveryNDays: which = QStringLiteral("every %1 days").arg(number); break;
    case ptDigit: which = QStringLiteral("days ending in %1").arg(number); break;
    case ptBranch: which = Branch(number); break;
    // Weekdays returns " (Mon,Fri)" with a leading space. trimmed drops that space, so the part
    // after the colon reads "(Mon,Fri)".
    case ptWeekdays: which = Weekdays(op.GetField(rfWeekdays)).trimmed(); break;
    default: break;
  }
  // Example: span 3, from day 10, every 2 days gives "3 days from day 10: every 2 days".
  return QStringLiteral("%1 days from day %2: %3")
      .arg(op.GetField(rfSpanDays))
      .arg(op.GetField(rfFromDay))
      .arg(which);
}

QString SolarTermDays(const THolidayOp& op) {
  const QString term = TermText(static_cast<int>(op.GetField(rfNumber)));
  const uint32_t shift = op.GetField(rfShiftDays);
  // ttBefore with shift 3 gives "3 days before " and the term's name. Other subtypes give the term
  // name alone.
  switch (op.GetField(rfSubType)) {
    case ttBefore: return QStringLiteral("%1 days before %2").arg(shift).arg(term);
    case ttAfter: return QStringLiteral("%1 days after %2").arg(shift).arg(term);
    default: return term;
  }
}

QString DoyoDays(const THolidayOp& op) {
  switch (op.GetField(rfSubType)) {
    case dyEveryDay: return QStringLiteral("Doyo, every day");
    case dyEveryNDays: return QStringLiteral("Doyo, every %1 days").arg(op.GetField(rfNumber));
    case dyFirstDay: return QStringLiteral("Doyo, first day");
    case dyLastDay: return QStringLiteral("Doyo, last day");
    case dyBranch:
      return QStringLiteral("Doyo, ") +
             BranchOccurrence(op.GetField(rfOccurrence), op.GetField(rfBranch));
    case dyWeekdays: return QStringLiteral("Doyo") + Weekdays(op.GetField(rfWeekdays));
    default: return QStringLiteral("Doyo");
  }
}

// The days within the months: listed days, or the day mode's own words.
QString Days(const THolidayOp& op) {
  // Without the day-mode flag the rule lists days of the month, and a zero day mask means every
  // day of those months.
  if (!op.GetFlag(flDayMode)) {
    const uint32_t mask = op.GetField(rfDayMask);
    return mask == 0 ? QStringLiteral("every day") : ListOf(mask, 31, DayBit);
  }
  switch (op.GetField(rfDayMode)) {
    case dmMonthEnd: return MonthEndDays(op);
    case dmNthWeek: return NthWeekDays(op);
    case dmPeriod: return PeriodDays(op);
    case dmSolarTerm: return SolarTermDays(op);
    // The branch day mode reads its occurrence from rfSubType, while Doyo reads it from
    // rfOccurrence.
    case dmBranch: return BranchOccurrence(op.GetField(rfSubType), op.GetField(rfBranch));
    case dmDoyo: return DoyoDays(op);
    default: return {};  // the unused day modes describe no days
  }
}

}  // namespace

bool RuleTextsInEnglish() {
  // The English translation answers "en" for the language of the composed rule texts.
  return QCoreApplication::translate("rule_texts", "ja", "the language of the rule descriptions") ==
         QLatin1String("en");
}

QString EnglishDateText(const THolidayOp& op) {
  // An op with no record gives empty text, and the other composers below check the same thing
  // first.
  if (op.Rec == nullptr) return {};
  const QString months = Months(op);
  const QString days = Days(op);
  // Day modes that describe no days leave only the months.
  if (days.isEmpty()) return months;
  // "Jan 1" for one listed month and listed days; a comma everywhere else.
  const bool plain = !op.GetFlag(flDayMode) && op.GetField(rfDayMask) != 0 &&
                     op.GetField(rfMonthMode) == mmListedMonths && !op.GetFlag(flOldCalendar) &&
                     std::popcount(op.GetField(rfMonthMask)) == 1;
  // Trace: only Jan with day 1 gives "Jan 1". Jan and Feb with day 1 give "Jan,Feb, 1". Jan with
  // week 2 Monday gives "Jan, week 2 (Mon)".
  return months + (plain ? QStringLiteral(" ") : QStringLiteral(", ")) + days;
}

QString EnglishYearsText(const THolidayOp& op) {
  if (op.Rec == nullptr) return {};
  QString text;
  switch (op.GetField(rfYearType)) {
    case ytEveryYear: text = QStringLiteral("every year"); break;
    case ytEvenYears: text = QStringLiteral("even years"); break;
    case ytOddYears: text = QStringLiteral("odd years"); break;
    // Year types other than the three named ones are read as an interval from rfYearInterval.
    default: text = QStringLiteral("every %1 years").arg(op.GetField(rfYearInterval)); break;
  }
  // The except clause comes from the raw YearSpec bits, not from a field, and is added only when
  // the marker bits equal kYearExceptMarker.
  if ((op.Rec->YearSpec & kYearExceptMarkerBits) == kYearExceptMarker) {
    text += QStringLiteral(", except every %1 years").arg(op.GetField(rfYearExcept));
  }
  return text;
}

QString EnglishYearMonthText(uint32_t ym) {
  // Any value at or above kOpenEndYM is an open end.
  if (ym >= kOpenEndYM) return QStringLiteral(" --- ");
  // ym holds year*100+month, so 200001 gives "2000/01". Month 0 means the whole year, so 200000
  // gives "2000".
  const uint32_t month = ym % 100;
  if (month == 0) return QString::number(ym / 100);
  return QStringLiteral("%1/%2").arg(ym / 100).arg(month, 2, 10, QLatin1Char('0'));
}

QStringList EnglishRowTexts(const THolidayOp& op, QStringList japanese) {
  // name, date, size, substitution, start, end, years, comment
  if (japanese.size() < 7 || op.Rec == nullptr) return japanese;
  static const char* const kSizes[] = {"L", "M", "S", "XS"};
  const uint32_t size = op.GetField(rfSize);
  japanese[1] = EnglishDateText(op);
  // Sizes 0 to 3 map to L, M, S and XS, and a larger size keeps the given text. Columns 0, 3 and 7
  // are never touched.
  if (size < 4) japanese[2] = QString::fromLatin1(kSizes[size]);
  japanese[4] = EnglishYearMonthText(op.GetField(rfStart));
  japanese[5] = EnglishYearMonthText(op.GetField(rfEnd));
  japanese[6] = EnglishYearsText(op);
  return japanese;
}

}  // namespace hol
