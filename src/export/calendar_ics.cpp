/*
 * Writes an iCalendar text covering From..To inclusive, with one all-day VEVENT for each entry of
 * each day whose kind has its bit set in request.Kinds. Every event shares the request's DTSTAMP
 * and carries a UID built from the kind, the entry and the date, so repeated occurrences of one
 * rule stay distinct. The number written is stored through events when it is not null. A From
 * after To gives a calendar with no events.
 */
#include "export/calendar_ics.h"

#include "common/platform.h"
#include "export/ics_text.h"
#include "export/utf8_names.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// The last date a four-digit year can write.
const DateSerial kLastDate = EncodeDate(9999, 12, 31);

}  // namespace

// The time is formatted as UTC with the trailing Z, as iCalendar stamps take it.
std::string IcsStampAt(std::time_t time) {
  const std::tm utc = platform::UtcTime(time);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// A date stamp is that date at midnight UTC.
std::string IcsStampOn(DateSerial date) { return IcsDate(date) + "T000000Z"; }

std::string CalendarIcs(const THolidays& holidays, const TIcsRequest& request, int* events) {
  const TUtf8Tables& tables = TUtf8Tables::Get();
  const std::string stamp = "DTSTAMP:" + request.Stamp;
  TUtf8NameCache names;
  TUtf8NameCache comments;
  THolidayOp op;
  TDayQuery query(holidays);
  int count = 0;
  std::string text;
  AppendIcsLine(text, "BEGIN:VCALENDAR");
  AppendIcsLine(text, "VERSION:2.0");
  AppendIcsLine(text, "PRODID:-//holidef//Holiday definitions//JA");
  AppendIcsLine(text, "CALSCALE:GREGORIAN");
  AppendIcsLine(text, "METHOD:PUBLISH");
  for (DateSerial date = request.From; date <= request.To; ++date) {
    const TDayAnswer day = query.Entries(date);
    const int year = DecodeDate(date).year;
    for (const THolidayData* entry : day.Entries) {
      if (entry == nullptr) continue;
      op.Read(entry);
      const uint32_t kind = op.GetField(rfKind);
      // Kinds is a bit mask indexed by kind, so kind 3 is written only when bit 8 (1u << 3) is
      // set.
      if ((request.Kinds & (1u << kind)) == 0) continue;
      ++count;
      AppendIcsLine(text, "BEGIN:VEVENT");
      AppendIcsLine(text, "UID:" + IcsUid(kind, entry->StartYM, entry->Name, date));
      AppendIcsLine(text, stamp);
      AppendIcsLine(text, "DTSTART;VALUE=DATE:" + IcsDate(date));
      // An all-day event without DTEND lasts the one day; that keeps 9999-12-31 writable.
      if (date < kLastDate) AppendIcsLine(text, "DTEND;VALUE=DATE:" + IcsDate(date + 1));
      // The display name is taken for the event's own year, since a rule's name can differ from
      // year to year.
      AppendIcsLine(text, "SUMMARY:" + IcsEscapeText(names.Get(entry, op.DisplayName(year))));
      if (!entry->Comment.empty()) {
        AppendIcsLine(text, "DESCRIPTION:" + IcsEscapeText(comments.Get(entry, entry->Comment)));
      }
      AppendIcsLine(text, "CATEGORIES:" + IcsEscapeText(tables.Kinds[kind]));
      // TRANSPARENT marks the events as not taking up busy time.
      AppendIcsLine(text, "TRANSP:TRANSPARENT");
      AppendIcsLine(text, "END:VEVENT");
    }
  }
  AppendIcsLine(text, "END:VCALENDAR");
  if (events != nullptr) *events = count;
  return text;
}

}  // namespace hol
