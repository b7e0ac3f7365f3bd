// Where the editor finds its definition files and keeps its settings.
#pragma once

#include <QString>
#include <string>

namespace hol {

// The files the main window reads at start-up and the settings file it keeps.
struct TProgramPaths {
  QString Folder;             // the program's folder: Birthday.def lies there
  QString HolidayDefinition;  // Holiday.def: beside the program, else in the installed data folder
  QString OwnDefinition;      // the program's own name with the extension .def, in its folder
  QString Settings;           // the settings file (.ini): beside the program, or in ConfigFolder
};

// The paths of a program file. Holiday.def is the one beside the program when there is one,
// otherwise the shipped one of an installed program (common/data_folder.h). The settings file
// has the program's own name with the extension .ini; it lies beside the program when that folder
// can be written, otherwise in config_folder.
TProgramPaths ProgramPathsFor(const QString& program_file, const QString& config_folder);

// True when a file can be created in the folder (tried, not guessed from permission bits).
bool FolderIsWritable(const QString& folder);

// Makes the settings file usable where ProgramPathsFor put it: creates the configuration folder,
// and when the settings live there but not yet, starts from a settings file beside the program.
void PrepareSettingsFile(const TProgramPaths& paths, const QString& program_file);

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
