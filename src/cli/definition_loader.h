// Loading the definition files a command names, or the default ones beside the program.
#pragma once

#include <string>
#include <vector>

#include "rules/holidays.h"

namespace hol {

// Loads files into the collection as the editor does: the first with LoadFromFile, the rest with
// MergeFromFile. A named file that does not exist throws TCliFailure (status 2). With no file,
// "Holiday.def" (of programDir, else of the installed data folder: common/data_folder.h) and
// "Birthday.def" of programDir are read, each skipped when missing.
void LoadDefinitionFiles(THolidays& holidays, const std::vector<std::string>& files,
                         const std::string& programDir);

// The folder of the running program (from /proc/self/exe), or "." when it cannot be found.
std::string ProgramFolder();

}  // namespace hol
