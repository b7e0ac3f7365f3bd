// TForm1: the editor's main window. It owns the rule collection for the whole run, loads it from
// the definition files beside the program, shows it as the event list and as the calendar, runs
// the file, list, add and edit commands, and hands its placement and fonts to the settings.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

#include "app/export_dialog.h"
#include "app/program_paths.h"
#include "common/date_serial.h"
#include "common/safe_file.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"

class QAction;
class QItemSelection;
class QKeyEvent;
class QLabel;
class QMenu;
class QMimeData;
class QTabWidget;
class QToolBar;
class QUndoStack;

namespace hol {

class TCalendarPage;
class TEventListView;
class TInitParam;
class TPrompts;
class TRuleState;
struct TChangedRows;
struct TFileChoice;
struct TOfficialComparison;

// The window's commands; the tool bar, the list's popup menu and the keys share them.
struct TMainActions {
  QAction* Close = nullptr;            // 閉じる (Ctrl+Q)
  QAction* New = nullptr;              // 新規 (Ctrl+N)
  QAction* Open = nullptr;             // 開く (Ctrl+O)
  QAction* Save = nullptr;             // 保存 (Ctrl+S)
  QAction* Merge = nullptr;            // 結合
  QAction* Add = nullptr;              // 追加 (Ctrl+A in the list)
  QAction* Edit = nullptr;             // 編集 (Ctrl+E in the list)
  QAction* Delete = nullptr;           // 削除 (Del in the list)
  QAction* Find = nullptr;             // 検索 (Ctrl+F3 in the list)
  QAction* FindNext = nullptr;         // 次を検索 (F3 in the list)
  QAction* Mark = nullptr;             // ■マーク (F5 in the list)
  QAction* ShowStart = nullptr;        // 開始日の表示 (Ctrl+G in the list)
  QAction* ImportEvents = nullptr;     // 年月日,件名,コメントDB
  QAction* ImportBirthdays = nullptr;  // 誕生日DB...
  QAction* ImportIcs = nullptr;        // iCalendar...
  QAction* OfficialCheck = nullptr;    // 公式祝日一覧と照合...
  QAction* Undo = nullptr;             // 元に戻す (Ctrl+Z)
  QAction* Redo = nullptr;             // やり直し (Ctrl+Y, Ctrl+Shift+Z)
  QAction* Export = nullptr;           // エクスポート... (the calendar as an iCalendar file)
};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs the start-up: the definition files of paths are read, the
  // settings file of paths is loaded into settings and put on the window. settings outlives the
  // window; every question goes through prompts.
  TForm1(TInitParam& settings, const TProgramPaths& paths, TPrompts& prompts,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // The rule collection and the window's accessor.
  THolidays& Holidays() { return holidays_; }
  THolidayOp& RuleOp() { return rule_op_; }
  // The commands.
  const TMainActions& Actions() const { return actions_; }
  // The event list, the calendar page, the page control and the list's popup menu.
  TEventListView* ListView() const { return list_view_; }
  TCalendarPage* CalendarPage() const { return calendar_page_; }
  QTabWidget* PageControl() const { return page_control_; }
  QMenu* PopupMenu() const { return popup_menu_; }
  // The menus of the menu bar: ファイル and 編集.
  QMenu* FileMenu() const { return file_menu_; }
  QMenu* EditMenu() const { return edit_menu_; }
  // The steps of the rules that can be undone and redone.
  QUndoStack* UndoStack() const { return undo_stack_; }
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
  // The collection changed: the list gets count rows, none selected, and the status line.
  void HolidaysChanged(THolidays& sender, int count);
  // 閉じる: closes the window (after the unsaved-changes question).
  void CloseBtnClick();
  // 新規, 開く, 保存, 結合.
  void NewBtnClick();
  void LoadBtnClick();
  void SaveBtnClick();
  void MergeBtnClick();
  // 削除, 検索, ■マーク, 開始日の表示 and the two imports.
  void DelButtonClick();
  void Find1Click();
  void FindNext();
  void N11Click();
  void Show1Click();
  void N_ImportClick();
  void DB2Click();
  // iCalendar...: the events of an .ics file as rules, with a summary of those left out.
  void IcsImportClick();
  // 公式祝日一覧と照合...: the days off against the government's list, and 不足分を追加.
  void OfficialCheckClick();
  // 追加 and 編集.
  void N_AddClick();
  void N_EditClick();
  // Adds a rule that starts as a rule on date (the calendar's request).
  void AddRuleOn(DateSerial date);
  // 元に戻す and やり直し.
  void UndoClick();
  void RedoClick();
  // エクスポート...: the export dialog, then the days of the chosen range and kinds written as an
  // iCalendar file (the same file holidef ics writes).
  void ExportClick();
  // The list's selection changed: the rules' marks follow it.
  void ListViewDataStateChange(const QItemSelection& selected, const QItemSelection& deselected);
  // The list's own keys (End, Insert, Delete, F3, Ctrl+F); true when the key was used.
  bool ListViewKeyDown(const QKeyEvent& event);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateWidgets();
  // Start-up, in order: the definition files, the settings, the calendar, automatic sorting.
  void FormCreate();
  // The window closes: its placement and the fonts go into the settings.
  void FormClose();
  // Runs a command; an error it raises is shown to the user.
  void RunCommand(const std::function<void()>& command);
  // Connects an action to a handler run as a command.
  void Connect(QAction* action, void (TForm1::*handler)());

  // The unsaved-changes question; true when the caller may go on (saved or discarded).
  bool MaybeSaveChanges();
  // Asks for a file name and saves; true when the rules were written.
  bool SaveAs();
  // The open dialog, remembering the path and filter chosen.
  std::optional<TFileChoice> AskOpenFile(const QString& caption);
  // Reads a definition file into a new collection and takes it only when the read succeeded.
  bool LoadDefinition(const QString& path);
  // Runs a read into the collection from path (merge, import): the status line names the file,
  // what changed becomes one undoable step named step. True when the read succeeded.
  bool ReadInto(const QString& step, const QString& path, const std::function<void()>& read);
  // The imports: the open dialog with the text-file filter, the import, its counts.
  void Import(bool birthdays);
  // The open dialog for a file other than a definition or text file (an .ics file, the
  // government's list), starting at remembered (or the last file opened) and remembering the
  // choice there.
  std::optional<QString> AskOtherFile(const QString& caption, const QStringList& filters,
                                      QString& remembered);
  // Adds the rules for the days of comparison missing from the rules, as one change, and
  // selects them; days held back for a rule already there are named.
  void AddMissingDays(const TOfficialComparison& comparison);
  // Adds the rule of the rule dialog, opened on a date or with its defaults.
  void AddRule(std::optional<DateSerial> date);
  // Puts what a command changed since before on the undo stack as one step named text; nothing
  // when the rules are as they were. also runs after the step is undone or done again.
  void RecordStep(const QString& text, TRuleState&& before,
                  const std::function<void(bool undone)>& also = {});
  // A step was undone or done again: the rows it put in place are selected.
  void StepApplied(const TChangedRows& rows);

  // The status line for count rules and the file last chosen.
  QString StatusFormat(int count) const;
  // Enables 編集 and 削除 for the selection.
  void UpdateListActions();
  // The modified flag follows the undo stack: set unless the rules are those last read or saved.
  void UpdateModified();
  // The title: the file's name, the [*] mark and the application's title.
  void UpdateTitle();
  // The index of a rule in the collection, or -1.
  int IndexOf(const THolidayData* rule) const;
  // The first .def file among dropped data, or nothing.
  static std::optional<QString> DroppedDefinition(const QMimeData* data);

  TInitParam& settings_;
  const TProgramPaths paths_;
  TPrompts& prompts_;
  THolidayOp rule_op_;  // RuleOp: has no record of its own
  THolidays holidays_;  // Holidays: every rule of the program

  QString search_text_;    // SearchText
  QString open_path_;      // the file last chosen in the open dialog
  int open_filter_ = 0;    // the filter last selected in the open dialog
  QString listed_file_;    // the file named in the status line
  QString save_path_;      // the file the save dialog proposes
  int save_filter_ = 0;    // the filter last selected in the save dialog
  QString document_path_;  // the file named in the title (last opened or saved)
  QString ics_path_;       // the iCalendar file last imported
  QString official_path_;  // the government's list last compared
  int change_count_ = 0;   // notifications of the collection so far
  std::optional<TExportChoice> export_choice_;  // the export last written, offered again
  QUndoStack* undo_stack_ = nullptr;
  // The document file as it was when opened or saved here, to tell a change by someone else.
  std::optional<TFileStamp> document_stamp_;

  TMainActions actions_;
  QToolBar* tool_bar_ = nullptr;
  QTabWidget* page_control_ = nullptr;
  QWidget* list_page_ = nullptr;
  TEventListView* list_view_ = nullptr;
  TCalendarPage* calendar_page_ = nullptr;
  QMenu* popup_menu_ = nullptr;
  QMenu* file_menu_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QLabel* status_label_ = nullptr;
};

}  // namespace hol
