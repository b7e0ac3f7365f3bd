// Titles of years and months with their era years.
#include "controls/calendar_titles.h"

#include <QCoreApplication>
#include <array>
#include <vector>

#include "common/era_year.h"

namespace hol {
namespace {

// QT_TRANSLATE_NOOP only marks these captions for translation; MonthCaption translates them at run
// time in the same context.
constexpr std::array<const char*, 12> kMonthCaptions = {
    QT_TRANSLATE_NOOP("TCalendarTitles", "1月"),  QT_TRANSLATE_NOOP("TCalendarTitles", "2月"),
    QT_TRANSLATE_NOOP("TCalendarTitles", "3月"),  QT_TRANSLATE_NOOP("TCalendarTitles", "4月"),
    QT_TRANSLATE_NOOP("TCalendarTitles", "5月"),  QT_TRANSLATE_NOOP("TCalendarTitles", "6月"),
    QT_TRANSLATE_NOOP("TCalendarTitles", "7月"),  QT_TRANSLATE_NOOP("TCalendarTitles", "8月"),
    QT_TRANSLATE_NOOP("TCalendarTitles", "9月"),  QT_TRANSLATE_NOOP("TCalendarTitles", "10月"),
    QT_TRANSLATE_NOOP("TCalendarTitles", "11月"), QT_TRANSLATE_NOOP("TCalendarTitles", "12月")};

}  // namespace

bool EraNamesInEnglish() {
  // The English translation answers "en" for the language of the era names.
  return QCoreApplication::translate("TCalendarTitles", "ja", "the language of the era names") ==
         QLatin1String("en");
}

// The era years are formatted by the English or the Japanese formatter, according to the current
// translation.
QString EraYearsShown(DateSerial first, DateSerial last) {
  const std::vector<TEraYear> eras = EraYearsBetween(first, last);
  return QString::fromStdString(EraNamesInEnglish() ? EnglishEraYearsText(eras)
                                                    : EraYearsText(eras));
}

QString YearTitle(int year) {
  // Spanning the whole year lets a year with an era change list both era years.
  const QString eras = EraYearsShown(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31));
  if (eras.isEmpty()) return QCoreApplication::translate("TCalendarTitles", "%1年").arg(year);
  return QCoreApplication::translate("TCalendarTitles", "%1年 (%2)").arg(year).arg(eras);
}

QString MonthTitle(int year, int month) {
  const QString eras =
      EraYearsShown(EncodeDate(year, month, 1), EncodeDate(year, month, DaysInMonth(year, month)));
  if (eras.isEmpty())
    return QCoreApplication::translate("TCalendarTitles", "%1年 %2月").arg(year).arg(month);
  // The placeholders are filled by their numbers, not their positions: %1 takes the year, %2 the
  // month and %3 the era years, so a translation can place them freely.
  return QCoreApplication::translate("TCalendarTitles", "%1年 (%3) %2月")
      .arg(year)
      .arg(month)
      .arg(eras);
}

QString MonthCaption(int month) {
  // Months outside 1..12 would index past kMonthCaptions.
  if (month < 1 || month > 12) return {};
  return QCoreApplication::translate("TCalendarTitles",
                                     kMonthCaptions[static_cast<size_t>(month - 1)]);
}

}  // namespace hol
