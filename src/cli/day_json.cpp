/*
 * Writes one JSON line per date from the collection's answer for that date: weekday, color,
 * holiday flag, the named events with kind and source, solar term and doyo indexes, old calendar
 * date, rokuyo, era year and seasonal days. One THolidayOp is reused for every entry, and a name
 * cache keeps the UTF-8 names across calls, so a writer kept for a range of dates converts each
 * entry's name once.
 */
#include "cli/day_json.h"

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "cli/cli_args.h"
#include "cli/day_entries.h"
#include "cli/json_text.h"
#include "cli/output_buffer.h"
#include "common/era_year.h"

namespace hol {

// Only a reference to the collection is kept; the collection must outlive the writer.
TDayJsonWriter::TDayJsonWriter(const THolidays& holidays) : holidays_(holidays), query_(holidays) {}

void TDayJsonWriter::Append(DateSerial date, std::string& out) {
  const TUtf8Tables& tables = TUtf8Tables::Get();
  const TDayAnswer day = query_.Day(date);
  const YMD ymd = DecodeDate(date);

  out += "{\"date\":\"";
  AppendIsoDate(out, date);
  out += "\",\"weekday\":\"";
  out += tables.Weekdays[static_cast<size_t>(WeekdayIndex(DayOfWeek(date)))];
  out += "\",\"color\":";
  AppendJsonColor(out, day.Color);
  out += ",\"holiday\":";
  out += day.HasHoliday() ? "true" : "false";
  out += ",\"events\":[";
  bool first = true;
  for (const THolidayData* entry : day.Entries) {
    // Null entries are skipped; first decides whether a comma goes before the next object.
    if (entry == nullptr) continue;
    if (!first) out.push_back(',');
    first = false;
    op_.Read(entry);
    out += "{\"name\":";
    // The display name depends on the year, so it is read for the date's year before the cache
    // converts it to UTF-8.
    AppendJsonString(out, names_.Get(entry, op_.DisplayName(ymd.year)));
    out += ",\"kind\":";
    AppendDecimal(out, op_.GetField(rfKind));
    out += ",\"source\":\"";
    out += EntrySourceText(EntrySource(holidays_, day, entry));
    out += "\"}";
  }
  // The op is cleared so the writer holds no pointer into the answer once Append returns.
  op_.Rec = nullptr;
  out += "],\"term\":";
  AppendDecimal(out, SolarDayIndex(date, 0));
  out += ",\"doyo\":";
  AppendDecimal(out, SolarDayIndex(date, 1));
  const TKyureki& kyureki = day.Old;
  out += ",\"kyureki\":{\"year\":";
  AppendDecimal(out, kyureki.Year);
  out += ",\"month\":";
  AppendDecimal(out, kyureki.Month);
  out += ",\"day\":";
  AppendDecimal(out, kyureki.Day);
  out += ",\"leap\":";
  out += kyureki.Leap ? "true" : "false";
  out += "},\"rokuyo\":";
  AppendDecimal(out, kyureki.RokuyoIndex());
  out += ",\"era\":";
  // Dates for which EraYearOf gives no era get null, keeping the key present.
  if (const std::optional<TEraYear> era = EraYearOf(date)) {
    AppendJsonString(out, EraYearText(*era));
  } else {
    out += "null";
  }
  out += ",\"seasonal\":[";
  first = true;
  // Seasonal days are written in their table order, only those the answer has.
  for (int k = 0; k < kSeasonalDayCount; ++k) {
    if (!day.Seasonal.Has(static_cast<TSeasonalDay>(k))) continue;
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, tables.Seasonal[static_cast<size_t>(k)]);
  }
  out += "]}\n";
}

}  // namespace hol
