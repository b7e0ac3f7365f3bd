// The main window's file flows: start-up and shutdown, the unsaved-changes question, 新規, 開く,
// 結合, 上書き保存 and 名前を付けて保存. The document reads and writes; the window asks, remembers
// the dialogs' choices and reports.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoStack>
#include <utility>
#include <vector>

#include "app/calendar/calendar_page.h"
#include "app/document/rule_document.h"
#include "app/main_window/main_window.h"
#include "app/main_window/widget_placement.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_texts.h"
#include "textfiles/init_param.h"

namespace hol {

void TMainWindow::LoadStartupFiles() {
  const QDir folder(paths_.Folder);
  // Missing files are skipped; a file that cannot be read is reported and the others still load.
  // Lines a file left out are named once the files are read, so that a save over it is no
  // surprise.
  std::vector<std::pair<QString, TDocumentResult>> reads;
  const auto read = [&](const QString& path, bool load) {
    TDocumentResult result =
        load ? document_->LoadStartFile(path) : document_->MergeStartFile(path);
    Report(ReadErrorLead(), result.Error);
    reads.emplace_back(path, std::move(result));
  };
  read(paths_.HolidayDefinition, true);
  read(folder.filePath(QStringLiteral("Birthday.def")), false);
  if (QFileInfo(paths_.OwnDefinition) != QFileInfo(paths_.HolidayDefinition)) {
    read(paths_.OwnDefinition, false);
  }
  for (const auto& [path, result] : reads) ReportLeftBehind(path, result);

  // A bad line of the settings is reported; the other settings are still read and applied.
  ReportErrors(prompts_, this, texts::CannotReadSettings(),
               [&] { settings_.Load(CorePath(paths_.Settings)); });
  TWidgetPlacement placement(*this);
  settings_.ApplyWindow(placement);
  look_.Fonts = settings_.Fonts;
  calendar_page_->ShowYearView(settings_.YearViewShown);
  calendar_page_->SeasonalBox()->setChecked(settings_.SeasonalDaysShown);

  ReportErrors(prompts_, this, QString(), [&] {
    calendar_page_->GoToToday();
    calendar_page_->MonthShown();
  });
  document_->FinishStart();
}

void TMainWindow::StoreSettings() {
  TWidgetPlacement placement(*this);
  settings_.StoreWindow(placement);
  settings_.Fonts = look_.Fonts;
  settings_.YearViewShown = calendar_page_->YearViewShown();
  settings_.SeasonalDaysShown = calendar_page_->SeasonalBox()->isChecked();
}

bool TMainWindow::MaybeSaveChanges() {
  if (!isWindowModified()) return true;
  switch (prompts_.AskSaveChanges(this, texts::SaveChanges())) {
    case TSaveChoice::Save: return Save();
    case TSaveChoice::Discard: return true;
    case TSaveChoice::Cancel: break;
  }
  return false;
}

QString TMainWindow::DocumentsFolder() {
  // Never the program's folder: the user's files belong with the user's documents (or at home
  // when there is no such folder).
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return folder;
}

QString TMainWindow::OpenStartFolder() const {
  if (!open_path_.isEmpty()) return QFileInfo(open_path_).absolutePath();
  if (!document_->Path().isEmpty()) return QFileInfo(document_->Path()).absolutePath();
  return DocumentsFolder();
}

std::optional<TFileChoice> TMainWindow::AskOpenFile(const QString& caption) {
  const QString start = OpenStartFolder();
  std::optional<TFileChoice> choice =
      prompts_.OpenFile(this, caption, start, FileFilters(), open_filter_);
  if (!choice || choice->Path.isEmpty()) return std::nullopt;
  choice->Path = QFileInfo(choice->Path).absoluteFilePath();
  open_path_ = choice->Path;
  open_filter_ = choice->FilterIndex;
  return choice;
}

void TMainWindow::NewFile() {
  if (!MaybeSaveChanges()) return;
  document_->NewDocument();
}

void TMainWindow::OpenFile() {
  if (!MaybeSaveChanges()) return;
  const std::optional<TFileChoice> choice = AskOpenFile(texts::OpenCaption());
  if (!choice) return;
  LoadDefinition(choice->Path);
}

bool TMainWindow::OpenDefinitionFile(const QString& path) {
  bool opened = false;
  RunCommand([&] {
    if (!MaybeSaveChanges()) return;
    if (!PathExists(path)) {
      prompts_.ShowError(this, texts::FileNotFound(path));
      return;
    }
    open_path_ = QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath();
    opened = LoadDefinition(open_path_);
  });
  return opened;
}

bool TMainWindow::LoadDefinition(const QString& path) {
  // If the file cannot be read, the rules, the list and the status line stay as they were.
  const QString listed_before = listed_file_;
  listed_file_ = path;
  const std::optional<TDocumentResult> read = ReadDefinition(path, false);
  if (!read) {  // cancelled
    listed_file_ = listed_before;
    return false;
  }
  const TDocumentResult& result = *read;
  if (!Report(ReadErrorLead(), result.Error)) {
    listed_file_ = listed_before;
    return false;
  }
  save_path_ = path;
  ReportLeftBehind(path, result);
  return true;
}

void TMainWindow::MergeFile() {
  const std::optional<TFileChoice> choice = AskOpenFile(texts::MergeCaption());
  if (!choice) return;
  const QString listed_before = listed_file_;
  listed_file_ = choice->Path;
  const std::optional<TDocumentResult> read = ReadDefinition(choice->Path, true);
  if (!read) {  // cancelled
    listed_file_ = listed_before;
    return;
  }
  const TDocumentResult& result = *read;
  Report(ReadErrorLead(), result.Error);
  // What was read is one step, also when the read stopped half way.
  if (result.Changed) {
    save_path_ = choice->Path;
  } else if (!result.Ok()) {
    listed_file_ = listed_before;  // nothing was read
  }
  if (result.Ok()) ReportLeftBehind(choice->Path, result);
}

void TMainWindow::ReportLeftBehind(const QString& path, const TDocumentResult& read) {
  if (!read.Ok() || read.LeftBehind.Empty()) return;
  const TLeftovers& left = read.LeftBehind;
  QString text = read.RulesRead == 0 ? texts::NoRuleRead() : QString();
  text += texts::LeftBehindLead(left.Lines, left.FirstLine, path);
  const auto group = [&](TLeftoverKind kind, QString (*words)(int lines, int first)) {
    const TLeftoverGroup& g = left.Of(kind);
    if (g.Lines > 0) text += words(g.Lines, g.FirstLine);
  };
  group(TLeftoverKind::AfterEndMark, texts::LeftAfterEndMark);
  group(TLeftoverKind::NotRule, texts::LeftNotRules);
  group(TLeftoverKind::PartlyRead, texts::LeftPartlyRead);
  group(TLeftoverKind::Comment, texts::LeftComments);
  group(TLeftoverKind::Replaced, texts::LeftReplaced);
  prompts_.ShowMessage(this, text);
}

QString TMainWindow::ProposedSavePath() const {
  // The document's own file first (also one given back by a recovery or an undo), so that the
  // dialog never proposes a file merged or imported into it.
  if (!document_->Path().isEmpty()) return document_->Path();
  if (!save_path_.isEmpty()) return save_path_;
  return QDir(DocumentsFolder()).filePath(texts::UntitledFile());
}

bool TMainWindow::Save() {
  if (!document_->HoldsFile()) return SaveAs();
  const QString path = document_->Path();
  // The file opened or saved here was changed by someone else since: overwrite it only if the
  // user says so.
  if (document_->ChangedElsewhere(path) && !prompts_.Confirm(this, texts::ChangedElsewhere())) {
    return false;
  }
  if (!WriteDefinition(path)) return false;
  save_path_ = path;  // the save dialog proposes the file saved last
  return true;
}

bool TMainWindow::SaveAs() {
  // The dialog asks before it replaces an existing file, so nothing is asked again here.
  const std::optional<TFileChoice> choice =
      prompts_.SaveFile(this, texts::SaveCaption(), ProposedSavePath(), FileFilters(), save_filter_,
                        QStringLiteral("def"));
  if (!choice || choice->Path.isEmpty()) return false;
  const QString path = QFileInfo(choice->Path).absoluteFilePath();
  save_path_ = path;
  save_filter_ = choice->FilterIndex;
  return WriteDefinition(path);
}

bool TMainWindow::WriteDefinition(const QString& path) {
  // Lines the file holds that were not read into the rules would be lost: the user chooses.
  if (const TLeftovers left = document_->LeftBehindIn(path); !left.Empty()) {
    switch (prompts_.AskOverwrite(this, texts::OverwriteLoses(left.Lines, path))) {
      case TOverwriteChoice::SaveAs: return SaveAs();
      case TOverwriteChoice::Overwrite: break;
      case TOverwriteChoice::Cancel: return false;
    }
  }
  // The definition format is written whatever filter was selected.
  TDocumentResult result;
  {
    TBusyCursor busy;
    result = document_->Save(path);
  }
  return Report(texts::CannotWrite(), result.Error);
}

void TMainWindow::SaveFile() { Save(); }

void TMainWindow::SaveFileAs() { SaveAs(); }

}  // namespace hol
