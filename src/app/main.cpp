// holiday-editor: the holiday definition editor. `holiday-editor [FILE.def]`.
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <memory>

#include "app/main_window.h"
#include "app/program_paths.h"
#include "app/prompts.h"
#include "app/qt_translations.h"
#include "app/termination_signal.h"
#include "controls/qt_font.h"
#include "textfiles/init_param.h"

int main(int argc, char** argv) {
  hol::CatchTerminationSignal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("holiday-editor"));
  QApplication::setDesktopFileName(QStringLiteral(HOLIDAY_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/holiday-editor.svg")));
  QApplication::setFont(hol::DefaultUiFont());
  hol::InstallQtTranslations();  // the standard dialogs and buttons in the user's language
  hol::TWidgetPrompts prompts;

  const QString program = QApplication::applicationFilePath();
  const hol::TProgramPaths paths = hol::ProgramPathsFor(
      program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  hol::PrepareUserFolders(paths, program);

  // The settings exist before the window and outlive it; freeing them writes the file.
  auto settings = std::make_unique<hol::TInitParam>();
  settings->OnSaveError = [&prompts](const std::string& message) {
    prompts.ShowError(nullptr, QStringLiteral("設定ファイルを保存できません。\n%1")
                                   .arg(QString::fromUtf8(message.c_str())));
  };
  int status = 0;
  {
    hol::TMainWindow window(*settings, paths, prompts);
    window.show();
    // The arguments' own bytes: a name in code page 932 still names its file.
    for (int i = 1; i < argc; ++i) {
      if (argv[i][0] != '-') {
        window.OpenDefinitionFile(hol::PathFromArgument(argv[i]));
        break;
      }
    }
    hol::CloseOnTerminationSignal(window);
    status = QApplication::exec();
  }
  settings.reset();
  return status;
}
