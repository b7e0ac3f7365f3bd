// The editor's run from start to end.
#include "app/main_window/editor_start.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>
#include <QStandardPaths>
#include <memory>
#include <optional>

#include "app/document/rule_document.h"
#include "app/main_window/editor_arguments.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/main_window/shutdown.h"
#include "app/main_window/termination_signal.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/recovery/recovery_file.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "app/reminders/editor_notices.h"
#include "app/texts/app_translation.h"
#include "app/texts/qt_translations.h"
#include "controls/qt_font.h"
#include "rules/holidays.h"
#include "textfiles/init_param.h"

namespace hol {
namespace {

// Writes the settings while the window is still there, reporting a failure over it; the settings
// are then not written again when they are freed.
void SaveSettings(TInitParam& settings, TPrompts& prompts, QWidget* window) {
  const QString error = ErrorOf([&] { settings.Save(); });
  if (!error.isEmpty() && !EndingAtOnce()) {
    prompts.ShowError(
        window,
        QCoreApplication::translate("main", "設定ファイルを保存できません。\n%1").arg(error));
  }
  settings.FileName.clear();
}

// Offers the work an editor that no longer runs left unsaved; a restored document is the
// window's, modified, and its work is in this editor's recovery file before the old one goes.
void OfferRecoveredWork(TMainWindow& window, TPrompts& prompts, const QStringList& folders,
                        TRecoveryKeeper& keeper) {
  std::optional<TRecoveredDocument> recovered = OfferRecovery(&window, prompts, folders);
  if (!recovered) return;
  window.Document().RestoreRecovered(*recovered->Rules, recovered->Path);
  keeper.Changed();
  keeper.WriteNow();
  DiscardRecovery(recovered->Entry);
}

}  // namespace

int RunEditor(int argc, char** argv, TPrompts& prompts, const TEditorStart& start) {
  QApplication& app = *qApp;
  // What a request to end keeps: nothing until the window holds the work.
  std::function<void()> keep_work;
  // Asked to end from outside (SIGTERM, SIGINT, the session's end): nothing is asked, the work
  // goes to the recovery file and the settings are written. From here on, in whatever event loop
  // runs: a message box of the start-up ends as any dialog does.
  const auto end_at_once = [&keep_work] { EndAtOnce(keep_work); };
  OnTerminationSignal(app, end_at_once);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                   [&](QSessionManager&) { end_at_once(); });
  QApplication::setApplicationName(QStringLiteral("holiday-editor"));
  QApplication::setDesktopFileName(QString::fromUtf8(start.DesktopFileName));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/holiday-editor.svg")));
  QApplication::setFont(DefaultUiFont());
  InstallQtTranslations();     // the standard dialogs and buttons in the user's language
  InstallEditorTranslation();  // the editor's own texts: English under an English locale

  const QString program = QApplication::applicationFilePath();
  const TProgramPaths paths =
      ProgramPathsFor(program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  PrepareUserFolders(paths, program);

  // The settings exist before the window and outlive it; they are written while the window is
  // still there.
  auto settings = std::make_unique<TInitParam>();
  // Kept in the first folder that can be written: the data folder, the settings folder, the
  // temporary folder; the keeper says so when none can.
  TRecoveryFile recovery(RecoveryFolders(QFileInfo(paths.Settings).absolutePath()));
  int status = 0;
  {
    // Ended while the start-up asks something (a file or the settings cannot be read), the
    // editor keeps nothing: nothing has changed, and the settings file stays as it was.
    TMainWindow window(*settings, paths, prompts);
    if (EndingAtOnce()) settings->FileName.clear();
    TRuleDocument& document = window.Document();
    TRecoveryKeeper keeper(
        recovery, [&document] { return document.Rules().Snapshot(); },
        [&document] { return document.Path(); });
    keeper.Follow(document);
    QObject::connect(&keeper, &TRecoveryKeeper::unprotected, &window, &TMainWindow::ShowUnprotected,
                     Qt::QueuedConnection);
    keep_work = [&] {
      if (document.IsModified()) keeper.Changed();
      keeper.WriteNow();
      window.StoreSettings();
      SaveSettings(*settings, prompts, &window);
    };
    if (!EndingAtOnce()) {
      window.show();
      OfferRecoveredWork(window, prompts, recovery.Folders(), keeper);
    }
    if (!EndingAtOnce() && start.Started) start.Started(window);
    if (!EndingAtOnce()) ApplyEditorArguments(window, ReadEditorArguments(argc, argv), prompts);
    if (!EndingAtOnce()) StartDayChangeNotices(window, paths.Settings);
    if (!EndingAtOnce()) status = QApplication::exec();
    if (!EndingAtOnce()) {
      keeper.Cleaned();  // closed by the user: the work was saved or discarded
      SaveSettings(*settings, prompts, &window);
    }
    keep_work = nullptr;  // the window and its work go
  }
  settings.reset();
  return status;
}

}  // namespace hol
