/*
 * Builds one program's folder paths on top of the system's root lookup, and creates and probes
 * folders through std::filesystem, using the platform layer for path conversion and reporting
 * failures as EInOutError.
 */
#include "common/user_folders.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "common/errors.h"
#include "common/platform.h"

namespace hol {

std::optional<std::string> NonEmptyEnvironmentValue(const char* name) {
  std::optional<std::string> value = platform::EnvironmentValue(name);
  // An empty value counts as unset, so XDG_CONFIG_HOME="" falls back to the folder under HOME.
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::optional<std::string> UserFolder(TUserFolderKind kind, std::string_view app) {
  std::optional<std::string> root = UserFolderRoot(kind);
  if (!root) return std::nullopt;
  // A separator is added only when the root does not end in one: root "/home/u/.config" and app
  // "a" give "/home/u/.config/a".
  if (root->empty() || (root->back() != '/' && root->back() != '\\')) root->push_back('/');
  root->append(app);
  return root;
}

void CreateFolderOf(const std::string& path) {
  const std::filesystem::path folder = platform::PathOf(path).parent_path();
  // A bare file name has no parent folder, so nothing is created.
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw EInOutError(platform::Utf8Of(folder), ec.message());
}

bool FolderIsWritable(const std::string& folder) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::error_code ec;
  const std::filesystem::path base = platform::PathOf(folder);
  if (!std::filesystem::is_directory(base, ec)) return false;
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string name = ".write-test-";
    // Each probe name takes eight characters from the 36 letters and digits.
    for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    const std::filesystem::path probe = base / name;
    // create_directory never replaces what is there: false (no error) for a name in use.
    if (std::filesystem::create_directory(probe, ec)) {
      std::filesystem::remove(probe, ec);
      return true;
    }
    // An error such as a refused permission ends the test as not writable; a name already in use
    // only tries again, up to ten times.
    if (ec) return false;
  }
  return false;
}

}  // namespace hol
