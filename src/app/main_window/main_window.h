// TMainWindow: the editor's main window. It shows the rule document as the event list and as the
// calendar, runs the commands on it (the file and import flows live in main_window_files.cpp
// and main_window_imports.cpp), and hands its placement and fonts to the settings.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "app/interchange/export_dialog.h"
#include "app/main_window/main_actions.h"
#include "app/main_window/program_paths.h"
#include "common/date_serial.h"
#include "rules/calendar_look.h"

class QItemSelection;
class QKeyEvent;
class QLabel;
class QMimeData;
class QTabWidget;
class QUndoStack;
class QVBoxLayout;

namespace hol {

class TCalendarPage;
class TEventListFilterBar;
class TEventListView;
class THolidays;
class TInitParam;
class TPrompts;
class TReminderMenu;
class TRuleDocument;
struct TChangedRows;
struct TDocumentResult;
struct TFileChoice;
struct TImportMapping;
struct TImportPlan;
struct TOfficialComparison;

class TMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs the start-up: the definition files of paths are read, the
  // settings file of paths is loaded into settings and put on the window. settings outlives the
  // window; every question goes through prompts.
  TMainWindow(TInitParam& settings, const TProgramPaths& paths, TPrompts& prompts,
              QWidget* parent = nullptr);
  ~TMainWindow() override;

  // The rules shown, their file and their steps.
  TRuleDocument& Document() { return *document_; }
  // The colours and fonts of the calendar (its fonts are the settings file's).
  const TCalendarLook& CalendarLook() const { return look_; }
  // The commands.
  const TMainActions& Actions() const { return actions_; }
  // The event list, the calendar page, the page tabs and the list's popup menu.
  TEventListView* ListView() const { return list_view_; }
  // The filter line above the event list.
  TEventListFilterBar* FilterBar() const { return filter_bar_; }
  TCalendarPage* CalendarPage() const { return calendar_page_; }
  QTabWidget* PageControl() const { return page_control_; }
  QMenu* PopupMenu() const { return menus_.Popup; }
  // The menus of the menu bar: ファイル and 編集.
  QMenu* FileMenu() const { return menus_.File; }
  QMenu* EditMenu() const { return menus_.Edit; }
  // The 設定 menu: the reminders at login and their days ahead.
  TReminderMenu* ReminderMenu() const { return reminder_menu_; }
  // The steps of the rules that can be undone and redone.
  QUndoStack* UndoStack() const;
  // The text of the status line.
  QString StatusText() const;
  // The text last confirmed in the search prompt.
  const QString& SearchText() const { return search_text_; }
  // True when the rules differ from those last read or saved (undoing back to them clears it).
  bool IsModified() const { return isWindowModified(); }

  // Opens a definition file named from outside the window (command line, drop), after the
  // unsaved-changes question; false when nothing was opened.
  bool OpenDefinitionFile(const QString& path);

  // --- handlers; the commands run them through their actions ---
  // 閉じる: closes the window (after the unsaved-changes question).
  void CloseWindow();
  // 新規, 開く, 上書き保存, 名前を付けて保存..., 結合.
  void NewFile();
  void OpenFile();
  void SaveFile();
  void SaveFileAs();
  void MergeFile();
  // 削除, 検索, 次を検索, ■マーク, 開始日の表示.
  void DeleteSelected();
  void Find();
  void FindNext();
  void ToggleMark();
  void ShowStartDate();
  // Shows the calendar page on a day (開始日の表示, --date, a reminder's 開く).
  void ShowDay(DateSerial date);
  // The two text imports.
  void ImportEvents();
  void ImportBirthdays();
  // iCalendar...: the events of an .ics file as rules, with a summary of those left out.
  void ImportIcs();
  // 公式祝日一覧と照合...: the days off against the government's list, and 不足分を追加.
  void CheckOfficialList();
  // 追加 and 編集.
  void AddRule();
  void EditRule();
  // Adds a rule that starts as a rule on date (the calendar's request).
  void AddRuleOn(DateSerial date);
  // 元に戻す and やり直し.
  void Undo();
  void Redo();
  // エクスポート...: the export dialog, then the days of the chosen range and kinds written as an
  // iCalendar file (the same file holidef ics writes).
  void ExportCalendar();
  // The list's own keys (End, Insert, Delete, F3, Ctrl+F); true when the key was used.
  bool ListKeyPressed(const QKeyEvent& event);

  // Its placement and the fonts go into the settings (as the window closes, or as the program
  // is ended from outside).
  void StoreSettings();
  // Says in the status line, and once in a message, that unsaved work is not being kept for
  // recovery (reason: why); the status line keeps saying it.
  void ShowUnprotected(const QString& reason);
  // The status line's lasting notice ("" when there is none).
  QString StatusNotice() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateWidgets();
  void ConnectActions();
  void FollowDocument();
  // Start-up, in order: the definition files, the settings, the calendar, automatic sorting.
  void LoadStartupFiles();
  // Runs a command; an error it raises is shown to the user.
  void RunCommand(const std::function<void()>& command);
  // Connects an action to a handler run as a command.
  void Connect(QAction* action, void (TMainWindow::*handler)());
  // Shows the error of a file operation after lead; true when there was none.
  bool Report(const QString& lead, const QString& error);

  // The unsaved-changes question; true when the caller may go on (saved or discarded).
  bool MaybeSaveChanges();
  // 上書き保存: writes the file the rules were read from or last saved to at once (asking first
  // only when someone else changed it since); without such a file, as SaveAs. True when the
  // rules were written.
  bool Save();
  // Asks for a file name (the dialog itself asks before replacing a file) and saves; true when
  // the rules were written.
  bool SaveAs();
  // The file the save dialog proposes: the document's own file, else the file last opened,
  // merged, imported or saved, else 無題.def in the user's documents folder.
  QString ProposedSavePath() const;
  // The user's documents folder (home without one).
  static QString DocumentsFolder();
  // Where the open dialogs start: the folder of the file last chosen in one, else of the
  // document's file, else the documents folder.
  QString OpenStartFolder() const;
  // Writes the rules to path and reports a failure; true when they were written. A file whose
  // reading left lines out is replaced only after the user's choice (名前を付けて保存 asks for
  // another name instead).
  bool WriteDefinition(const QString& path);
  // Names the lines a read of the definition file at path left out of the rules, if any.
  void ReportLeftBehind(const QString& path, const TDocumentResult& read);
  // The open dialog, remembering the path and filter chosen.
  std::optional<TFileChoice> AskOpenFile(const QString& caption);
  // Opens a definition file in place of the rules; false when it could not be read.
  bool LoadDefinition(const QString& path);
  // The imports: the open dialog with the text-file filter, the import, its counts.
  void Import(bool birthdays);
  // Runs import (the document's step that imports the file at path) under the busy cursor; the
  // status line names the file from then on unless the import failed before changing anything,
  // and saving proposes a definition file beside it once it changed the rules. Reports an error;
  // true when the import went through.
  bool RunImport(const QString& path, const std::function<const TDocumentResult&()>& import);
  // 開く (merge false) and 結合 of a definition file, read off the window's thread with a
  // progress dialog when it is long; nothing when the user cancelled it (nothing changed).
  std::optional<TDocumentResult> ReadDefinition(const QString& path, bool merge);
  // What an import of bytes with mapping makes, read with a progress dialog when the file is
  // long; nothing when the user cancelled it.
  std::optional<TImportPlan> PlanImportOf(const std::string& bytes, const TImportMapping& mapping,
                                          const QString& path);
  // The open dialog for a file other than a definition or text file (an .ics file, the
  // government's list), starting at remembered (or the last file opened) and remembering the
  // choice there.
  std::optional<QString> AskOtherFile(const QString& caption, const QStringList& filters,
                                      QString& remembered);
  // Adds the rules for the days of comparison missing from the rules, as one step, and
  // selects them; days held back for a rule already there are named.
  void AddMissingDays(const TOfficialComparison& comparison);
  // Adds the rule of the rule dialog, opened on a date or with its defaults.
  void AddRuleFromDialog(std::optional<DateSerial> date);

  // --- the list's filter (main_window_filter.cpp) ---
  // Puts the filter line above the list and connects it.
  void CreateFilterBar(QVBoxLayout& layout);
  // The filter line changed, or the calendar's year with a month chosen: the list shows the
  // rules it lets through, the selected ones still selected.
  void FilterChanged();
  // The year the calendar page shows.
  int CalendarYear() const;
  // Runs command (an add, an edit or a mark): a rule it puts in or changes stays shown though the
  // filter hides it, and the status line says so.
  void KeepingChanged(const std::function<void()>& command);

  // The document's rules were replaced: the list has no selection, the status line the count.
  void RulesReset(int count);
  // The number of rules changed (rows put in or taken out): the status line follows.
  void CountChanged();
  // A step was undone or done again: the rows it put in place are selected.
  void StepApplied(const TChangedRows& rows);
  // The status line for count rules and the file last chosen.
  QString StatusFormat(int count) const;
  // The status line for the rules, then what a command did.
  void ShowStatus(const QString& done);
  // Enables 編集 and 削除 for the list's selection (called whenever it changes).
  void UpdateListActions();
  // The title: the file's name, the [*] mark and the application's title.
  void UpdateTitle();
  // The first .def file among dropped data, or nothing.
  static std::optional<QString> DroppedDefinition(const QMimeData* data);

  TInitParam& settings_;
  const TProgramPaths paths_;
  TPrompts& prompts_;
  TRuleDocument* document_ = nullptr;
  // Shown and changed by the calendar page, which goes before it (see the destructor).
  TCalendarLook look_;

  QString search_text_;                         // SearchText
  QString open_path_;                           // the file last chosen in the open dialog
  int open_filter_ = 0;                         // the filter last selected in the open dialog
  QString listed_file_;                         // the file named in the status line
  QString save_path_;                           // the file the save dialog proposes
  int save_filter_ = 0;                         // the filter last selected in the save dialog
  QString ics_path_;                            // the iCalendar file last imported
  QString official_path_;                       // the government's list last compared
  std::optional<TExportChoice> export_choice_;  // the export last written, offered again

  TMainActions actions_;
  TMainMenus menus_;
  TReminderMenu* reminder_menu_ = nullptr;
  QTabWidget* page_control_ = nullptr;
  QWidget* list_page_ = nullptr;
  TEventListView* list_view_ = nullptr;
  TEventListFilterBar* filter_bar_ = nullptr;
  TCalendarPage* calendar_page_ = nullptr;
  QLabel* status_label_ = nullptr;
  QLabel* notice_label_ = nullptr;  // StatusNotice; made when first needed
};

}  // namespace hol
