// Which Holiday.def a program starts from: the one beside it, else the installed one.
#include "common/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace hol {
namespace {

namespace fs = std::filesystem;

// A program folder <root>/bin in a fresh temporary root, removed with the object.
class InstalledTree {
 public:
  InstalledTree() : folder_("data-folder-test"), root_(folder_.Path()) { fs::create_directories(Bin()); }
  const fs::path& Root() const { return root_; }
  std::string Bin() const { return (root_ / "bin").string(); }
  std::string Data() const { return InstalledDataFolder(Bin()); }
  // True when the data folder lies under the root (the standard layout), so tests may write there.
  bool DataUnderRoot() const { return Data().rfind(root_.string() + "/", 0) == 0; }
  static void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << ";\r\n";
  }

 private:
  testing::TTempFolder folder_;
  fs::path root_;
};

TEST(DataFolder, TheInstalledFolderLiesUnderTheSamePrefix) {
  InstalledTree tree;
  const fs::path data(tree.Data());
  EXPECT_EQ(data, data.lexically_normal());
  EXPECT_EQ(data.filename(), "holiday-editor");
  // Relative to the program, never a fixed path: a moved prefix keeps its data.
  EXPECT_TRUE(tree.DataUnderRoot()) << data;
}

TEST(DataFolder, HolidayDefinitionBesideTheProgramComesFirst) {
  struct Case {
    bool beside, installed;
    bool expect_installed;
    const char* label;
  } cases[] = {
      {false, false, false, "neither: the missing file beside the program"},
      {true, false, false, "beside only"},
      {false, true, true, "installed only"},
      {true, true, false, "both: beside wins"},
  };
  for (const Case& c : cases) {
    InstalledTree tree;
    if (!tree.DataUnderRoot()) GTEST_SKIP() << "data folder outside the prefix: " << tree.Data();
    const std::string beside = tree.Bin() + "/Holiday.def";
    const std::string installed = tree.Data() + "/Holiday.def";
    if (c.beside) InstalledTree::Touch(beside);
    if (c.installed) InstalledTree::Touch(installed);
    EXPECT_EQ(HolidayDefinitionPath(tree.Bin()), c.expect_installed ? installed : beside) << c.label;
  }
}

}  // namespace
}  // namespace hol
