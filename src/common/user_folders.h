// The user's own folders for a program's files, placed as the desktop's conventions place them
// (the XDG base directories on Linux), found without Qt: the editor finds the same folders
// through QStandardPaths. What differs by system is in posix/user_folders_posix.cpp and
// win32/user_folders_win32.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hol {

// The kinds of the user's folders.
enum class TUserFolderKind {
  Config,  // settings: $XDG_CONFIG_HOME, else ~/.config
  Data,    // the user's files: $XDG_DATA_HOME, else ~/.local/share
  State,   // what a program remembers between runs: $XDG_STATE_HOME, else ~/.local/state
};

// The root of the user's folders of a kind, as Qt's QStandardPaths finds it on Linux: the
// variable when it is set and not empty, else the folder under $HOME. On Windows %LOCALAPPDATA%
// for configuration and state and %APPDATA% for data (Qt's AppConfigLocation and
// AppDataLocation). Nothing when neither is known.
std::optional<std::string> UserFolderRoot(TUserFolderKind kind);

// The folder of one program in the root of a kind (root/app), or nothing.
std::optional<std::string> UserFolder(TUserFolderKind kind, std::string_view app);

// The system's configuration folders, most important first: $XDG_CONFIG_DIRS split at ":"
// (empty parts dropped), else /etc/xdg. Empty on Windows.
std::vector<std::string> SystemConfigFolders();

// The folder of the user's XDG autostart entries, the desktop session's programs at login
// (<configuration root>/autostart); nothing without a configuration root, and on Windows, whose
// start at login works otherwise.
std::optional<std::string> UserAutostartFolder();

// Why UserAutostartFolder gives none (English).
const char* NoAutostartFolderReason();

// An environment variable that is set and not empty, or nothing.
std::optional<std::string> NonEmptyEnvironmentValue(const char* name);

// Creates the folder a file of the path is to be written in, with the folders above it, when it
// is missing. Throws EInOutError naming the folder.
void CreateFolderOf(const std::string& path);

// True when something can be created in the folder (tried with a folder of a name of its own,
// removed again; never guessed from permission bits).
bool FolderIsWritable(const std::string& folder);

}  // namespace hol
