// The main window's file flows: start-up and shutdown, the unsaved-changes question, 新規, 開く,
// 結合, 上書き保存 and 名前を付けて保存. The document reads and writes; the window asks, remembers
// the dialogs' choices and reports.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoStack>

#include "app/app_texts.h"
#include "app/busy_cursor.h"
#include "app/calendar_page.h"
#include "app/error_report.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "app/rule_document.h"
#include "app/widget_placement.h"
#include "textfiles/init_param.h"

namespace hol {

void TMainWindow::LoadStartupFiles() {
  const QDir folder(paths_.Folder);
  // Missing files are skipped; a file that cannot be read is reported and the others still load.
  Report(ReadErrorLead(), document_->LoadStartFile(paths_.HolidayDefinition).Error);
  Report(ReadErrorLead(),
         document_->MergeStartFile(folder.filePath(QStringLiteral("Birthday.def"))).Error);
  if (QFileInfo(paths_.OwnDefinition) != QFileInfo(paths_.HolidayDefinition)) {
    Report(ReadErrorLead(), document_->MergeStartFile(paths_.OwnDefinition).Error);
  }

  // A bad line of the settings is reported; the other settings are still read and applied.
  ReportErrors(prompts_, this, texts::CannotReadSettings(),
               [&] { settings_.Load(CorePath(paths_.Settings)); });
  TWidgetPlacement placement(*this);
  settings_.ApplyWindow(placement);
  THolidays& rules = document_->Rules();
  for (int i = 0; i < 9; ++i) rules.Fonts(i) = settings_.Fonts[static_cast<size_t>(i)];

  ReportErrors(prompts_, this, QString(), [&] {
    calendar_page_->GoToToday();
    calendar_page_->MonthShown();
  });
  document_->FinishStart();
}

void TMainWindow::StoreSettings() {
  TWidgetPlacement placement(*this);
  settings_.StoreWindow(placement);
  const THolidays& rules = document_->Rules();
  for (int i = 0; i < 9; ++i) settings_.Fonts[static_cast<size_t>(i)] = rules.Fonts(i);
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

std::optional<TFileChoice> TMainWindow::AskOpenFile(const QString& caption) {
  const QString start = open_path_.isEmpty() ? paths_.Folder : open_path_;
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
}

QString TMainWindow::ProposedSavePath() const {
  if (!save_path_.isEmpty()) return save_path_;
  // Never the program's folder: a new file belongs with the user's documents (or at home when
  // there is no such folder).
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return QDir(folder).filePath(texts::UntitledFile());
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
