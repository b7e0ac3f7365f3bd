// The main window's part of the event list's filter: the filter line above the list, its keys,
// and the list narrowed to what it says.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "app/calendar/calendar_page.h"
#include "app/document/rule_document.h"
#include "app/event_list/event_list_filter_bar.h"
#include "app/event_list/event_list_model.h"
#include "app/event_list/event_list_view.h"
#include "app/main_window/main_window.h"
#include "app/prompts/busy_cursor.h"
#include "common/date_serial.h"
#include "controls/diary.h"

namespace hol {
namespace {

// Rules folded without the busy cursor (a few milliseconds).
constexpr int kFoldsAtOnce = 20000;

}  // namespace

void TMainWindow::CreateFilterBar(QVBoxLayout& layout) {
  filter_bar_ = new TEventListFilterBar(list_page_);
  filter_bar_->setObjectName(QStringLiteral("FilterBar"));
  layout.insertWidget(0, filter_bar_);
  setTabOrder(filter_bar_->MonthChoice(), list_view_);

  // Ctrl+Shift+F, or Ctrl+F outside the list (whose Ctrl+F is 検索), on either page: the filter
  // line, on the list's page.
  QAction* focus = filter_bar_->FocusAction();
  addAction(focus);
  menus_.Edit->insertAction(actions_.Mark, focus);
  connect(focus, &QAction::triggered, this, [this] {
    page_control_->setCurrentWidget(list_page_);
    filter_bar_->FocusText();
  });
  connect(filter_bar_, &TEventListFilterBar::filterChanged, this, &TMainWindow::FilterChanged);
  connect(filter_bar_, &TEventListFilterBar::firstRowWanted, this, [this] {
    list_view_->setFocus(Qt::OtherFocusReason);
    if (list_view_->Model().rowCount() > 0) {
      list_view_->SelectOnly(list_view_->Model().RuleRow(0));
    }
  });
  connect(filter_bar_, &TEventListFilterBar::listWanted, this,
          [this] { list_view_->setFocus(Qt::OtherFocusReason); });
  // A month counts in the year the calendar shows.
  connect(calendar_page_->MonthGrid(), &TDiary::monthChanged, this, [this] {
    if (list_view_->Model().Filter().Month) FilterChanged();
  });
  // A change of the rules can show or hide rows of a filtered list: the status line counts them.
  const auto recount = [this] {
    if (list_view_->Model().Narrowed()) status_label_->setText(StatusFormat(document_->Count()));
  };
  connect(&list_view_->Model(), &QAbstractItemModel::rowsInserted, this, recount);
  connect(&list_view_->Model(), &QAbstractItemModel::rowsRemoved, this, recount);
}

int TMainWindow::CalendarYear() const {
  return DecodeDate(calendar_page_->MonthGrid()->Date()).year;
}

void TMainWindow::FilterChanged() {
  TEventListModel& model = list_view_->Model();
  const TRuleFilter filter = filter_bar_->Filter(CalendarYear());
  if (filter == model.Filter() && filter.Narrows() == model.Narrowed()) return;
  // The rules selected stay selected where the new filter shows them.
  const std::vector<int> selected = list_view_->SelectedRows();
  const QModelIndex current = list_view_->currentIndex();
  const int current_row = current.isValid() ? model.RuleRow(current.row()) : -1;
  {
    // The first word folds the texts of every rule: a moment on a large file.
    std::optional<TBusyCursor> busy;
    const bool words = !filter_bar_->TextLine()->text().trimmed().isEmpty();
    if (words && !model.ListFilter().Prepared() && document_->Count() > kFoldsAtOnce) {
      busy.emplace();
    }
    model.SetFilter(filter);
  }
  list_view_->SelectRows(selected, current_row, false);
  UpdateListActions();
  ShowStatus(QString());
}

void TMainWindow::KeepingChanged(const std::function<void()>& command) {
  TEventListModel& model = list_view_->Model();
  const int kept = model.KeptCount();
  struct TKeeping {
    TEventListModel& Model;
    ~TKeeping() { Model.KeepChangedRules(false); }
  } keeping{model};
  model.KeepChangedRules(true);
  command();
  if (model.KeptCount() > kept) ShowStatus(QString());
}

}  // namespace hol
