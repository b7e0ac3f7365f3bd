// The commands for people: one date in words and one month as a grid.
#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/day_entries.h"
#include "cli/definition_loader.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/era_year.h"
#include "export/utf8_names.h"

namespace hol {
namespace {

// The table is indexed by the value SolarDayIndex gives for Doyo. Only indices 1 to 4 are printed,
// so entry 0 is never shown.
constexpr const char* kDoyoNames[5] = {"", "冬の土用", "春の土用", "夏の土用", "秋の土用"};

// The weekday name of a date (UTF-8).
const std::string& WeekdayOf(DateSerial date) {
  return TUtf8Tables::Get().Weekdays[static_cast<size_t>(WeekdayIndex(DayOfWeek(date)))];
}

// The events of a day as "  kind  name" lines, each with a prefix.
void AppendEventLines(const TDayAnswer& day, int year, const std::string& prefix,
                      TOutputBuffer& out) {
  const TUtf8Tables& tables = TUtf8Tables::Get();
  // One op is re-read for each entry, and null entries are skipped.
  THolidayOp op;
  for (const THolidayData* entry : day.Entries) {
    if (entry == nullptr) continue;
    op.Read(entry);
    // DisplayName returns CP932 text for the given year, which is converted to UTF-8 for output.
    out << prefix << tables.Kinds[op.GetField(rfKind)] << "  " << Cp932ToUtf8(op.DisplayName(year))
        << '\n';
  }
}

// True when a day lists a day off (kind 0 or 1).
bool IsDayOff(const TDayAnswer& day) {
  for (const THolidayData* entry : day.Entries) {
    // Any kind up to rkDayOff counts, and one such entry is enough.
    if (entry != nullptr && KindOf(*entry) <= rkDayOff) return true;
  }
  return false;
}

}  // namespace

int RunDayCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  // day takes no options besides help. The first positional word is the date, and the rest name
  // definition files.
  const TCommandLine line = SplitCommandLine(words, {});
  if (line.Help) {
    ctx.Out << HelpText("day");
    return 0;
  }
  if (line.Positional.empty()) throw TUsageError("day needs a DATE (YYYY-MM-DD)");
  const DateSerial date = RequireIsoDate(line.Positional[0]);
  THolidays holidays;
  // The program folder is passed along with the file names to LoadDefinitionFiles.
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 1, line.Positional.end()},
                      ctx.ProgramDir);

  const TUtf8Tables& tables = TUtf8Tables::Get();
  const TDayAnswer day = holidays.Day(date);
  const YMD ymd = DecodeDate(date);
  const TKyureki& kyureki = day.Old;
  TOutputBuffer& out = ctx.Out;
  out << IsoDateText(date) << " (" << WeekdayOf(date) << ")\n";
  // Dates with no era year print no era line.
  if (const std::optional<TEraYear> era = EraYearOf(date))
    out << "和暦: " << EraYearText(*era) << '\n';
  // A leap month is marked before its month number.
  out << "旧暦: " << kyureki.Year << "年" << (kyureki.Leap ? "閏" : "") << kyureki.Month << "月"
      << kyureki.Day << "日\n";
  const int rokuyo = kyureki.RokuyoIndex();
  // An index outside the table prints no line, so the lookup never reads past the table's end.
  if (rokuyo >= 0 && rokuyo < kRokuyoCount)
    out << "六曜: " << tables.Rokuyo[static_cast<size_t>(rokuyo)] << '\n';
  // Argument 0 asks SolarDayIndex for the solar-term index and argument 1 for the Doyo index. Each
  // line is printed only when its index fits its table.
  const int term = SolarDayIndex(date, 0);
  if (term >= 0 && term < kTermCount)
    out << "二十四節気: " << tables.Terms[static_cast<size_t>(term)] << '\n';
  const int doyo = SolarDayIndex(date, 1);
  if (doyo >= 1 && doyo <= 4) out << "土用: " << kDoyoNames[doyo] << '\n';
  if (!day.Seasonal.Empty()) {
    out << "雑節: ";
    const char* separator = "";
    for (int k = 0; k < kSeasonalDayCount; ++k) {
      if (!day.Seasonal.Has(static_cast<TSeasonalDay>(k))) continue;
      out << separator << tables.Seasonal[static_cast<size_t>(k)];
      // The separator is empty before the first seasonal day, so the list starts without a joining
      // mark.
      separator = "、";
    }
    out << '\n';
  }
  // A day with no events still gets the events line, saying there are none.
  if (day.Entries.empty()) {
    out << "行事: なし\n";
  } else {
    out << "行事:\n";
    AppendEventLines(day, ymd.year, "  ", out);
  }
  return 0;
}

int RunMonthCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {});
  if (line.Help) {
    ctx.Out << HelpText("month");
    return 0;
  }
  if (line.Positional.empty()) throw TUsageError("month needs a month (YYYY-MM)");
  const std::optional<TYearMonth> shown = ParseIsoYearMonth(line.Positional[0]);
  // A malformed YYYY-MM is a usage error that quotes the word given.
  if (!shown) throw TUsageError("not a month (YYYY-MM): " + line.Positional[0]);
  const int year = shown->Year;
  const int month = shown->Month;
  THolidays holidays;
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 1, line.Positional.end()},
                      ctx.ProgramDir);

  const TUtf8Tables& tables = TUtf8Tables::Get();
  const bool colour = ctx.OutIsTerminal;
  const DateSerial first = EncodeDate(year, month, 1);
  const int days = DaysInMonth(year, month);
  const DateSerial today = Today();
  TOutputBuffer& out = ctx.Out;
  out << "       " << year << "年" << month << "月\n";
  for (const std::string& weekday : tables.Weekdays) out << ' ' << weekday << ' ';
  out << '\n';

  std::string events;
  TDayQuery query(holidays);
  // column starts at the first day's weekday index, and four spaces fill each empty cell before
  // it.
  int column = WeekdayIndex(DayOfWeek(first));
  for (int i = 0; i < column; ++i) out << "    ";
  for (int day = 1; day <= days; ++day) {
    const DateSerial date = first + day - 1;
    // The shared TDayQuery is asked once for each day of the month.
    const TDayAnswer entries = query.Entries(date);
    const bool off = IsDayOff(entries);
    const char* code = nullptr;
    if (colour) {
      // Today's code wins over the others. Otherwise days off and Sundays share one colour and
      // Saturdays get another. No codes are written unless standard output is a colour terminal.
      if (date == today)
        code = "\x1b[7m";
      else if (off || column == WeekdayIndex(wdSunday))
        code = "\x1b[31m";
      else if (column == WeekdayIndex(wdSaturday))
        code = "\x1b[34m";
    }
    // Each cell is four characters: a space, the day right-aligned in two, then '*' for a day off
    // or a space. Day 5 off gives "  5*", and day 23 gives " 23 ".
    char cell[8];
    cell[0] = ' ';
    cell[1] = day >= 10 ? static_cast<char>('0' + day / 10) : ' ';
    cell[2] = static_cast<char>('0' + day % 10);
    cell[3] = off ? '*' : ' ';
    if (code != nullptr) out << code;
    out << std::string_view(cell, 4);
    // The reset code follows only a cell that had a colour code.
    if (code != nullptr) out << "\x1b[0m";
    if (!entries.Entries.empty()) {
      // A day's events go to their own buffer and are printed after the grid. Each line starts
      // with the month/day and weekday, for example "5/3 (" plus the weekday name and ")  ".
      TOutputBuffer list;
      const std::string prefix =
          std::to_string(month) + "/" + std::to_string(day) + " (" + WeekdayOf(date) + ")  ";
      AppendEventLines(entries, year, prefix, list);
      events += list.Text();
    }
    // After the seventh column the row ends and the next day starts at column 0.
    if (++column == kWeekdayCount) {
      out << '\n';
      column = 0;
    }
  }
  // When the month does not end in the last column, the final row still gets its newline.
  if (column != 0) out << '\n';
  // A blank line separates the grid from the events, which are printed only when some day has any.
  if (!events.empty()) out << '\n' << events;
  return 0;
}

}  // namespace hol
