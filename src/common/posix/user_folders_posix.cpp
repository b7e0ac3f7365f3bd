// The XDG base directories, as Qt's QStandardPaths reads them on Linux.
#include "common/user_folders.h"

namespace hol {

// Data and State override the Config defaults chosen first; a variable that is set and not empty
// is returned as it stands, without checking that it is an absolute path.
std::optional<std::string> UserFolderRoot(TUserFolderKind kind) {
  const char* variable = "XDG_CONFIG_HOME";
  const char* under_home = "/.config";
  if (kind == TUserFolderKind::Data) {
    variable = "XDG_DATA_HOME";
    under_home = "/.local/share";
  } else if (kind == TUserFolderKind::State) {
    variable = "XDG_STATE_HOME";
    under_home = "/.local/state";
  }
  if (std::optional<std::string> root = NonEmptyEnvironmentValue(variable)) return root;
  std::optional<std::string> home = NonEmptyEnvironmentValue("HOME");
  if (!home) return std::nullopt;
  while (home->size() > 1 && home->back() == '/') home->pop_back();
  return (*home == "/" ? std::string() : *home) + under_home;
}

std::vector<std::string> SystemConfigFolders() {
  const std::string list = NonEmptyEnvironmentValue("XDG_CONFIG_DIRS").value_or("/etc/xdg");
  std::vector<std::string> folders;
  size_t start = 0;
  // Running start up to list.size() inclusive takes the part after the last colon; "a::b:" gives
  // "a" and "b", with the empty parts skipped.
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    if (colon > start) folders.push_back(list.substr(start, colon - start));
    start = colon + 1;
  }
  return folders;
}

std::optional<std::string> UserAutostartFolder() {
  const std::optional<std::string> root = UserFolderRoot(TUserFolderKind::Config);
  if (!root) return std::nullopt;
  return *root + "/autostart";
}

const char* NoAutostartFolderReason() {
  return "the user's configuration folder is unknown ($XDG_CONFIG_HOME and $HOME are not set)";
}

}  // namespace hol
