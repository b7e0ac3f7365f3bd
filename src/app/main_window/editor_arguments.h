// The editor's command line: `holiday-editor [--date YYYY-MM-DD] [FILE.def]`.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "common/date_serial.h"

namespace hol {

class TMainWindow;
class TPrompts;

// What the command line asks for.
struct TEditorArguments {
  std::optional<std::string> File;  // the definition file to open (the argument's own bytes)
  std::optional<DateSerial> Date;   // --date: the day the calendar page opens on
  QString Problem;  // what was wrong with the arguments, for the user ("" when nothing was)
};

// Reads the arguments after the program's name (what Qt left of them). --date takes the next
// argument or --date=VALUE; its value is never taken for a file, even when it is no date. The
// first other argument not starting with "-" is the file; other options are left alone.
TEditorArguments ReadEditorArguments(int argc, char** argv);

// Does what the arguments ask of a window that has started: opens the file (after the
// unsaved-changes question), tells what was wrong through prompts, then shows the calendar page
// on the day. Stops when the program is being ended from outside.
void ApplyEditorArguments(TMainWindow& window, const TEditorArguments& arguments,
                          TPrompts& prompts);

}  // namespace hol
