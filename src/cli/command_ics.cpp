#include <ctime>
#include <memory>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/day_entries.h"
#include "cli/definition_loader.h"
#include "cli/ics_text.h"
#include "cli/utf8_names.h"
#include "common/cp932.h"
#include "common/safe_file.h"

namespace hol {
namespace {

// DTSTAMP value: the given date at midnight UTC, or the current UTC time.
std::string StampText(bool fixed, DateSerial date) {
  if (fixed) return IcsDate(date) + "T000000Z";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// The last date a four-digit year can write.
const DateSerial kLastDate = EncodeDate(9999, 12, 31);

}  // namespace

int RunIcsCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {"--output", "--kinds", "--today"});
  if (line.Help) {
    ctx.Out << HelpText("ics");
    return 0;
  }
  if (line.Positional.size() < 2) throw TUsageError("ics needs FROM and TO (YYYY-MM-DD)");
  const DateSerial from = RequireIsoDate(line.Positional[0]);
  const DateSerial to = RequireIsoDate(line.Positional[1]);
  if (from > to)
    throw TUsageError("FROM " + line.Positional[0] + " is after TO " + line.Positional[1]);
  uint8_t kinds = 0xFF;
  if (line.Has("--kinds")) {
    const std::optional<uint8_t> given = ParseKindList(line.Options.at("--kinds"));
    if (!given)
      throw TUsageError("--kinds takes kinds 0-7 separated by commas, not " +
                        line.Options.at("--kinds"));
    kinds = *given;
  }
  const bool fixedStamp = line.Has("--today");
  const DateSerial stampDate = fixedStamp ? RequireIsoDate(line.Options.at("--today")) : 0;
  std::string output;
  if (line.Has("--output")) {
    output = line.Options.at("--output");
    if (output.empty()) throw TUsageError("--output needs a file name");
  }

  THolidays holidays;
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 2, line.Positional.end()},
                      ctx.ProgramDir);

  const TUtf8Tables& tables = TUtf8Tables::Get();
  const std::string stamp = "DTSTAMP:" + StampText(fixedStamp, stampDate);
  TUtf8NameCache names;
  TUtf8NameCache comments;
  THolidayOp op;
  std::string text;
  AppendIcsLine(text, "BEGIN:VCALENDAR");
  AppendIcsLine(text, "VERSION:2.0");
  AppendIcsLine(text, "PRODID:-//holidef//Holiday definitions//JA");
  AppendIcsLine(text, "CALSCALE:GREGORIAN");
  AppendIcsLine(text, "METHOD:PUBLISH");
  for (DateSerial date = from; date <= to; ++date) {
    holidays.SetDay(date);
    const int year = DecodeDate(date).year;
    for (THolidayData* entry : holidays.DayList) {
      if (entry == nullptr) continue;
      op.Rec = entry;
      const uint32_t kind = op.GetField(rfKind);
      if ((kinds & (1u << kind)) == 0) continue;
      AppendIcsLine(text, "BEGIN:VEVENT");
      AppendIcsLine(text, "UID:" + IcsUid(kind, entry->StartYM, entry->Name, date));
      AppendIcsLine(text, stamp);
      AppendIcsLine(text, "DTSTART;VALUE=DATE:" + IcsDate(date));
      // An all-day event without DTEND lasts the one day; that keeps 9999-12-31 writable.
      if (date < kLastDate) AppendIcsLine(text, "DTEND;VALUE=DATE:" + IcsDate(date + 1));
      AppendIcsLine(text, "SUMMARY:" + IcsEscapeText(names.Get(entry, op.DisplayName(year))));
      if (!entry->Comment.empty()) {
        AppendIcsLine(text, "DESCRIPTION:" + IcsEscapeText(comments.Get(entry, entry->Comment)));
      }
      AppendIcsLine(text, "CATEGORIES:" + IcsEscapeText(tables.Kinds[kind]));
      AppendIcsLine(text, "TRANSP:TRANSPARENT");
      AppendIcsLine(text, "END:VEVENT");
    }
  }
  AppendIcsLine(text, "END:VCALENDAR");
  if (output.empty()) {
    ctx.Out << text;
  } else {
    WriteFileAtomically(output, text);
  }
  return 0;
}

}  // namespace hol
