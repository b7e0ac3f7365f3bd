// The JSON line that `holidef days` prints for one date.
#pragma once

#include <string>

#include "common/date_serial.h"
#include "export/utf8_names.h"
#include "rules/holidays.h"

namespace hol {

// Writes one compact JSON object per date from a collection; keeps the UTF-8 names it made.
class TDayJsonWriter {
 public:
  explicit TDayJsonWriter(const THolidays& holidays);

  // Asks the collection for the date and appends its JSON object and a line feed to out.
  void Append(DateSerial date, std::string& out);

 private:
  const THolidays& holidays_;
  TDayQuery query_;
  THolidayOp op_;
  TUtf8NameCache names_;
};

}  // namespace hol
