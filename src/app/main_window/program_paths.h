// Where the editor finds its definition files and keeps its settings.
#pragma once

#include <QString>
#include <string>

namespace hol {

// The files the main window reads at start-up and the settings file it keeps.
struct TProgramPaths {
  QString Folder;             // the user's files: Birthday.def and OwnDefinition lie there
  QString HolidayDefinition;  // Holiday.def: beside the program, else in the installed data folder
  QString OwnDefinition;      // the program's own name with the extension .def, in Folder
  QString Settings;           // the settings file (.ini): beside the program, or in config_folder
};

// The paths of a program file, in one of two layouts.
// - Portable (a folder holding the program and Holiday.def, as a build; also a program whose
//   folder has no installed data folder beside it): the user's files lie beside the program, and
//   so do the settings when that folder can be written, otherwise they go to config_folder.
// - Installed (no Holiday.def beside the program, the shipped data folder of common/data_folder.h
//   exists): Holiday.def is the shipped one, the settings lie in config_folder and the user's
//   files in data_folder, whether or not the program's folder can be written.
// An empty config_folder or data_folder means the program's folder. The settings file and the
// personal definition file have the program's own name with the extensions .ini and .def.
TProgramPaths ProgramPathsFor(const QString& program_file, const QString& config_folder,
                              const QString& data_folder = QString());

// True when a file can be created in the folder (tried, not guessed from permission bits).
bool FolderIsWritable(const QString& folder);

// Makes the user's folders usable where ProgramPathsFor put them: creates the configuration
// folder and the user's data folder when they are not the program's folder, and when the
// settings live apart from the program but not yet, starts from a settings file beside it.
void PrepareUserFolders(const TProgramPaths& paths, const QString& program_file);

// A path as the core takes it (the file system's own encoding): the bytes a path named by
// PathFromArgument came as, else the path encoded as the system does.
std::string CorePath(const QString& path);

// The absolute path a command-line argument names. Bytes that are UTF-8 are read as such; other
// bytes (a name in code page 932, from an older system) are shown as their code page 932
// characters, and CorePath gives the argument's own bytes back for that path and for nothing
// else, so that the file it names is the one opened.
QString PathFromArgument(const std::string& bytes);

// True when something exists at the path (CorePath's bytes).
bool PathExists(const QString& path);

}  // namespace hol
