// Loading the definition files a command names, or the default ones beside the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/holidays.h"

namespace hol {

// Why a named input file cannot be read: "file not found" or "not a regular file" (a folder, a
// FIFO, a device), followed by ": " and the path; nothing when a regular file stands there.
std::optional<std::string> InputFileProblem(const std::string& path);

// Throws TCliFailure (status 2) with InputFileProblem when there is one.
void RequireInputFile(const std::string& path);

// Loads files into the collection as the editor does: the first with LoadFromFile, the rest with
// MergeFromFile. A named file that cannot be read throws TCliFailure (status 2). With no file,
// "Holiday.def" (of programDir, else of the installed data folder: common/data_folder.h) and
// "Birthday.def" of programDir are read, each skipped when missing.
void LoadDefinitionFiles(THolidays& holidays, const std::vector<std::string>& files,
                         const std::string& programDir);

// The folder of the running program (from /proc/self/exe), or "." when it cannot be found.
std::string ProgramFolder();

}  // namespace hol
