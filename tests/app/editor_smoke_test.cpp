// The built holiday-editor, started offscreen in a program folder of its own: it reads the files
// beside it, closes when asked to end, and writes its settings file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "main_window_fixture.h"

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

}  // namespace
}  // namespace hol::test
