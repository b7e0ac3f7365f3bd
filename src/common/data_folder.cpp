#include "common/data_folder.h"

#include <filesystem>

#include "common/platform.h"
#include "common/safe_file.h"

// The data folder relative to the programs' folder, set by the build from the install layout.
#ifndef HOLIDAY_DATA_FROM_PROGRAMS
#define HOLIDAY_DATA_FROM_PROGRAMS "../share/holiday-editor"
#endif

namespace hol {

std::string InstalledDataFolder(const std::string& program_folder) {
  const std::filesystem::path folder =
      platform::PathOf(program_folder.empty() ? std::string(".") : program_folder);
  return platform::Utf8Of((folder / HOLIDAY_DATA_FROM_PROGRAMS).lexically_normal());
}

std::string HolidayDefinitionPath(const std::string& program_folder) {
  const std::string folder = program_folder.empty() ? std::string(".") : program_folder;
  const std::string beside = folder + "/Holiday.def";
  if (FileExists(beside)) return beside;
  const std::string installed = InstalledDataFolder(folder) + "/Holiday.def";
  return FileExists(installed) ? installed : beside;
}

}  // namespace hol
