// Where the programs find the holidays shipped with them: beside the program (a build, or a copy
// in a folder of its own), else in the data folder of an installed program.
#pragma once

#include <string>

namespace hol {

// The data folder of a program whose executable lies in program_folder, as installed
// (<prefix>/share/holiday-editor beside <prefix>/bin). It is found from the program's folder,
// not from a fixed path, so an installation moved to another prefix still finds its data.
std::string InstalledDataFolder(const std::string& program_folder);

// The Holiday.def a program in program_folder starts from: the one beside the program when it
// exists, otherwise the one in the installed data folder when that exists, otherwise the path
// beside the program (which the loaders skip as missing).
std::string HolidayDefinitionPath(const std::string& program_folder);

}  // namespace hol
