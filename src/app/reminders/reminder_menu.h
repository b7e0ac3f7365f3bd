// The 設定 menu of the main window: the reminders at login (the user's autostart entry that runs
// `holidef remind --notify`) and how many days ahead each kind of rule is reminded of.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace hol {

class TPrompts;

class TReminderMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the menu to window's menu bar; the days ahead are kept in the settings file at
  // settings_path, every question goes through prompts (both outlive the menu).
  TReminderMenu(QMainWindow& window, const QString& settings_path, TPrompts& prompts);

  // The menu and its items: ログイン時にお知らせを表示 (checked while an autostart entry runs the
  // reminders) and お知らせの日数....
  QMenu* Menu() const { return menu_; }
  QAction* AtLogin() const { return at_login_; }
  QAction* Days() const { return days_; }

  // The holidef the autostart entry runs (by default the one beside this program).
  const QString& HolidefPath() const { return holidef_path_; }
  void SetHolidefPath(const QString& path) { holidef_path_ = path; }

  // --- handlers ---
  // The check item follows the autostart entry as it is now (also changed from a terminal).
  void ShowState();
  // ログイン時にお知らせを表示: writes (on) or removes (off) the autostart entry.
  void SetAtLogin(bool on);
  // お知らせの日数...: the days dialog, saved into the settings file when accepted.
  void EditDays();

 private:
  QMainWindow& window_;
  const QString settings_path_;
  TPrompts& prompts_;
  QString holidef_path_;
  QMenu* menu_ = nullptr;
  QAction* at_login_ = nullptr;
  QAction* days_ = nullptr;
};

}  // namespace hol
