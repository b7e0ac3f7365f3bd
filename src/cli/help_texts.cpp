/*
 * Holds holidef's help texts as UTF-8 raw string literals. An empty topic gives the general
 * overview, each command name gives its own usage text, and any other topic gives an empty string,
 * which RunHolidef reports as an unknown command with status 2. Topics are compared exactly, so
 * they are case-sensitive. None of the texts depends on the build, so the pdf text is shown even
 * where the pdf command is not built in.
 */
#include "cli/commands.h"

namespace hol {

// A chain of exact comparisons; each branch returns its literal as a new string, and only the
// final fall-through returns an empty one.
std::string HelpText(const std::string& command) {
  // The empty topic is what `holidef --help` with no second argument asks for.
  if (command.empty()) {
    // The general text lists every command with its argument forms; its exit statuses match
    // RunHolidef, where usage errors and unreadable files give 2 and TCliFailure passes on its own
    // status.
    return R"(holidef - query, check, import and export holiday definition files (.def)

Usage: holidef COMMAND [ARGUMENTS...]

Commands:
  days FROM TO [--today DATE] [FILE...]     one JSON object per date (machine output)
  list [FILE...]                            one JSON object per rule (machine output)
  day DATE [FILE...]                        one date in words
  month YYYY-MM [FILE...]                   a month as a calendar grid with its events
  check FILE...                             report lines the definition reader skips or changes
  import csv|events|birthdays|ics FILE --into DEF [--kind N] [mapping options]
                                            import a CSV or iCalendar file into a definition file
  ics FROM TO [FILE...] [--output FILE] [--kinds LIST]
                                            export to an iCalendar (.ics) file
  official-check LIST.csv [FILE...]         compare the days off with the government's list
  pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf
                                            calendar pages, one month each, as a PDF file
  pdf --year YYYY [--paper a4|a3] [--portrait] [--rokuyo] [FILE...] --output FILE.pdf
                                            the year on one page, as a PDF file
  remind [FILE...] [--date DATE] [--days N] [--kinds LIST] [--format text|json] [--notify]
                                            today's and the coming days' events (reminders)

Dates are written YYYY-MM-DD. FILE arguments are definition files: the first is loaded, the others
are merged into it. Without FILE, Holiday.def and Birthday.def beside the program are read
(missing ones are skipped; remind reads the files the editor reads at start). All output is
UTF-8.

Run "holidef COMMAND --help" for the details of a command.
Exit status: 0 success, 1 "check" found problems or "official-check" found other dates,
2 wrong arguments or a file that cannot be read ("remind --help" lists its own).
)";
  }
  // Describes the keys of each JSON line of `days`; the kind numbers 0-7 are the same ones the ics
  // and remind texts name.
  if (command == "days") {
    return R"(Usage: holidef days FROM TO [--today DATE] [FILE...]

Prints one compact JSON object per line for every date from FROM to TO (inclusive), with the keys
  date      "YYYY-MM-DD"
  weekday   日 月 火 水 木 金 土
  color     the calendar cell colour, "#RRGGBB"
  holiday   true when a national, substitute or citizens' holiday (kind 0) falls on the date
  events    [{"name", "kind" 0-7, "source" "rule"|"substitute"|"citizens"}] in calendar order
  term      solar term index 0-23 beginning on the date (0 = 春分), or -1
  doyo      doyo period 1-4 (winter, spring, summer, autumn), or -1
  kyureki   {"year", "month", "day", "leap"}: the old-calendar date
  rokuyo    0-5: 先勝 友引 先負 仏滅 大安 赤口
  era       the era year by the Japanese calendar ("令和6年", "令和元年"), or null before 1873
  seasonal  the seasonal days (雑節) of the date, in this order: 節分 彼岸入り 社日 彼岸明け
            八十八夜 入梅 半夏生 二百十日 二百二十日 (usually none: [])

Options:
  --today DATE   the date coloured as today (default: the system's date)
)";
  }
  // The list keys here follow the member order that AppendRuleJson writes, with the display texts
  // first and the stored numbers under "fields".
  if (command == "list") {
    return R"(Usage: holidef list [FILE...]

Prints one compact JSON object per rule, in the order of the collection, with the keys
kind, name, dates, size, subst, start, end, years, comment (texts as the editor's list shows
them) and fields {attr, month, day, weekdays, start, end, year} (the stored numbers).
)";
  }
  // The `day` text only lists what is shown; it takes no options, so it has no Options section.
  if (command == "day") {
    return R"(Usage: holidef day DATE [FILE...]

Shows one date: weekday, era year (和暦, from 1873), old-calendar date (閏 marks a leap month),
rokuyo, solar term, doyo, seasonal days (雑節), and every event of the day with its kind.
)";
  }
  // Mentions NO_COLOR, which main's colour test also reads before it allows colour codes.
  if (command == "month") {
    return R"(Usage: holidef month YYYY-MM [FILE...]

Draws the month as a grid of weeks (Sunday first). Days with a holiday (kind 0 or 1) are marked
with "*"; on a colour terminal Sundays and holidays are red, Saturdays blue and today is shown in
reverse. The month's events follow the grid. Set NO_COLOR to switch colours off.
)";
  }
  // Lists each reason the check command reports and its own exit statuses: 1 for findings and 2
  // for an unreadable file.
  if (command == "check") {
    return R"(Usage: holidef check FILE...

Reads each definition file as the editor does and reports, as FILE:LINE: reason (in English),
every line that the reader skips or reads differently from what it says: too few fields, a
number field that is empty, has no digits or has characters after its digits (lower-case hex
digits included), a value too large for its field, a field cut short by a blank or control byte
inside it, fields after the ninth, a backslash escape
that is dropped, a solar-term index above 23, a branch index above 11, a rule that replaces an
earlier line with the same kind, start and name, and text after an end-of-file byte (0x1A).
Each file is checked on its own. Comment lines (";") and blank lines are fine.

Exit status: 0 nothing found, 1 something found, 2 a file cannot be read.
)";
  }
  // The longest text: the two usage forms, the four import sources, how CSV columns, dates and
  // encodings are found, how lines are joined or renamed, what the summary prints, which iCalendar
  // events a rule can hold, and every option.
  if (command == "import") {
    return R"(Usage: holidef import csv|events|birthdays|ics FILE --into DEF [--kind N]
       holidef import csv FILE --into DEF [--date-column N | --month-column N --day-column N]
           [--name-column N[,M]] [--year-column N] [--comment-column N] [--header|--no-header]
           [--day-first|--month-first] [--repeat yearly|once] [--separator comma|tab]
           [--encoding cp932|utf-8|utf-16le|utf-16be|windows-1252] [--kind N]

Imports a file into the definition file DEF (read first when it exists, otherwise a new one)
and saves DEF safely (the old file stays intact if writing fails). Other imports into DEF wait
until this one has saved. An import that takes no rule leaves DEF as it was.
  csv        any CSV file: each line with a date and a name becomes a rule on that day, yearly
             from the year of its date (or of its year column) or in that year only; the
             columns are proposed from the header names (date/日付/年月日/Birthday/誕生日/
             Start Date, month/月 and day/日, name/氏名/名前/件名/Subject or given and family
             name, year/年, comment/備考/メモ/Notes/Description) or the contents (a column of
             dates, or of 1-12 beside one of 1-31), and the options change them; the mapping
             used and every line skipped or changed are printed on the error output. Dates:
             M/D, Y/M/D, Y-M-D, Y.M.D, M/D/YYYY, YYYYMMDD, M月D日, Y年M月D日 and --MM-DD; without
             a year anywhere (or an empty year cell), this year. Day first (D/M, D/M/YYYY) when
             a first number is above 12 and no second one is. Once for a dated list (a name in
             several years, or a schedule within about two years), yearly otherwise.
  events     CSV lines of month/day, subject, year[, comment]
  birthdays  CSV lines of name, two comment fields, date (m/d or y/m/d), two more comment fields
  ics        an iCalendar file: each event becomes a rule when a rule can hold exactly the days
             it falls on (SUMMARY the name, DESCRIPTION the comment); times of day are dropped
A CSV file may be code page 932, UTF-8 (with or without a byte-order mark) or UTF-16 (with one),
told apart by its content. Fields are split at commas only (tabs in a tab-separated file); a
field in double quotes may hold commas, "" for a quote and line breaks. CSV lines without a real
month and day (a header row, 2/30, 13/1) are skipped. A character code page 932 cannot hold, in
a column that is read, is written in its nearest form (o for ō, fi for ﬁ), else as 〓, and the
line is named on the error output as CSV:LINE; so is the first line of bytes that are not valid
in the file's encoding. Lines of one kind, start and name join one rule on their days when they
differ in nothing else, else the later one's name gets a number: Meeting (2). No line replaces
another.
Prints how many rules were taken (new, replacing a rule of DEF, or the same as one there), from
how many lines, how many names changed and how many lines or events were skipped; each rule of
DEF replaced is named, and each skipped event with its reason (repeats within a day, COUNT,
exceptions, UNTIL inside a month, ...).

Events that a rule holds: a single day or a run of days within a year; yearly on a date (with
INTERVAL: every N years) or on the N-th or last weekday of a month; monthly on listed days, the
last day or the N-th or last weekday (INTERVAL 2, 3, 4, 6 or 12 too); weekly on listed
weekdays; daily. An UNTIL must leave no occurrence in the rest of its month.

Options:
  --into DEF   the definition file to import into (required)
  --date-column N
               the column (1 = the first) of the date (csv)
  --month-column N --day-column N
               the columns of the month and the day, instead of a date column (csv)
  --name-column N[,M]
               the column of the name; two columns are joined with a blank in that order
               (csv; 2,1 for family and given name)
  --year-column N
               the column of the start year (csv; 0: the year of the date)
  --comment-column N
               the column of the comment (csv; 0: none)
  --header, --no-header
               whether the first line names the columns (csv; proposed: a header when the
               first line holds no date and no number)
  --day-first, --month-first
               how 3/7 and 3/7/2020 are read (csv; proposed from the dates)
  --repeat yearly|once
               every year from the date, or in the date's year only (csv)
  --separator comma|tab
               what separates the fields (csv; default: found by the first lines)
  --encoding cp932|utf-8|utf-16le|utf-16be|windows-1252
               the file's encoding (csv; default: found by its content; windows-1252, the
               Western European code page, only when chosen)
  --kind N     the kind 0-7 of the new rules (default for events and birthdays: 6, 年数付;
               for csv: 6, or 5 (一般) for rules of one year; for ics: the kind an event's
               CATEGORIES names, as holidef ics writes it, else 5, 一般)
)";
  }
  // The ics text notes that UIDs stay stable between exports and that --today fixes DTSTAMP, so
  // two runs with the same --today give the same file.
  if (command == "ics") {
    return R"(Usage: holidef ics FROM TO [FILE...] [--output FILE] [--kinds LIST]

Writes an iCalendar file (RFC 5545) with one all-day event for every event of every date from
FROM to TO: SUMMARY the displayed name, DESCRIPTION the rule's comment, CATEGORIES the kind's
name. Each event's UID stays the same for the same rule and date from one export to the next.
DTSTAMP is the --today date at 00:00 UTC when given, else the current time.

Options:
  --output FILE   write to FILE (replaced safely) instead of standard output
  --kinds LIST    only these kinds, e.g. 0,1 for days off (0 祝日 1 休日 2 定期 3 行事
                  4 記念日 5 一般 6 年数付 7 特殊)
  --today DATE    the date used for DTSTAMP
)";
  }
  // For official-check, status 1 means the dates differ, as the general text says; names that
  // differ on the same date do not count.
  if (command == "official-check") {
    return R"(Usage: holidef official-check LIST.csv [FILE...]

Compares the days off of the definition files (national holidays, substitute and citizens'
holidays; other kinds do not count) with the government's list of national holidays and days
off: a CSV file with the header 国民の祝日・休日月日,国民の祝日・休日名称 and one YYYY/M/D,name
line per day (code page 932 as published; a UTF-8 copy and LF line ends are read too).
Only the years the list covers are compared. Prints the dates missing from ours and the dates
ours has in excess, each with both names, and apart from them the dates both have under other
names (these do not count; the list's 休日 matches our substitute and citizens' holidays).

Exit status: 0 the dates agree, 1 they differ, 2 the list cannot be read (each faulty line is
reported with its number) or a file is missing.
)";
  }
  // Two forms: month pages from one month or a range of months, or one year page; --paper,
  // --portrait and --rokuyo belong to the year form.
  if (command == "pdf") {
    return R"(Usage: holidef pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf
       holidef pdf --year YYYY [--paper a4|a3] [--portrait] [--rokuyo] [FILE...] --output FILE.pdf

Writes the month, or every month from the first to the last (e.g. 2025-01..2025-12 for a year),
as a PDF file with one A4 landscape page per month, drawn as the editor prints its calendar
(印刷... / PDFに保存...): the year with its era year and the month as heading ("2025年 (令和7年)
5月"), the weekday names (Sunday first) and six weeks of day cells coloured as the calendar
colours them, with each day's events, rokuyo (六曜), solar term (24節気) and seasonal days (雑節).
No window or display is needed. At most 1200 months go into one file.

With --year, writes the year on one page instead, as a wall calendar: the year with its era year
as title, the twelve months (4 x 3 on a landscape page, 3 x 4 on a portrait one), each day's
number red on Sundays and days off and blue on Saturdays, and under each month its days off
(祝日, 休日) and marked events (rules whose name begins with ■) in small type.

Options:
  --output FILE.pdf   the file to write (required; replaced safely)
  --year YYYY         the year on one page (1..9999)
  --paper a4|a3       the year page's paper (default a4)
  --portrait          the year page upright (default landscape)
  --rokuyo            the rokuyo under each day of the year page
)";
  }
  // The remind text carries its own exit statuses 0-6; the values 3 to 6 are the kRemind constants
  // of remind_notice.h.
  if (command == "remind") {
    // The delimiter "help" is needed because the text holds `(36)"`, which would end a plain R"(
    // literal early.
    return R"help(Usage: holidef remind [FILE...] [--date DATE] [--days N] [--kinds LIST] [--format text|json]
                      [--lead KIND=DAYS,... [--save]] [--notify [--force] [--wait SECONDS]]
       holidef remind --autostart on|off

Lists the events of a day (default: today) and of the days ahead, one line each: the day
(今日, 明日, 12月20日(日)), the name and, for rules with years (年数付), the count of years in
brackets, e.g. "12月20日(日) 花子の誕生日 (36)". Each kind is named as many days ahead as the
editor's settings say (REMINDERDAYS in holiday-editor.ini), by default national holidays and
days off (0, 1) 1 day ahead, anniversaries and rules with years (4, 6) 3 days ahead, the other
kinds on the day itself. Without FILE the files the editor reads at start are read: Holiday.def,
Birthday.def and holiday-editor.def, beside the editor or, installed, in
~/.local/share/holiday-editor (missing ones are skipped).

Options:
  --date DATE          the day the reminders are for (default: today)
  --days N             every kind N days ahead (0-366) instead of the settings' days
  --kinds LIST         only these kinds, e.g. 0,1,6
  --format text|json   text lines (default) or one JSON object per event: date, day, ahead
                       (days from DATE), kind, name, years (or null), text
  --lead KIND=DAYS,... the days ahead of some kinds for this run (DAYS 0-366, or off)
  --save               with --lead: keep those days in the editor's settings file
  --notify             post the list as one desktop notification (freedesktop notification
                       service on the session bus) with the action 開く, which starts
                       holiday-editor --date DAY on the first event's day; once a day: what
                       was shown is kept in ~/.local/state/holiday-editor ($XDG_STATE_HOME), and
                       a second run the same day shows nothing unless there is something new
  --force              with --notify: show the notification again
  --wait SECONDS       with --notify: how long 開く is offered (default 300, at most 3600, 0
                       offers no action); the program waits that long at most
  --autostart on|off   write or remove ~/.config/autostart/<application id>-remind.desktop,
                       which runs "holidef remind --notify" at login (Linux only)

Exit status: 0 events listed (with --notify: the notification was shown), 1 no event to remind
of, 2 wrong arguments or a file that cannot be read or written. With --notify, when the
notification is not shown, the list goes to the standard output and a message to the error
output: 3 nothing new since today's notification, 4 no session bus, 5 no notification service
(or a holidef built without one: Windows, a build without Qt), 6 shown, but 開く could not start
the editor.
)help";
  }
  // No text for this topic; the caller treats the empty result as an unknown command.
  return {};
}

}  // namespace hol
