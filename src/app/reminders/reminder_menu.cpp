/*
 * Adds a 設定 menu to the main window with a checkable item for reminders at login and an item for
 * the reminder days. The check item keeps no state of its own. ShowState reads the autostart entry
 * at construction, each time the menu is about to open, and after every change, so an entry
 * changed outside the program is shown too. SetAtLogin writes or removes the entry that runs
 * holidef. EditDays loads the days from the settings file, runs the dialog and saves them when it
 * is accepted. Every failure is reported through the prompts.
 */
#include "app/reminders/reminder_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window/program_paths.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/reminders/reminder_days_dialog.h"
#include "common/errors.h"
#include "textfiles/autostart_entry.h"
#include "textfiles/reminder_settings.h"

namespace hol {

TReminderMenu::TReminderMenu(QMainWindow& window, const QString& settings_path, TPrompts& prompts)
    : QObject(&window),
      window_(window),
      settings_path_(settings_path),
      prompts_(prompts),
      holidef_path_(QCoreApplication::applicationDirPath() + QStringLiteral("/holidef")) {
  menu_ = window.menuBar()->addMenu(tr("設定(&S)"));
  menu_->setObjectName(QStringLiteral("SettingsMenu"));
  at_login_ = menu_->addAction(tr("ログイン時にお知らせを表示"));
  at_login_->setObjectName(QStringLiteral("RemindAtLogin"));
  at_login_->setCheckable(true);
  at_login_->setToolTip(tr("ログインしたとき、今日と近日の予定をデスクトップの通知で知らせます"));
  days_ = menu_->addAction(tr("お知らせの日数..."));
  days_->setObjectName(QStringLiteral("ReminderDays"));
  connect(menu_, &QMenu::aboutToShow, this, &TReminderMenu::ShowState);
  connect(at_login_, &QAction::triggered, this, &TReminderMenu::SetAtLogin);
  connect(days_, &QAction::triggered, this, [this] { EditDays(); });
  ShowState();
}

void TReminderMenu::ShowState() { at_login_->setChecked(ReminderAutostartEnabled(HOLIDAY_APP_ID)); }

void TReminderMenu::SetAtLogin(bool on) {
  // Turning the item on without a runnable holidef is refused before anything is written.
  // ShowState then unchecks the item that the click had already checked.
  if (on && !QFileInfo(holidef_path_).isExecutable()) {
    prompts_.ShowError(&window_,
                       tr("ログイン時のお知らせには holidef が要りますが、見つかりません。\n%1")
                           .arg(holidef_path_));
    ShowState();
    return;
  }
  ReportErrors(prompts_, &window_, tr("ログイン時のお知らせを設定できません。"), [&] {
    // The entry gets holidef's absolute path, so it still works when the login session starts in
    // another directory.
    SetReminderAutostart(on, CorePath(QFileInfo(holidef_path_).absoluteFilePath()), HOLIDAY_APP_ID);
  });
  ShowState();
}

void TReminderMenu::EditDays() {
  const std::string path = CorePath(settings_path_);
  // If loading fails, days keeps these defaults, so the dialog still opens after the error is
  // shown.
  TReminderDays days = kDefaultReminderDays;
  ReportErrors(prompts_, &window_,
               tr("設定ファイルのお知らせの日数を読み込めません。既定の日数を表示します。"),
               [&] { days = LoadReminderDays(path); });
  TReminderDaysDialog dialog(&window_);
  dialog.SetDays(days);
  // Cancel saves nothing.
  if (!prompts_.RunDialog(dialog)) return;
  ReportErrors(prompts_, &window_, tr("お知らせの日数を保存できません。"),
               [&] { SaveReminderDays(path, dialog.Days()); });
}

}  // namespace hol
