// What the save tests look for after a save: the temporary files left in a folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/safe_file.h"

namespace hol::testing {

// The names in a folder that start with the temporary files' prefix.
inline std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kTemporaryFilePrefix, 0) == 0) names.push_back(name);
  }
  return names;
}

}  // namespace hol::testing
