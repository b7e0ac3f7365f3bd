// The titles of the calendar's years and months with their era years (和暦), in the window's
// language: "2027年 (令和9年)" in Japanese, "2027 (Reiwa 9)" through the English translation.
// The era years come from the system's Japanese calendar (common/era_year.h).
#pragma once

#include <QString>

#include "common/date_serial.h"

namespace hol {

// True when the translation gives the eras their English names ("Reiwa 9" for 令和9年).
bool EraNamesInEnglish();

// The era years of the days first .. last as the window names them: "令和9年",
// "平成31年/令和元年" for a span over an era's change, "Reiwa 9" in English; empty when none of the
// days has an era year (before 1873).
QString EraYearsShown(DateSerial first, DateSerial last);

// The title of a year with its era years: "2027年 (令和9年)", "2019年 (平成31年/令和元年)",
// "1872年" without one; English "2027 (Reiwa 9)".
QString YearTitle(int year);

// The title of a month with the era years of its days: "2019年 (平成31年) 4月",
// "2019年 (令和元年) 5月"; English "5/2019 (Reiwa 1)".
QString MonthTitle(int year, int month);

// The name of a month 1..12 over its days in a year's grid: "1月" .. "12月" (English "January"
// .. "December"); empty for another number.
QString MonthCaption(int month);

}  // namespace hol
