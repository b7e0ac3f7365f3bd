// The files holidef reads when no file is named: Holiday.def beside the program, else the
// installed one; Birthday.def only beside the program.
#include "cli/definition_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_folder.h"
#include "holidef_runner.h"

namespace hol {
namespace {

namespace fs = std::filesystem;
using testing::CliFixture;
using testing::TTempDir;

// Rules of files loaded as the editor does: the first, then the rest merged in.
int RuleCount(const std::vector<std::string>& files) {
  THolidays holidays;
  LoadDefinitionFiles(holidays, files, "");
  return holidays.Count();
}

TEST(DefinitionLoader, AnInstalledProgramFindsTheShippedHolidays) {
  TTempDir root;
  const std::string bin = root.File("bin");
  const std::string data = InstalledDataFolder(bin);
  if (data.rfind(root.Path() + "/", 0) != 0) GTEST_SKIP() << "data folder outside the prefix";
  fs::create_directories(bin);
  fs::create_directories(data);
  fs::copy_file(CliFixture("small.def"), data + "/Holiday.def");
  // Birthday.def is the user's own file: one in the data folder is not read.
  fs::copy_file(CliFixture("faults.def"), data + "/Birthday.def");

  THolidays installed;
  LoadDefinitionFiles(installed, {}, bin);
  EXPECT_EQ(installed.Count(), RuleCount({CliFixture("small.def")}));

  fs::copy_file(CliFixture("faults.def"), bin + "/Birthday.def");
  THolidays with_birthdays;
  LoadDefinitionFiles(with_birthdays, {}, bin);
  EXPECT_EQ(with_birthdays.Count(), RuleCount({CliFixture("small.def"), CliFixture("faults.def")}));

  // A Holiday.def beside the program comes first.
  fs::copy_file(CliFixture("faults.def"), bin + "/Holiday.def");
  THolidays beside;
  LoadDefinitionFiles(beside, {}, bin);
  EXPECT_EQ(beside.Count(), RuleCount({CliFixture("faults.def")}));
}

}  // namespace
}  // namespace hol
