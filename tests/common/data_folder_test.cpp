// Which Holiday.def a program starts from: the one beside it, else the installed one; where the
// editor keeps the user's files and settings in either layout, and the user's folders.
#include "common/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/editor_files.h"
#include "common/user_folders.h"
#include "support/scoped_environment.h"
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

TEST(EditorFiles, APortableEditorKeepsEverythingBesideItself) {
  InstalledTree tree;
  InstalledTree::Touch(tree.Bin() + "/Holiday.def");
  const TEditorFiles files = EditorFilesFor(tree.Bin());
  EXPECT_FALSE(files.Installed);
  EXPECT_EQ(files.HolidayDefinition, tree.Bin() + "/Holiday.def");
  EXPECT_EQ(files.Birthdays, tree.Bin() + "/Birthday.def");
  EXPECT_EQ(files.Personal, tree.Bin() + "/holiday-editor.def");
  EXPECT_EQ(files.Settings, tree.Bin() + "/holiday-editor.ini");  // the folder can be written
  EXPECT_EQ(files.SettingsTemplate, "");
}

#ifndef _WIN32
TEST(EditorFiles, AnInstalledEditorKeepsTheUsersFilesInTheUsersFolders) {
  InstalledTree tree;
  if (!tree.DataUnderRoot()) GTEST_SKIP() << "data folder outside the prefix: " << tree.Data();
  InstalledTree::Touch(tree.Data() + "/Holiday.def");
  const std::string user = tree.Root().string();
  testing::TScopedEnvironment env({{"XDG_DATA_HOME", user + "/data"}, {"XDG_CONFIG_HOME", user + "/config"}});
  const TEditorFiles files = EditorFilesFor(tree.Bin());
  EXPECT_TRUE(files.Installed);
  EXPECT_EQ(files.HolidayDefinition, tree.Data() + "/Holiday.def");
  EXPECT_EQ(files.Birthdays, user + "/data/holiday-editor/Birthday.def");
  EXPECT_EQ(files.Personal, user + "/data/holiday-editor/holiday-editor.def");
  // Never beside an installed program, even when its folder can be written.
  EXPECT_EQ(files.Settings, user + "/config/holiday-editor/holiday-editor.ini");
  EXPECT_EQ(files.SettingsTemplate, tree.Bin() + "/holiday-editor.ini");
}

TEST(UserFolders, TheXdgVariablesElseTheFoldersUnderHome) {
  struct Case {
    TUserFolderKind Kind;
    const char* Variable;
    const char* UnderHome;
  } cases[] = {{TUserFolderKind::Config, "XDG_CONFIG_HOME", "/home/u/.config"},
               {TUserFolderKind::Data, "XDG_DATA_HOME", "/home/u/.local/share"},
               {TUserFolderKind::State, "XDG_STATE_HOME", "/home/u/.local/state"}};
  for (const Case& c : cases) {
    testing::TScopedEnvironment env({{c.Variable, "/x/y"}, {"HOME", "/home/u/"}});
    EXPECT_EQ(UserFolder(c.Kind, "holiday-editor"), "/x/y/holiday-editor");
    env.Set(c.Variable, "");  // empty counts as unset
    EXPECT_EQ(UserFolderRoot(c.Kind), c.UnderHome);
    env.Set(c.Variable, std::nullopt);
    EXPECT_EQ(UserFolderRoot(c.Kind), c.UnderHome);
    env.Set("HOME", std::nullopt);
    EXPECT_EQ(UserFolder(c.Kind, "holiday-editor"), std::nullopt);
  }
  testing::TScopedEnvironment env({{"XDG_CONFIG_DIRS", std::nullopt}});
  EXPECT_EQ(SystemConfigFolders(), std::vector<std::string>{"/etc/xdg"});
  env.Set("XDG_CONFIG_DIRS", "/a::/b:");
  EXPECT_EQ(SystemConfigFolders(), (std::vector<std::string>{"/a", "/b"}));
}
#endif

}  // namespace
}  // namespace hol
