#include "cli/command_pdf.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "controls/qt_font.h"
#include "print/day_cell_painter.h"
#include "print/month_sheet.h"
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

}  // namespace

int RunPdfCommand(const std::vector<std::string>& words, TCliContext& ctx) {
  const TCommandLine line = SplitCommandLine(words, {"--output"});
  if (line.Help) {
    ctx.Out << HelpText("pdf");
    return 0;
  }
  if (line.Positional.empty())
    throw TUsageError("pdf needs a month YYYY-MM or months YYYY-MM..YYYY-MM");
  const auto range = ParseMonthRange(line.Positional[0]);
  if (!range) {
    throw TUsageError("not a month YYYY-MM or months YYYY-MM..YYYY-MM: " + line.Positional[0]);
  }
  if (range->second < range->first) {
    throw TUsageError("the months " + line.Positional[0] + " end before they begin");
  }
  const std::vector<TYearMonth> months = MonthsBetween(range->first, range->second);
  if (static_cast<int>(months.size()) > kMaxPdfMonths) {
    throw TUsageError("at most " + std::to_string(kMaxPdfMonths) + " months in one file, not " +
                      std::to_string(months.size()));
  }
  if (!line.Has("--output")) throw TUsageError("pdf needs --output FILE.pdf");
  const std::string output = line.Options.at("--output");
  if (output.empty()) throw TUsageError("--output needs a file name");

  THolidays holidays;
  LoadDefinitionFiles(holidays, {line.Positional.begin() + 1, line.Positional.end()},
                      ctx.ProgramDir);

  const std::unique_ptr<QGuiApplication> app = OffscreenApplication();
  TDayCellPainter cells(holidays);
  TMonthSheetOptions
      options;  // Sunday first, the rokuyo and solar-term lines, as the editor starts
  options.GridFont = DefaultUiFont();
  WriteMonthSheetsPdf(QFile::decodeName(output.c_str()), months, options, cells,
                      QStringLiteral("holidef"));
  return 0;
}

}  // namespace hol
