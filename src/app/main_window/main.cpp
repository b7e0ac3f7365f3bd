// holiday-editor: the holiday definition editor. `holiday-editor [FILE.def]`.
//
// Two environment variables serve the tests that start the real program:
// HOLIDAY_EDITOR_RECOVERY_ANSWER (restore, discard or later) answers the start-up question about
// unsaved work, and HOLIDAY_EDITOR_TEST_ADD (a definition line in UTF-8) adds that rule at start as
// 追加 would.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSessionManager>
#include <QStandardPaths>
#include <functional>
#include <memory>

#include "app/document/rule_document.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/main_window/shutdown.h"
#include "app/main_window/termination_signal.h"
#include "app/prompts/prompts.h"
#include "app/recovery/recovery_file.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "app/texts/app_translation.h"
#include "app/texts/qt_translations.h"
#include "common/cp932.h"
#include "controls/qt_font.h"
#include "rules/holidays.h"
#include "textfiles/init_param.h"

namespace {

// The program's prompts; the recovery question is answered by HOLIDAY_EDITOR_RECOVERY_ANSWER
// when it is set.
class TProgramPrompts : public hol::TWidgetPrompts {
 public:
  hol::TRecoveryChoice AskRecovery(QWidget* parent, const QString& text,
                                   const QString& detail) override {
    const QString answer = qEnvironmentVariable("HOLIDAY_EDITOR_RECOVERY_ANSWER");
    if (answer == QLatin1String("restore")) return hol::TRecoveryChoice::Restore;
    if (answer == QLatin1String("discard")) return hol::TRecoveryChoice::Discard;
    if (answer == QLatin1String("later")) return hol::TRecoveryChoice::Later;
    return TWidgetPrompts::AskRecovery(parent, text, detail);
  }
};

// Writes the settings while the window is still there, reporting a failure over it; the settings
// are then not written again when they are freed.
void SaveSettings(hol::TInitParam& settings, hol::TPrompts& prompts, QWidget* window) {
  try {
    settings.Save();
  } catch (const std::exception& error) {
    if (!hol::EndingAtOnce()) {
      prompts.ShowError(window,
                        QCoreApplication::translate("main", "設定ファイルを保存できません。\n%1")
                            .arg(QString::fromUtf8(error.what())));
    }
  }
  settings.FileName.clear();
}

// The rule of HOLIDAY_EDITOR_TEST_ADD, added as 追加 adds a rule.
void AddTestRule(hol::TRuleDocument& document) {
  const QByteArray line = qgetenv("HOLIDAY_EDITOR_TEST_ADD");
  if (line.isEmpty()) return;
  hol::THolidays parsed;
  parsed.MergeFromText(hol::Sjis(line.toStdString()) + "\r\n");
  if (parsed.Count() > 0) document.AddRule(*parsed.Items(0));
}

// Offers the work an editor that no longer runs left unsaved; a restored document is the
// window's, modified, and its work is in this editor's recovery file before the old one goes.
void OfferRecovery(hol::TMainWindow& window, hol::TPrompts& prompts, const QStringList& folders,
                   hol::TRecoveryKeeper& keeper) {
  std::optional<hol::TRecoveredDocument> recovered = hol::OfferRecovery(&window, prompts, folders);
  if (!recovered) return;
  window.Document().RestoreRecovered(*recovered->Rules, recovered->Path);
  keeper.Changed();
  keeper.WriteNow();
  hol::DiscardRecovery(recovered->Entry);
}

}  // namespace

int main(int argc, char** argv) {
  hol::CatchTerminationSignal();
  // What a request to end keeps: nothing until the window holds the work.
  std::function<void()> keep_work;
  QApplication app(argc, argv);
  // Asked to end from outside (SIGTERM, SIGINT, the session's end): nothing is asked, the work
  // goes to the recovery file and the settings are written. From here on, in whatever event loop
  // runs: a message box of the start-up ends as any dialog does.
  const auto end_at_once = [&keep_work] { hol::EndAtOnce(keep_work); };
  hol::OnTerminationSignal(app, end_at_once);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                   [&](QSessionManager&) { end_at_once(); });
  QApplication::setApplicationName(QStringLiteral("holiday-editor"));
  QApplication::setDesktopFileName(QStringLiteral(HOLIDAY_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/holiday-editor.svg")));
  QApplication::setFont(hol::DefaultUiFont());
  hol::InstallQtTranslations();     // the standard dialogs and buttons in the user's language
  hol::InstallEditorTranslation();  // the editor's own texts: English under an English locale
  TProgramPrompts prompts;

  const QString program = QApplication::applicationFilePath();
  const hol::TProgramPaths paths = hol::ProgramPathsFor(
      program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  hol::PrepareUserFolders(paths, program);

  // The settings exist before the window and outlive it; they are written while the window is
  // still there.
  auto settings = std::make_unique<hol::TInitParam>();
  // Kept in the first folder that can be written: the data folder, the settings folder, the
  // temporary folder; the keeper says so when none can.
  hol::TRecoveryFile recovery(hol::RecoveryFolders(QFileInfo(paths.Settings).absolutePath()));
  int status = 0;
  {
    // Ended while the start-up asks something (a file or the settings cannot be read), the
    // editor keeps nothing: nothing has changed, and the settings file stays as it was.
    hol::TMainWindow window(*settings, paths, prompts);
    if (hol::EndingAtOnce()) settings->FileName.clear();
    hol::TRuleDocument& document = window.Document();
    hol::TRecoveryKeeper keeper(
        recovery, [&document] { return document.Rules().Snapshot(); },
        [&document] { return document.Path(); });
    keeper.Follow(document);
    QObject::connect(&keeper, &hol::TRecoveryKeeper::unprotected, &window,
                     &hol::TMainWindow::ShowUnprotected, Qt::QueuedConnection);
    keep_work = [&] {
      if (document.IsModified()) keeper.Changed();
      keeper.WriteNow();
      window.StoreSettings();
      SaveSettings(*settings, prompts, &window);
    };
    if (!hol::EndingAtOnce()) {
      window.show();
      OfferRecovery(window, prompts, recovery.Folders(), keeper);
    }
    if (!hol::EndingAtOnce()) AddTestRule(document);
    // The arguments' own bytes: a name in code page 932 still names its file.
    for (int i = 1; i < argc && !hol::EndingAtOnce(); ++i) {
      if (argv[i][0] != '-') {
        window.OpenDefinitionFile(hol::PathFromArgument(argv[i]));
        break;
      }
    }
    if (!hol::EndingAtOnce()) status = QApplication::exec();
    if (!hol::EndingAtOnce()) {
      keeper.Cleaned();  // closed by the user: the work was saved or discarded
      SaveSettings(*settings, prompts, &window);
    }
    keep_work = nullptr;  // the window and its work go
  }
  settings.reset();
  return status;
}
