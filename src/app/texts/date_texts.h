// Dates as the editor's reports write them.
#pragma once

#include <QLatin1Char>
#include <QString>

#include "common/date_serial.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "rules/rule_names.h"

namespace hol {

// "2019/05/06 (月)".
inline QString DateWithWeekdayText(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  // The year is padded to four digits and the month and day to two, so 2019-5-6 gives
  // "2019/05/06". The weekday name is looked up after the day of week is turned into its table
  // index.
  return QStringLiteral("%1/%2/%3 (%4)")
      .arg(ymd.year, 4, 10, QLatin1Char('0'))
      .arg(ymd.month, 2, 10, QLatin1Char('0'))
      .arg(ymd.day, 2, 10, QLatin1Char('0'))
      .arg(WeekdayText(WeekdayIndex(DayOfWeek(date))));
}

}  // namespace hol
