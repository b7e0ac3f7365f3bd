// The editor's run from start to end around its main window: the application's names, icon and
// translations, where its files lie, the settings, the recovery file, the request to end from
// outside, the window, the question about work left unsaved, the file named on the command line,
// the event loop and the settings written at the end. holiday-editor's main is this and nothing
// more; a build of it for the tests passes its own prompts and a hook of its own.
#pragma once

#include <functional>

namespace hol {

class TMainWindow;
class TPrompts;

struct TEditorStart {
  const char* DesktopFileName = "";  // the desktop entry that shows the window's entry and icon
  // Called once the window is shown and the recovery question answered, before the file of the
  // command line is opened (nothing: nothing is done).
  std::function<void(TMainWindow& window)> Started;
};

// Runs the editor with the QApplication of main made already (after CatchTerminationSignal) and
// the arguments it was made with; every question goes through prompts. Returns the exit status.
int RunEditor(int argc, char** argv, TPrompts& prompts, const TEditorStart& start);

}  // namespace hol
