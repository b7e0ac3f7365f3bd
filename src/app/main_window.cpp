// The main window: start-up and shutdown, the event list and its commands, the file commands,
// adding and editing rules.
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

#include "app/app_images.h"
#include "app/app_texts.h"
#include "app/busy_cursor.h"
#include "app/calendar_page.h"
#include "app/date_texts.h"
#include "app/error_report.h"
#include "app/event_list_model.h"
#include "app/event_list_view.h"
#include "app/ics_import_report.h"
#include "app/official_check_dialog.h"
#include "app/prompts.h"
#include "app/rule_command.h"
#include "app/rule_dialog.h"
#include "app/rule_history.h"
#include "app/widget_placement.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/safe_file.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "controls/qt_text.h"
#include "export/calendar_ics.h"
#include "icalendar/ics_import.h"
#include "rules/official_check.h"
#include "rules/official_list.h"
#include "rules/rule_codes.h"
#include "textfiles/init_param.h"

namespace hol {
namespace {

// Default size of the window before any placement was saved.
constexpr int kDefaultWidth = 575;
constexpr int kDefaultHeight = 498;

// The filters of the file dialogs, in order: definition files, text files, CSV files.
enum TFileFilter : int { ffDefinition = 0, ffText = 1, ffCsv = 2 };

// The order must match TFileFilter, because the filter indexes stored in open_filter_ and
// save_filter_ and the ffText that Import sets are positions in this list.
QStringList FileFilters() {
  return {QStringLiteral("休日定義(*.def)"), QStringLiteral("テキストファイル(*.txt)"),
          QStringLiteral("CSVファイル(*.csv)")};
}

// Built once and shared by AddRule and N_EditClick when FindSame finds a different rule with the
// same key.
const QString& DuplicateMessage() {
  static const QString text = QStringLiteral("件名およびタイプが重複しています！");
  return text;
}

// The mark the "■マーク" command puts in front of a name (code page 932).
const std::string& MarkPrefix() {
  // Converted once. N11Click compares and edits names as code page 932 bytes, so the prefix must
  // use the same encoding.
  static const std::string mark = Sjis("■");
  return mark;
}

// The message naming the lines of an import file left out for their characters: at most
// kListedLines of them, then how many more.
QString UnreadableLinesText(const QString& path, const std::vector<TUnreadableLine>& lines) {
  // At most 20 lines are named: with 25 unreadable lines, 20 are listed and then "ほか 5 行". An
  // empty Character means the line was not valid UTF-8; otherwise the line names the character.
  constexpr size_t kListedLines = 20;
  QString text =
      QStringLiteral("次の %1 行は文字を読めないため取り込みませんでした。\nファイル: %2")
          .arg(lines.size())
          .arg(path);
  for (size_t i = 0; i < lines.size() && i < kListedLines; ++i) {
    const TUnreadableLine& line = lines[i];
    text += line.Character.empty()
                ? QStringLiteral("\n%1 行目: UTF-8 として読めないバイトがあります").arg(line.Line)
                : QStringLiteral("\n%1 行目: 「%2」はシフトJIS (コードページ932) にない文字です")
                      .arg(line.Line)
                      .arg(QString::fromUtf8(line.Character.data(),
                                             static_cast<qsizetype>(line.Character.size())));
  }
  if (lines.size() > kListedLines) {
    text += QStringLiteral("\nほか %1 行").arg(lines.size() - kListedLines);
  }
  return text;
}

// The definition file the save dialog proposes after an import: same folder and name, .def.
QString DefinitionPathFor(const QString& imported) {
  const QFileInfo info(imported);
  // completeBaseName drops only the last suffix, so "/d/a.b.csv" proposes "/d/a.b.def".
  return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".def"));
}

}  // namespace

// The actions come first because CreateWidgets puts them into toolbars and menus. FormCreate comes
// last because its loads announce changes that reach the list view and the status label.
TForm1::TForm1(TInitParam& settings, const TProgramPaths& paths, TPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), settings_(settings), paths_(paths), prompts_(prompts) {
  CreateActions();
  CreateWidgets();
  FormCreate();
}

TForm1::~TForm1() {
  // The steps hold the collection and tell the actions: they go first.
  delete undo_stack_;
  undo_stack_ = nullptr;
  // The pages draw from the collection: they go before it does.
  holidays_.OnChange = nullptr;
  delete page_control_;
  page_control_ = nullptr;
}

// --- building the window -------------------------------------------------------------------

void TForm1::CreateActions() {
  // Each action is parented to the window, which deletes it. An icon is set only when an image
  // name is given.
  const auto make = [this](const QString& text, const QString& image = QString()) {
    auto* action = new QAction(text, this);
    if (!image.isEmpty()) action->setIcon(ToolImage(image));
    return action;
  };
  actions_.Close = make(QStringLiteral("閉じる"), QStringLiteral("close"));
  actions_.Close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  actions_.New = make(QStringLiteral("新規"), QStringLiteral("new"));
  actions_.New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  actions_.Open = make(QStringLiteral("開く"), QStringLiteral("open"));
  actions_.Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  actions_.Save = make(QStringLiteral("保存"), QStringLiteral("save"));
  actions_.Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  actions_.Merge = make(QStringLiteral("結合"), QStringLiteral("merge"));
  // These keys work anywhere in the window. The tooltip appends the native key text, e.g. "保存
  // (Ctrl+S)". Merge has no key, so its tooltip is only its text.
  for (QAction* action :
       {actions_.Close, actions_.New, actions_.Open, actions_.Save, actions_.Merge}) {
    action->setShortcutContext(Qt::WindowShortcut);
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    action->setToolTip(key.isEmpty() ? action->text()
                                     : QStringLiteral("%1 (%2)").arg(action->text(), key));
  }

  actions_.Add = make(QStringLiteral("追加"));
  actions_.Add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  actions_.Edit = make(QStringLiteral("編集"));
  actions_.Edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  actions_.Delete = make(QStringLiteral("削除"));
  actions_.Delete->setShortcut(QKeySequence(Qt::Key_Delete));
  actions_.Find = make(QStringLiteral("検索"));
  actions_.Find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
  actions_.FindNext = make(QStringLiteral("次を検索"));
  actions_.FindNext->setShortcut(QKeySequence(Qt::Key_F3));
  actions_.Mark = make(QStringLiteral("■マーク"));
  actions_.Mark->setShortcut(QKeySequence(Qt::Key_F5));
  actions_.ShowStart = make(QStringLiteral("開始日の表示"));
  actions_.ShowStart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  actions_.ImportEvents = make(QStringLiteral("年月日,件名,コメントDB"));
  actions_.ImportBirthdays = make(QStringLiteral("誕生日DB..."));
  actions_.ImportIcs = make(QStringLiteral("iCalendar..."));
  actions_.OfficialCheck = make(QStringLiteral("公式祝日一覧と照合..."));
  actions_.OfficialCheck->setToolTip(
      QStringLiteral("政府の公表する祝日一覧 (CSV) と休日を照合します"));
  actions_.Undo = make(QStringLiteral("元に戻す"));
  actions_.Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  actions_.Redo = make(QStringLiteral("やり直し"));
  actions_.Redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // Undo and Redo start disabled; the stack's canUndoChanged and canRedoChanged signals enable
  // them later.
  for (QAction* action : {actions_.Undo, actions_.Redo}) {
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
  }
  actions_.Export = make(QStringLiteral("エクスポート..."), QStringLiteral("export"));
  actions_.Export->setToolTip(QStringLiteral("カレンダーをiCalendarファイルに書き出す"));
  // These shortcuts answer only while the focus is in a widget holding them. CreateWidgets adds
  // them to list_view_, so they are tied to the list.
  for (QAction* action : {actions_.Add, actions_.Edit, actions_.Delete, actions_.Find,
                          actions_.FindNext, actions_.Mark, actions_.ShowStart}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  // Edit and Delete stay disabled until UpdateListActions sees a selection and marks.
  actions_.Edit->setEnabled(false);
  actions_.Delete->setEnabled(false);

  // Every command goes through Connect, so an exception it throws is reported instead of leaving
  // the handler.
  Connect(actions_.Close, &TForm1::CloseBtnClick);
  Connect(actions_.New, &TForm1::NewBtnClick);
  Connect(actions_.Open, &TForm1::LoadBtnClick);
  Connect(actions_.Save, &TForm1::SaveBtnClick);
  Connect(actions_.Merge, &TForm1::MergeBtnClick);
  Connect(actions_.Add, &TForm1::N_AddClick);
  Connect(actions_.Edit, &TForm1::N_EditClick);
  Connect(actions_.Delete, &TForm1::DelButtonClick);
  Connect(actions_.Find, &TForm1::Find1Click);
  Connect(actions_.FindNext, &TForm1::FindNext);
  Connect(actions_.Mark, &TForm1::N11Click);
  Connect(actions_.ShowStart, &TForm1::Show1Click);
  Connect(actions_.ImportEvents, &TForm1::N_ImportClick);
  Connect(actions_.ImportBirthdays, &TForm1::DB2Click);
  Connect(actions_.ImportIcs, &TForm1::IcsImportClick);
  Connect(actions_.OfficialCheck, &TForm1::OfficialCheckClick);
  Connect(actions_.Undo, &TForm1::UndoClick);
  Connect(actions_.Redo, &TForm1::RedoClick);
  Connect(actions_.Export, &TForm1::ExportClick);

  // Each change of the rules is one step; the modified mark follows the steps.
  undo_stack_ = new QUndoStack(this);
  connect(undo_stack_, &QUndoStack::canUndoChanged, actions_.Undo, &QAction::setEnabled);
  connect(undo_stack_, &QUndoStack::canRedoChanged, actions_.Redo, &QAction::setEnabled);
  // The tooltip becomes "元に戻す: step" and the status tip copies it. An empty step text leaves only
  // the action's name.
  const auto tip = [](QAction* action, const QString& step) {
    action->setToolTip(step.isEmpty() ? action->text()
                                      : QStringLiteral("%1: %2").arg(action->text(), step));
    action->setStatusTip(action->toolTip());
  };
  connect(undo_stack_, &QUndoStack::undoTextChanged, this,
          [this, tip](const QString& step) { tip(actions_.Undo, step); });
  connect(undo_stack_, &QUndoStack::redoTextChanged, this,
          [this, tip](const QString& step) { tip(actions_.Redo, step); });
  // Saving (setClean) and undoing back to the saved step both change cleanness, and each change
  // updates the "[*]" mark.
  connect(undo_stack_, &QUndoStack::cleanChanged, this, [this] { UpdateModified(); });
}

void TForm1::CreateWidgets() {
  setFont(DefaultUiFont());
  resize(kDefaultWidth, kDefaultHeight);
  setAcceptDrops(true);

  tool_bar_ = new QToolBar(QStringLiteral("ツールバー"), this);
  tool_bar_->setObjectName(QStringLiteral("ToolBar2"));
  tool_bar_->setMovable(false);
  tool_bar_->setFloatable(false);
  tool_bar_->setIconSize(QSize(kImageSize, kImageSize));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tool_bar_->setContextMenuPolicy(Qt::PreventContextMenu);
  tool_bar_->addAction(actions_.Close);
  tool_bar_->addSeparator();
  for (QAction* action : {actions_.New, actions_.Open, actions_.Save, actions_.Merge}) {
    tool_bar_->addAction(action);
  }
  tool_bar_->addSeparator();
  tool_bar_->addAction(actions_.Export);
  tool_bar_->addAction(actions_.OfficialCheck);
  addToolBar(Qt::TopToolBarArea, tool_bar_);

  page_control_ = new QTabWidget(this);
  page_control_->setObjectName(QStringLiteral("PageControl2"));
  page_control_->setTabPosition(QTabWidget::West);
  page_control_->setDocumentMode(false);

  list_page_ = new QWidget;
  list_page_->setObjectName(QStringLiteral("TabSheet3"));
  auto* list_layout = new QVBoxLayout(list_page_);
  list_layout->setContentsMargins(0, 0, 0, 0);
  list_view_ = new TEventListView(holidays_, list_page_);
  list_view_->setObjectName(QStringLiteral("ListView"));
  list_layout->addWidget(list_view_);
  page_control_->addTab(list_page_, QStringLiteral("イベントリスト"));

  // The calendar page shares holidays_ and rule_op_ with the window, so list edits show in the
  // calendar after RepaintCalendar.
  calendar_page_ = new TCalendarPage(holidays_, rule_op_, prompts_);
  calendar_page_->setObjectName(QStringLiteral("TabSheet4"));
  page_control_->addTab(calendar_page_, QStringLiteral("カレンダー"));
  page_control_->setCurrentIndex(0);
  setCentralWidget(page_control_);

  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName(QStringLiteral("PopupMenu1"));
  popup_menu_->addAction(actions_.Add);
  popup_menu_->addAction(actions_.Edit);
  popup_menu_->addAction(actions_.Delete);
  popup_menu_->addSeparator();
  popup_menu_->addAction(actions_.Find);
  popup_menu_->addAction(actions_.Mark);
  popup_menu_->addSeparator();
  popup_menu_->addAction(actions_.ShowStart);
  popup_menu_->addSeparator();
  QMenu* imports = popup_menu_->addMenu(QStringLiteral("インポート..."));
  imports->addAction(actions_.ImportEvents);
  imports->addAction(actions_.ImportBirthdays);
  imports->addAction(actions_.ImportIcs);
  popup_menu_->addSeparator();
  popup_menu_->addAction(actions_.Undo);
  popup_menu_->addAction(actions_.Redo);

  // The menu bar holds every command, so that each can be found and its keys read off.
  file_menu_ = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file_menu_->setObjectName(QStringLiteral("FileMenu"));
  for (QAction* action : {actions_.New, actions_.Open, actions_.Save, actions_.Merge}) {
    file_menu_->addAction(action);
  }
  file_menu_->addSeparator();
  file_menu_->addMenu(imports);
  file_menu_->addAction(actions_.Export);
  file_menu_->addAction(actions_.OfficialCheck);
  file_menu_->addSeparator();
  // The print and PDF actions belong to the calendar page; the menu only lists them.
  file_menu_->addAction(calendar_page_->PrintAction());
  file_menu_->addAction(calendar_page_->PdfAction());
  file_menu_->addSeparator();
  file_menu_->addAction(actions_.Close);
  edit_menu_ = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  edit_menu_->setObjectName(QStringLiteral("EditMenu"));
  edit_menu_->addAction(actions_.Undo);
  edit_menu_->addAction(actions_.Redo);
  edit_menu_->addSeparator();
  for (QAction* action : {actions_.Add, actions_.Edit, actions_.Delete})
    edit_menu_->addAction(action);
  edit_menu_->addSeparator();
  for (QAction* action : {actions_.Find, actions_.FindNext, actions_.Mark}) {
    edit_menu_->addAction(action);
  }
  edit_menu_->addSeparator();
  edit_menu_->addAction(actions_.ShowStart);

  // The list's commands answer their keys while the list has the focus.
  list_view_->addActions({actions_.Add, actions_.Edit, actions_.Delete, actions_.Find,
                          actions_.FindNext, actions_.Mark, actions_.ShowStart});
  list_view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // pos is in viewport coordinates, so it is mapped to the screen before the menu opens.
  connect(list_view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    popup_menu_->popup(list_view_->viewport()->mapToGlobal(pos));
  });
  connect(list_view_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex&) { RunCommand([this] { N_EditClick(); }); });
  // The selection feeds the collection's marks; DelButtonClick, N11Click and the marked-row
  // selection rely on those marks.
  connect(list_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TForm1::ListViewDataStateChange);
  // The filter lets ListViewKeyDown see the list's key presses before the list handles them.
  list_view_->installEventFilter(this);
  connect(calendar_page_, &TCalendarPage::addRuleRequested, this,
          [this](DateSerial date) { RunCommand([this, date] { AddRuleOn(date); }); });

  status_label_ = new QLabel(QStringLiteral("休日定義"));
  status_label_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(status_label_, 1);
  statusBar()->setSizeGripEnabled(true);
  // The title is set before any file is open: the application title alone, with the "[*]"
  // placeholder.
  UpdateTitle();
}

void TForm1::Connect(QAction* action, void (TForm1::*handler)()) {
  // The member pointer is called inside RunCommand, so the handler runs under the same error
  // reporting as every other command.
  connect(action, &QAction::triggered, this,
          [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
}

void TForm1::RunCommand(const std::function<void()>& command) {
  // The command runs under ReportErrors with no lead text; failures are reported through prompts_.
  ReportErrors(prompts_, this, QString(), command);
}

// --- start-up and shutdown -----------------------------------------------------------------

void TForm1::FormCreate() {
  // The handler is set before the loads below, so each load already updates the list rows and the
  // status line.
  holidays_.OnChange = [this](THolidays& sender, int count) { HolidaysChanged(sender, count); };
  const QDir folder(paths_.Folder);
  // Missing files are skipped; a file that cannot be read is reported and the others still load.
  ReportErrors(prompts_, this, ReadErrorLead(),
               [&] { holidays_.LoadFromFile(CorePath(paths_.HolidayDefinition)); });
  ReportErrors(prompts_, this, ReadErrorLead(), [&] {
    holidays_.MergeFromFile(CorePath(folder.filePath(QStringLiteral("Birthday.def"))));
  });
  // QFileInfo compares the two paths as files, so when they name the same file it is not merged a
  // second time.
  if (QFileInfo(paths_.OwnDefinition) != QFileInfo(paths_.HolidayDefinition)) {
    ReportErrors(prompts_, this, ReadErrorLead(),
                 [&] { holidays_.MergeFromFile(CorePath(paths_.OwnDefinition)); });
  }

  // A bad line of the settings is reported; the other settings are still read and applied.
  ReportErrors(prompts_, this, QStringLiteral("設定ファイルを読み込めません。"),
               [&] { settings_.Load(CorePath(paths_.Settings)); });
  // Placement is applied only after the settings are read, and the fonts are copied index by index
  // into the collection. FormClose copies them back over the same indexes.
  TWidgetPlacement placement(*this);
  settings_.ApplyWindow(placement);
  for (int i = 0; i < 9; ++i) holidays_.Fonts(i) = settings_.Fonts[static_cast<size_t>(i)];

  // The calendar moves to today first, then its date change is handled; both run under one error
  // report.
  ReportErrors(prompts_, this, QString(), [&] {
    calendar_page_->TodayBtnClick();
    calendar_page_->Diary1Change();
  });
  // Automatic sorting starts only after the start-up loads. AddRule depends on it to place a new
  // rule.
  holidays_.SetAutoSort(true);
  undo_stack_->clear();  // what was read at start is where undoing stops
  UpdateModified();
}

// Called only from closeEvent once closing is allowed. It stores the placement and fonts in the
// settings, which main writes when it frees them.
void TForm1::FormClose() {
  TWidgetPlacement placement(*this);
  settings_.StoreWindow(placement);
  for (int i = 0; i < 9; ++i) settings_.Fonts[static_cast<size_t>(i)] = holidays_.Fonts(i);
}

void TForm1::CloseBtnClick() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  // If MaybeSaveChanges throws, RunCommand reports the error and may_close stays false, so the
  // window stays open.
  RunCommand([&] { may_close = MaybeSaveChanges(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// --- the collection's notification and the status line -----------------------------------

void TForm1::HolidaysChanged(THolidays& sender, int count) {
  // change_count_ counts notifications. ReadInto, MergeBtnClick, Import and IcsImportClick compare
  // it before and after to tell whether anything was read.
  ++change_count_;
  list_view_->Model().SetRowCount(count);
  sender.ClearMarks();  // no row is selected after the reset
  UpdateListActions();
  // The status line names listed_file_, which ReadInto sets before reading so that this text names
  // the file being read.
  status_label_->setText(StatusFormat(count));
}

QString TForm1::StatusFormat(int count) const {
  return QStringLiteral("イベント定義: %1 件 (%2)").arg(count).arg(listed_file_);
}

QString TForm1::StatusText() const { return status_label_->text(); }

void TForm1::UpdateModified() {
  // The modified mark is exactly "the undo stack is not at its clean index", so undoing back to
  // the saved step clears it.
  setWindowModified(!undo_stack_->isClean());
  UpdateTitle();
}

void TForm1::UpdateTitle() {
  const QString name = QFileInfo(document_path_).fileName();
  // Without a document the title is the application name alone; with one it reads "name[*] -
  // application". Qt shows "*" at "[*]" while the window is modified.
  setWindowTitle(name.isEmpty() ? AppTitle() + QStringLiteral("[*]")
                                : name + QStringLiteral("[*] - ") + AppTitle());
}

// --- file commands -------------------------------------------------------------------------

bool TForm1::MaybeSaveChanges() {
  // An unmodified window closes or moves on without a question. Save returns what SaveAs returns,
  // so a cancelled or failed save also stops the caller.
  if (!isWindowModified()) return true;
  switch (prompts_.AskSaveChanges(this, QStringLiteral("変更を保存しますか?"))) {
    case TSaveChoice::Save: return SaveAs();
    case TSaveChoice::Discard: return true;
    case TSaveChoice::Cancel: break;
  }
  return false;
}

std::optional<TFileChoice> TForm1::AskOpenFile(const QString& caption) {
  // The dialog starts at the last file opened, or at the program's folder the first time.
  const QString start = open_path_.isEmpty() ? paths_.Folder : open_path_;
  std::optional<TFileChoice> choice =
      prompts_.OpenFile(this, caption, start, FileFilters(), open_filter_);
  // On a cancel or an empty path, the remembered path and filter stay as they were.
  if (!choice || choice->Path.isEmpty()) return std::nullopt;
  choice->Path = QFileInfo(choice->Path).absoluteFilePath();
  open_path_ = choice->Path;
  open_filter_ = choice->FilterIndex;
  return choice;
}

void TForm1::NewBtnClick() {
  if (!MaybeSaveChanges()) return;
  TRuleState before(holidays_);
  holidays_.Clear();
  // The empty list is a new document with nothing to save; undoing gives the rules and the
  // file's name back, as rules not saved.
  const QString document = document_path_;
  // also runs each time the step is applied: with true on undo, which restores the old name, and
  // with false on redo, which clears it again.
  RecordStep(QStringLiteral("新規"), std::move(before), [this, document](bool undone) {
    document_path_ = undone ? document : QString();
    UpdateTitle();
  });
  document_path_.clear();
  // Marking clean right after the push makes the empty list unmodified. Undoing leaves the clean
  // index, so the old rules come back marked as modified.
  undo_stack_->setClean();
  UpdateModified();
  calendar_page_->RepaintCalendar();
}

void TForm1::LoadBtnClick() {
  if (!MaybeSaveChanges()) return;
  const std::optional<TFileChoice> choice = AskOpenFile(QStringLiteral("開く"));
  if (!choice) return;
  LoadDefinition(choice->Path);
}

// Returns true only when the file was loaded. It also returns false when the user cancels the save
// question or the path is not a file.
bool TForm1::OpenDefinitionFile(const QString& path) {
  bool opened = false;
  RunCommand([&] {
    if (!MaybeSaveChanges()) return;
    const QFileInfo info(path);
    if (!info.isFile()) {
      prompts_.ShowError(this, QStringLiteral("ファイルが見つかりません:\n%1").arg(path));
      return;
    }
    open_path_ = info.absoluteFilePath();
    opened = LoadDefinition(open_path_);
  });
  return opened;
}

bool TForm1::LoadDefinition(const QString& path) {
  // The file is read into a collection of its own: if it cannot be read, the rules, the list
  // and the status line stay as they were.
  THolidays loaded;
  // Taken before the read, so that a change during it also counts as a change since.
  const std::optional<TFileStamp> stamp = FileStampOf(CorePath(path));
  const bool read = ReportErrors(prompts_, this, ReadErrorLead(), [&] {
    TBusyCursor busy;
    loaded.LoadFromFile(CorePath(path));
  });
  // After a failed read the paths and the stamp also stay as they were.
  if (!read) return false;
  // listed_file_, save_path_ and document_path_ are set before TakeRulesFrom announces the change,
  // so the status line written then names this file.
  listed_file_ = path;
  save_path_ = path;
  document_path_ = path;
  document_stamp_ = stamp;
  {
    TBusyCursor busy;
    holidays_.TakeRulesFrom(loaded);
  }
  // Another document: the steps of the one before cannot be undone in it.
  undo_stack_->clear();
  UpdateModified();
  calendar_page_->RepaintCalendar();
  return true;
}

// The step is captured inside ReportErrors, so an error while capturing is reported and leaves
// before empty, and then no step is recorded. A read that fails after adding rules has read_all
// false and changed true: the new file name stays listed and the step is recorded, yet the caller
// gets false.
bool TForm1::ReadInto(const QString& step, const QString& path, const std::function<void()>& read) {
  const QString listed_before = listed_file_;
  const int changes_before = change_count_;
  listed_file_ = path;
  std::optional<TRuleState> before;
  const bool read_all = ReportErrors(prompts_, this, ReadErrorLead(), [&] {
    TBusyCursor busy;
    before.emplace(holidays_);
    read();
  });
  const bool changed = change_count_ != changes_before;
  if (!read_all && !changed) listed_file_ = listed_before;  // nothing was read
  // What was read is one step, also when the read stopped half way.
  if (changed && before) RecordStep(step, std::move(*before));
  calendar_page_->RepaintCalendar();
  return read_all;
}

void TForm1::MergeBtnClick() {
  const std::optional<TFileChoice> choice = AskOpenFile(QStringLiteral("結合"));
  if (!choice) return;
  const std::string path = CorePath(choice->Path);
  const int changes_before = change_count_;
  ReadInto(QStringLiteral("結合"), choice->Path, [&] { holidays_.MergeFromFile(path); });
  // The merged file becomes the save proposal only if the merge changed something.
  if (change_count_ != changes_before) save_path_ = choice->Path;
}

bool TForm1::SaveAs() {
  // The first save proposes the program's folder; later saves propose the last path saved, opened
  // or merged.
  const QString proposed = save_path_.isEmpty() ? paths_.Folder : save_path_;
  const std::optional<TFileChoice> choice = prompts_.SaveFile(
      this, QStringLiteral("保存"), proposed, FileFilters(), save_filter_, QStringLiteral("def"));
  if (!choice || choice->Path.isEmpty()) return false;
  const QString path = QFileInfo(choice->Path).absoluteFilePath();
  save_path_ = path;
  save_filter_ = choice->FilterIndex;
  // The file opened or saved here was changed by someone else since: overwrite it only if the
  // user says so.
  if (path == document_path_ && document_stamp_) {
    const std::optional<TFileStamp> now = FileStampOf(CorePath(path));
    if (now && *now != *document_stamp_ &&
        !prompts_.Confirm(this,
                          QStringLiteral("ファイルが他で変更されています。上書きしますか?"))) {
      return false;
    }
  }
  // The definition format is written whatever filter was selected.
  const bool saved = ReportErrors(prompts_, this, QStringLiteral("データが書込めません!"), [&] {
    TBusyCursor busy;
    holidays_.SaveToFile(CorePath(path));
  });
  // After a failed write the document path, the stamp and the modified mark stay as they were.
  if (!saved) return false;
  document_path_ = path;
  // The stamp is taken after writing, so the next save does not mistake this write for someone
  // else's change.
  document_stamp_ = FileStampOf(CorePath(path));
  undo_stack_->setClean();
  UpdateModified();
  return true;
}

void TForm1::SaveBtnClick() { SaveAs(); }

void TForm1::Import(bool birthdays) {
  // The text filter is preselected for this dialog. AskOpenFile then remembers whichever filter
  // the user ends with.
  open_filter_ = ffText;
  const std::optional<TFileChoice> choice =
      AskOpenFile(birthdays ? QStringLiteral("誕生日DBのインポート")
                            : QStringLiteral("年月日,件名,コメントDBのインポート"));
  if (!choice) return;
  const std::string path = CorePath(choice->Path);
  TImportResult result;
  const int changes_before = change_count_;
  const bool done = ReadInto(QStringLiteral("インポート"), choice->Path, [&] {
    // Every imported rule, birthdays included, gets the kind rkAnniversary.
    const int kind = static_cast<int>(rkAnniversary);
    result = birthdays ? holidays_.ImportBirthdays(kind, path) : holidays_.ImportEvents(kind, path);
  });
  // Saving proposes a definition file beside the import, never the imported file itself.
  if (done || change_count_ != changes_before) save_path_ = DefinitionPathFor(choice->Path);
  if (done) {
    // The encoding is named only for UTF-8 files.
    const QString encoding =
        result.Encoding == TFileEncoding::Utf8 ? QStringLiteral("(UTF-8)") : QString();
    status_label_->setText(
        StatusFormat(holidays_.Count()) +
        QStringLiteral("　インポート%1: %2 件を取り込み、%3 行を読み飛ばしました")
            .arg(encoding)
            .arg(result.Taken)
            .arg(result.Skipped));
    // Lines left out for their characters are named, so that nothing goes missing unseen.
    if (!result.Unreadable.empty()) {
      prompts_.ShowMessage(this, UnreadableLinesText(choice->Path, result.Unreadable));
    }
  }
}

void TForm1::ExportClick() {
  TExportDialog dialog(prompts_, this);
  // The default file is holidays.ics in the document's folder, or in the home folder when no
  // document is open. After the first export the last choice is offered.
  const QString folder =
      document_path_.isEmpty() ? QDir::homePath() : QFileInfo(document_path_).absolutePath();
  dialog.SetChoice(
      export_choice_
          ? *export_choice_
          : DefaultExportChoice(Today(), QDir(folder).filePath(QStringLiteral("holidays.ics"))));
  if (!prompts_.RunDialog(dialog)) return;
  TExportChoice choice = dialog.Choice();
  // The path is made absolute and the choice remembered before writing, so a failed write still
  // keeps the choice for the next export.
  choice.Path = QFileInfo(choice.Path).absoluteFilePath();
  export_choice_ = choice;
  int events = 0;
  const bool written =
      ReportErrors(prompts_, this, QStringLiteral("カレンダーを書き出せません。"), [&] {
        TBusyCursor busy;
        const TIcsRequest request{choice.From, choice.To, choice.Kinds, IcsStampAt(NowUtc())};
        // CalendarIcs builds the whole calendar text and sets events to the number of events it
        // wrote. The text is written to the chosen file in one call.
        WriteFileAtomically(CorePath(choice.Path), CalendarIcs(holidays_, request, &events));
      });
  if (!written) return;
  status_label_->setText(StatusFormat(holidays_.Count()) +
                         QStringLiteral("　エクスポート: %1 件の予定を %2 に書き出しました")
                             .arg(events)
                             .arg(QDir::toNativeSeparators(choice.Path)));
}

void TForm1::N_ImportClick() { Import(false); }

void TForm1::DB2Click() { Import(true); }

// --- other calendars and the government's list ---------------------------------------------

std::optional<QString> TForm1::AskOtherFile(const QString& caption, const QStringList& filters,
                                            QString& remembered) {
  // The dialog starts at the file last chosen for this command (each caller passes its own
  // remembered path). Failing that, it starts at the folder of the last opened definition, then at
  // the program's folder. remembered changes only when a file is chosen.
  QString start = remembered;
  if (start.isEmpty()) start = open_path_.isEmpty() ? paths_.Folder : QFileInfo(open_path_).path();
  const std::optional<TFileChoice> choice = prompts_.OpenFile(this, caption, start, filters, 0);
  if (!choice || choice->Path.isEmpty()) return std::nullopt;
  remembered = QFileInfo(choice->Path).absoluteFilePath();
  return remembered;
}

void TForm1::IcsImportClick() {
  const std::optional<QString> file = AskOtherFile(
      QStringLiteral("iCalendarのインポート"),
      {QStringLiteral("iCalendar(*.ics)"), QStringLiteral("すべてのファイル(*)")}, ics_path_);
  if (!file) return;
  const std::string path = CorePath(*file);
  TIcsImportResult result;
  const int changes_before = change_count_;
  const bool done = ReadInto(QStringLiteral("インポート (iCalendar)"), *file, [&] {
    // The format error is rethrown as a runtime_error carrying the not-a-calendar text, which
    // ReportErrors then shows.
    try {
      // Each event takes the kind its categories name (as exported), else 一般.
      result = ImportIcsFile(holidays_, path, std::nullopt);
    } catch (const EIcsFormatError&) {
      throw std::runtime_error(
          "iCalendar のファイルではありません (BEGIN:VCALENDAR がありません)。");
    }
  });
  if (done || change_count_ != changes_before) save_path_ = DefinitionPathFor(*file);
  if (!done) return;
  status_label_->setText(
      StatusFormat(holidays_.Count()) +
      QStringLiteral("　インポート(iCalendar): %1 件を取り込み、%2 件を読み飛ばしました")
          .arg(result.Taken)
          .arg(result.Skipped.size()));
  // The full summary, with each skipped event and its reason, follows the short status line.
  prompts_.ShowMessage(this, IcsImportSummaryText(*file, result));
}

void TForm1::OfficialCheckClick() {
  const std::optional<QString> file =
      AskOtherFile(QStringLiteral("公式祝日一覧と照合"),
                   {QStringLiteral("CSVファイル(*.csv)"), QStringLiteral("すべてのファイル(*)")},
                   official_path_);
  if (!file) return;
  TOfficialList list;
  TOfficialComparison comparison;
  const bool read = ReportErrors(prompts_, this, ReadErrorLead(), [&] {
    TBusyCursor busy;
    list = ReadOfficialListFile(CorePath(*file));
    // The comparison is made only for a readable list. For an unreadable one the faults are shown
    // and no dialog opens.
    if (list.Readable()) comparison = CompareWithOfficialList(holidays_, list);
  });
  if (!read) return;
  if (!list.Readable()) {
    prompts_.ShowError(this,
                       QStringLiteral("祝日一覧として読めない行があります。\nファイル: %1\n%2")
                           .arg(*file, OfficialListFaultText(list)));
    return;
  }
  TOfficialCheckDialog dialog(comparison, *file, this);
  // The dialog is accepted only through its 不足分を追加 button.
  if (!prompts_.RunDialog(dialog)) return;
  AddMissingDays(comparison);
}

void TForm1::AddMissingDays(const TOfficialComparison& comparison) {
  // Missing days split into Rules to add and Held days whose rule would match an existing one.
  // added_days is missing minus held: 5 missing with 2 held reports 3.
  TMissingDayRules missing = RulesForMissingDays(comparison, holidays_);
  const int added_days =
      static_cast<int>(comparison.Missing.size()) - static_cast<int>(missing.Held.size());
  if (!missing.Rules.empty()) {
    // The rules are copied before they move into the collection, so each can be found again after
    // sorting.
    const std::vector<THolidayData> added = missing.Rules;
    std::optional<TRuleState> before;
    {
      TBusyCursor busy;
      before.emplace(holidays_);
      holidays_.AddRules(std::move(missing.Rules));  // one change, sorted and announced
    }
    RecordStep(QStringLiteral("不足分を追加"), std::move(*before));  // one step for undo
    // The new rules are shown selected, wherever the sort put them.
    int first = -1;
    for (const THolidayData& rule : added) {
      // FindSame locates the added rule by its key. IndexOf gives -1 if it is absent, and that
      // rule is skipped.
      const int row = IndexOf(holidays_.FindSame(rule));
      if (row < 0) continue;
      holidays_.SetMarked(row, 1);
      if (first < 0 || row < first) first = row;
    }
    // All the new rules stay marked, and the selection starts from the lowest row among them.
    list_view_->SelectMarkedRows(first);
    status_label_->setText(
        StatusFormat(holidays_.Count()) +
        QStringLiteral("　公式祝日一覧から %1 日を追加しました").arg(added_days));
    calendar_page_->RepaintCalendar();
  }
  if (!missing.Held.empty()) {
    QString text =
        QStringLiteral(
            "次の %1 日は、種別・開始年月・名称が同じ規則がすでにあるため追加しませんでした。")
            .arg(missing.Held.size());
    for (const TOfficialDifference& day : missing.Held) {
      text +=
          QStringLiteral("\n%1 %2").arg(DateWithWeekdayText(day.Date), SjisToQString(day.ListName));
    }
    prompts_.ShowMessage(this, text);
  }
}

// --- dropping a file -----------------------------------------------------------------------

std::optional<QString> TForm1::DroppedDefinition(const QMimeData* data) {
  // The first local URL with a "def" suffix, in any case ("A.DEF" counts), is used. Other URLs are
  // passed over.
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (info.suffix().compare(QStringLiteral("def"), Qt::CaseInsensitive) == 0) {
      return info.absoluteFilePath();
    }
  }
  return std::nullopt;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // The drag is accepted only when it carries a definition file, so other drops are refused.
  if (DroppedDefinition(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedDefinition(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Opened once the drop is over, so that the question does not hold the dragging program.
  QMetaObject::invokeMethod(
      this, [this, file = *path] { OpenDefinitionFile(file); }, Qt::QueuedConnection);
}

// --- the list ------------------------------------------------------------------------------

void TForm1::ListViewDataStateChange(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
  // Deselected rows are cleared before selected rows are marked, so a row in both ranges ends up
  // marked. List rows and collection indexes match one to one.
  for (const QItemSelectionRange& range : deselected) {
    for (int row = range.top(); row <= range.bottom(); ++row) holidays_.SetMarked(row, 0);
  }
  for (const QItemSelectionRange& range : selected) {
    for (int row = range.top(); row <= range.bottom(); ++row) holidays_.SetMarked(row, 1);
  }
  UpdateListActions();
}

void TForm1::UpdateListActions() {
  // Edit needs a selection and Delete needs at least one mark.
  actions_.Edit->setEnabled(list_view_->selectionModel()->hasSelection());
  actions_.Delete->setEnabled(holidays_.MarkedCount() > 0);
}

bool TForm1::ListViewKeyDown(const QKeyEvent& event) {
  // The keypad modifier is masked, so keypad keys count as plain keys. Ctrl+F opens the search,
  // any other modifier passes the key on, and plain End, Insert, F3 and Delete run edit, add, find
  // next and delete.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_F) {
    Find1Click();
    return true;
  }
  if (modifiers != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_End: N_EditClick(); return true;
    case Qt::Key_Insert: N_AddClick(); return true;
    case Qt::Key_F3: FindNext(); return true;
    case Qt::Key_Delete:  // reaches the list only while 削除 is disabled
      DelButtonClick();
      return true;
    default: return false;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_view_ && event->type() == QEvent::KeyPress) {
    bool used = false;
    // If the key handler throws, the error is reported, used stays false, and the key goes on to
    // the list.
    RunCommand([&] { used = ListViewKeyDown(static_cast<const QKeyEvent&>(*event)); });
    if (used) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::DelButtonClick() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  const int marked = holidays_.MarkedCount();
  if (marked == 0) return;
  // With one marked rule the question names the rule at the selected row; with more it gives their
  // count.
  const QString question =
      marked == 1
          ? SjisToQString(holidays_.Items(*row)->Name) + QStringLiteral(" を削除してよかですか？")
          : QStringLiteral("選択した %1 件を削除しまっせ！？").arg(marked);
  if (!prompts_.Confirm(this, question)) return;
  // The state is taken before deleting, so undo can put the deleted rules back.
  TRuleState before(holidays_);
  holidays_.DeleteMarked();
  RecordStep(QStringLiteral("削除"), std::move(before));
  calendar_page_->RepaintCalendar();
}

// The name of the selected rule gains the mark prefix or loses it: "■元日" becomes "元日", and "元日"
// becomes "■元日". The text changes in place, so the list model is told its rows changed.
void TForm1::N11Click() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  TRuleState before(holidays_);
  rule_op_.Rec = holidays_.Items(*row);
  std::string name = rule_op_.GetText(0);
  if (name.starts_with(MarkPrefix())) {
    name.erase(0, MarkPrefix().size());
  } else {
    name.insert(0, MarkPrefix());
  }
  rule_op_.SetText(0, name);
  list_view_->Model().RowsChanged();
  RecordStep(QStringLiteral("■マーク"), std::move(before));
  calendar_page_->RepaintCalendar();
}

void TForm1::Find1Click() {
  const std::optional<QString> text = prompts_.InputText(
      this, QStringLiteral("イベント検索"), QStringLiteral("検索文字列:"), search_text_);
  if (!text) return;
  search_text_ = *text;
  FindNext();
}

void TForm1::FindNext() {
  // The search starts at the row after the selected one: with row 4 selected it starts at 5. The
  // selection is cleared first, so a miss leaves no row selected.
  const int from = list_view_->SelectedRow().value_or(0) + 1;
  list_view_->clearSelection();
  const int found = holidays_.FindText(from, QStringToSjis(search_text_));
  if (found >= 0) list_view_->SelectOnly(found);
}

void TForm1::Show1Click() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  rule_op_.Rec = holidays_.Items(*row);
  // rule_op_ works on the selected rule, and its first date becomes the calendar's date. The
  // calendar tab then opens with its focus.
  const DateSerial date = rule_op_.FirstDate();
  calendar_page_->Diary1()->SetDate(date);
  page_control_->setCurrentWidget(calendar_page_);
  calendar_page_->Diary1()->setFocus();
}

// --- adding and editing --------------------------------------------------------------------

int TForm1::IndexOf(const THolidayData* rule) const {
  // The scan compares pointers, so it finds only that exact object. Otherwise it returns -1.
  for (int i = 0; i < holidays_.Count(); ++i) {
    if (holidays_.Items(i) == rule) return i;
  }
  return -1;
}

void TForm1::N_AddClick() { AddRule(std::nullopt); }

void TForm1::AddRuleOn(DateSerial date) { AddRule(date); }

void TForm1::AddRule(std::optional<DateSerial> date) {
  TRuleDialog dialog(prompts_, this);
  dialog.setWindowTitle(QStringLiteral("イベントの追加"));
  // From the calendar a date is given and the dialog starts on that day; from the list the dialog
  // starts empty.
  if (date) {
    dialog.SetNewRuleOn(*date);
  } else {
    dialog.SetRule(std::nullopt);
  }
  if (!prompts_.RunDialog(dialog)) return;
  const THolidayData rule = dialog.Rule();
  if (rule.Name.empty()) return;  // a nameless rule is never added
  // A rule with the same key as an existing rule is refused, and nothing changes.
  if (holidays_.FindSame(rule) != nullptr) {
    prompts_.ShowError(this, DuplicateMessage());
    return;
  }
  TRuleState before(holidays_);
  holidays_.AddOrReplace(rule);  // sorted in place (automatic sorting) and announced
  // With automatic sorting off, the collection is sorted here and the list refreshed.
  if (!holidays_.AutoSort()) {
    holidays_.Sort();
    list_view_->Model().RowsChanged();
  }
  RecordStep(QStringLiteral("追加"), std::move(before));
  // The new rule is shown selected, wherever the sort put it.
  const int row = IndexOf(holidays_.FindSame(rule));
  if (row >= 0) list_view_->SelectOnly(row);
  calendar_page_->RepaintCalendar();
}

void TForm1::N_EditClick() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  THolidayData* rule = holidays_.Items(*row);
  TRuleDialog dialog(prompts_, this);
  dialog.setWindowTitle(QStringLiteral("イベントの編集"));
  dialog.SetRule(*rule);
  if (!prompts_.RunDialog(dialog)) return;
  const THolidayData edited = dialog.Rule();
  if (edited.Name.empty()) return;  // nothing was written: the rule stays as it was
  const THolidayData* same = holidays_.FindSame(edited);
  // Finding the edited rule itself is not a duplicate; only another rule with the new key is.
  if (same != nullptr && same != rule) {
    prompts_.ShowError(this, DuplicateMessage());
    list_view_->viewport()->update();
    return;
  }
  TRuleState before(holidays_);
  rule_op_.Rec = rule;
  // The key is compared before ReplaceItem, against the rule as it still is. Only a changed key
  // re-sorts the list, and IndexOf then finds the new row by the pointer taken before the edit.
  const bool same_key = rule_op_.SameRule(&edited);
  holidays_.ReplaceItem(*row, edited);  // the rule keeps its mark: its row stays selected
  if (!same_key) {
    holidays_.Sort();
    list_view_->SelectMarkedRows(IndexOf(rule));
  }
  list_view_->Model().RowsChanged();
  RecordStep(QStringLiteral("編集"), std::move(before));  // nothing when the rule is unchanged
  calendar_page_->RepaintCalendar();
}

// --- undo and redo -------------------------------------------------------------------------

void TForm1::RecordStep(const QString& text, TRuleState&& before,
                        const std::function<void(bool undone)>& also) {
  std::optional<TRuleStep> step = TRuleStep::Between(std::move(before), holidays_);
  if (!step) return;
  // The callback runs each time the command applies a step. It passes the direction to also and
  // then lets StepApplied select the rows.
  undo_stack_->push(new TRuleCommand(text, holidays_, std::move(*step),
                                     [this, also](const TChangedRows& rows, bool undone) {
                                       if (also) also(undone);
                                       StepApplied(rows);
                                     }));
  // Called after the push, so the modified mark takes in the new step.
  UpdateModified();
}

void TForm1::StepApplied(const TChangedRows& rows) {
  // The collection announced the step (the list has no selection now): the rules the step put
  // back are selected, so the user sees what came back; after a step that only took rules out,
  // the list shows where they were.
  for (int row : rows.Rows) holidays_.SetMarked(row, 1);
  // A step that put rules back selects them, starting at the first row. A step that only removed
  // rules scrolls to FirstChange, unless that row is past the end, as after deleting the last
  // rows.
  if (!rows.Rows.empty()) {
    list_view_->SelectMarkedRows(rows.Rows.front());
  } else if (rows.FirstChange < list_view_->Model().rowCount()) {
    list_view_->scrollTo(list_view_->Model().index(rows.FirstChange, 0));
  }
  UpdateListActions();
  calendar_page_->RepaintCalendar();
}

void TForm1::UndoClick() {
  // The busy cursor shows while the step is applied, and goes when the command returns.
  TBusyCursor busy;
  undo_stack_->undo();
}

void TForm1::RedoClick() {
  TBusyCursor busy;
  undo_stack_->redo();
}

}  // namespace hol
