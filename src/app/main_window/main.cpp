// holiday-editor: the holiday definition editor. `holiday-editor [FILE.def]`.
#include <QApplication>

#include "app/main_window/editor_start.h"
#include "app/main_window/termination_signal.h"
#include "app/prompts/prompts.h"

int main(int argc, char** argv) {
  hol::CatchTerminationSignal();
  QApplication app(argc, argv);
  hol::TWidgetPrompts prompts;  // Qt's dialogs, asking the user
  return hol::RunEditor(argc, argv, prompts, {HOLIDAY_APP_ID, nullptr});
}
