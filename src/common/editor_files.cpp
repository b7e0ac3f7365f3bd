/*
 * Decides the editor's file layout from the program folder alone: the installed layout when no
 * Holiday.def lies beside the program and the installed data folder exists, otherwise portable.
 * User definition files go beside the program or into the user's data folder. Settings go beside
 * the program or into the config folder, with the copy beside the program as a template in that
 * case.
 */
#include "common/editor_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "common/data_folder.h"
#include "common/platform.h"
#include "common/safe_file.h"
#include "common/user_folders.h"

namespace hol {
namespace {

std::string InFolder(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(platform::PathOf(path), ec);
}

}  // namespace

TEditorFiles EditorFilesFor(const std::string& program_folder) {
  const std::string folder = program_folder.empty() ? std::string(".") : program_folder;
  const std::string own_name(kEditorName);
  TEditorFiles files;
  files.Installed = !FileExists(InFolder(folder, "Holiday.def")) &&
                    !IsOtherThanFile(InFolder(folder, "Holiday.def")) &&
                    IsFolder(InstalledDataFolder(folder));
  files.HolidayDefinition = HolidayDefinitionPath(folder);

  std::string user_files = folder;
  if (files.Installed) {
    // Without a user data folder, the program folder holds the user's files.
    user_files = UserFolder(TUserFolderKind::Data, kEditorName).value_or(folder);
  }
  files.Birthdays = InFolder(user_files, "Birthday.def");
  files.Personal = InFolder(user_files, own_name + ".def");

  const std::string beside = InFolder(folder, own_name + ".ini");
  const std::optional<std::string> config = UserFolder(TUserFolderKind::Config, kEditorName);
  // An installed program uses the config folder even when its own folder is writable.
  if (!config || (!files.Installed && FolderIsWritable(folder))) {
    files.Settings = beside;
  } else {
    files.Settings = InFolder(*config, own_name + ".ini");
    files.SettingsTemplate = beside;
  }
  return files;
}

}  // namespace hol
