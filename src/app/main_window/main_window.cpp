// The main window: its widgets, the commands' wiring and the list commands. The file commands
// are in main_window_files.cpp, the imports and the export in main_window_imports.cpp.
#include "app/main_window/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include "app/calendar/calendar_page.h"
#include "app/document/rule_document.h"
#include "app/event_list/event_list_model.h"
#include "app/event_list/event_list_view.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/reminders/reminder_menu.h"
#include "app/rule_dialog/rule_dialog.h"
#include "app/texts/app_texts.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"

namespace hol {
namespace {

// Default size of the window before any placement was saved.
constexpr int kDefaultWidth = 575;
constexpr int kDefaultHeight = 498;

}  // namespace

// The steps run in the order each needs. The document comes first because the actions follow its
// undo stack, and the widgets need both. The connections need the widgets, and the start-up files
// are loaded last, once everything that shows them is wired.
TMainWindow::TMainWindow(TInitParam& settings, const TProgramPaths& paths, TPrompts& prompts,
                         QWidget* parent)
    : QMainWindow(parent), settings_(settings), paths_(paths), prompts_(prompts) {
  // The document is the window's child, but the destructor deletes it itself at a chosen moment.
  document_ = new TRuleDocument(this);
  actions_ = CreateMainActions(this, *document_->UndoStack());
  CreateWidgets();
  ConnectActions();
  FollowDocument();
  LoadStartupFiles();
}

TMainWindow::~TMainWindow() {
  // The document tells the pages of its changes while it goes: nobody listens any more. The
  // pages go first: the calendar page draws with the window's look.
  document_->disconnect(this);
  // Deleting the tab widget takes both pages with it, as addTab made them its children.
  delete page_control_;
  page_control_ = nullptr;
  // Deleted here rather than among the window's children, so it goes after the pages and before
  // the window's members.
  delete document_;
  document_ = nullptr;
}

QUndoStack* TMainWindow::UndoStack() const { return document_->UndoStack(); }

// --- building the window -------------------------------------------------------------------

void TMainWindow::CreateWidgets() {
  setFont(DefaultUiFont());
  resize(kDefaultWidth, kDefaultHeight);
  setAcceptDrops(true);

  // The tabs sit down the left side, with イベントリスト first and カレンダー second.
  page_control_ = new QTabWidget(this);
  page_control_->setObjectName(QStringLiteral("Pages"));
  page_control_->setTabPosition(QTabWidget::West);
  page_control_->setDocumentMode(false);

  // Made without a parent; addTab below makes the tab widget its owner.
  list_page_ = new QWidget;
  list_page_->setObjectName(QStringLiteral("ListPage"));
  auto* list_layout = new QVBoxLayout(list_page_);
  list_layout->setContentsMargins(0, 0, 0, 0);
  list_view_ = new TEventListView(*document_, list_page_);
  list_view_->setObjectName(QStringLiteral("ListView"));
  list_layout->addWidget(list_view_);
  page_control_->addTab(list_page_, tr("イベントリスト"));

  calendar_page_ = new TCalendarPage(document_->Rules(), look_, prompts_);
  calendar_page_->setObjectName(QStringLiteral("CalendarPage"));
  calendar_page_->Follow(*document_);
  page_control_->addTab(calendar_page_, tr("カレンダー"));
  page_control_->setCurrentIndex(0);
  setCentralWidget(page_control_);

  // Needs the calendar page to exist, since its print and PDF actions go into the ファイル menu.
  menus_ =
      CreateMainMenus(*this, actions_, calendar_page_->PrintAction(), calendar_page_->PdfAction());
  CreateFilterBar(*list_layout);
  reminder_menu_ = new TReminderMenu(*this, paths_.Settings, prompts_);

  status_label_ = new QLabel(tr("休日定義"));
  status_label_->setObjectName(QStringLiteral("StatusLine"));
  // Stretch 1 lets the label take the width the status bar has left.
  statusBar()->addWidget(status_label_, 1);
  statusBar()->setSizeGripEnabled(true);
  UpdateTitle();
}

void TMainWindow::ConnectActions() {
  Connect(actions_.Close, &TMainWindow::CloseWindow);
  Connect(actions_.New, &TMainWindow::NewFile);
  Connect(actions_.Open, &TMainWindow::OpenFile);
  Connect(actions_.Save, &TMainWindow::SaveFile);
  Connect(actions_.SaveAs, &TMainWindow::SaveFileAs);
  Connect(actions_.Merge, &TMainWindow::MergeFile);
  Connect(actions_.Add, &TMainWindow::AddRule);
  Connect(actions_.Edit, &TMainWindow::EditRule);
  Connect(actions_.Delete, &TMainWindow::DeleteSelected);
  Connect(actions_.Find, &TMainWindow::Find);
  Connect(actions_.FindNext, &TMainWindow::FindNext);
  Connect(actions_.Mark, &TMainWindow::ToggleMark);
  Connect(actions_.ShowStart, &TMainWindow::ShowStartDate);
  Connect(actions_.ImportEvents, &TMainWindow::ImportEvents);
  Connect(actions_.ImportBirthdays, &TMainWindow::ImportBirthdays);
  Connect(actions_.ImportIcs, &TMainWindow::ImportIcs);
  Connect(actions_.OfficialCheck, &TMainWindow::CheckOfficialList);
  Connect(actions_.Undo, &TMainWindow::Undo);
  Connect(actions_.Redo, &TMainWindow::Redo);
  Connect(actions_.Export, &TMainWindow::ExportCalendar);

  // The list's commands answer their keys while the list has the focus.
  list_view_->addActions({actions_.Add, actions_.Edit, actions_.Delete, actions_.Find,
                          actions_.FindNext, actions_.Mark, actions_.ShowStart});
  list_view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // For a scroll area such as the list the position comes in viewport coordinates, hence the
    // viewport's mapToGlobal.
    menus_.Popup->popup(list_view_->viewport()->mapToGlobal(pos));
  });
  // A double-click on any row edits the selected rule, through RunCommand like every command.
  connect(list_view_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex&) { RunCommand([this] { EditRule(); }); });
  // Keeps 編集 and 削除 in step with whether anything is selected.
  connect(list_view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMainWindow::UpdateListActions);
  // The filter sees the list's keys before the list does; see eventFilter.
  list_view_->installEventFilter(this);
  connect(calendar_page_, &TCalendarPage::addRuleRequested, this,
          [this](DateSerial date) { RunCommand([this, date] { AddRuleOn(date); }); });
}

void TMainWindow::FollowDocument() {
  connect(document_, &TRuleDocument::rulesReset, this, &TMainWindow::RulesReset);
  connect(document_, &TRuleDocument::rowsInserted, this, &TMainWindow::CountChanged);
  connect(document_, &TRuleDocument::rowsRemoved, this, &TMainWindow::CountChanged);
  connect(document_, &TRuleDocument::stepApplied, this, &TMainWindow::StepApplied);
  // The [*] in the title shows the platform's modified mark while setWindowModified(true) holds.
  connect(document_, &TRuleDocument::modifiedChanged, this, [this](bool modified) {
    setWindowModified(modified);
    UpdateTitle();
  });
  connect(document_, &TRuleDocument::fileChanged, this, &TMainWindow::UpdateTitle);
}

void TMainWindow::Connect(QAction* action, void (TMainWindow::*handler)()) {
  // Every command goes through RunCommand, so each handler runs inside ReportErrors with the
  // window's prompts.
  connect(action, &QAction::triggered, this,
          [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
}

void TMainWindow::RunCommand(const std::function<void()>& command) {
  ReportErrors(prompts_, this, QString(), command);
}

// Returns true when error is empty. Otherwise it shows lead and error on two lines, or error alone
// when there is no lead, and returns false, so callers can write if (!Report(...)) return.
bool TMainWindow::Report(const QString& lead, const QString& error) {
  if (error.isEmpty()) return true;
  prompts_.ShowError(this, lead.isEmpty() ? error : lead + QLatin1Char('\n') + error);
  return false;
}

void TMainWindow::CloseWindow() { close(); }

void TMainWindow::closeEvent(QCloseEvent* event) {
  // may_close starts false, so the close is refused unless MaybeSaveChanges runs through and
  // returns true.
  bool may_close = false;
  RunCommand([&] { may_close = MaybeSaveChanges(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  // Settings are stored only when the window really closes.
  StoreSettings();
  event->accept();
}

// --- the document's signals and the status line ------------------------------------------

void TMainWindow::RulesReset(int count) {
  UpdateListActions();
  status_label_->setText(StatusFormat(count));
}

void TMainWindow::CountChanged() {
  UpdateListActions();
  status_label_->setText(StatusFormat(document_->Count()));
}

void TMainWindow::StepApplied(const TChangedRows& rows) {
  // The rules the step put back are selected, so the user sees what came back; after a step
  // that only took rules out, the list shows where they were.
  list_view_->SelectRows(rows.Rows, rows.Rows.empty() ? -1 : rows.Rows.front(), false);
  const int first_change = list_view_->Model().ListRowFrom(rows.FirstChange);
  // A step that only removed rules gives no rows. The list then scrolls to where the first change
  // was, unless ListRowFrom puts that at or past the last shown row.
  if (rows.Rows.empty() && first_change < list_view_->Model().rowCount()) {
    list_view_->scrollTo(list_view_->Model().index(first_change, 0));
  }
  UpdateListActions();
}

QString TMainWindow::StatusFormat(int count) const {
  const TEventListModel& model = list_view_->Model();
  // Without a filter the line counts all rules. With one it gives the shown and total counts, and
  // adds the kept count when there are any.
  if (!model.Narrowed()) return texts::RuleCount(count, listed_file_);
  const QString shown = texts::FilteredRuleCount(model.rowCount(), count, listed_file_);
  return model.KeptCount() > 0 ? shown + texts::KeptShown(model.KeptCount()) : shown;
}

void TMainWindow::ShowStatus(const QString& done) {
  // done is appended after the count, e.g. the not-found note from FindNext.
  status_label_->setText(StatusFormat(document_->Count()) + done);
}

QString TMainWindow::StatusText() const { return status_label_->text(); }

void TMainWindow::ShowUnprotected(const QString& reason) {
  // The notice label is made on the first call and stays as a permanent widget at the status bar's
  // right.
  if (notice_label_ == nullptr) {
    notice_label_ = new QLabel;
    notice_label_->setObjectName(QStringLiteral("StatusNotice"));
    statusBar()->addPermanentWidget(notice_label_);
  }
  // The message box is shown only the first time; later calls just set the label again.
  const bool told = !notice_label_->text().isEmpty();
  notice_label_->setText(texts::WorkNotProtected());
  if (!told) prompts_.ShowError(this, texts::WorkNotProtectedMessage(reason));
}

QString TMainWindow::StatusNotice() const {
  return notice_label_ != nullptr ? notice_label_->text() : QString();
}

void TMainWindow::UpdateTitle() {
  const QString name = QFileInfo(document_->Path()).fileName();
  // For a document at /x/a.def the title is a.def[*] - followed by the program title; an unnamed
  // document shows the program title alone.
  setWindowTitle(name.isEmpty() ? AppTitle() + QStringLiteral("[*]")
                                : name + QStringLiteral("[*] - ") + AppTitle());
}

// --- dropping a file -----------------------------------------------------------------------

std::optional<QString> TMainWindow::DroppedDefinition(const QMimeData* data) {
  // Takes the first local file among the URLs whose suffix is def in any case, e.g. B.DEF; remote
  // URLs are skipped.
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

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Without a definition file the proposed action is not accepted, so the drop is refused and
  // dropEvent is not called for it.
  if (DroppedDefinition(event->mimeData())) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedDefinition(event->mimeData());
  if (!path) return;
  // The lambda copies the path, since the event and its data are gone by the time the queued call
  // runs.
  event->acceptProposedAction();
  // Opened once the drop is over, so that the question does not hold the dragging program.
  QMetaObject::invokeMethod(
      this, [this, file = *path] { OpenDefinitionFile(file); }, Qt::QueuedConnection);
}

// --- the list ------------------------------------------------------------------------------

void TMainWindow::UpdateListActions() {
  // 編集 works on the first selected rule, 削除 on every selected rule.
  const bool selected = list_view_->selectionModel()->hasSelection();
  actions_.Edit->setEnabled(selected);
  actions_.Delete->setEnabled(selected);
}

bool TMainWindow::ListKeyPressed(const QKeyEvent& event) {
  // The keypad flag is dropped so Delete and End on the keypad count the same as the main keys.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_F) {
    Find();
    return true;
  }
  // Apart from Ctrl+F, a key with any modifier goes on to the list unhandled.
  if (modifiers != Qt::NoModifier) return false;
  switch (event.key()) {
    // End edits and Insert adds, beside the actions' own keys.
    case Qt::Key_End: EditRule(); return true;
    case Qt::Key_Insert: AddRule(); return true;
    case Qt::Key_F3: FindNext(); return true;
    case Qt::Key_Delete:  // reaches the list only while 削除 is disabled
      DeleteSelected();
      return true;
    default: return false;
  }
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+F in the list is the list's own key (検索), not the window's shortcut to the filter line.
  if (watched == list_view_ && event->type() == QEvent::ShortcutOverride) {
    // Accepting the ShortcutOverride tells Qt the list wants Ctrl+F as a key press, so the
    // window's shortcut does not fire. The press then comes back through the KeyPress branch to
    // Find.
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && key.key() == Qt::Key_F) {
      event->accept();
      return true;
    }
  }
  if (watched == list_view_ && event->type() == QEvent::KeyPress) {
    bool used = false;
    // used stays false unless ListKeyPressed returns true, and only then is the key kept from the
    // list.
    RunCommand([&] { used = ListKeyPressed(static_cast<const QKeyEvent&>(*event)); });
    if (used) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::DeleteSelected() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  // Every selected rule is deleted, but the name is used only when there is one; e.g. three rows
  // ask with DeleteMany(3).
  std::vector<int> rows = list_view_->SelectedRows();
  if (rows.empty()) return;
  const int count = static_cast<int>(rows.size());
  const QString question =
      count == 1 ? texts::DeleteOne(SjisToQString(document_->Rules().Items(*row)->Name))
                 : texts::DeleteMany(count);
  if (!prompts_.Confirm(this, question)) return;
  // The busy cursor lasts until the function returns, covering the deletion.
  TBusyCursor busy;
  document_->DeleteRows(std::move(rows));
}

void TMainWindow::ToggleMark() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (row) KeepingChanged([&] { document_->ToggleMark(*row); });
}

void TMainWindow::Find() {
  // The last search text is offered again; cancelling leaves it and the selection unchanged.
  const std::optional<QString> text =
      prompts_.InputText(this, texts::FindCaption(), texts::FindLabel(), search_text_);
  if (!text) return;
  search_text_ = *text;
  FindNext();
}

void TMainWindow::FindNext() {
  // The rows shown are searched from the one after the selected row (the second without one) to
  // the last, without going round; with no filter they are all the rules.
  TEventListModel& model = list_view_->Model();
  const std::optional<int> selected = list_view_->SelectedRow();
  // With the selected rule at list row 4 the search starts at row 5; with none selected, at row 1.
  const int from = (selected ? model.ListRow(*selected) : 0) + 1;
  // The selection is cleared first, so a failed search leaves no rule selected.
  list_view_->clearSelection();
  // Converted once before the loop with QStringToSjis, the form HoldsText is given.
  const std::string text = QStringToSjis(search_text_);
  int found = -1;
  for (int row = from; row < model.rowCount() && found < 0; ++row) {
    if (document_->Rules().HoldsText(model.RuleRow(row), text)) found = row;
  }
  // List rows and rule rows differ under a filter; RuleRow maps the found list row back for
  // SelectOnly.
  if (found >= 0) list_view_->SelectOnly(model.RuleRow(found));
  // The status line says whether the search found a rule.
  ShowStatus(found >= 0 ? QString() : texts::NotFound());
}

void TMainWindow::ShowStartDate() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  THolidayOp rule;
  // A THolidayOp read from the stored rule gives its first date, which the calendar then shows.
  rule.Read(document_->Rules().Items(*row));
  ShowDay(rule.FirstDate());
}

void TMainWindow::ShowDay(DateSerial date) {
  // Moves the month grid to the day, brings the calendar page forward and gives the grid the focus
  // so keys act on it.
  calendar_page_->MonthGrid()->SetDate(date);
  page_control_->setCurrentWidget(calendar_page_);
  calendar_page_->MonthGrid()->setFocus();
}

// --- adding and editing --------------------------------------------------------------------

void TMainWindow::AddRule() { AddRuleFromDialog(std::nullopt); }

void TMainWindow::AddRuleOn(DateSerial date) { AddRuleFromDialog(date); }

void TMainWindow::AddRuleFromDialog(std::optional<DateSerial> date) {
  TRuleDialog dialog(prompts_, this);
  dialog.setWindowTitle(texts::AddTitle());
  if (date) {
    // A date from the calendar starts the dialog on that day; otherwise it starts with no rule.
    dialog.SetNewRuleOn(*date);
  } else {
    dialog.SetRule(std::nullopt);
  }
  // A cancelled dialog adds nothing.
  if (!prompts_.RunDialog(dialog)) return;
  const THolidayData rule = dialog.Rule();
  // Refusal decides before anything changes: a duplicate is reported and a nameless rule dropped
  // without a word.
  switch (document_->Refusal(rule)) {
    case TRuleRefusal::Nameless: return;  // a nameless rule is never added
    case TRuleRefusal::Duplicate: prompts_.ShowError(this, texts::DuplicateRule()); return;
    case TRuleRefusal::None: break;
  }
  std::optional<int> row;
  // row stays empty if AddRule gives no row, and then nothing is selected.
  KeepingChanged([&] { row = document_->AddRule(rule); });
  // The new rule is shown selected, wherever the order put it.
  if (row) list_view_->SelectOnly(*row);
}

void TMainWindow::EditRule() {
  const std::optional<int> row = list_view_->SelectedRow();
  if (!row) return;
  TRuleDialog dialog(prompts_, this);
  dialog.setWindowTitle(texts::EditTitle());
  dialog.SetRule(*document_->Rules().Items(*row));
  if (!prompts_.RunDialog(dialog)) return;
  const THolidayData edited = dialog.Rule();
  switch (document_->Refusal(edited, *row)) {
    case TRuleRefusal::Nameless: return;  // nothing was written: the rule stays as it was
    case TRuleRefusal::Duplicate:
      prompts_.ShowError(this, texts::DuplicateRule());
      list_view_->viewport()->update();
      return;
    case TRuleRefusal::None: break;
  }
  std::optional<int> after;
  // after is the rule's row once the edit is applied; it differs from row when the change moves
  // the rule in the order.
  KeepingChanged([&] { after = document_->EditRule(*row, edited); });
  if (!after || *after == *row) return;  // in place: its row stays selected
  // The rule moved: it stays selected where the order put it, with the other selected rows.
  list_view_->SelectRows({*after}, *after, true);
}

// --- undo and redo -------------------------------------------------------------------------

void TMainWindow::Undo() {
  // The busy cursor shows while the stack applies the step.
  TBusyCursor busy;
  document_->UndoStack()->undo();
}

void TMainWindow::Redo() {
  TBusyCursor busy;
  document_->UndoStack()->redo();
}

}  // namespace hol
