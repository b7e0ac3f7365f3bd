// The user's folders on Windows, as Qt's QStandardPaths places a program's: its settings in
// %LOCALAPPDATA%, its data in %APPDATA%.
#include "common/user_folders.h"

namespace hol {

std::optional<std::string> UserFolderRoot(TUserFolderKind kind) {
  return NonEmptyEnvironmentValue(kind == TUserFolderKind::Data ? "APPDATA" : "LOCALAPPDATA");
}

std::vector<std::string> SystemConfigFolders() { return {}; }

std::optional<std::string> UserAutostartFolder() { return std::nullopt; }

const char* NoAutostartFolderReason() {
  return "XDG autostart entries are available on Linux only";
}

}  // namespace hol
