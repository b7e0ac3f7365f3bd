// holidef remind in the process, with a notifier of the test's own: the files it reads, the
// settings' days and the options, the notification it asks for, what it remembers, its exit
// statuses and the autostart entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/safe_file.h"
#include "notify/remind_notice.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "textfiles/autostart_entry.h"

namespace hol {
namespace {

using test::RuleOf;

// A portable editor's folder (holidef beside it) with the three files the editor reads at start,
// and the user's folders, in a temporary folder of the test's own.
class RemindCommand : public ::testing::Test {
 protected:
  // env_ is initialised from dir_.File, which works only because dir_ is declared before env_ and
  // is therefore constructed first. Every XDG folder points into the test folder, so the reminder
  // record and the autostart entry land there.
  RemindCommand()
      : env_({{"XDG_STATE_HOME", dir_.File("state")},
              {"XDG_CONFIG_HOME", dir_.File("config")},
              {"XDG_CONFIG_DIRS", dir_.File("system")},
              {"XDG_DATA_HOME", dir_.File("data")}}) {
    std::filesystem::create_directories(Bin());
    // The three start files hold one rule each: a holiday on 1/1, an anniversary on 1/2 from 1990,
    // and a function rule on 12/30.
    Save("Holiday.def", {RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1)});
    Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日").From(199001).OnDate(1, 2)});
    Save("holiday-editor.def", {RuleOf(rkFunction, "仕事納め").From(200001).OnDate(12, 30)});
  }

  std::string Bin() const { return dir_.File("bin"); }
  std::string InBin(const std::string& name) const { return Bin() + "/" + name; }

  // Writes rules as a definition file beside the program.
  void Save(const std::string& name, const std::vector<THolidayData>& rules) const {
    THolidays holidays;
    holidays.AddRules(rules);
    holidays.SaveToFile(InBin(name));
  }

  // Runs holidef with the words; the notifications asked for are kept, answered with outcome.
  int Run(const std::vector<std::string>& words) {
    TOutputBuffer out;
    TOutputBuffer err;
    TNotifier notifier;
    if (has_notifier_) {
      notifier = [this](const TDesktopNotification& notification, const TNotificationShown& shown) {
        posted_.push_back(notification);
        // shown is called only for outcomes that put the notice on the screen. For NoBus and
        // NoService it is not called, and the tests expect no record then.
        const bool on_screen = outcome_.Status != TNotifyStatus::NoBus && outcome_.Status != TNotifyStatus::NoService;
        if (on_screen && shown) shown();
        // What a run started while this one waits for 開く would find.
        kept_while_waiting_ = FileExists(dir_.File("state/holiday-editor/reminders"));
        return outcome_;
      };
    }
    TCliContext ctx{out, err, Bin(), false, notifier};
    const int status = RunHolidef(words, ctx);
    out_ = out.Text();
    err_ = err.Text();
    return status;
  }

  testing::TTempFolder dir_;
  testing::TScopedEnvironment env_;
  // When this is false, the notifier stays empty, as in a holidef built without notifications.
  bool has_notifier_ = true;
  TNotifyOutcome outcome_;
  std::vector<TDesktopNotification> posted_;
  bool kept_while_waiting_ = false;
  std::string out_;
  std::string err_;
};

TEST_F(RemindCommand, ReadsTheEditorsStartFilesWithTheSettingsDays) {
  // 元日 is two days ahead (holidays look one), the birthday three (2027 - 1990 years).
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30"}), kRemindListed) << err_;
  EXPECT_EQ(out_, "今日 仕事納め\n1月2日(土) 花子の誕生日 (37)\n");
  EXPECT_EQ(err_, "");

  // The days the editor's settings file keeps (beside a portable editor), and those of a run.
  dir_.Write("bin/holiday-editor.ini", "REMINDERDAYS=2,1,0,0,3,0,-1,0\r\n");
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30"}), kRemindListed);
  EXPECT_EQ(out_, "今日 仕事納め\n1月1日(金) 元日\n");
  // --lead overrides the settings for this run only: kind 0 is off and kind 6 looks 3 days ahead
  // again.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--lead", "0=off,6=3"}), kRemindListed);
  EXPECT_EQ(out_, "今日 仕事納め\n1月2日(土) 花子の誕生日 (37)\n");
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--days", "0"}), kRemindListed);
  EXPECT_EQ(out_, "今日 仕事納め\n");
  // --days 2 with --kinds 0,6 keeps 元日 one day ahead and the birthday two days ahead, and drops
  // 仕事納め, which is of kind 3.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-31", "--days", "2", "--kinds", "0,6"}), kRemindListed);
  EXPECT_EQ(out_, "明日 元日\n1月2日(土) 花子の誕生日 (37)\n");
  // --save keeps the days of --lead in the settings file.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--lead", "3=off", "--save"}), kRemindListed);
  EXPECT_EQ(ReadWholeFile(InBin("holiday-editor.ini")), "REMINDERDAYS=2,1,0,-1,3,0,-1,0\r\n");
  EXPECT_EQ(out_, "1月1日(金) 元日\n");
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30"}), kRemindListed);
  EXPECT_EQ(out_, "1月1日(金) 元日\n");
}

TEST_F(RemindCommand, AStartFileThatCannotBeReadIsNamedAndTheOthersStillCount) {
  std::filesystem::remove(InBin("Birthday.def"));
  // A folder where the file should be is named on standard error and skipped. The other two files
  // still give a listed status.
  std::filesystem::create_directories(InBin("Birthday.def"));
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30"}), kRemindListed);
  EXPECT_EQ(out_, "今日 仕事納め\n");
  EXPECT_EQ(err_, "holidef: cannot read " + InBin("Birthday.def") + ": not a regular file (skipped)\n");
}

TEST_F(RemindCommand, AMalformedSettingsLineLeavesTheDefaults) {
  // Three values, one of them not a number, make the whole line rejected. The output matches the
  // defaults of the first run in ReadsTheEditorsStartFiles.
  dir_.Write("bin/holiday-editor.ini", "REMINDERDAYS=1,2,x\r\n");
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30"}), kRemindListed);
  EXPECT_EQ(out_, "今日 仕事納め\n1月2日(土) 花子の誕生日 (37)\n");
  EXPECT_NE(err_.find("holiday-editor.ini: REMINDERDAYS: '1,2,x' はお知らせの日数ではありません"), std::string::npos)
      << err_;
  EXPECT_NE(err_.find("(the default days are used)"), std::string::npos) << err_;
}

TEST_F(RemindCommand, NamedFilesAndJson) {
  // This birthday from 1990-12 falls on 12-31, one day ahead, with 2026 - 1990 = 36 years. Each
  // event becomes one JSON object on its own line.
  Save("other.def", {RuleOf(rkAnniversary, "太郎の誕生日").From(199012).OnDate(12, 31)});
  EXPECT_EQ(Run({"remind", InBin("other.def"), "--date", "2026-12-30", "--format", "json"}), kRemindListed);
  EXPECT_EQ(
      out_,
      R"json({"date":"2026-12-31","day":"明日","ahead":1,"kind":6,"name":"太郎の誕生日","years":36,"text":"明日 太郎の誕生日 (36)"})json"
      "\n");
  // --days 0 leaves nothing due today in other.def. The run then gives kRemindNothing and writes
  // nothing, not even empty JSON.
  EXPECT_EQ(Run({"remind", InBin("other.def"), "--date", "2026-12-30", "--days", "0", "--format", "json"}),
            kRemindNothing);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(Run({"remind", "--date", "2026-06-01"}), kRemindNothing);
  EXPECT_EQ(out_, "");
}

TEST_F(RemindCommand, WrongArgumentsEndWithStatusTwo) {
  // Each entry holds one thing the command refuses, for example a day that does not exist, days
  // past 366 or below 0, kind or lead index 8 or 9, a lead with no value or a value that is not a
  // number, a wait over 3600 seconds, an autostart word other than on or off, or a missing file.
  const std::vector<std::vector<std::string>> wrong = {{"remind", "--date", "2026-02-30"},
                                                       {"remind", "--format", "xml"},
                                                       {"remind", "--days", "367"},
                                                       {"remind", "--days", "-1"},
                                                       {"remind", "--kinds", "8"},
                                                       {"remind", "--lead", "9=1"},
                                                       {"remind", "--lead", "0=1,6"},
                                                       {"remind", "--lead", "0=x"},
                                                       {"remind", "--save"},
                                                       {"remind", "--wait", "5"},
                                                       {"remind", "--notify", "--wait", "3601"},
                                                       {"remind", "--autostart", "yes"},
                                                       {"remind", "--autostart", "on", "--days", "1"},
                                                       {"remind", dir_.File("missing.def")},
                                                       {"remind", "--unknown"}};
  for (const std::vector<std::string>& words : wrong) {
    EXPECT_EQ(Run(words), 2) << words.back();
    EXPECT_TRUE(err_.starts_with("holidef: ")) << err_;
  }
  // Every refusal comes before a notification is asked for.
  EXPECT_TRUE(posted_.empty());
}

TEST_F(RemindCommand, TheNotificationNamesTheEventsAndOpensTheEditorOnTheFirstDay) {
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--notify"}), kRemindListed) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "");
  ASSERT_EQ(posted_.size(), 1u);
  const TDesktopNotification& n = posted_[0];
  EXPECT_EQ(n.AppName, "休日定義エディタ");
  EXPECT_EQ(n.Icon, n.DesktopEntry);
  EXPECT_FALSE(n.Icon.empty());
  // The summary counts today's events apart from those of the coming days.
  EXPECT_EQ(n.Summary, "今日の予定 1 件、近日 1 件");
  EXPECT_EQ(n.BodyLines, (std::vector<std::string>{"今日 仕事納め", "1月2日(土) 花子の誕生日 (37)"}));
  EXPECT_EQ(n.ActionLabel, "開く");
  // No editor beside this holidef: the one on the PATH, started without a shell.
  EXPECT_EQ(n.ActionCommand, (std::vector<std::string>{"holiday-editor", "--date", "2026-12-30"}));
  // With no --wait, the action waits 300 seconds.
  EXPECT_EQ(n.WaitSeconds, 300);

  // The editor beside holidef, a named file opened with it, and no action without waiting.
  dir_.Write("bin/holiday-editor", "");
  // An empty file named holiday-editor beside holidef is enough for the action to use its full
  // path. The named file is passed on, and the date is the first event's day, 2027-01-02.
  EXPECT_EQ(Run({"remind", InBin("Birthday.def"), "--date", "2026-12-31", "--notify", "--force"}), kRemindListed);
  EXPECT_EQ(posted_.back().ActionCommand,
            (std::vector<std::string>{InBin("holiday-editor"), "--date", "2027-01-02", InBin("Birthday.def")}));
  EXPECT_EQ(posted_.back().Summary, "近日の予定 1 件");
  // --wait 0 drops the action altogether: no label and no command.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-29", "--days", "5", "--notify", "--wait", "0"}), kRemindListed);
  EXPECT_EQ(posted_.back().ActionLabel, "");
  EXPECT_TRUE(posted_.back().ActionCommand.empty());
}

TEST_F(RemindCommand, ALongListIsCutWithACount) {
  std::vector<THolidayData> rules;
  // Twenty events fall on March 1 to 20, and --days 19 from March 1 reaches all of them.
  for (int day = 1; day <= 20; ++day) rules.push_back(RuleOf(rkGeneral, "予定" + std::to_string(day)).OnDate(3, day));
  Save("many.def", rules);
  EXPECT_EQ(Run({"remind", InBin("many.def"), "--date", "2026-03-01", "--days", "19", "--notify"}), kRemindListed);
  ASSERT_EQ(posted_.size(), 1u);
  const std::vector<std::string>& body = posted_[0].BodyLines;
  ASSERT_EQ(body.size(), kNoticeBodyLines);
  EXPECT_EQ(body.front(), "今日 予定1");
  // body[kNoticeBodyLines - 2] holds the 11th event, so the body has 11 events plus a count line,
  // 12 lines in all. The 20 - 11 = 9 events left out are given as ほか 9 件.
  EXPECT_EQ(body[kNoticeBodyLines - 2], "3月11日(水) 予定11");
  EXPECT_EQ(body.back(), "ほか 9 件");
  EXPECT_EQ(posted_[0].Summary, "今日の予定 1 件、明日 1 件、近日 18 件");
}

TEST_F(RemindCommand, AnotherRunTheSameDayShowsNothingUnlessSomethingIsNew) {
  const std::vector<std::string> notify = {"remind", "--date", "2026-12-30", "--notify"};
  EXPECT_EQ(Run(notify), kRemindListed);
  EXPECT_TRUE(kept_while_waiting_);  // kept once on the screen, before waiting for the action
  ASSERT_EQ(posted_.size(), 1u);

  // The second run that day finds the record and posts nothing. It prints the list to standard
  // output instead and says why on standard error.
  EXPECT_EQ(Run(notify), kRemindAlreadyShown);
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_EQ(out_, "今日 仕事納め\n1月2日(土) 花子の誕生日 (37)\n");
  EXPECT_EQ(err_, "holidef: nothing new since the notification of 2026-12-30 (--force shows it again)\n");

  // A new event of the day: shown again, with every event.
  Save("holiday-editor.def", {RuleOf(rkFunction, "仕事納め").From(200001).OnDate(12, 30),
                              RuleOf(rkGeneral, "大掃除").From(200001).OnDate(12, 30)});
  EXPECT_EQ(Run(notify), kRemindListed);
  ASSERT_EQ(posted_.size(), 2u);
  EXPECT_EQ(posted_.back().BodyLines.size(), 3u);
  EXPECT_EQ(Run(notify), kRemindAlreadyShown);

  std::vector<std::string> forced = notify;
  forced.push_back("--force");
  // --force posts again even though nothing is new.
  EXPECT_EQ(Run(forced), kRemindListed);
  EXPECT_EQ(posted_.size(), 3u);

  // The next day is another day.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-31", "--notify"}), kRemindListed);
  EXPECT_EQ(posted_.size(), 4u);
}

TEST_F(RemindCommand, ADamagedMemoryIsNamedAndTheNoticeShownAgain) {
  std::filesystem::create_directories(dir_.File("state/holiday-editor"));
  // shown=xyz cannot be read as a record, so it is named and the notice is treated as new.
  dir_.Write("state/holiday-editor/reminders", "holiday-editor reminders 1\nday=2026-12-30\nshown=xyz\n");
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--notify"}), kRemindListed);
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_EQ(err_, "holidef: " + dir_.File("state/holiday-editor/reminders") +
                      ": not a record of the reminders shown (shown as new)\n");
  // What was shown replaces it.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--notify"}), kRemindAlreadyShown);
}

TEST_F(RemindCommand, WithoutANotificationTheListGoesToTheStandardOutput) {
  struct TCase {
    TNotifyStatus Status;
    int Expected;
    bool Remembered;
  } cases[] = {{TNotifyStatus::NoBus, kRemindNoBus, false},
               {TNotifyStatus::NoService, kRemindNoService, false},
               {TNotifyStatus::OpenFailed, kRemindOpenFailed, true},
               {TNotifyStatus::Opened, kRemindListed, true}};
  const std::string state = dir_.File("state/holiday-editor/reminders");
  for (const TCase& c : cases) {
    // Removing the record first means every case starts as a day with nothing shown yet.
    std::filesystem::remove(state);
    outcome_ = {c.Status, "the reason"};
    EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--notify"}), c.Expected);
    EXPECT_EQ(FileExists(state), c.Remembered);
    // In these four cases the list is printed exactly when nothing was remembered, that is for
    // NoBus and NoService. OpenFailed reaches the screen but fails to start the editor.
    const bool listed = !c.Remembered;
    EXPECT_EQ(out_, listed ? "今日 仕事納め\n1月2日(土) 花子の誕生日 (37)\n" : "");
    if (c.Status == TNotifyStatus::Opened) {
      EXPECT_EQ(err_, "");
    } else if (listed) {
      EXPECT_EQ(err_, "holidef: cannot post the notification: the reason\n");
    } else {
      EXPECT_EQ(err_, "holidef: cannot start the editor: the reason\n");
    }
  }

  // A holidef built without notifications, and a day with nothing to say.
  has_notifier_ = false;
  // --force gets past the record that the Opened case left for 12-30. With no notifier the status
  // is kRemindNoService, and the list still comes out as JSON.
  EXPECT_EQ(Run({"remind", "--date", "2026-12-30", "--notify", "--force", "--format", "json"}), kRemindNoService);
  EXPECT_TRUE(out_.starts_with(R"({"date":"2026-12-30","day":"今日")")) << out_;
  EXPECT_NE(err_.find("cannot post desktop notifications"), std::string::npos) << err_;
  has_notifier_ = true;
  EXPECT_EQ(Run({"remind", "--date", "2026-06-01", "--notify"}), kRemindNothing);
  EXPECT_EQ(err_, "holidef: nothing to remind of on 2026-06-01 or in the days ahead\n");
  EXPECT_EQ(out_, "");
  // The count is four, one post per case. The notifier-less run and the empty day added none.
  EXPECT_EQ(posted_.size(), std::size(cases));  // neither of these two reached a notifier
}

TEST_F(RemindCommand, TheAutostartEntryRunsThisHolidef) {
  EXPECT_EQ(Run({"remind", "--autostart", "on"}), 0) << err_;
  const std::string prefix = "autostart entry written (reminders at login): ";
  ASSERT_TRUE(out_.starts_with(prefix)) << out_;
  // The path is what follows the prefix, minus the trailing newline.
  const std::string path = out_.substr(prefix.size(), out_.size() - prefix.size() - 1);
  EXPECT_TRUE(path.starts_with(dir_.File("config/autostart/"))) << path;
  EXPECT_TRUE(path.ends_with("-remind.desktop")) << path;
  const auto values = DesktopEntryValues(ReadWholeFile(path));
  // Exec runs the holidef in the test's folder, so the entry follows this copy of the program.
  EXPECT_EQ(DesktopExecArguments(values.at("Exec")),
            (std::vector<std::string>{InBin("holidef"), "remind", "--notify"}));
  EXPECT_EQ(values.at("Hidden"), "false");
  EXPECT_EQ(Run({"remind", "--autostart", "off"}), 0);
  EXPECT_EQ(out_, "autostart entry removed: " + path + "\n");
  EXPECT_FALSE(FileExists(path));
  // Removing it again is not an error. It still returns status 0 and names the path it looked for.
  EXPECT_EQ(Run({"remind", "--autostart", "off"}), 0);
  EXPECT_EQ(out_, "no autostart entry to remove: " + path + "\n");
}

}  // namespace
}  // namespace hol
