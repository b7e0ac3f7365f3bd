// The list's and the rule dialog's descriptions of a rule in English. The core composes them in
// Japanese word order for files and holidef; an English window composes its own from the rule's
// fields, with the almanac's names from the translated tables.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace hol {

class THolidayOp;

// True when the windows speak English (the installed translation says so).
bool RuleTextsInEnglish();

// The rule's days in English: "Jan 1", "Jan, week 2 (Mon)", "Mar, Shunbun", "every month, last
// day".
QString EnglishDateText(const THolidayOp& op);
// The rule's years in English: "every year", "every 4 years, except every 100 years".
QString EnglishYearsText(const THolidayOp& op);
// A start or end month in English: "2000/01", "2000", " --- " for an open end.
QString EnglishYearMonthText(uint32_t ym);
// The list row's texts (name, date, size, substitution, start, end, years, comment) with the
// composed ones in English.
QStringList EnglishRowTexts(const THolidayOp& op, QStringList japanese);

}  // namespace hol
