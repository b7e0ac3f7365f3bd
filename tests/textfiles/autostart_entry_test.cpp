// The reminders' autostart entry: its text by the desktop entry rules, and turning it on and off
// in the user's configuration folder.
#include "textfiles/autostart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/safe_file.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace hol {
namespace {

// The application id is both the stem of the entry file's name (the expected paths below end in
// "<id>-remind.desktop") and the value expected for Icon.
constexpr const char* kAppId = "jp.example.Editor";

// Each argument, quoted by QuoteExecArgument and followed by two plain words, must split back
// through DesktopExecArguments into exactly itself and those words. The list covers blanks, the
// characters Exec escapes, percent signs, a non-ASCII path, shell punctuation and the empty
// argument.
TEST(DesktopExec, AnArgumentComesBackFromItsQuotedForm) {
  const char* arguments[] = {"/usr/bin/holidef",
                             "/opt/my tools/holidef",
                             "/a\"b`c$d\\e",
                             "/100%/x%%",
                             "/ユーザー/holidef",
                             "~/it's;(all)*?#<here>|&",
                             ""};
  for (const char* argument : arguments) {
    const std::string exec = QuoteExecArgument(argument) + " remind --notify";
    EXPECT_EQ(DesktopExecArguments(exec), (std::vector<std::string>{argument, "remind", "--notify"})) << exec;
  }
  // The quoted form is pinned: double quotes around it, a backslash before each inner quote, and
  // each percent sign doubled, so "50%" is written "50%%".
  EXPECT_EQ(QuoteExecArgument("/a \"b\" 50%"), R"("/a \"b\" 50%%")");
}

TEST(DesktopEntryValues, UndoesTheStringEscapesOfTheEntryGroup) {
  const std::map<std::string, std::string> values = DesktopEntryValues(
      "# comment\n[Desktop Entry]\nName = a\\sb\\\\c\nName[ja]=名前\r\nBroken\nExec=\"x\\\\\\\\y\" z\n"
      "[Desktop Action new]\nName=other\n");
  EXPECT_EQ(values,
            (std::map<std::string, std::string>{{"Name", "a b\\c"}, {"Name[ja]", "名前"}, {"Exec", "\"x\\\\y\" z"}}));
  // The Exec value still holds its own escapes after the string level is undone: four backslashes
  // in the file become two in the value and one in the argument.
  EXPECT_EQ(DesktopExecArguments(values.at("Exec")), (std::vector<std::string>{"x\\y", "z"}));
  // A leading blank becomes \s, a backslash is doubled, and tab and newline become \t and \n.
  EXPECT_EQ(EscapeDesktopValue(" a\\b\tc\n"), "\\sa\\\\b\\tc\\n");
}

// The path is quoted for Exec first and string-escaped second, so in the file each quote of the
// path is written as two backslashes and a quote, and its one backslash as four backslashes.
TEST(ReminderAutostartText, RunsHolidefRemindNotifyAfterAFewSeconds) {
  // A path with blanks, a quote and a backslash: quoted for Exec, then escaped as a string.
  const std::string holidef = "/home/me/my \"bin\"\\/holidef";
  const std::string text = ReminderAutostartText(holidef, kAppId);
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\nType=Application\n")) << text;
  EXPECT_NE(text.find("\nExec=\"/home/me/my \\\\\"bin\\\\\"\\\\\\\\/holidef\" remind --notify\n"), std::string::npos)
      << text;
  // Reading the text back must give the path unchanged as the first argument; TryExec holds the
  // path without any quoting.
  const std::map<std::string, std::string> values = DesktopEntryValues(text);
  EXPECT_EQ(DesktopExecArguments(values.at("Exec")), (std::vector<std::string>{holidef, "remind", "--notify"}));
  EXPECT_EQ(values.at("TryExec"), holidef);
  EXPECT_EQ(values.at("Hidden"), "false");
  EXPECT_EQ(values.at("X-GNOME-Autostart-Delay"), std::to_string(kReminderAutostartDelay));
  EXPECT_EQ(values.at("Icon"), kAppId);
  EXPECT_EQ(values.at("Name[ja]"), "休日定義エディタのお知らせ");
  // A path whose bytes are code page 932 rather than UTF-8, or a path holding a line break, makes
  // ReminderAutostartText throw EConvertError.
  EXPECT_THROW(ReminderAutostartText("/bin/\x82\xa0/holidef", kAppId), EConvertError);  // code page 932
  EXPECT_THROW(ReminderAutostartText("/bin/a\nb/holidef", kAppId), EConvertError);
}

#ifndef _WIN32
// XDG_CONFIG_HOME decides the entry's path, and XDG_CONFIG_DIRS points at a folder that is never
// made, so no system entry counts. The steps run in order: off at the start, Written, on,
// rewritten with a new path, Removed with the file gone, then NothingToRemove.
TEST(ReminderAutostart, IsWrittenAndRemovedInTheUsersAutostartFolder) {
  const testing::TTempFolder dir;
  testing::TScopedEnvironment env({{"XDG_CONFIG_HOME", dir.File("config")}, {"XDG_CONFIG_DIRS", dir.File("system")}});
  const std::string entry = dir.File("config/autostart/jp.example.Editor-remind.desktop");
  ASSERT_EQ(ReminderAutostartPath(kAppId), entry);
  EXPECT_FALSE(ReminderAutostartEnabled(kAppId));

  TAutostartResult result = SetReminderAutostart(true, "/usr/bin/holidef", kAppId);
  EXPECT_EQ(result.Change, TAutostartChange::Written);
  EXPECT_EQ(result.Path, entry);
  std::map<std::string, std::string> values = DesktopEntryValues(ReadWholeFile(entry));
  EXPECT_EQ(DesktopExecArguments(values.at("Exec")),
            (std::vector<std::string>{"/usr/bin/holidef", "remind", "--notify"}));
  EXPECT_EQ(values.at("Hidden"), "false");
  EXPECT_TRUE(ReminderAutostartEnabled(kAppId));
  // On again replaces the entry (a moved holidef).
  SetReminderAutostart(true, "/opt/holidef", kAppId);
  EXPECT_EQ(DesktopExecArguments(DesktopEntryValues(ReadWholeFile(entry)).at("Exec")).front(), "/opt/holidef");

  result = SetReminderAutostart(false, "/usr/bin/holidef", kAppId);
  EXPECT_EQ(result.Change, TAutostartChange::Removed);
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(ReminderAutostartEnabled(kAppId));
  EXPECT_EQ(SetReminderAutostart(false, "/usr/bin/holidef", kAppId).Change, TAutostartChange::NothingToRemove);
}

// An entry in a folder of XDG_CONFIG_DIRS makes the reminder count as enabled; the list has a
// folder that does not exist and an empty item before "system". Turning off reports Hidden and
// leaves an entry at result.Path with Hidden=true; turning on again rewrites that same file with
// Hidden=false.
TEST(ReminderAutostart, HidesAnEntryOfTheSystemsFolders) {
  const testing::TTempFolder dir;
  testing::TScopedEnvironment env(
      {{"XDG_CONFIG_HOME", dir.File("config")}, {"XDG_CONFIG_DIRS", dir.File("none") + "::" + dir.File("system")}});
  std::filesystem::create_directories(dir.File("system/autostart"));
  dir.Write("system/autostart/jp.example.Editor-remind.desktop", ReminderAutostartText("/usr/bin/holidef", kAppId));
  EXPECT_TRUE(ReminderAutostartEnabled(kAppId));  // the system's entry runs
  const TAutostartResult result = SetReminderAutostart(false, "/usr/bin/holidef", kAppId);
  EXPECT_EQ(result.Change, TAutostartChange::Hidden);
  EXPECT_EQ(DesktopEntryValues(ReadWholeFile(result.Path)).at("Hidden"), "true");
  EXPECT_FALSE(ReminderAutostartEnabled(kAppId));
  SetReminderAutostart(true, "/usr/bin/holidef", kAppId);
  EXPECT_EQ(DesktopEntryValues(ReadWholeFile(result.Path)).at("Hidden"), "false");
  EXPECT_TRUE(ReminderAutostartEnabled(kAppId));
}

// Without XDG_CONFIG_HOME the path comes from HOME plus .config/autostart. Once HOME is removed
// through the same TScopedEnvironment, there is no path and turning on throws EInOutError; the
// destructor restores both variables.
TEST(ReminderAutostart, FollowsHomeAndFailsWithoutIt) {
  const testing::TTempFolder dir;
  testing::TScopedEnvironment env({{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", dir.Path()}});
  EXPECT_EQ(ReminderAutostartPath(kAppId), dir.File(".config/autostart/jp.example.Editor-remind.desktop"));
  env.Set("HOME", std::nullopt);
  EXPECT_EQ(ReminderAutostartPath(kAppId), std::nullopt);
  EXPECT_THROW(SetReminderAutostart(true, "/usr/bin/holidef", kAppId), EInOutError);
}
#endif

}  // namespace
}  // namespace hol
