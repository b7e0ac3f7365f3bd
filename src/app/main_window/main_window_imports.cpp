// The main window's import flows (the text files, iCalendar, the government's list and its
// missing days) and the calendar export.
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/document/rule_document.h"
#include "app/event_list/event_list_view.h"
#include "app/interchange/csv_import_dialog.h"
#include "app/interchange/ics_import_report.h"
#include "app/interchange/official_check_dialog.h"
#include "app/main_window/main_window.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_texts.h"
#include "app/texts/date_texts.h"
#include "common/clock.h"
#include "common/safe_file.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "export/calendar_ics.h"
#include "rules/official_check.h"
#include "rules/official_list.h"
#include "rules/rule_codes.h"
#include "textfiles/init_param.h"

namespace hol {
namespace {

constexpr size_t kListedLines = 20;  // lines and rules a message names, then how many more

// The message naming what an import lost that its dialog could not show: the rules of the
// document it replaced with other rules, the lines left out for bytes that are not UTF-8, and
// the lines taken with bad bytes; empty when there are none.
QString ImportLossText(const QString& path, const TImportResult& result) {
  QStringList parts;
  if (!result.Replaced.empty()) {
    QString text = texts::ReplacedRulesLead(static_cast<int>(result.Replaced.size()));
    const QStringList kinds = KindTexts();
    for (size_t i = 0; i < result.Replaced.size() && i < kListedLines; ++i) {
      const TReplacedRule& r = result.Replaced[i];
      text += texts::ReplacedRule(SjisToQString(r.Name), kinds.value(r.Kind),
                                  QStringLiteral("%1/%2")
                                      .arg(r.StartYM / 100)
                                      .arg(r.StartYM % 100, 2, 10, QLatin1Char('0')),
                                  r.Line);
    }
    if (result.Replaced.size() > kListedLines)
      text += texts::MoreLines(static_cast<int>(result.Replaced.size() - kListedLines));
    parts << text;
  }
  std::vector<int> unreadable;
  for (const TImportSkip& skip : result.SkippedLines) {
    if (skip.Reason == TImportSkipReason::Unreadable) unreadable.push_back(skip.Line);
  }
  if (!unreadable.empty()) {
    QString text = texts::UnreadableLinesLead(static_cast<int>(unreadable.size()), path);
    for (size_t i = 0; i < unreadable.size() && i < kListedLines; ++i)
      text += texts::NotUtf8Line(unreadable[i]);
    if (unreadable.size() > kListedLines)
      text += texts::MoreLines(static_cast<int>(unreadable.size() - kListedLines));
    parts << text;
  }
  // Lines taken with bytes not valid in the encoding, or cut at a 0x00 byte, are named again:
  // the dialog could warn only of those among the lines it read.
  if (result.FirstBadLine && result.BadLines > static_cast<int>(unreadable.size()))
    parts << BadBytesText(*result.FirstBadLine, result.Encoding, result.BadLines);
  if (result.LinesAfterEndMark > 0)
    parts << AfterEndMarkText(result.EndMarkLine, result.LinesAfterEndMark);
  return parts.join(QStringLiteral("\n\n"));
}

// The definition file the save dialog proposes after an import: same folder and name, .def.
QString DefinitionPathFor(const QString& imported) {
  const QFileInfo info(imported);
  return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".def"));
}

}  // namespace

bool TMainWindow::RunImport(const QString& path,
                            const std::function<const TDocumentResult&()>& import) {
  const QString listed_before = listed_file_;
  listed_file_ = path;
  bool done = false;
  bool changed = false;
  {
    TBusyCursor busy;
    const TDocumentResult& result = import();
    done = result.Ok();
    changed = result.Changed;
    if (!done) Report(ReadErrorLead(), result.Error);
  }
  if (!done && !changed) listed_file_ = listed_before;  // nothing was read
  // Saving proposes a definition file beside the import, never the imported file itself.
  if (done || changed) save_path_ = DefinitionPathFor(path);
  return done;
}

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
  const std::optional<TImportMapping> mapping = prompts_.AskImportMapping(
      this, file.Counts, start, birthdays ? TImportPurpose::Birthdays : TImportPurpose::Events);
  if (!mapping) return;
  std::optional<TImportPlan> plan = PlanImportOf(file.Counts, *mapping, choice->Path);
  if (!plan) return;  // cancelled: nothing changed
  settings_.ImportMapping = ImportMappingText(*mapping);
  TImportOutcome<TImportResult> outcome;
  const bool done = RunImport(choice->Path, [&]() -> const TDocumentResult& {
    outcome = document_->ImportPlanned(std::move(*plan));
    return outcome;
  });
  if (!done) return;
  const TImportResult& result = outcome.Counts;
  const auto comments = std::count_if(result.Changed.begin(), result.Changed.end(),
                                      [](const TImportChange& c) { return c.Comment; });
  ShowStatus(
      texts::ImportedLines(ShortEncodingText(result.Encoding), result.Rules, result.Taken,
                           static_cast<int>(result.Replaced.size()),
                           static_cast<int>(result.Changed.size()) - static_cast<int>(comments),
                           static_cast<int>(comments), result.Skipped));
  // What the import lost is named, so that nothing goes missing unseen.
  if (const QString lost = ImportLossText(choice->Path, result); !lost.isEmpty()) {
    prompts_.ShowMessage(this, lost);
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
  TImportOutcome<TIcsImportResult> outcome;
  const bool done = RunImport(*file, [&]() -> const TDocumentResult& {
    outcome = document_->ImportIcs(*file);
    return outcome;
  });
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
