// Where the editor reads its definition files at start and keeps its settings, found without Qt
// for the programs installed beside it (holidef). The editor decides the same layouts itself
// (app/program_paths.h); both rest on common/data_folder.h and common/user_folders.h.
#pragma once

#include <string>
#include <string_view>

namespace hol {

// The editor's program name: its settings (.ini) and personal definitions (.def) carry it, and
// its folders in the user's folders are named after it.
inline constexpr std::string_view kEditorName = "holiday-editor";

// The files of the editor, in the order it reads them at start, and its settings file.
struct TEditorFiles {
  bool Installed = false;         // the installed layout (else portable)
  std::string HolidayDefinition;  // Holiday.def: beside the program, else the installed one
  std::string Birthdays;          // Birthday.def in the user's files
  std::string Personal;           // holiday-editor.def in the user's files
  std::string Settings;           // holiday-editor.ini
  // The settings file the editor starts from when Settings does not exist yet (a copy beside
  // the program), or empty.
  std::string SettingsTemplate;
};

// The editor's files for an editor in program_folder, in one of two layouts:
// - portable (Holiday.def beside the program, or no installed data folder): the user's files lie
//   beside the program, and so do the settings when that folder can be written, else they lie in
//   the user's configuration folder (~/.config/holiday-editor);
// - installed (no Holiday.def beside the program, the installed data folder exists): the user's
//   files lie in ~/.local/share/holiday-editor and the settings in ~/.config/holiday-editor.
// A user folder that cannot be found (no home) is replaced by the program's folder.
TEditorFiles EditorFilesFor(const std::string& program_folder);

}  // namespace hol
