// The iCalendar reader of a build without libical: every calendar is refused with that reason.
#include "icalendar/ics_rules.h"

namespace hol {

TIcsConversion ConvertIcsText(std::string_view) {
  throw EIcsFormatError(
      "this build of the program reads no iCalendar files (built without libical)");
}

}  // namespace hol
