// holiday-editor as the tests that start the real program build it: the program's own run, with
// two answers from the environment that the installed editor never reads.
// HOLIDAY_EDITOR_RECOVERY_ANSWER (restore, discard or later) answers the question at start about
// unsaved work, and HOLIDAY_EDITOR_TEST_ADD (a definition line in UTF-8) adds that rule once the
// window is shown, as 追加 would.
#include <QApplication>

#include "app/document/rule_document.h"
#include "app/main_window/editor_start.h"
#include "app/main_window/main_window.h"
#include "app/main_window/termination_signal.h"
#include "app/prompts/prompts.h"
#include "common/cp932.h"
#include "rules/holidays.h"

namespace {

// Qt's dialogs, but the recovery question answered by HOLIDAY_EDITOR_RECOVERY_ANSWER when set.
class TTestBuildPrompts : public hol::TWidgetPrompts {
 public:
  hol::TRecoveryChoice AskRecovery(QWidget* parent, const QString& text, const QString& detail) override {
    const QString answer = qEnvironmentVariable("HOLIDAY_EDITOR_RECOVERY_ANSWER");
    if (answer == QLatin1String("restore")) return hol::TRecoveryChoice::Restore;
    if (answer == QLatin1String("discard")) return hol::TRecoveryChoice::Discard;
    if (answer == QLatin1String("later")) return hol::TRecoveryChoice::Later;
    return TWidgetPrompts::AskRecovery(parent, text, detail);
  }
};

// The rule of HOLIDAY_EDITOR_TEST_ADD, added as 追加 adds a rule.
void AddTestRule(hol::TMainWindow& window) {
  const QByteArray line = qgetenv("HOLIDAY_EDITOR_TEST_ADD");
  if (line.isEmpty()) return;
  hol::THolidays parsed;
  parsed.MergeFromText(hol::Sjis(line.toStdString()) + "\r\n");
  if (parsed.Count() > 0) window.Document().AddRule(*parsed.Items(0));
}

}  // namespace

int main(int argc, char** argv) {
  hol::CatchTerminationSignal();
  QApplication app(argc, argv);
  TTestBuildPrompts prompts;
  return hol::RunEditor(argc, argv, prompts, {"holiday-editor-for-tests", AddTestRule});
}
