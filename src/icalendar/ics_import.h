// Importing an iCalendar file into the rule collection: the events that a rule can hold exactly
// become rules of a kind, the others are counted with their reasons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "icalendar/ics_rules.h"

namespace hol {

class THolidays;

// An event of the file that did not become a rule.
struct TIcsImportSkip {
  TIcsSkipped Event;
  std::string Character;  // UTF-8: the character code page 932 cannot hold (NotCp932 only)
};

// What an import did.
struct TIcsImportResult {
  int Taken = 0;  // events that became rules (added or replacing a rule of the same identity)
  int Rules = 0;  // rules made: fewer than Taken when events of one month were merged
  std::vector<TIcsImportSkip> Skipped;
  TIcsZeroBytes ZeroBytes;  // the 0x00 bytes of the file, dropped before it was read
};

// The kind an event is imported as: the given kind; without one, the kind its CATEGORIES name
// (as holidef ics writes them), else 一般.
int IcsEventKind(const TIcsRule& rule, std::optional<int> kind);

// Imports the events of an iCalendar text: each becomes a rule of its kind (IcsEventKind), named
// by its SUMMARY and commented by its DESCRIPTION in code page 932; single events of one month
// with the same kind, name and comment share one rule; an event whose rule has the identity of
// an earlier event's rule is skipped. The rules are stored as one import (THolidays::AddRules),
// replacing rules of the collection with the same kind, start and name. Throws EIcsFormatError
// when the text is no calendar; the collection is then unchanged.
TIcsImportResult ImportIcsText(THolidays& holidays, std::string_view text, std::optional<int> kind);

// Reads a file and imports it; throws EInOutError when it cannot be read.
TIcsImportResult ImportIcsFile(THolidays& holidays, const std::string& path,
                               std::optional<int> kind);

}  // namespace hol
