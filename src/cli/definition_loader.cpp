/*
 * Works out which definition files a command reads and loads them into one THolidays collection. A
 * command that names files has every named file checked before any is read; one that names none
 * falls back to the default files of the program folder. RequireInputFile turns the text from
 * InputFileProblem into a status-2 failure.
 */
#include "cli/definition_loader.h"

#include "cli/cli_context.h"
#include "common/data_folder.h"
#include "common/platform.h"
#include "common/safe_file.h"

namespace hol {

std::optional<std::string> InputFileProblem(const std::string& path) {
  // A regular file at the path means no problem; otherwise IsOtherThanFile picks which of the two
  // prefixes goes before the path.
  if (FileExists(path)) return std::nullopt;
  return (IsOtherThanFile(path) ? "not a regular file: " : "file not found: ") + path;
}

void RequireInputFile(const std::string& path) {
  if (const std::optional<std::string> problem = InputFileProblem(path)) {
    throw TCliFailure(*problem, 2);
  }
}

void LoadDefinitionFiles(THolidays& holidays, const std::vector<std::string>& files,
                         const std::string& programDir) {
  if (files.empty()) {
    // An empty programDir becomes "." so the defaults are looked up in the working folder; without
    // it the birthday path would be "/Birthday.def", at the root.
    const std::string folder = programDir.empty() ? std::string(".") : programDir;
    holidays.LoadFromFile(HolidayDefinitionPath(folder));
    holidays.MergeFromFile(folder + "/Birthday.def");
    return;
  }
  // Every named file is checked before the first load, so a missing later file fails the run
  // before the collection is touched.
  for (const std::string& file : files) RequireInputFile(file);
  for (size_t i = 0; i < files.size(); ++i) {
    // The first file starts the collection with LoadFromFile; each later one is merged into it in
    // argument order.
    if (i == 0) {
      holidays.LoadFromFile(files[i]);
    } else {
      holidays.MergeFromFile(files[i]);
    }
  }
}

std::string ProgramFolder() { return platform::ProgramFolder(); }

}  // namespace hol
