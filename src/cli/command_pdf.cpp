#include "cli/command_pdf.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "controls/qt_font.h"
#include "print/day_cell_painter.h"
#include "print/month_sheet.h"
#include "print/year_sheet.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The most months one file takes: a hundred years of calendars.
constexpr int kMaxPdfMonths = 1200;

// Reads "YYYY-MM" or "YYYY-MM..YYYY-MM" as the first and last month; nothing when malformed.
std::optional<std::pair<TYearMonth, TYearMonth>> ParseMonthRange(const std::string& text) {
  const size_t dots = text.find("..");
  const std::optional<TYearMonth> first = ParseIsoYearMonth(text.substr(0, dots));
  const std::optional<TYearMonth> last =
      dots == std::string::npos ? first : ParseIsoYearMonth(text.substr(dots + 2));
  if (!first || !last) return std::nullopt;
  return std::make_pair(*first, *last);
}

// Qt's notes about its surroundings (a missing runtime folder, font substitutions) are not
// holidef's output: only its critical messages reach the error output.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "holidef: %s\n", text.toLocal8Bit().constData());
  }
}

// Qt's application object for drawing, on the offscreen platform so that no display is needed;
// nothing when the program already has one.
std::unique_ptr<QGuiApplication> OffscreenApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  qInstallMessageHandler(QtMessages);
  static char name[] = "holidef";
  static char platform_option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platform_option, platform, nullptr};
  static int argc = 3;
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Reads the year of --year: one to four digits, 1..9999.
int ParseYear(const std::string& text) {
  int year = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  if (text.empty() || text.size() > 4 || text[0] == '-' || error != std::errc() || stop != end ||
      year < 1) {
    throw TUsageError("not a year 1..9999: " + text);
  }
  return year;
}

// The year on one page: --paper a4|a3, --portrait, --rokuyo.
TYearSheetOptions YearSheetOptions(const TCommandLine& line) {
  TYearSheetOptions options;
  if (line.Has("--paper")) {
    const std::string& paper = line.Options.at("--paper");
    if (paper == "a4" || paper == "A4") {
      options.Paper = QPageSize::A4;
    } else if (paper == "a3" || paper == "A3") {
      options.Paper = QPageSize::A3;
    } else {
      throw TUsageError("--paper is a4 or a3, not " + paper);
    }
  }
  if (line.Has("--portrait")) options.Orientation = QPageLayout::Portrait;
  options.Rokuyo = line.Has("--rokuyo");
  options.Face = DefaultUiFont();
  return options;
}

}  // namespace

int RunPdfCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line =
      SplitCommandLine(words, {"--output", "--year", "--paper"}, {"--portrait", "--rokuyo"});
  if (line.Help) {
    ctx.Out << HelpText("pdf");
    return 0;
  }
  const bool year_page = line.Has("--year");
  std::vector<TYearMonth> months;
  std::vector<std::string> files = line.Positional;
  int year = 0;
  std::optional<TYearSheetOptions> year_options;
  if (year_page) {
    year = ParseYear(line.Options.at("--year"));
    year_options = YearSheetOptions(line);
  } else {
    if (line.Has("--paper") || line.Has("--portrait") || line.Has("--rokuyo"))
      throw TUsageError("--paper, --portrait and --rokuyo go with --year");
    if (line.Positional.empty())
      throw TUsageError("pdf needs a month YYYY-MM, months YYYY-MM..YYYY-MM or --year YYYY");
    const auto range = ParseMonthRange(line.Positional[0]);
    if (!range) {
      throw TUsageError("not a month YYYY-MM or months YYYY-MM..YYYY-MM: " + line.Positional[0]);
    }
    if (range->second < range->first) {
      throw TUsageError("the months " + line.Positional[0] + " end before they begin");
    }
    months = MonthsBetween(range->first, range->second);
    if (static_cast<int>(months.size()) > kMaxPdfMonths) {
      throw TUsageError("at most " + std::to_string(kMaxPdfMonths) + " months in one file, not " +
                        std::to_string(months.size()));
    }
    files.erase(files.begin());
  }
  if (!line.Has("--output")) throw TUsageError("pdf needs --output FILE.pdf");
  const std::string output = line.Options.at("--output");
  if (output.empty()) throw TUsageError("--output needs a file name");

  THolidays holidays;
  LoadDefinitionFiles(holidays, files, ctx.ProgramDir);

  const std::unique_ptr<QGuiApplication> app = OffscreenApplication();
  const QString path = QFile::decodeName(output.c_str());
  if (year_page) {
    WriteYearSheetPdf(path, year, *year_options, holidays, QStringLiteral("holidef"));
    return 0;
  }
  const TCalendarLook paper = PaperLook(DefaultCalendarLook());
  TDayCellPainter cells(holidays, paper);
  // Sunday first, the rokuyo and solar-term lines as the editor starts, and the seasonal days.
  TMonthSheetOptions options;
  options.Lines.Seasonal = true;
  options.GridFont = DefaultUiFont();
  WriteMonthSheetsPdf(path, months, options, cells, QStringLiteral("holidef"));
  return 0;
}

}  // namespace hol
