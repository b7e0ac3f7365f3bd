// The editor's side of the reminders: the --date option, the 設定 menu (the autostart entry and
// the days ahead) and the notice posted when the day changes while the editor runs.
#include "rules/reminders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/calendar/calendar_page.h"
#include "app/main_window/editor_arguments.h"
#include "app/reminders/day_change_notice.h"
#include "app/reminders/editor_notices.h"
#include "app/reminders/reminder_days_dialog.h"
#include "app/reminders/reminder_menu.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/diary.h"
#include "main_window_fixture.h"
#include "rules/reminder_state.h"
#include "support/scoped_environment.h"
#include "textfiles/autostart_entry.h"
#include "textfiles/reminder_settings.h"

namespace hol::test {
namespace {

// The arguments after the program's name as main gets them.
TEditorArguments ArgumentsOf(std::vector<std::string> words) {
  // The program's name goes first so that argv looks the way main receives it, with argv[0] the
  // program and the words after it.
  words.insert(words.begin(), "holiday-editor");
  // The pointers point into the strings of words, which this function owns by value, so they stay
  // valid until ReadEditorArguments returns.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // The trailing null mirrors argv[argc] in a real main; the count passed below covers only the
  // words, not this null.
  argv.push_back(nullptr);
  return ReadEditorArguments(static_cast<int>(words.size()), argv.data());
}

// Each case pairs the words with the date, file and problem expected. A word after --date is
// always taken as the date's value, so a bad date never becomes the file. An option without a
// value (--date at the end) or a malformed date sets Problem. An unknown option such as --other is
// passed over, and the first of two plain words becomes the file.
TEST(EditorArguments, DateAndFileAreReadAndABadDateIsNeverAFile) {
  struct TCase {
    std::vector<std::string> Words;
    std::optional<std::string> Date, File;
    bool Problem;
  } const cases[] = {
      {{"--date", "2026-12-20", "/tmp/a.def"}, "2026-12-20", "/tmp/a.def", false},
      {{"/tmp/a.def", "--date=2024-02-29"}, "2024-02-29", "/tmp/a.def", false},
      {{"--date", "2026-02-30", "/tmp/a.def"}, std::nullopt, "/tmp/a.def", true},
      {{"--date", "b.def"}, std::nullopt, std::nullopt, true},
      {{"--date=20261220"}, std::nullopt, std::nullopt, true},
      {{"c.def", "--date"}, std::nullopt, "c.def", true},
      {{"--other", "c.def", "d.def"}, std::nullopt, "c.def", false},
  };
  for (const TCase& c : cases) {
    const TEditorArguments got = ArgumentsOf(c.Words);
    const std::string where = ::testing::PrintToString(c.Words);
    // The parsed date is turned into ISO text so that it compares with the expected optional
    // string in one check; no date maps to nullopt on both sides.
    EXPECT_EQ(got.Date ? std::optional<std::string>(IsoDateText(*got.Date)) : std::nullopt, c.Date) << where;
    EXPECT_EQ(got.File, c.File) << where;
    EXPECT_EQ(!got.Problem.isEmpty(), c.Problem) << where;
  }
  // The problem text quotes the rejected value, here a month of 13, so the user sees which word
  // failed.
  EXPECT_TRUE(ArgumentsOf({"--date", "2026-13-01"}).Problem.contains(QStringLiteral("2026-13-01")));
}

using EditorDateOption = MainWindowTest;

// A valid --date switches the page control to the calendar page and puts the month grid on exactly
// that day, with no error shown.
TEST_F(EditorDateOption, AGoodDateOpensTheCalendarOnThatDay) {
  Start();
  ApplyEditorArguments(Window(), ArgumentsOf({"--date", "2026-12-20"}), prompts_);
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().CalendarPage());
  EXPECT_EQ(Window().CalendarPage()->MonthGrid()->Date(), EncodeDate(2026, 12, 20));
  EXPECT_EQ(prompts_.Count("error"), 0);
}

TEST_F(EditorDateOption, ABadDateIsToldAndTheEditorGoesOn) {
  // A definition with one rule named 会議 is loaded first, so Names() at the end proves that the
  // path given to --date was not opened as a file.
  WriteDefinition(InFolder("holiday-editor.def"), {Rule(rkFunction, "会議", 4, 1)});
  Start();
  // This is the day the grid shows before the arguments are applied, to prove that the bad option
  // leaves it alone.
  const DateSerial shown = Window().CalendarPage()->MonthGrid()->Date();
  ApplyEditorArguments(Window(), ArgumentsOf({"--date", InFolder("other.def").toStdString()}), prompts_);
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QStringLiteral("--date")))
      << prompts_.Last("error").Text.toStdString();
  // The window stays on its first page rather than switching to the calendar.
  EXPECT_EQ(Window().PageControl()->currentIndex(), 0);
  EXPECT_EQ(Window().CalendarPage()->MonthGrid()->Date(), shown);
  EXPECT_EQ(Names(), std::vector<std::string>{"会議"});  // no file was opened
}

// The main window with the user's configuration folders in the test's folder.
class ReminderMenuTest : public MainWindowTest {
 protected:
  // Both XDG configuration variables point into the test folder, so autostart entries are read and
  // written there. An empty file with the owner's execute bit is made at holidef_ so the menu has
  // a program path to write into the entry.
  void SetUp() override {
    MainWindowTest::SetUp();
    environment_.Set("XDG_CONFIG_HOME", InFolder("config").toStdString());
    environment_.Set("XDG_CONFIG_DIRS", InFolder("system").toStdString());
    holidef_ = InFolder("holidef");
    QFile program(holidef_);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
  }
  // Each call resets the holidef path to the test's file, so a test that wants another path must
  // set it on the returned menu after calling this, as the test without holidef does.
  TReminderMenu& Menu() {
    TReminderMenu& menu = *Window().ReminderMenu();
    menu.SetHolidefPath(holidef_);
    return menu;
  }
  // The user's autostart entry as its keys and values (nothing when there is none).
  static std::optional<std::map<std::string, std::string>> UserEntry() {
    const std::optional<std::string> path = ReminderAutostartPath(HOLIDAY_APP_ID);
    if (!path) return std::nullopt;
    // Whether the file exists decides the result; what was read is used only when the entry is
    // there.
    const QByteArray bytes = ReadBytes(QString::fromStdString(*path));
    if (!QFileInfo::exists(QString::fromStdString(*path))) return std::nullopt;
    return DesktopEntryValues(bytes.toStdString());
  }

  testing::TScopedEnvironment environment_;
  QString holidef_;
};

TEST_F(ReminderMenuTest, TheCheckItemWritesAndRemovesTheAutostartEntry) {
  Start();
  QAction* at_login = Menu().AtLogin();
  EXPECT_TRUE(at_login->isCheckable());
  EXPECT_FALSE(at_login->isChecked());

  // The item is checkable, so each trigger flips it. The first writes the user's entry, whose Exec
  // runs holidef with remind --notify; the second removes that entry entirely.
  at_login->trigger();
  EXPECT_TRUE(at_login->isChecked());
  const auto written = UserEntry();
  ASSERT_TRUE(written);
  EXPECT_EQ(DesktopExecArguments(written->at("Exec")),
            (std::vector<std::string>{holidef_.toStdString(), "remind", "--notify"}));
  // A missing Hidden key counts as false, since either way the entry runs.
  EXPECT_EQ(written->count("Hidden") ? written->at("Hidden") : "false", "false");

  at_login->trigger();
  EXPECT_FALSE(at_login->isChecked());
  EXPECT_FALSE(UserEntry());
  EXPECT_EQ(prompts_.Count("error"), 0);
}

// An entry exists only in the system folder (XDG_CONFIG_DIRS), so the item starts checked. Turning
// it off leaves the system's file in place and writes a user entry with Hidden=true to mask it.
TEST_F(ReminderMenuTest, TurningOffASystemEntryHidesItForTheUser) {
  ASSERT_TRUE(QDir().mkpath(InFolder("system/autostart")));
  const QString system_entry =
      InFolder("system/autostart/" + QString::fromStdString(ReminderAutostartName(HOLIDAY_APP_ID)));
  WriteBytes(system_entry, ReminderAutostartText("/usr/bin/holidef", HOLIDAY_APP_ID));
  Start();
  QAction* at_login = Menu().AtLogin();
  EXPECT_TRUE(at_login->isChecked());  // the system's entry runs the reminders

  at_login->trigger();
  EXPECT_FALSE(at_login->isChecked());
  const auto hidden = UserEntry();
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->at("Hidden"), "true");
  EXPECT_TRUE(QFileInfo::exists(system_entry));
}

// With a holidef path that does not exist, triggering leaves the item unchecked, writes no entry
// and shows one error naming holidef.
TEST_F(ReminderMenuTest, WithoutHolidefNothingIsWrittenAndTheUserIsTold) {
  Start();
  TReminderMenu& menu = Menu();
  menu.SetHolidefPath(InFolder("missing/holidef"));
  menu.AtLogin()->trigger();
  EXPECT_FALSE(menu.AtLogin()->isChecked());
  EXPECT_FALSE(UserEntry());
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QStringLiteral("holidef")));
}

// The ini starts with eight REMINDERDAYS values and an unrelated ZZZ key. The callback runs when
// the dialog opens; returning true accepts it. After 7 is set for rkAnniversary and kReminderNever
// for rkPeriodic, the saved list reads 2,1,-1,0,3,0,7,0: the third value holds never as -1 and the
// seventh holds 7. ZZZ survives, so saving touches only its own key.
TEST_F(ReminderMenuTest, TheDaysDialogShowsAndSavesTheDaysOfEachKind) {
  WriteBytes(InFolder("holiday-editor.ini"), "REMINDERDAYS=2,1,0,0,3,0,3,0\r\nZZZ=kept\r\n");
  Start();
  std::optional<TReminderDays> shown;
  prompts_.Dialogs.push_back([&](QDialog& dialog) {
    auto& days = dynamic_cast<TReminderDaysDialog&>(dialog);
    shown = days.Days();
    days.DaysBox(rkAnniversary)->setValue(7);
    days.DaysBox(rkPeriodic)->setValue(kReminderNever);
    // For kReminderNever the spin box shows the word しない instead of a number.
    EXPECT_EQ(days.DaysBox(rkPeriodic)->text(), QStringLiteral("しない"));
    return true;
  });
  Menu().Days()->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, (TReminderDays{2, 1, 0, 0, 3, 0, 3, 0}));
  EXPECT_EQ(LoadReminderDays(CorePath(InFolder("holiday-editor.ini"))), (TReminderDays{2, 1, -1, 0, 3, 0, 7, 0}));
  EXPECT_TRUE(ReadBytes(InFolder("holiday-editor.ini")).contains("ZZZ=kept"));

  // Cancelled, the dialog changes nothing; 既定に戻す shows the defaults.
  const QByteArray before = ReadBytes(InFolder("holiday-editor.ini"));
  // This callback returns false, cancelling the dialog. RestoreDefaults fills the boxes with
  // kDefaultReminderDays, yet the ini bytes stay identical to those read before.
  prompts_.Dialogs.push_back([&](QDialog& dialog) {
    auto& days = dynamic_cast<TReminderDaysDialog&>(dialog);
    days.RestoreDefaults();
    shown = days.Days();
    return false;
  });
  Menu().Days()->trigger();
  EXPECT_EQ(*shown, kDefaultReminderDays);
  EXPECT_EQ(ReadBytes(InFolder("holiday-editor.ini")), before);
}

// The notice over rules with a birthday on 12-20, the user's state folder in a folder of its own
// and a stand-in for the notification service that keeps what it was given.
class DayChangeNoticeTest : public ::testing::Test {
 protected:
  // The reminder state goes into a state folder inside the temporary directory. One anniversary
  // rule falls on 12-20, and today is fixed at 2026-12-16, four days before it.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    environment_.Set("XDG_STATE_HOME", QDir(dir_.path()).filePath("state").toStdString());
    rules_.AddOrReplace(RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20));
    today_.emplace(EncodeDate(2026, 12, 16));
  }
  // Each callback reads the fixture's fields when it is called, so a test can change enabled_ or
  // service_up_ after the notice is built and the notice sees the change. Post records every
  // notification and returns service_up_ as whether the service took it.
  TDayNoticeSource Source() {
    TDayNoticeSource source;
    source.Rules = [this]() -> const THolidays& { return rules_; };
    source.SettingsPath = QDir(dir_.path()).filePath("holiday-editor.ini").toStdString();
    source.Enabled = [this] { return enabled_; };
    source.Post = [this](const TDesktopNotification& notification) {
      posted_.push_back(notification);
      return service_up_;
    };
    source.Editor = "/opt/bin/holiday-editor";
    return source;
  }
  // Resetting first runs the old ScopedToday's destructor before the new day is fixed.
  void SetToday(int year, int month, int day) {
    today_.reset();
    today_.emplace(EncodeDate(year, month, day));
  }
  // These are the reminders of a day computed the same way the notice computes them, to check
  // against what the shared state recorded.
  std::vector<TReminder> RemindersOn(DateSerial day) const {
    TReminderRequest request;
    request.Day = day;
    return RemindersOf(rules_, request);
  }

  QTemporaryDir dir_;
  testing::TScopedEnvironment environment_;
  THolidays rules_;
  std::optional<ScopedToday> today_;
  bool enabled_ = true;
  bool service_up_ = true;
  std::vector<TDesktopNotification> posted_;
};

// The first check returns false because the starting day counts as already handled. Moving to the
// 17th yields one notification whose 開く action reopens the editor on the birthday's date. A second
// check on the same day posts nothing.
TEST_F(DayChangeNoticeTest, TheNewDaysRemindersArePostedOnceAndRemembered) {
  TDayChangeNotice notice(Source());
  EXPECT_FALSE(notice.CheckDay());  // the day it started on is the login's
  EXPECT_TRUE(posted_.empty());

  SetToday(2026, 12, 17);  // midnight: the birthday is three days ahead
  EXPECT_TRUE(notice.CheckDay());
  ASSERT_EQ(posted_.size(), 1u);
  const TDesktopNotification& shown = posted_.front();
  ASSERT_EQ(shown.BodyLines.size(), 1u);
  EXPECT_NE(shown.BodyLines.front().find("花子の誕生日 (36)"), std::string::npos) << shown.BodyLines.front();
  EXPECT_EQ(shown.ActionLabel, "開く");
  // The action command is the Editor path from Source, followed by --date and the ISO date of the
  // reminder's day.
  EXPECT_EQ(shown.ActionCommand, (std::vector<std::string>{"/opt/bin/holiday-editor", "--date", "2026-12-20"}));
  EXPECT_EQ(shown.DesktopEntry, HOLIDAY_APP_ID);

  EXPECT_FALSE(notice.CheckDay());  // the same day again: nothing
  EXPECT_EQ(posted_.size(), 1u);
  // holidef remind --notify at the next login of the day finds nothing new.
  const std::optional<std::string> state = ReminderStatePath();
  ASSERT_TRUE(state);
  EXPECT_FALSE(LoadReminderState(*state).HasNew(EncodeDate(2026, 12, 17), RemindersOn(EncodeDate(2026, 12, 17))));
}

// CheckDay returns false in three ways. On the 18th the reminders are already in the state, so
// nothing is posted. On the 19th Enabled is false, so nothing is posted. On the 20th Post is
// called but returns false, so the day is not recorded and stays new for the next login.
TEST_F(DayChangeNoticeTest, ADayAlreadyShownAtLoginOrWithTheRemindersOffPostsNothing) {
  TDayChangeNotice notice(Source());
  // The notice of the 18th was shown at a login already (holidef keeps the same state).
  const std::optional<std::string> state_path = ReminderStatePath();
  ASSERT_TRUE(state_path);
  TReminderState state;
  // The 18th is recorded as already shown, as holidef does after a login notice.
  state.Record(EncodeDate(2026, 12, 18), RemindersOn(EncodeDate(2026, 12, 18)));
  SaveReminderState(*state_path, state);
  SetToday(2026, 12, 18);
  EXPECT_FALSE(notice.CheckDay());

  enabled_ = false;
  SetToday(2026, 12, 19);
  EXPECT_FALSE(notice.CheckDay());
  EXPECT_TRUE(posted_.empty());

  // A service that does not take the notice leaves the day unremembered.
  enabled_ = true;
  service_up_ = false;
  SetToday(2026, 12, 20);
  EXPECT_FALSE(notice.CheckDay());
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_TRUE(LoadReminderState(*state_path).HasNew(EncodeDate(2026, 12, 20), RemindersOn(EncodeDate(2026, 12, 20))));
}

TEST_F(DayChangeNoticeTest, TheTimerNoticesTheChangeOfDay) {
  TDayChangeNotice notice(Source());
  // The timer starts with a short interval; the day then changes under it.
  notice.Start(5);
  SetToday(2026, 12, 17);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !posted_.empty(); }, 2000));
  // The extra wait gives later ticks a chance to post twice; the count must stay at one, and Day()
  // has moved to the 17th.
  QTest::qWait(30);
  EXPECT_EQ(posted_.size(), 1u);
  EXPECT_EQ(notice.Day(), EncodeDate(2026, 12, 17));
}

#ifdef HOLIDAY_HAS_NOTIFY
// The running editor's notice on a session bus of its own with python3-dbusmock's notification
// service: posted once at the change of day, its 開く shows the day in the window.
class EditorNoticeOnTheBus : public MainWindowTest {
 protected:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kMock = "org.freedesktop.DBus.Mock";

  // The test is skipped when dbus-daemon or python3's dbusmock is missing. Otherwise it runs a
  // private session bus, and its address (printed on stdout by --print-address=1) goes into
  // DBUS_SESSION_BUS_ADDRESS before Bus() is used. dbusmock then serves the notification_daemon
  // template with body and action capabilities, and setup waits until that name is registered.
  void SetUp() override {
    MainWindowTest::SetUp();
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/dbus-daemon")))
      GTEST_SKIP() << "dbus-daemon is missing (Debian's dbus; scripts/setup installs it)";
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {"-c", "import dbus, dbusmock"}) != 0)
      GTEST_SKIP() << "python3-dbusmock is missing for /usr/bin/python3 (scripts/setup installs it)";
    daemon_.start(QStringLiteral("/usr/bin/dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    ASSERT_TRUE(daemon_.waitForStarted(5000));
    // The daemon prints its address as its first line; reading before it arrives would give an
    // empty address.
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon_.canReadLine(); }, 5000));
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    environment_.Set("DBUS_SESSION_BUS_ADDRESS", address.toStdString());
    environment_.Set("XDG_CONFIG_HOME", InFolder("config").toStdString());
    environment_.Set("XDG_CONFIG_DIRS", InFolder("system").toStdString());
    environment_.Set("XDG_STATE_HOME", InFolder("state").toStdString());
    mock_.start(QStringLiteral("/usr/bin/python3"), {"-m", "dbusmock", "--session", "-t", "notification_daemon", "-p",
                                                     R"({"capabilities": "body actions"})"});
    ASSERT_TRUE(mock_.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Bus().interface()->isServiceRegistered(QString::fromLatin1(kService)).value(); }, 10000));
  }
  void TearDown() override {
    // The mock is stopped before the bus it is connected to, and each process is awaited before
    // the base fixture tears down.
    for (QProcess* process : {&mock_, &daemon_}) {
      process->kill();
      process->waitForFinished(5000);
    }
    MainWindowTest::TearDown();
  }
  static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }
  // Calls a method of dbusmock's control interface on the notifications object; Bus().call waits
  // for the reply.
  static QDBusMessage MockCall(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMock, method);
    call.setArguments(arguments);
    return Bus().call(call);
  }
  // The summaries of the Notify calls the service received.
  static std::vector<std::string> NotifySummaries() {
    std::vector<std::string> summaries;
    const QDBusMessage reply = MockCall(QStringLiteral("GetCalls"));
    if (reply.type() != QDBusMessage::ReplyMessage) return summaries;
    const QDBusArgument calls = reply.arguments().constFirst().value<QDBusArgument>();
    calls.beginArray();
    while (!calls.atEnd()) {
      quint64 time = 0;
      QString method;
      QVariantList arguments;
      calls.beginStructure();
      calls >> time >> method >> arguments;
      calls.endStructure();
      // Other methods, and Notify calls too short to hold a summary, are skipped.
      if (method != QLatin1String("Notify") || arguments.size() <= 3) continue;
      QVariant summary = arguments[3];
      // Arguments may arrive wrapped in a QDBusVariant, so the wrapper is removed before reading
      // the text.
      if (summary.userType() == qMetaTypeId<QDBusVariant>()) summary = summary.value<QDBusVariant>().variant();
      summaries.push_back(summary.toString().toStdString());
    }
    calls.endArray();
    return summaries;
  }

  QProcess daemon_, mock_;
  testing::TScopedEnvironment environment_;
};

// The birthday rule and a fixed 16th give a reminder once the day becomes the 17th. After
// StartDayChangeNotices, the window owns a TDayChangeNotice whose timer is already running.
TEST_F(EditorNoticeOnTheBus, TheChangeOfDayPostsOnceAndOpenShowsTheDay) {
  WriteDefinition(InFolder("holiday-editor.def"), {RuleOf(rkAnniversary, "花子の誕生日").From(199012).OnDate(12, 20)});
  std::optional<ScopedToday> today(std::in_place, EncodeDate(2026, 12, 16));
  SetReminderAutostart(true, "/usr/bin/holidef", HOLIDAY_APP_ID);
  Start();
  StartDayChangeNotices(Window(), Paths().Settings);
  auto* notice = Window().findChild<TDayChangeNotice*>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->Timer()->isActive());

  today.reset();
  today.emplace(EncodeDate(2026, 12, 17));
  // Checking twice on the new day must produce exactly one Notify on the bus, with a summary that
  // counts one upcoming item.
  EXPECT_TRUE(notice->CheckDay());
  EXPECT_FALSE(notice->CheckDay());
  const std::vector<std::string> summaries = NotifySummaries();
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_EQ(summaries.front(), "近日の予定 1 件");

  // 開く on the notification (the service numbers its notifications from 1).
  const QDBusMessage emitted =
      MockCall(QStringLiteral("EmitSignal"),
               {QString::fromLatin1(kService), QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1)))),
                                                 QVariant::fromValue(QDBusVariant(QStringLiteral("open")))})});
  ASSERT_EQ(emitted.type(), QDBusMessage::ReplyMessage) << emitted.errorMessage().toStdString();
  // The signal reaches the editor through its event loop, so the test waits until the grid shows
  // 2026-12-20.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Window().CalendarPage()->MonthGrid()->Date() == EncodeDate(2026, 12, 20); }, 5000));
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().CalendarPage());
}
#endif

}  // namespace
}  // namespace hol::test
