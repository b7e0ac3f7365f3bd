// holiday-screenshots: pictures of the editor for the README. `holiday-screenshots OUTDIR`
// starts the real main window offscreen with the shipped holidays and a few personal rules, on a
// fixed day (12 May 2026: the May holidays with a substitute holiday, rokuyo and solar terms),
// and writes event-list.png, event-list-filter.png, calendar-page.png, calendar-setup.png,
// year-view.png, year-sheet.png (the year as it prints), rule-dialog.png and import-dialog.png.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/calendar/calendar_page.h"
#include "app/document/rule_document.h"
#include "app/event_list/event_list_filter_bar.h"
#include "app/event_list/event_list_view.h"
#include "app/interchange/csv_import_dialog.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/prompts/cancelling_prompts.h"
#include "app/screenshots/sample_rules.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/data_folder.h"
#include "common/safe_file.h"
#include "controls/qt_font.h"
#include "controls/year_view.h"
#include "print/sheet_pdf.h"
#include "print/year_sheet.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "textfiles/init_param.h"

namespace hol::shots {
namespace {

// The window's smallest default size.
constexpr QSize kWindowSize(1060, 640);

// The printed year's picture: an A4 landscape page at the sheet's resolution, enlarged by half
// so that its small type can be read.
constexpr QSize kA4Landscape(1123, 794);
constexpr double kSheetScale = 1.5;

// A message on standard error (UTF-8).
void Report(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

// Lets the window lay itself out and paint before a picture is taken.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Writes rules as a definition file.
void WriteRules(const QString& path, const std::vector<THolidayData>& rules) {
  THolidays file;
  for (const THolidayData& rule : rules) file.AddOrReplace(rule);
  file.SaveToFile(CorePath(path));
}

// The row of the first rule with a name (UTF-8) and a start year-month from start_ym on.
std::optional<int> RowOf(const THolidays& rules, const std::string& name, uint32_t start_ym) {
  THolidayOp op;
  for (int i = 0; i < rules.Count(); ++i) {
    op.Read(rules.Items(i));
    if (rules.Items(i)->Name == Utf8ToCp932(name) && op.GetField(rfStart) >= start_ym) return i;
  }
  return std::nullopt;
}

// Selects one row of the event list as a click does.
void SelectRow(TMainWindow& window, int row) {
  TEventListView* list = window.ListView();
  list->selectionModel()->setCurrentIndex(
      list->model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(list->model()->index(row, 0));
  list->setFocus();  // the selection shows in the highlight colour while the list has the focus
}

class TShots {
 public:
  explicit TShots(const QDir& out) : out_(out) {}

  // Saves a picture of a widget as OUTDIR/name; false (reported) when it could not be written.
  bool Save(QWidget& widget, const QString& name) {
    Settle();
    QImage image = widget.grab().toImage();
    return SaveImage(image, name);
  }
  // Saves an image as OUTDIR/name; false (reported) when it could not be written.
  bool SaveImage(QImage image, const QString& name) {
    image.setDevicePixelRatio(1.0);
    const QString path = out_.filePath(name);
    // Quality 0: the strongest compression (PNG stays lossless).
    if (image.isNull() || !image.save(path, "PNG", 0)) {
      Report(QStringLiteral("画像を保存できません: %1").arg(path));
      ok_ = false;
      return false;
    }
    Report(QStringLiteral("%1 (%2 x %3)").arg(path).arg(image.width()).arg(image.height()));
    return true;
  }
  bool Ok() const { return ok_; }

  // Saves the year sheet of year as it prints on an A4 landscape page.
  bool SaveYearSheet(int year, const TYearSheetOptions& options, const THolidays& rules,
                     const QString& name) {
    QImage image((QSizeF(kA4Landscape) * kSheetScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(kSheetScale, kSheetScale);
      const int margin = qRound(kSheetMarginMillimetres / 25.4 * kSheetResolution);
      DrawYearSheet(painter,
                    QRect(QPoint(0, 0), kA4Landscape).adjusted(margin, margin, -margin, -margin),
                    year, options, rules);
    }
    return SaveImage(image, name);
  }

 private:
  QDir out_;
  bool ok_ = true;
};

int Run(const QString& out_folder) {
  if (!QDir().mkpath(out_folder)) {
    Report(QStringLiteral("出力フォルダを作れません: %1").arg(out_folder));
    return 2;
  }
  const std::string shipped = HolidayDefinitionPath(CorePath(QApplication::applicationDirPath()));
  if (!FileExists(shipped)) {
    Report(
        QStringLiteral("Holiday.def が見つかりません: %1").arg(QFile::decodeName(shipped.c_str())));
    return 2;
  }

  ScopedToday today(EncodeDate(2026, 5, 12));
  // A program folder of its own: the personal rules and the settings file live there.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    Report(QStringLiteral("一時フォルダを作れません。"));
    return 2;
  }
  const QDir program_folder(folder.path());
  WriteRules(program_folder.filePath(QStringLiteral("Birthday.def")), SampleBirthdays());
  WriteRules(program_folder.filePath(QStringLiteral("holiday-editor.def")), SampleEvents());
  TProgramPaths paths =
      ProgramPathsFor(program_folder.filePath(QStringLiteral("holiday-editor")), QString());
  paths.HolidayDefinition = QFile::decodeName(shipped.c_str());

  TInitParam settings;
  TCancellingPrompts prompts;
  TShots shots{QDir(out_folder)};
  {
    TMainWindow window(settings, paths, prompts);
    window.resize(kWindowSize);
    window.show();
    window.activateWindow();
    Settle();

    // The event list at its end, where the personal rules follow the national holidays, one of
    // them selected.
    if (const auto row = RowOf(window.Document().Rules(), "花子の誕生日", 0))
      SelectRow(window, *row);
    window.ListView()->scrollToBottom();
    shots.Save(window, QStringLiteral("event-list.png"));

    // The list narrowed by the filter line: hiragana finds the katakana of スポーツの日.
    window.FilterBar()->TextLine()->setText(QStringLiteral("すぽーつ"));
    Settle();
    shots.Save(window, QStringLiteral("event-list-filter.png"));
    window.FilterBar()->TextLine()->clear();
    Settle();

    // The calendar page on today's month with the rokuyo, the solar terms and the seasonal days.
    TCalendarPage& page = *window.CalendarPage();
    window.PageControl()->setCurrentWidget(&page);
    page.RokuyoBox()->setChecked(true);
    page.TermsBox()->setChecked(true);
    page.SeasonalBox()->setChecked(true);
    page.GoToToday();
    shots.Save(window, QStringLiteral("calendar-page.png"));

    // The set-up strips: cell colours and fonts.
    page.SetupButton()->click();
    shots.Save(window, QStringLiteral("calendar-setup.png"));
    page.SetupButton()->click();

    // The year at a glance, and the same year on paper.
    page.ShowYearView(true);
    shots.Save(window, QStringLiteral("year-view.png"));
    shots.SaveYearSheet(page.YearGrid()->Year(), page.YearSheetOptions(), window.Document().Rules(),
                        QStringLiteral("year-sheet.png"));
    page.ShowYearView(false);

    // The rule dialog, opened by 編集 on a national holiday that moves with the weekday.
    window.PageControl()->setCurrentIndex(0);
    const auto row = RowOf(window.Document().Rules(), "成人の日", 200001);
    if (!row) {
      Report(QStringLiteral("Holiday.def に 2000年からの成人の日がありません。"));
      return 1;
    }
    SelectRow(window, *row);
    bool shown = false;
    prompts.OnDialog = [&](QDialog& dialog) {
      dialog.adjustSize();
      dialog.show();
      shown = shots.Save(dialog, QStringLiteral("rule-dialog.png"));
      dialog.hide();
    };
    window.Actions().Edit->trigger();
    if (!shown) Report(QStringLiteral("ルールのダイアログが開きませんでした。"));
    if (!shown) return 1;

    // The CSV import dialog over an address book's export: a header, names with blanks and a
    // letter code page 932 lacks, ISO dates, UTF-8, as the 誕生日DB... command opens it.
    const std::string contacts =
        "Name,Birthday,E-mail,Notes\r\n山田 太郎,1980-05-03,taro@example.jp,大学の友人\r\n"
        "佐藤 花子,1985-11-23,,\r\nZoë Martin,--04-01,zoe@example.com,Met in Kyoto\r\n"
        "鈴木 一郎,1990-02-30,,日付の誤り\r\nNo Birthday,,x@example.com,\r\n";
    TCsvImportDialog import(
        contacts, StartingImportMapping(contacts, std::nullopt, BirthdaysPreset(rkAnniversary)),
        TImportPurpose::Birthdays, &window);
    import.resize(1000, 760);
    import.show();
    shots.Save(import, QStringLiteral("import-dialog.png"));
    import.hide();
  }
  for (const QString& error : prompts.Errors) Report(QStringLiteral("エラー: %1").arg(error));
  return shots.Ok() && prompts.Errors.isEmpty() ? 0 : 1;
}

}  // namespace
}  // namespace hol::shots

int main(int argc, char** argv) {
  // Always offscreen and unscaled: the pictures look the same on every machine.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("holiday-editor"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setFont(hol::DefaultUiFont());
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
    hol::shots::Report(QStringLiteral("使い方: holiday-screenshots 出力フォルダ"));
    return 2;
  }
  return hol::shots::Run(arguments[1]);
}
