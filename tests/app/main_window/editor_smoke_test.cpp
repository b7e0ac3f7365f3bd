// The built holiday-editor, started offscreen in a program folder of its own: it reads the files
// beside it, closes when asked to end, and writes its settings file. The tests that need a rule
// added or the question at start answered start the editor's test build, which reads them from
// the environment; the installed editor reads no such variable.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "app/recovery/recovery_file.h"
#include "main_window_fixture.h"
#include "rules/holidays.h"

namespace hol::test {
namespace {

// True once the process catches SIGTERM (its handler is installed first thing in main).
bool CatchesTerm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
    return (mask >> (15 - 1)) & 1u;
  }
  return false;
}

TEST(EditorSmoke, StartsInItsFolderAndWritesTheSettingsOnExit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString program = QDir(dir.path()).filePath(QStringLiteral("holiday-editor"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(HOLIDAY_EDITOR_PATH), program));
  WriteDefinition(QDir(dir.path()).filePath("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
  WriteDefinition(QDir(dir.path()).filePath("Birthday.def"), {Rule(rkAnniversary, "誕生日", 3, 3)});
  WriteDefinition(QDir(dir.path()).filePath("holiday-editor.def"), {Rule(rkFunction, "会議", 4, 1)});

  QProcess editor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(dir.path()).filePath("config"));
  editor.setProcessEnvironment(environment);
  editor.setWorkingDirectory(dir.path());
  editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  editor.start(program, {});
  ASSERT_TRUE(editor.waitForStarted(10000));
  for (int i = 0; i < 600 && !CatchesTerm(editor.processId()); ++i) QThread::msleep(50);
  ASSERT_TRUE(CatchesTerm(editor.processId()));

  editor.terminate();  // SIGTERM: the window closes as if the user closed it
  ASSERT_TRUE(editor.waitForFinished(60000));
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editor.exitCode(), 0);
  const QByteArray ini = ReadBytes(QDir(dir.path()).filePath("holiday-editor.ini"));
  EXPECT_TRUE(ini.contains("WINDOWINFO=0,")) << ini.toStdString();
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ini.contains(QStringLiteral("FONTSET%1=").arg(i).toLatin1())) << i;
}

// A program folder with the editor (the program, or its test build, under the program's name) and
// Holiday.def, and a home of its own for the user's data.
class TEditorFolder {
 public:
  explicit TEditorFolder(const char* editor = HOLIDAY_EDITOR_PATH) {
    program_ = QDir(dir_.path()).filePath(QStringLiteral("holiday-editor"));
    QFile::copy(QString::fromUtf8(editor), program_);
    WriteDefinition(QDir(dir_.path()).filePath("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
  }
  // A path in the program folder.
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  // Where the editor keeps its recovery files: its data folder, unless told otherwise.
  QString RecoveryFolder() const {
    return recovery_folder_.isEmpty() ? Path("data/holiday-editor/recovery") : recovery_folder_;
  }
  void ExpectRecoveryIn(const QString& folder) { recovery_folder_ = folder; }
  // The recovery files there.
  QStringList RecoveryFiles() const {
    return QDir(RecoveryFolder()).entryList({QStringLiteral("*.def")}, QDir::Files, QDir::Name);
  }
  QByteArray RecoveryBytes(const QString& name) const { return ReadBytes(QDir(RecoveryFolder()).filePath(name)); }
  // Leaves the recovery file of an editor that is gone, holding the rule 残す.
  void LeaveRecoveryFile() const {
    THolidays rules;
    rules.MergeFromText(Sjis("$5000000,$800,$400000,0,200001,999900,0,残す,\r\n"));
    TRecoveryFile left({RecoveryFolder()});
    left.Write(rules.Snapshot(), QString());
  }

  // Starts the editor with extra environment variables; waits until it catches SIGTERM.
  void Start(QProcess& editor, const QStringList& variables) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(dir_.path()).filePath("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(dir_.path()).filePath("data"));
    for (const QString& variable : variables)
      environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    editor.setProcessEnvironment(environment);
    editor.setWorkingDirectory(dir_.path());
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(program_, {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    for (int i = 0; i < 600 && !CatchesTerm(editor.processId()); ++i) QThread::msleep(50);
    ASSERT_TRUE(CatchesTerm(editor.processId()));
  }

  // Waits until a recovery file holding text exists; its name, or "" after the time is up.
  QString WaitForRecoveryWith(const QByteArray& text) const {
    for (int i = 0; i < 300; ++i) {
      for (const QString& name : RecoveryFiles())
        if (RecoveryBytes(name).contains(text)) return name;
      QThread::msleep(50);
    }
    return QString();
  }

 private:
  QTemporaryDir dir_;
  QString program_;
  QString recovery_folder_;
};

// The work survives a kill in the data folder's recovery folder, and, when that cannot be made
// (its place is taken by a regular file, which stops root too), in the settings folder's.
class EditorRecovery : public ::testing::TestWithParam<bool> {};

TEST_P(EditorRecovery, WorkSurvivesAKillAndComesBackAtTheNextStart) {
  TEditorFolder folder(HOLIDAY_EDITOR_TEST_BUILD_PATH);
  if (GetParam()) {
    ASSERT_TRUE(QDir().mkpath(folder.Path("data")));
    QFile blocking(folder.Path("data/holiday-editor"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    folder.ExpectRecoveryIn(folder.Path("recovery"));  // the settings lie beside the program
  }
  const QByteArray rule = Sjis("復元テスト").c_str();
  QProcess first;
  folder.Start(first,
               {QStringLiteral("HOLIDAY_EDITOR_TEST_ADD=$5000000,$800,$400000,0,200001,999900,0,復元テスト,メモ")});
  const QString left = folder.WaitForRecoveryWith(rule);
  ASSERT_FALSE(left.isEmpty()) << "no recovery file was written";
  first.kill();  // SIGKILL: nothing of the editor's own runs
  ASSERT_TRUE(first.waitForFinished(10000));

  QProcess second;
  folder.Start(second, {QStringLiteral("HOLIDAY_EDITOR_RECOVERY_ANSWER=restore")});
  // The restored rules are the new editor's unsaved work: in its own recovery file at once, and
  // the old file is gone.
  QString taken;
  for (int i = 0; i < 300 && taken.isEmpty(); ++i) {
    const QString name = folder.WaitForRecoveryWith(rule);
    if (!name.isEmpty() && name != left) taken = name;
    if (taken.isEmpty()) QThread::msleep(50);
  }
  ASSERT_FALSE(taken.isEmpty()) << "the restored rules were not kept";
  for (int i = 0; i < 100 && folder.RecoveryFiles().contains(left); ++i) QThread::msleep(50);
  EXPECT_FALSE(folder.RecoveryFiles().contains(left));

  // Ended from outside, the restored work is kept for the next start.
  second.terminate();
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(folder.RecoveryBytes(taken).contains(rule));
}

INSTANTIATE_TEST_SUITE_P(Folders, EditorRecovery, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "DataFolderBlocked" : "DataFolder";
                         });

// A request to end is honoured from the start on, while a message box of the start-up is open:
// the settings file that cannot be read is left as it was.
TEST(EditorSmoke, TermWhileTheSettingsErrorIsOpenEndsAtOnce) {
  TEditorFolder folder;
  const QByteArray settings = "WINDOWINFO=abc,def,ghi,jkl,mno\r\n";
  {
    QFile ini(folder.Path("holiday-editor.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
  }
  QProcess editor;
  folder.Start(editor, {});
  QThread::msleep(1500);  // the window is being built and says the settings cannot be read
  const auto asked = std::chrono::steady_clock::now();
  editor.terminate();
  const bool ended = editor.waitForFinished(5000);
  if (!ended) {
    editor.kill();
    editor.waitForFinished(5000);
  }
  ASSERT_TRUE(ended) << "still running five seconds after SIGTERM";
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  EXPECT_LT(took.count(), 2000);
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(ReadBytes(folder.Path("holiday-editor.ini")), settings);
}

TEST(EditorSmoke, TermWhileTheStartUpQuestionIsOpenEndsAtOnceKeepingTheWork) {
  TEditorFolder folder;
  folder.LeaveRecoveryFile();
  ASSERT_EQ(folder.RecoveryFiles().size(), 1);
  QProcess editor;
  folder.Start(editor, {});
  QThread::msleep(1500);  // the window is up and asks about the work left
  const auto asked = std::chrono::steady_clock::now();
  editor.terminate();
  ASSERT_TRUE(editor.waitForFinished(10000));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  EXPECT_LT(took.count(), 2000);
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(folder.RecoveryFiles().size(), 1);  // the open question counts as 後で
}

// The installed editor reads none of the test build's variables: started with both, it adds no
// rule and leaves the question about the work left unsaved to the user (ended while it is open,
// it keeps the file).
TEST(EditorSmoke, TheInstalledEditorReadsNoTestVariables) {
  TEditorFolder folder;
  folder.LeaveRecoveryFile();
  QProcess editor;
  folder.Start(editor, {QStringLiteral("HOLIDAY_EDITOR_RECOVERY_ANSWER=discard"),
                        QStringLiteral("HOLIDAY_EDITOR_TEST_ADD=$5000000,$800,$400000,0,200001,999900,0,足さない,")});
  QThread::msleep(1500);  // the window is up and asks about the work left
  editor.terminate();
  ASSERT_TRUE(editor.waitForFinished(10000));
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  const QStringList files = folder.RecoveryFiles();
  ASSERT_EQ(files.size(), 1);
  EXPECT_TRUE(folder.RecoveryBytes(files.front()).contains(Sjis("残す").c_str())) << "the work left was discarded";
  EXPECT_FALSE(folder.RecoveryBytes(files.front()).contains(Sjis("足さない").c_str())) << "the rule was added";
}

}  // namespace
}  // namespace hol::test
