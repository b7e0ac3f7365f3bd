// The calendar as an iCalendar file: one all-day event for every rule of the chosen kinds on
// every day of a range, as the day table gives them. holidef ics and the editor's export both
// write it with this code, so the same rules and range give the same bytes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "common/date_serial.h"

namespace hol {

class THolidays;

// What a calendar export writes.
struct TIcsRequest {
  DateSerial From = 0;   // first day
  DateSerial To = 0;     // last day, not before From
  uint8_t Kinds = 0xFF;  // bit k set: rules of kind k
  std::string Stamp;     // the DTSTAMP value of every event (IcsStampAt, IcsStampOn)
};

// A DTSTAMP value for a time: "YYYYMMDDTHHMMSSZ" in UTC.
std::string IcsStampAt(std::time_t time);
// A DTSTAMP value for a date at midnight UTC.
std::string IcsStampOn(DateSerial date);

// The iCalendar text (UTF-8, CR LF lines folded at 75 octets); events counts the events in it.
std::string CalendarIcs(const THolidays& holidays, const TIcsRequest& request,
                        int* events = nullptr);

}  // namespace hol
