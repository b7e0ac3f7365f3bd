// holidef remind --notify through a real session bus: dbus-run-session with python3-dbusmock's
// mock notification service (tests/cli/notify_session.py drives it), and without a bus. The
// program runs as a copy in a folder of the test's own, beside a stand-in editor that writes down
// how it was started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/clock.h"
#include "common/date_serial.h"
#include "holidef_runner.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"
#include "support/scoped_environment.h"
#include "textfiles/autostart_entry.h"

namespace hol {
namespace {

namespace fs = std::filesystem;
using test::RuleOf;
using testing::ReadFileText;
using testing::TTempDir;

constexpr const char* kPython = "/usr/bin/python3";  // the system's: python3 on the PATH may be another
constexpr const char* kSession = "/usr/bin/dbus-run-session";

// Why the bus tests cannot run here, or nothing.
std::optional<std::string> MissingBusTools() {
  if (!fs::exists(kSession)) return "dbus-run-session is missing (Debian's dbus; scripts/setup installs it)";
  TTempDir dir;
  const int status =
      testing::WaitForProgram(testing::StartProgram(kPython, {"-c", "import dbus, dbusmock"}, "", dir.File("err")));
  if (status != 0) return "python3-dbusmock is missing for /usr/bin/python3 (scripts/setup installs it)";
  return std::nullopt;
}

// One Notify call as the mock service received it.
struct TNotifyCall {
  std::string AppName, Icon, Summary, Body, Actions, Hints;
};

// What a run on the bus gave.
struct TSessionRun {
  std::string Status;  // the exit status, or "timeout"
  std::string Out, Err;
  std::vector<TNotifyCall> Calls;
};

// How the mock service takes part.
struct TService {
  std::optional<std::string> Caps;  // its capabilities (the template's own by default)
  const char* Emit = "none";        // none, action or close
  bool Absent = false;              // no service on the bus at all
};

// A service that shows actions (and reads no markup), answering as emit says.
TService ShowingActions(const char* emit = "none") {
  TService service;
  service.Caps = "body actions";
  service.Emit = emit;
  return service;
}

class RemindOnTheBus : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef HOLIDEF_HAS_NOTIFY
    GTEST_SKIP() << "this holidef is built without Qt D-Bus (RemindWithoutABus covers it)";
#endif
    if (const std::optional<std::string> missing = MissingBusTools()) GTEST_SKIP() << *missing;
    fs::create_directories(Bin());
    fs::copy_file(HOLIDEF_EXE, Holidef());
    fs::permissions(Holidef(), fs::perms::owner_all);
    // A stand-in editor: its arguments and activation token, written once whole.
    dir_.Write("bin/holiday-editor",
               "#!/bin/sh\nout=\"$(dirname \"$0\")/editor-args\"\n"
               "{ printf '%s\\n' \"$@\"; printf 'token=%s\\n' \"${XDG_ACTIVATION_TOKEN-}\"; } >\"$out.tmp\"\n"
               "mv \"$out.tmp\" \"$out\"\n");
    fs::permissions(Bin() + "/holiday-editor", fs::perms::owner_all);
    env_.Set("XDG_STATE_HOME", dir_.File("state"));
    env_.Set("XDG_CONFIG_HOME", dir_.File("config"));
    env_.Set("XDG_CONFIG_DIRS", dir_.File("system"));
    env_.Set("XDG_DATA_HOME", dir_.File("data"));
  }

  std::string Bin() const { return dir_.File("bin"); }
  std::string Holidef() const { return Bin() + "/holidef"; }

  void Save(const std::string& name, const std::vector<THolidayData>& rules) const {
    THolidays holidays;
    holidays.AddRules(rules);
    holidays.SaveToFile(Bin() + "/" + name);
  }

  // Runs a program (holidef by default) with the arguments on a fresh session bus.
  TSessionRun RunOnBus(const std::vector<std::string>& arguments, const TService& service = {},
                       const std::string& program = {}) {
    const std::string out = dir_.File("run-" + std::to_string(++runs_));
    fs::create_directories(out);
    std::vector<std::string> words = {
        "--",     kPython,     std::string(HOLIDAY_SOURCE_DIR) + "/tests/cli/notify_session.py", "--out", out,
        "--emit", service.Emit};
    if (service.Caps) words.insert(words.end(), {"--caps", *service.Caps});
    if (service.Absent) words.push_back("--no-service");
    words.push_back("--");
    words.push_back(program.empty() ? Holidef() : program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    const int status =
        testing::WaitForProgram(testing::StartProgram(kSession, words, out + "/session-out", out + "/session-err"));
    EXPECT_EQ(status, 0) << ReadFileText(out + "/session-err");
    TSessionRun run{ReadFileText(out + "/status"), ReadFileText(out + "/stdout"), ReadFileText(out + "/stderr"), {}};
    for (int n = 1; fs::exists(out + "/notify-" + std::to_string(n)); ++n) {
      const std::string call = out + "/notify-" + std::to_string(n) + "/";
      run.Calls.push_back({ReadFileText(call + "app_name"), ReadFileText(call + "icon"), ReadFileText(call + "summary"),
                           ReadFileText(call + "body"), ReadFileText(call + "actions"), ReadFileText(call + "hints")});
    }
    return run;
  }

  // The stand-in editor's record, once it has written it (nothing after a few seconds).
  std::optional<std::string> EditorStart() const {
    const std::string path = Bin() + "/editor-args";
    for (int i = 0; i < 250 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!fs::exists(path)) return std::nullopt;
    return ReadFileText(path);
  }

  TTempDir dir_;
  testing::TScopedEnvironment env_;
  int runs_ = 0;
};

TEST_F(RemindOnTheBus, TurnedOnTheLoginShowsTomorrowsBirthdayOnce) {
  const DateSerial tomorrow = Today() + 1;
  const YMD date = DecodeDate(tomorrow);
  Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日")
                            .From(static_cast<uint32_t>((date.year - 36) * 100 + 1))
                            .OnDate(date.month, date.day)});
  // The copy in the test's folder writes the entry for itself.
  const int status = testing::WaitForProgram(
      testing::StartProgram(Holidef(), {"remind", "--autostart", "on"}, dir_.File("on-out"), dir_.File("on-err")));
  ASSERT_EQ(status, 0) << ReadFileText(dir_.File("on-err"));
  const std::string entry = dir_.File("config/autostart/") + ReminderAutostartName(HOLIDAY_APP_ID);
  const std::vector<std::string> exec = DesktopExecArguments(DesktopEntryValues(ReadFileText(entry)).at("Exec"));
  ASSERT_EQ(exec, (std::vector<std::string>{Holidef(), "remind", "--notify"}));

  // The next login runs the entry's command.
  const TSessionRun login = RunOnBus({exec.begin() + 1, exec.end()}, {}, exec.front());
  EXPECT_EQ(login.Status, "0") << login.Err;
  ASSERT_EQ(login.Calls.size(), 1u) << login.Err;
  EXPECT_EQ(login.Calls[0].Summary, "明日の予定 1 件");
  EXPECT_EQ(login.Calls[0].Body, "明日 花子の誕生日 (36)");
  EXPECT_EQ(login.Out, "");

  // Another login the same day says nothing new.
  const TSessionRun again = RunOnBus({exec.begin() + 1, exec.end()}, {}, exec.front());
  EXPECT_EQ(again.Status, "3");
  EXPECT_TRUE(again.Calls.empty());
  EXPECT_EQ(again.Out, "明日 花子の誕生日 (36)\n");
  EXPECT_NE(again.Err.find("nothing new since the notification of"), std::string::npos) << again.Err;
}

TEST_F(RemindOnTheBus, TheNotifyCallNamesTheProgramTheEventsAndTheAction) {
  Save("Holiday.def", {RuleOf(rkHoliday, "元日").From(194807).OnDate(1, 1)});
  Save("holiday-editor.def", {RuleOf(rkMemorial, "A&B <記念日>").From(201012).OnDate(12, 30),
                              RuleOf(rkFunction, "仕事納め").From(200001).OnDate(12, 30)});
  // The template's own capabilities read markup and show no actions: nothing to wait for.
  const TSessionRun run = RunOnBus({"remind", "--date", "2026-12-31", "--days", "1", "--notify"});
  EXPECT_EQ(run.Status, "0") << run.Err;
  EXPECT_EQ(run.Out, "");
  ASSERT_EQ(run.Calls.size(), 1u);
  const TNotifyCall& call = run.Calls[0];
  EXPECT_EQ(call.AppName, "休日定義エディタ");
  EXPECT_EQ(call.Icon, HOLIDAY_APP_ID);
  EXPECT_EQ(call.Summary, "明日の予定 1 件");
  EXPECT_EQ(call.Body, "明日 元日");
  EXPECT_EQ(call.Actions, "default\n開く\nopen\n開く\n");
  EXPECT_EQ(call.Hints, std::string("desktop-entry=") + HOLIDAY_APP_ID + "\nurgency=1\n");

  // A body that is read as markup keeps the names' own characters.
  const TSessionRun marked = RunOnBus({"remind", "--date", "2026-12-30", "--days", "0", "--notify"});
  ASSERT_EQ(marked.Calls.size(), 1u) << marked.Err;
  EXPECT_EQ(marked.Calls[0].Summary, "今日の予定 2 件");
  EXPECT_EQ(marked.Calls[0].Body, "今日 仕事納め\n今日 A&amp;B &lt;記念日&gt;");
}

TEST_F(RemindOnTheBus, OpenStartsTheEditorOnTheDay) {
  Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20)});
  const TSessionRun run = RunOnBus({"remind", "--date", "2026-12-18", "--notify"}, ShowingActions("action"));
  EXPECT_EQ(run.Status, "0") << run.Err;
  ASSERT_EQ(run.Calls.size(), 1u);
  EXPECT_EQ(run.Calls[0].Body, "12月20日(日) 花子の誕生日 (36)");
  EXPECT_EQ(EditorStart(), "--date\n2026-12-20\ntoken=token-1\n");
}

TEST_F(RemindOnTheBus, ClosedTheProgramEndsAtOnce) {
  Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20)});
  const auto started = std::chrono::steady_clock::now();
  const TSessionRun closed =
      RunOnBus({"remind", "--date", "2026-12-18", "--notify", "--wait", "60"}, ShowingActions("close"));
  EXPECT_EQ(closed.Status, "0") << closed.Err;
  EXPECT_EQ(closed.Calls.size(), 1u);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));  // not the whole wait
  EXPECT_FALSE(fs::exists(Bin() + "/editor-args"));
}

TEST_F(RemindOnTheBus, UnansweredTheProgramEndsWhenItsTimeIsUp) {
  Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20)});
  const auto started = std::chrono::steady_clock::now();
  const TSessionRun unanswered =
      RunOnBus({"remind", "--date", "2026-12-18", "--notify", "--wait", "1"}, ShowingActions());
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));  // it offered 開く
  EXPECT_EQ(unanswered.Status, "0") << unanswered.Err;
  EXPECT_EQ(unanswered.Calls.size(), 1u);
  EXPECT_FALSE(fs::exists(Bin() + "/editor-args"));
}

TEST_F(RemindOnTheBus, WithoutANotificationServiceTheListIsPrinted) {
  Save("Birthday.def", {RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20)});
  TService absent;
  absent.Absent = true;
  const TSessionRun run = RunOnBus({"remind", "--date", "2026-12-18", "--notify"}, absent);
  EXPECT_EQ(run.Status, "5");
  EXPECT_EQ(run.Out, "12月20日(日) 花子の誕生日 (36)\n");
  EXPECT_TRUE(
      run.Err.starts_with("holidef: cannot post the notification: no notification service on the session bus ("))
      << run.Err;
  EXPECT_FALSE(fs::exists(dir_.File("state/holiday-editor/reminders")));  // shown later, once there is one
}

// No bus at all: no dbus-run-session, an address that leads nowhere or none.
TEST(RemindWithoutABus, PrintsTheListAndSaysWhy) {
  TTempDir dir;
  testing::TScopedEnvironment env({{"XDG_STATE_HOME", dir.File("state")},
                                   {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.File("no-bus")},
                                   {"XDG_RUNTIME_DIR", dir.Path()},
                                   {"DISPLAY", std::nullopt}});
  const std::vector<std::string> words = {"remind", testing::CliFixture("small.def"), "--date", "2024-02-10",
                                          "--notify"};
  testing::TRunResult r = testing::RunHolidefExe(words);
#ifdef HOLIDEF_HAS_NOTIFY
  EXPECT_EQ(r.Status, 4);
  EXPECT_EQ(r.Err, "holidef: cannot post the notification: no session bus at unix:path=" + dir.File("no-bus") +
                       ": Failed to connect to socket " + dir.File("no-bus") + ": No such file or directory\n");
  env.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  r = testing::RunHolidefExe(words);
  EXPECT_EQ(r.Status, 4);
  EXPECT_EQ(r.Err,
            "holidef: cannot post the notification: no session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is "
            "no $XDG_RUNTIME_DIR/bus)\n");
#else
  EXPECT_EQ(r.Status, 5);
  EXPECT_NE(r.Err.find("cannot post desktop notifications"), std::string::npos) << r.Err;
#endif
  EXPECT_EQ(r.Out, "明日 建国記念の日\n2月12日(月) 山田太郎 (34)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("state/holiday-editor/reminders")));
}

}  // namespace
}  // namespace hol
