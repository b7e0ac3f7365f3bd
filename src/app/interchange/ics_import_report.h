// What an iCalendar import did, in words for the user: the counts and every event left out with
// its reason.
#pragma once

#include <QString>

#include "icalendar/ics_import.h"

namespace hol {

// Why an event did not become a rule, in words (character: the character code page 932 cannot
// hold, UTF-8, for TIcsSkipReason::NotCp932).
QString IcsSkipReasonText(TIcsSkipReason reason, const std::string& character = {});

// One skipped event: "2024/01/08 (月) 会議: reason"; "----/--/--" without a start date.
QString IcsSkipLineText(const TIcsImportSkip& skip);

// Why a text could not be imported as a calendar, in words: not a calendar, or a calendar that
// does not end.
QString IcsFormatErrorText(const EIcsFormatError& error);

// The summary of an import from path: the events taken and skipped, then the skipped ones, at
// most kIcsListedSkips of them and how many more.
QString IcsImportSummaryText(const QString& path, const TIcsImportResult& result);

// The skipped events the summary lists one by one.
inline constexpr int kIcsListedSkips = 30;

}  // namespace hol
