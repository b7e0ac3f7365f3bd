// The main window's 公式祝日一覧と照合... (the report and 不足分を追加) and インポート > iCalendar...:
// each answered through the scripted prompts and checked through the rules, the day table, the
// status line and what the user was told.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include "app/interchange/ics_import_report.h"
#include "app/interchange/official_check_dialog.h"
#include "app/prompts/error_report.h"
#include "main_window_fixture.h"
#include "rules/official_check.h"
#include "rules/official_list.h"
#include "rules/official_list_samples.h"

namespace hol::test {
namespace {

// A plain calendar date used by the case tables below.
struct TDay {
  int y, m, d;
};

// True when the day's answer on the date holds an entry named name (UTF-8) of a kind.
bool Falls(const THolidays& rules, TDay day, const std::string& name, TRuleKind kind) {
  // One reader is reused for every entry of the day; Read loads the entry, and its name is held in
  // code page 932.
  THolidayOp op;
  for (const THolidayData* entry : rules.Day(EncodeDate(day.y, day.m, day.d)).Entries) {
    op.Read(entry);
    if (Cp932ToUtf8(op.Rec->Name) == name && op.GetField(rfKind) == kind) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// 公式祝日一覧と照合...

const std::vector<std::string>& k2019 = testing::kOfficialList2019;

// The list with some lines left out and others added.
std::vector<std::string> Edited(std::vector<std::string> lines, const std::vector<std::string>& out,
                                const std::vector<std::string>& in) {
  // std::erase removes every copy of each line; added lines go to the end, after every line of the
  // list.
  for (const std::string& line : out) std::erase(lines, line);
  lines.insert(lines.end(), in.begin(), in.end());
  return lines;
}

class OfficialCheckCommandTest : public MainWindowTest {
 protected:
  // The window over the shipped definitions (and more rules of the test).
  void StartWith(const std::vector<THolidayData>& more = {}) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(HOLIDAY_SOURCE_DIR "/data/Holiday.def"), InFolder("Holiday.def")));
    // Extra rules go into a second definition file beside the shipped one.
    if (!more.empty()) WriteDefinition(InFolder("Birthday.def"), more);
    Start();
  }
  // Writes a list as published (code page 932, CR LF, the header) and queues it for the prompt.
  QString QueueList(const std::vector<std::string>& lines) {
    const QString path = InFolder("syukujitsu.csv");
    // PublishedList gives the bytes of the published form, which the command must read.
    WriteBytes(path, testing::PublishedList(lines));
    // The chosen file answers the next open prompt.
    prompts_.OpenFiles = {Chosen(path)};
    return path;
  }
  // Queues the answer to the report: 不足分を追加 (add) or 閉じる; the report's rows are kept.
  void QueueReport(bool add) {
    // The row count and whether Add is enabled are recorded before the click; Add is clicked only
    // when asked for and enabled, and the dialog's result tells whether it was accepted.
    prompts_.Dialogs = {[this, add](QDialog& dialog) {
      auto& report = dynamic_cast<TOfficialCheckDialog&>(dialog);
      report_rows_ = report.Table()->rowCount();
      report_could_add_ = report.AddButton()->isEnabled();
      (add && report_could_add_ ? report.AddButton() : report.CloseButton())->click();
      return report.result() == QDialog::Accepted;
    }};
  }
  // The comparison of the window's rules with a list now.
  TOfficialComparison CompareNow(const std::vector<std::string>& lines) {
    std::string text;
    // The lines are joined as code page 932 with LF and no header line, the form this helper hands
    // to ReadOfficialList.
    for (const std::string& line : lines) text += Sjis(line) + "\n";
    return CompareWithOfficialList(Rules(), ReadOfficialList(text));
  }

  // Stays -1 until a report is shown, so a missing report shows up in the expectation.
  int report_rows_ = -1;
  bool report_could_add_ = false;
};

struct TOfficialCase {
  const char* label;
  std::vector<std::string> lines;  // the list
  bool add;                        // the report is answered with 不足分を追加, else 閉じる
  int rows;                        // rows of the report (missing, in excess, named otherwise)
  int rulesAdded;
  std::vector<std::pair<TDay, std::string>> added;  // days off the rules then have, and names
};

TEST_F(OfficialCheckCommandTest, ReportAndAddingTheMissingDays) {
  // Even when the list agrees the report has 2 rows; moving one day adds one missing row and one
  // in excess, giving 4. Three new days in two months (August, and December under one name) give 2
  // rules.
  const TOfficialCase cases[] = {
      {"the list agrees: nothing to add", k2019, true, 2, 0, {}},
      {"a day added and one removed, closed",
       Edited(k2019, {"2019/11/4,休日"}, {"2019/12/27,御用納めの翌日"}),
       false,
       4,
       0,
       {}},
      {"a day added and one removed, added",
       Edited(k2019, {"2019/11/4,休日"}, {"2019/12/27,御用納めの翌日"}),
       true,
       4,
       1,
       {{{2019, 12, 27}, "御用納めの翌日"}}},
      {"three days of two months and names: one rule a month and name, in one change",
       Edited(k2019, {}, {"2019/8/13,休日", "2019/12/27,年末の休日", "2019/12/30,年末の休日"}),
       true,
       5,
       2,
       {{{2019, 8, 13}, "休日"}, {{2019, 12, 27}, "年末の休日"}, {{2019, 12, 30}, "年末の休日"}}},
  };
  // Each case starts from a new window over a cleared folder, so rules added by an earlier case
  // are gone.
  for (const TOfficialCase& c : cases) {
    SCOPED_TRACE(c.label);
    window_.reset();
    dir_.remove();
    ASSERT_TRUE(QDir().mkpath(dir_.path()));
    StartWith();
    const int before = Rules().Count();
    QueueList(c.lines);
    QueueReport(c.add);
    Actions().OfficialCheck->trigger();
    // The report dialog must have been shown with this title.
    EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("公式祝日一覧と照合"));
    EXPECT_EQ(report_rows_, c.rows);
    EXPECT_EQ(Rules().Count(), before + c.rulesAdded);
    EXPECT_EQ(Window().IsModified(), c.rulesAdded > 0);
    // No busy cursor may be left over after the command.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(prompts_.Count("message"), 0);
    for (const auto& [day, name] : c.added) {
      EXPECT_TRUE(Falls(Rules(), day, name, rkHoliday)) << name;
      // Only that day of that month: a year later it is no day off.
      EXPECT_FALSE(Falls(Rules(), {day.y + 1, day.m, day.d}, name, rkHoliday)) << name;
    }
    // The checks below need added rules, so cases that add none stop here.
    if (c.rulesAdded == 0) continue;
    // The rules are one-off 祝日 rules without substitution, shown selected.
    EXPECT_EQ(static_cast<int>(SelectedRows().size()), c.rulesAdded);
    for (int row : SelectedRows()) {
      THolidayOp op;
      op.Read(Rules().Items(row));
      EXPECT_EQ(op.GetField(rfKind), rkHoliday);
      EXPECT_EQ(op.GetField(rfSubstType), stNone);
      EXPECT_EQ(op.GetField(rfStart), op.GetField(rfEnd));
    }
    EXPECT_TRUE(
        Window().StatusText().endsWith(QStringLiteral("公式祝日一覧から %1 日を追加しました").arg(c.added.size())));
    // After adding, a new comparison with the same list finds no day missing.
    EXPECT_TRUE(CompareNow(c.lines).Missing.empty());
  }
}

TEST_F(OfficialCheckCommandTest, AListThatCannotBeReadIsReportedLineByLine) {
  StartWith();
  // The command is on the window's tool bar.
  auto* tool_bar = Window().findChild<QToolBar*>(QStringLiteral("FileToolBar"));
  ASSERT_NE(tool_bar, nullptr);
  EXPECT_TRUE(tool_bar->actions().contains(Actions().OfficialCheck));
  // The status line is kept, to show that a list which fails leaves it unchanged.
  const QString status = Window().StatusText();
  QueueList(Edited(k2019, {}, {"2019/4/31,休日", "ゴールデンウィーク", "2019/01/01,休日"}));
  Actions().OfficialCheck->trigger();
  // All three bad lines are listed in one error, and no report is opened.
  ASSERT_EQ(prompts_.Count("error"), 1);
  const QString error = prompts_.Last("error").Text;
  EXPECT_TRUE(error.contains(QStringLiteral("行 24: 存在しない日付です: 2019/4/31,休日"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("行 25: 日付と名称の行ではありません"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("行 26: 前の行と同じ日付です (行 2): 2019/01/01,休日")))
      << error.toStdString();
  EXPECT_EQ(prompts_.Count("dialog"), 0);
  EXPECT_EQ(Window().StatusText(), status);
  EXPECT_FALSE(Window().IsModified());

  // A file that cannot be read at all, and a prompt that is cancelled.
  MakeUnreadable(InFolder("broken.csv"));
  // Two answers are queued: the unreadable file for this trigger, and a cancel for the next.
  prompts_.OpenFiles = {Chosen(InFolder("broken.csv")), std::nullopt};
  Actions().OfficialCheck->trigger();
  EXPECT_EQ(prompts_.Count("error"), 2);
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(ReadErrorLead()));
  Actions().OfficialCheck->trigger();
  EXPECT_EQ(prompts_.Count("dialog"), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(Window().IsModified());
  // The prompt starts where the list was last chosen.
  EXPECT_EQ(prompts_.Last("open").Detail, InFolder("broken.csv"));
}

// Our own rule is on 12/28 while the list has 12/27 under the same name; adding that day would
// replace our rule, so the day is only named in a message.
TEST_F(OfficialCheckCommandTest, ADayWhoseRuleWouldReplaceOneOfOursIsNamedNotAdded) {
  // A one-off 祝日 rule of December 2019 named as the list names the day it lacks.
  const THolidayData ours = TRuleBuilder(Rule(rkHoliday, "御用納めの翌日", 12, 28, 201912)).Until(201912);
  StartWith({ours});
  const int before = Rules().Count();
  QueueList(Edited(k2019, {}, {"2019/12/27,御用納めの翌日"}));
  QueueReport(true);
  Actions().OfficialCheck->trigger();
  EXPECT_EQ(report_rows_, 4);  // 12/27 missing, 12/28 in excess, the two special days
  EXPECT_TRUE(report_could_add_);
  // The report offered Add, yet no rule was added and the window is still unmodified.
  EXPECT_EQ(Rules().Count(), before);
  EXPECT_FALSE(Window().IsModified());
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_TRUE(prompts_.Last("message").Text.contains(QStringLiteral("2019/12/27 (金) 御用納めの翌日")))
      << prompts_.Last("message").Text.toStdString();
}

// ---------------------------------------------------------------------------------------------
// インポート > iCalendar...

// A calendar around events (lines joined by CR LF), UTF-8.
std::string Calendar(const std::vector<std::string>& events) {
  // The smallest calendar header accepted here; each event text is pasted in unchanged.
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n";
  for (const std::string& event : events) text += event;
  return text + "END:VCALENDAR\r\n";
}

// One event with its lines after the SUMMARY.
std::string Event(const std::string& summary, const std::vector<std::string>& lines) {
  // The UID is made from a hash of the summary so events with different summaries get different
  // UIDs; DTSTAMP is fixed.
  std::string text = "BEGIN:VEVENT\r\nUID:" + std::to_string(std::hash<std::string>{}(summary)) +
                     "@test\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:" + summary + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "END:VEVENT\r\n";
}

class IcsImportCommandTest : public MainWindowTest {
 protected:
  // The one rule, 元日, makes the rule count start at 1 before each import.
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(InFolder("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
    Start();
  }
  // Writes a calendar and queues it for the prompt.
  QString QueueCalendar(const std::string& text) {
    const QString path = InFolder("calendar.ics");
    WriteBytes(path, text);
    prompts_.OpenFiles = {Chosen(path)};
    return path;
  }
};

struct TIcsCase {
  const char* label;
  std::vector<std::string> events;
  int taken;
  int skipped;
  std::vector<std::pair<TDay, std::string>> on;  // dates and the names falling on them
  std::vector<std::pair<TDay, std::string>> off;
  TRuleKind kind;                   // the kind of the rules taken
  std::vector<QString> summaryHas;  // lines of the summary
};

TEST_F(IcsImportCommandTest, EventsBecomeRulesAndTheSkippedAreNamedWithTheirReasons) {
  const TIcsCase cases[] = {
      {"a single day and a yearly date",
       {Event("会議", {"DTSTART;VALUE=DATE:20240315"}),
        Event("結婚記念日", {"DTSTART;VALUE=DATE:20100612", "RRULE:FREQ=YEARLY"})},
       2,
       0,
       {{{2024, 3, 15}, "会議"}, {{2010, 6, 12}, "結婚記念日"}, {{2031, 6, 12}, "結婚記念日"}},
       {{{2025, 3, 15}, "会議"}, {{2009, 6, 12}, "結婚記念日"}},
       rkGeneral,
       {QStringLiteral("規則にした予定: 2 件"), QStringLiteral("読み飛ばした予定: 0 件")}},
      {"a 0x00 byte inside a name is dropped and counted, the events around it read",
       {Event("前", {"DTSTART;VALUE=DATE:20240301"}), Event(std::string("会\0議", 7), {"DTSTART;VALUE=DATE:20240302"}),
        Event("後", {"DTSTART;VALUE=DATE:20240303"})},
       3,
       0,
       {{{2024, 3, 1}, "前"}, {{2024, 3, 2}, "会議"}, {{2024, 3, 3}, "後"}},
       {},
       rkGeneral,
       {QStringLiteral("読めない 0x00 バイトを 1 個取り除きました (最初は 13 行目)。")}},
      {"the N-th weekday and weekly on listed days, the kind from CATEGORIES",
       {Event("第2月曜", {"DTSTART;VALUE=DATE:20240108", "RRULE:FREQ=MONTHLY;BYDAY=2MO", "CATEGORIES:記念日"}),
        Event("ゴミの日", {"DTSTART;VALUE=DATE:20240102", "RRULE:FREQ=WEEKLY;BYDAY=TU,FR", "CATEGORIES:記念日"})},
       2,
       0,
       {{{2024, 2, 12}, "第2月曜"}, {{2024, 2, 6}, "ゴミの日"}, {{2024, 2, 9}, "ゴミの日"}},
       {{{2024, 2, 5}, "第2月曜"}, {{2024, 2, 7}, "ゴミの日"}},
       rkMemorial,
       {}},
      {"forms no rule can hold are skipped, each with its reason",
       {Event("定例", {"DTSTART;VALUE=DATE:20240101", "RRULE:FREQ=WEEKLY;COUNT=5"}),
        Event("毎時", {"DTSTART:20240101T090000", "RRULE:FREQ=HOURLY"}),
        Event("休み以外", {"DTSTART;VALUE=DATE:20240101", "RRULE:FREQ=DAILY", "EXDATE;VALUE=DATE:20240103"}),
        Event("月中まで", {"DTSTART;VALUE=DATE:20240101", "RRULE:FREQ=DAILY;UNTIL=20240315"}),
        Event("絵文字😀", {"DTSTART;VALUE=DATE:20240101"})},
       0,
       5,
       {},
       {{{2024, 1, 1}, "定例"}},
       rkGeneral,
       {QStringLiteral("読み飛ばした予定: 5 件"),
        QStringLiteral("2024/01/01 (月) 定例: 回数 (COUNT) で終わる繰り返しです"),
        QStringLiteral("2024/01/01 (月) 毎時: 1 日のうちに繰り返す予定です"),
        QStringLiteral("2024/01/01 (月) 休み以外: 例外 (EXDATE、RDATE、EXRULE、変更された回) のある繰り返しです"),
        QStringLiteral("2024/01/01 (月) 月中まで: 月の途中で終わる (UNTIL) 繰り返しです"),
        QStringLiteral("2024/01/01 (月) 絵文字😀: 「😀」はシフトJIS (コードページ932) にない文字です")}},
  };
  // The window is reopened over the definition file, which is never saved, so every case imports
  // onto the single 元日 rule.
  for (const TIcsCase& c : cases) {
    SCOPED_TRACE(c.label);
    window_.reset();
    Start();
    const int before = Rules().Count();
    const QString path = QueueCalendar(Calendar(c.events));
    Actions().ImportIcs->trigger();
    EXPECT_EQ(prompts_.Last("open").Text, QStringLiteral("iCalendarのインポート"));
    EXPECT_EQ(Rules().Count(), before + c.taken);
    for (const auto& [day, name] : c.on) EXPECT_TRUE(Falls(Rules(), day, name, c.kind)) << name;
    for (const auto& [day, name] : c.off) EXPECT_FALSE(Falls(Rules(), day, name, c.kind)) << name;
    // The status line gives the new total, the file, and how many events were taken and skipped.
    EXPECT_EQ(
        Window().StatusText(),
        QStringLiteral("イベント定義: %1 件 (%2)　インポート(iCalendar): %3 件を取り込み、%4 件を読み飛ばしました")
            .arg(before + c.taken)
            .arg(path)
            .arg(c.taken)
            .arg(c.skipped));
    // Exactly one summary message is shown, its lines split on LF.
    ASSERT_EQ(prompts_.Count("message"), 1);
    const QString summary = prompts_.Last("message").Text;
    const QStringList lines = summary.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("ファイル: %1").arg(path))) << summary.toStdString();
    for (const QString& line : c.summaryHas) EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_EQ(Window().IsModified(), c.taken > 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The recorded prompts are cleared so the next case counts its own message.
    prompts_.Asked.clear();
  }
  // Saving proposes a definition file beside the calendar.
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, InFolder("calendar.def"));
}

TEST_F(IcsImportCommandTest, AFileThatIsNoCalendarOrCannotBeReadChangesNothing) {
  const QString status = Window().StatusText();
  // A CSV text with no VCALENDAR is refused as not being a calendar.
  QueueCalendar("年月日,件名\r\n2024/1/1,元日\r\n");
  Actions().ImportIcs->trigger();
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QStringLiteral("iCalendar のファイルではありません")));
  MakeUnreadable(InFolder("broken.ics"));
  prompts_.OpenFiles = {Chosen(InFolder("broken.ics"))};
  Actions().ImportIcs->trigger();
  EXPECT_EQ(prompts_.Count("error"), 2);
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(ReadErrorLead()));
  // Neither failure adds a rule; only 元日 remains.
  EXPECT_EQ(Rules().Count(), 1);
  EXPECT_EQ(Window().StatusText(), status);
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(prompts_.Count("message"), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The summary of an import

TEST(IcsImportSummary, SkippedEventsWithoutDateOrNameAndTheListCut) {
  // The summary text is built from a result made by hand, without any import.
  TIcsImportResult result;
  result.Taken = 1;
  // An event with no start is shown with dashes for its date, and one with no summary is shown as
  // (件名なし).
  result.Skipped.push_back({{"", std::nullopt, TIcsSkipReason::NoStart}, {}});
  result.Skipped.push_back({{"", EncodeDate(2024, 2, 29), TIcsSkipReason::NoSummary}, {}});
  // A 100-character name is cut to 60 characters followed by an ellipsis.
  result.Skipped.push_back({{std::string(100, 'x'), EncodeDate(2024, 3, 1), TIcsSkipReason::Count}, {}});
  QStringList lines = IcsImportSummaryText(QStringLiteral("/x/a.ics"), result).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("----/--/-- (件名なし): 開始日 (DTSTART) がありません")));
  EXPECT_TRUE(lines.contains(QStringLiteral("2024/02/29 (木) (件名なし): 件名 (SUMMARY) がありません")));
  EXPECT_TRUE(lines.contains(
      QStringLiteral("2024/03/01 (金) %1…: 回数 (COUNT) で終わる繰り返しです").arg(QString(60, QLatin1Char('x')))));

  // Past the listed number, the rest is counted.
  while (static_cast<int>(result.Skipped.size()) < kIcsListedSkips + 7) result.Skipped.push_back(result.Skipped[1]);
  lines = IcsImportSummaryText(QStringLiteral("/x/a.ics"), result).split(QLatin1Char('\n'));
  EXPECT_EQ(lines.last(), QStringLiteral("ほか 7 件"));
  EXPECT_EQ(lines.filter(QStringLiteral("件名 (SUMMARY) がありません")).size(), kIcsListedSkips - 2);
}

TEST(IcsImportSummary, CountsTheRulesMadeAndSaysWhenEventsWereMerged) {
  TIcsImportResult result;
  // 78 events make 68 rules, so the merge line appears; when both numbers are 78, a plain rule
  // count is shown instead.
  result.Taken = 78;
  result.Rules = 68;
  QStringList lines = IcsImportSummaryText(QStringLiteral("/x/a.ics"), result).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("規則にした予定: 78 件")));
  EXPECT_TRUE(lines.contains(QStringLiteral("78 件の予定から 68 件のルール (同じ月の同じ名前の予定をまとめました)")))
      << lines.join(QLatin1Char('\n')).toStdString();
  result.Rules = 78;
  lines = IcsImportSummaryText(QStringLiteral("/x/a.ics"), result).split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("作ったルール: 78 件")));
  // The reason text and the error text for a file format are checked directly.
  EXPECT_EQ(IcsSkipReasonText(TIcsSkipReason::BadRepeat), QStringLiteral("繰り返しの指定 (RRULE) を読めません"));
  EXPECT_TRUE(IcsFormatErrorText(EIcsUnendedCalendar()).startsWith(QStringLiteral("カレンダーが終わっていません")));
}

}  // namespace
}  // namespace hol::test
