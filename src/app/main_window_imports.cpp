// The main window's import flows (the text files, iCalendar, the government's list and its
// missing days) and the calendar export.
#include <QDir>
#include <QFileInfo>

#include "app/app_texts.h"
#include "app/busy_cursor.h"
#include "app/date_texts.h"
#include "app/error_report.h"
#include "app/event_list_view.h"
#include "app/ics_import_report.h"
#include "app/main_window.h"
#include "app/official_check_dialog.h"
#include "app/prompts.h"
#include "app/rule_document.h"
#include "common/clock.h"
#include "common/safe_file.h"
#include "controls/qt_text.h"
#include "export/calendar_ics.h"
#include "rules/official_check.h"
#include "rules/official_list.h"
#include "rules/rule_codes.h"
#include "textfiles/init_param.h"

namespace hol {
namespace {

// The message naming the lines of an import file left out for their characters: at most
// kListedLines of them, then how many more.
QString UnreadableLinesText(const QString& path, const std::vector<TUnreadableLine>& lines) {
  constexpr size_t kListedLines = 20;
  QString text = texts::UnreadableLinesLead(static_cast<int>(lines.size()), path);
  for (size_t i = 0; i < lines.size() && i < kListedLines; ++i) {
    const TUnreadableLine& line = lines[i];
    text += line.Character.empty()
                ? texts::NotUtf8Line(line.Line)
                : texts::NotCp932Line(
                      line.Line, QString::fromUtf8(line.Character.data(),
                                                   static_cast<qsizetype>(line.Character.size())));
  }
  if (lines.size() > kListedLines) {
    text += texts::MoreLines(static_cast<int>(lines.size() - kListedLines));
  }
  return text;
}

// The definition file the save dialog proposes after an import: same folder and name, .def.
QString DefinitionPathFor(const QString& imported) {
  const QFileInfo info(imported);
  return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".def"));
}

}  // namespace

void TMainWindow::ImportEvents() { Import(false); }

void TMainWindow::ImportBirthdays() { Import(true); }

void TMainWindow::Import(bool birthdays) {
  open_filter_ = ffText;
  const std::optional<TFileChoice> choice =
      AskOpenFile(birthdays ? texts::ImportBirthdaysCaption() : texts::ImportEventsCaption());
  if (!choice) return;
  // The file is read first: the import dialog shows its lines and what its mapping makes of
  // them. A file that cannot be read changes nothing.
  TImportOutcome<std::string> file;
  {
    TBusyCursor busy;
    file = TRuleDocument::ReadImportFile(choice->Path);
  }
  if (!Report(ReadErrorLead(), file.Error)) return;
  // The dialog starts from the command's layout, or from the mapping used last time, or from
  // the one the file's header proposes: whichever makes the most rules of the file.
  const int kind = static_cast<int>(rkAnniversary);
  const TImportMapping preset = birthdays ? BirthdaysPreset(kind) : EventsPreset(kind);
  const TImportMapping start =
      StartingImportMapping(file.Counts, ImportMappingFromText(settings_.ImportMapping), preset);
  const std::optional<TImportMapping> mapping = prompts_.AskImportMapping(this, file.Counts, start);
  if (!mapping) return;
  std::optional<TImportPlan> plan = PlanImportOf(file.Counts, *mapping, choice->Path);
  if (!plan) return;  // cancelled: nothing changed
  settings_.ImportMapping = ImportMappingText(*mapping);
  const QString listed_before = listed_file_;
  listed_file_ = choice->Path;
  TImportOutcome<TImportResult> outcome;
  {
    TBusyCursor busy;
    outcome = document_->ImportPlanned(std::move(*plan));
  }
  const bool done = Report(ReadErrorLead(), outcome.Error);
  if (!done && !outcome.Changed) listed_file_ = listed_before;  // nothing was read
  // Saving proposes a definition file beside the import, never the imported file itself.
  if (done || outcome.Changed) save_path_ = DefinitionPathFor(choice->Path);
  if (!done) return;
  const TImportResult& result = outcome.Counts;
  const QString encoding =
      result.Encoding == TFileEncoding::Utf8 ? QStringLiteral("(UTF-8)") : QString();
  ShowStatus(texts::ImportedLines(encoding, result.Taken, result.Skipped));
  // Lines left out for their characters are named, so that nothing goes missing unseen.
  if (!result.Unreadable.empty()) {
    prompts_.ShowMessage(this, UnreadableLinesText(choice->Path, result.Unreadable));
  }
}

void TMainWindow::ExportCalendar() {
  TExportDialog dialog(prompts_, this);
  const QString& document = document_->Path();
  const QString folder = document.isEmpty() ? QDir::homePath() : QFileInfo(document).absolutePath();
  dialog.SetChoice(
      export_choice_
          ? *export_choice_
          : DefaultExportChoice(Today(), QDir(folder).filePath(QStringLiteral("holidays.ics"))));
  if (!prompts_.RunDialog(dialog)) return;
  TExportChoice choice = dialog.Choice();
  choice.Path = QFileInfo(choice.Path).absoluteFilePath();
  export_choice_ = choice;
  int events = 0;
  const bool written = ReportErrors(prompts_, this, texts::CannotExport(), [&] {
    TBusyCursor busy;
    const TIcsRequest request{choice.From, choice.To, choice.Kinds, IcsStampAt(NowUtc())};
    WriteFileAtomically(CorePath(choice.Path), CalendarIcs(document_->Rules(), request, &events));
  });
  if (!written) return;
  ShowStatus(texts::Exported(events, QDir::toNativeSeparators(choice.Path)));
}

// --- other calendars and the government's list ---------------------------------------------

std::optional<QString> TMainWindow::AskOtherFile(const QString& caption, const QStringList& filters,
                                                 QString& remembered) {
  QString start = remembered;
  if (start.isEmpty()) start = OpenStartFolder();
  const std::optional<TFileChoice> choice = prompts_.OpenFile(this, caption, start, filters, 0);
  if (!choice || choice->Path.isEmpty()) return std::nullopt;
  remembered = QFileInfo(choice->Path).absoluteFilePath();
  return remembered;
}

void TMainWindow::ImportIcs() {
  const std::optional<QString> file =
      AskOtherFile(texts::ImportIcsCaption(),
                   {QStringLiteral("iCalendar(*.ics)"), tr("すべてのファイル(*)")}, ics_path_);
  if (!file) return;
  const QString listed_before = listed_file_;
  listed_file_ = *file;
  TImportOutcome<TIcsImportResult> outcome;
  {
    TBusyCursor busy;
    outcome = document_->ImportIcs(*file);
  }
  const bool done = Report(ReadErrorLead(), outcome.Error);
  if (!done && !outcome.Changed) listed_file_ = listed_before;  // nothing was read
  if (done || outcome.Changed) save_path_ = DefinitionPathFor(*file);
  if (!done) return;
  const TIcsImportResult& result = outcome.Counts;
  ShowStatus(
      texts::ImportedEvents(result.Taken, result.Rules, static_cast<int>(result.Skipped.size())));
  prompts_.ShowMessage(this, IcsImportSummaryText(*file, result));
}

void TMainWindow::CheckOfficialList() {
  const std::optional<QString> file =
      AskOtherFile(texts::OfficialCheckCaption(),
                   {tr("CSVファイル(*.csv)"), tr("すべてのファイル(*)")}, official_path_);
  if (!file) return;
  TOfficialList list;
  TOfficialComparison comparison;
  const bool read = ReportErrors(prompts_, this, ReadErrorLead(), [&] {
    TBusyCursor busy;
    list = ReadOfficialListFile(CorePath(*file));
    if (list.Readable()) comparison = CompareWithOfficialList(document_->Rules(), list);
  });
  if (!read) return;
  if (!list.Readable()) {
    prompts_.ShowError(this, texts::UnreadableOfficialList(*file, OfficialListFaultText(list)));
    return;
  }
  TOfficialCheckDialog dialog(comparison, *file, this);
  if (!prompts_.RunDialog(dialog)) return;
  AddMissingDays(comparison);
}

void TMainWindow::AddMissingDays(const TOfficialComparison& comparison) {
  TMissingDaysOutcome outcome;
  {
    TBusyCursor busy;
    outcome = document_->AddMissingDays(comparison);
  }
  if (!outcome.Rows.empty()) {
    // The new rules are shown selected, wherever the order put them.
    list_view_->SelectRows(outcome.Rows, outcome.Rows.front(), false);
    ShowStatus(texts::AddedMissingDays(outcome.AddedDays));
  }
  if (!outcome.Held.empty()) {
    QString text = texts::HeldDays(static_cast<int>(outcome.Held.size()));
    for (const TOfficialDifference& day : outcome.Held) {
      text +=
          QStringLiteral("\n%1 %2").arg(DateWithWeekdayText(day.Date), SjisToQString(day.ListName));
    }
    prompts_.ShowMessage(this, text);
  }
}

}  // namespace hol
