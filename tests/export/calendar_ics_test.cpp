// The calendar as an iCalendar file, read back with libical (or, in a build without it, by the
// format's own rules): its events are the day table's entries of the chosen kinds, day by day,
// with their names, comments and kinds.
#include "export/calendar_ics.h"

#include <gtest/gtest.h>
#ifdef HOLIDAY_HAVE_LIBICAL
#include <libical/ical.h>
#endif

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/cp932.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

// One event as a calendar program shows it: day, title, note and category.
using TEvent = std::tuple<std::string, std::string, std::string, std::string>;

std::string DayText(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

#ifdef HOLIDAY_HAVE_LIBICAL
// The events libical reads from text; fails the test when it finds an error.
std::vector<TEvent> ParsedEvents(const std::string& text) {
  std::vector<TEvent> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (calendar == nullptr) {
    ADD_FAILURE() << "libical cannot read the file";
    return events;
  }
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(start.is_date);
    const icaltimetype end = icalcomponent_get_dtend(event);
    EXPECT_EQ(icaltime_as_timet(end) - icaltime_as_timet(start), 24 * 60 * 60);  // one whole day
    icalproperty* category = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
    const char* description = icalcomponent_get_description(event);
    events.emplace_back(DayText(start.year, start.month, start.day), icalcomponent_get_summary(event),
                        description != nullptr ? description : "",
                        category != nullptr ? icalproperty_get_categories(category) : "");
  }
  icalcomponent_free(calendar);
  return events;
}
#else
// Undoes the escapes of a text value (backslash, semicolon, comma and \n).
std::string Unescaped(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    out += (next == 'n' || next == 'N') ? '\n' : next;
  }
  return out;
}

// The events of text, read by the format's rules: CR LF lines of at most 75 octets, folded lines
// joined again, one VEVENT block inside one VCALENDAR; fails the test on anything else.
std::vector<TEvent> ParsedEvents(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF at " << pos;
      break;
    }
    EXPECT_LE(end - pos, 75u) << text.substr(pos, end - pos);
    const std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line[0] == ' ' && !lines.empty()) {
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
    pos = end + 2;
  }
  std::vector<TEvent> events;
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  bool inEvent = false;
  TEvent event;
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "a line without a value: " << line;
      continue;
    }
    const std::string name = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    if (line == "BEGIN:VEVENT") {
      EXPECT_FALSE(inEvent);
      inEvent = true;
      event = {};
    } else if (line == "END:VEVENT") {
      EXPECT_TRUE(inEvent);
      inEvent = false;
      events.push_back(event);
    } else if (inEvent && name == "DTSTART;VALUE=DATE") {
      EXPECT_EQ(value.size(), 8u);
      std::get<0>(event) = value.substr(0, 4) + "-" + value.substr(4, 2) + "-" + value.substr(6, 2);
    } else if (inEvent && name == "SUMMARY") {
      std::get<1>(event) = Unescaped(value);
    } else if (inEvent && name == "DESCRIPTION") {
      std::get<2>(event) = Unescaped(value);
    } else if (inEvent && name == "CATEGORIES") {
      std::get<3>(event) = Unescaped(value);
    }
  }
  EXPECT_FALSE(inEvent);
  return events;
}
#endif

// The events the day answers give for the days and kinds of a request.
std::vector<TEvent> DayTableEvents(const THolidays& holidays, const TIcsRequest& request) {
  std::vector<TEvent> events;
  THolidayOp op;
  for (DateSerial date = request.From; date <= request.To; ++date) {
    const TDayAnswer day = holidays.Day(date);
    const YMD ymd = DecodeDate(date);
    for (const THolidayData* entry : day.Entries) {
      op.Read(entry);
      const uint32_t kind = op.GetField(rfKind);
      if ((request.Kinds & (1u << kind)) == 0) continue;
      events.emplace_back(DayText(ymd.year, ymd.month, ymd.day), Cp932ToUtf8(op.DisplayName(ymd.year)),
                          Cp932ToUtf8(op.Rec->Comment), Cp932ToUtf8(KindNames()[kind]));
    }
  }
  return events;
}

TEST(CalendarIcs, EventsReadBackEqualTheDayTable) {
  THolidays holidays;
  holidays.LoadFromFile(HOLIDAY_SOURCE_DIR "/data/Holiday.def");
  // Texts that need escaping and folding, and a name that counts its years.
  holidays.AddOrReplace(
      test::RuleOf(rkAnniversary, "山田太郎").From(199002).OnDate(2, 12).Comment("誕生日, 東京; 〒100\\n二行目"));
  holidays.AddOrReplace(test::RuleOf(rkFunction, std::string(30, 'x') + "とても長い行事の名前がここに続きます")
                            .From(0)
                            .OnDate(7, 7)
                            .Comment(""));
  struct TCase {
    uint8_t kinds;
    const char* label;
  };
  for (const TCase& c : {TCase{0xFF, "every kind"}, TCase{0b11, "祝日 and 休日"}}) {
    SCOPED_TRACE(c.label);
    const TIcsRequest request{EncodeDate(2024, 1, 1), EncodeDate(2025, 12, 31), c.kinds,
                              IcsStampOn(EncodeDate(2024, 1, 1))};
    int count = 0;
    const std::string text = CalendarIcs(holidays, request, &count);
    std::vector<TEvent> read = ParsedEvents(text);
    std::vector<TEvent> expected = DayTableEvents(holidays, request);
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
    EXPECT_GT(expected.size(), 30u);
    EXPECT_NE(std::find(expected.begin(), expected.end(), TEvent{"2024-02-12", "振替休日", "", "祝日"}),
              expected.end());
  }
}

TEST(CalendarIcs, Stamps) {
  EXPECT_EQ(IcsStampAt(0), "19700101T000000Z");
  EXPECT_EQ(IcsStampAt(1718000000), "20240610T061320Z");
  EXPECT_EQ(IcsStampOn(EncodeDate(2024, 1, 1)), "20240101T000000Z");
}

}  // namespace
}  // namespace hol
