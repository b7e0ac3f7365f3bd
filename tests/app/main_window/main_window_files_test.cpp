// The file commands of the main window: new, open, merge, save, both imports, a dropped file and
// a file opened from outside, with the unsaved-changes question and the status line.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyCombination>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "app/document/rule_document.h"
#include "main_window_fixture.h"
#include "support/posix_files.h"

namespace hol::test {
namespace {

// The home and documents folders of a test, put back afterwards.
class ScopedHome {
 public:
  explicit ScopedHome(const QString& home)
      : home_(qgetenv("HOME")),
        config_(qgetenv("XDG_CONFIG_HOME")),
        had_config_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(".config")));  // no user-dirs.dirs
  }
  ~ScopedHome() {
    qputenv("HOME", home_);
    if (had_config_) {
      qputenv("XDG_CONFIG_HOME", config_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

 private:
  QByteArray home_;
  QByteArray config_;
  bool had_config_;
};

class FileCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(InFolder("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
    // A file of twelve rules, one a month.
    std::vector<THolidayData> twelve;
    for (int m = 1; m <= 12; ++m) twelve.push_back(Rule(rkGeneral, "月" + std::to_string(m), m, 10));
    WriteDefinition(InFolder("twelve.def"), twelve);
    Start();
  }

  // Makes a change, so that the unsaved-changes question comes.
  void Change() {
    Select({0});
    Actions().Mark->trigger();
    ASSERT_TRUE(Window().IsModified());
  }
};

TEST_F(FileCommandsTest, OpenReadsTheFileAndNamesItInStatusLineAndTitle) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const ScopedHome scoped(home.path());
  const QString path = InFolder("twelve.def");
  prompts_.OpenFiles = {Chosen(path)};
  Actions().Open->trigger();
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_EQ(List()->model()->rowCount(), 12);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 12 件 (%1)").arg(path));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("twelve.def[*] - 休日定義エディタ"));
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(prompts_.Last("open").Detail, home.path());  // no file shown, no documents folder: home
  EXPECT_EQ(prompts_.Last("open").FilterIndex, 0);
  // Saving under another name proposes the file opened.
  prompts_.SaveFiles = {std::nullopt};
  Actions().SaveAs->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, path);
}

TEST_F(FileCommandsTest, OpenCancelledChangesNothing) {
  const QString status = Window().StatusText();
  prompts_.OpenFiles = {std::nullopt};
  Actions().Open->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日"}));
  EXPECT_EQ(Window().StatusText(), status);
}

TEST_F(FileCommandsTest, OpenOfAFileThatCannotBeReadKeepsEverything) {
  MakeUnreadable(InFolder("broken.def"));
  Select({0});
  const QString status = Window().StatusText();
  prompts_.OpenFiles = {Chosen(InFolder("broken.def"))};
  Actions().Open->trigger();
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_EQ(prompts_.Last("error").Text, QStringLiteral("ファイルを読み込めません。\nファイル: %1\n理由: %2")
                                             .arg(InFolder("broken.def"), QString::fromLocal8Bit(std::strerror(EIO))));
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日"}));
  EXPECT_EQ(List()->model()->rowCount(), 1);
  EXPECT_EQ(Window().StatusText(), status);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
  // A later change still names the file last read, not the one that failed.
  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 0 件"));
}

TEST_F(FileCommandsTest, OpenAsksAboutUnsavedChangesFirst) {
  Change();
  prompts_.SaveChoices = {TSaveChoice::Cancel};
  Actions().Open->trigger();
  EXPECT_EQ(prompts_.Count("open"), 0);  // キャンセル: not even the dialog
  EXPECT_EQ(Names(), (std::vector<std::string>{"■元日"}));

  prompts_.SaveChoices = {TSaveChoice::Discard};
  prompts_.OpenFiles = {Chosen(InFolder("twelve.def"))};
  Actions().Open->trigger();
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(FileCommandsTest, NewEmptiesTheListAfterTheQuestion) {
  Change();
  prompts_.SaveChoices = {TSaveChoice::Cancel};
  Actions().New->trigger();
  EXPECT_EQ(Rules().Count(), 1);

  prompts_.SaveChoices = {TSaveChoice::Discard};
  Actions().New->trigger();
  EXPECT_EQ(Rules().Count(), 0);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 0 件"));
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(Actions().New->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(FileCommandsTest, NewThenSaveProposesTheFileLastOpened) {
  prompts_.OpenFiles = {Chosen(InFolder("twelve.def"))};
  Actions().Open->trigger();
  Actions().New->trigger();
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, InFolder("twelve.def"));
}

TEST_F(FileCommandsTest, MergeAddsAndReplacesAndMarksTheRulesChanged) {
  WriteDefinition(InFolder("more.def"),
                  {Rule(rkHoliday, "元日", 1, 1, 194807, "merged"), Rule(rkDayOff, "休み", 8, 13)});
  prompts_.OpenFiles = {Chosen(InFolder("more.def"))};
  Actions().Merge->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "休み"}));
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(0)->Comment), "merged");
  EXPECT_TRUE(Window().IsModified());
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 2 件 (%1)").arg(InFolder("more.def")));
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, InFolder("more.def"));
}

TEST_F(FileCommandsTest, SaveWritesTheDefinitionFormatWhateverTheFilter) {
  prompts_.SaveFiles = {Chosen(InFolder("out.txt"), 1)};
  Change();
  Actions().Save->trigger();
  THolidays expected;
  expected.AddOrReplace(*Rules().Items(0));
  expected.SaveToFile(CorePath(InFolder("expected.def")));
  EXPECT_EQ(ReadBytes(InFolder("out.txt")), ReadBytes(InFolder("expected.def")));
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("out.txt[*] - 休日定義エディタ"));
  // Nothing opened yet: a new file's name, never the program's folder.
  EXPECT_EQ(QFileInfo(prompts_.Last("save").Detail).fileName(), QStringLiteral("無題.def"));
  EXPECT_NE(QFileInfo(prompts_.Last("save").Detail).absolutePath(), dir_.path());
}

TEST_F(FileCommandsTest, ASaveThatFailsSaysSoAndKeepsTheChanges) {
  Change();
  prompts_.SaveFiles = {Chosen(InFolder("missing/out.def"))};
  Actions().Save->trigger();
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(QStringLiteral("データが書込めません!\n")));
  EXPECT_TRUE(
      prompts_.Last("error").Text.contains(QStringLiteral("ファイル: %1\n理由: ").arg(InFolder("missing/out.def"))));
  EXPECT_TRUE(Window().IsModified());
  // Closing with 保存 that fails again keeps the window open.
  prompts_.SaveChoices = {TSaveChoice::Save};
  prompts_.SaveFiles = {Chosen(InFolder("missing/out.def"))};
  EXPECT_FALSE(Window().close());
}

// Someone else changed the file since it was opened here: 上書き保存 asks first, and only then;
// a save over a file unchanged since asks nothing, and a save under another name leaves the
// question to the save dialog (one question, not two).
TEST_F(FileCommandsTest, SavingOverAFileChangedOnDiskAsksFirst) {
  const QString path = InFolder("twelve.def");
  const QString question = QStringLiteral("ファイルが他で変更されています。上書きしますか?");
  prompts_.OpenFiles = {Chosen(path)};
  Actions().Open->trigger();
  Change();
  WriteDefinition(path, {Rule(rkGeneral, "他で", 3, 3)});
  const QByteArray theirs = ReadBytes(path);

  prompts_.Confirms = {false};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, question);
  EXPECT_EQ(ReadBytes(path), theirs) << "declined: their file stays";
  EXPECT_TRUE(Window().IsModified());

  prompts_.Confirms = {true};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Count("confirm"), 2);
  EXPECT_FALSE(Window().IsModified());
  THolidays saved;
  saved.LoadFromFile(CorePath(path));
  EXPECT_EQ(saved.Count(), 12);

  // Unchanged since this save: no question.
  Change();
  Actions().Save->trigger();
  EXPECT_FALSE(Window().IsModified());
  // Chosen again in the save dialog, which has asked about replacing it: nothing more is asked.
  Change();
  WriteDefinition(path, {Rule(rkGeneral, "他で", 3, 3)});
  prompts_.SaveFiles = {Chosen(path)};
  Actions().SaveAs->trigger();
  EXPECT_EQ(prompts_.Count("confirm"), 2);
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(prompts_.Count("save"), 1);
  EXPECT_EQ(prompts_.Count("error"), 0);
}

// Rules of a definition file as its lines (kind 祝日, 1 January, names ASCII).
std::string RuleLine(const std::string& name, const std::string& comment = "") {
  return "0,$800,$40000000,0,0,999900,0," + name + "," + comment + "\r\n";
}

// The message 開く shows for a file it could not read whole: how many lines, the first, the file,
// then the lines of each reason.
QString LeftBehindMessage(int lines, int first, const QString& path, const QString& reasons) {
  return QStringLiteral(
             "%1 行を読み込めませんでした (最初は %2 行目)。この行は保存しても書き戻されません。\nファイル: %3")
             .arg(lines)
             .arg(first)
             .arg(path) +
         reasons;
}

// 開く names what it did not read (a 0x1A end mark with lines after it, a binary file, a control
// byte inside a name), with the count and the first line; 上書き保存 then asks before it replaces
// the file, and キャンセル writes nothing.
TEST_F(FileCommandsTest, OpenNamesTheLinesItDidNotReadAndSavingOverThemAsksFirst) {
  using namespace std::string_literals;
  struct TCase {
    const char* Label;
    std::string Bytes;
    int Rules;
    int Lost;
    QString Message;  // with %1 for the file
  };
  const std::vector<TCase> cases = {
      {"end mark", RuleLine("A") + RuleLine("B") + RuleLine("C") + "\x1A" + RuleLine("D") + RuleLine("E"), 3, 2,
       LeftBehindMessage(2, 4, "%1", QStringLiteral("\n・4 行目の終了記号 (0x1A) より後: 2 行"))},
      {"binary file",
       "\x7F"
       "ELF\x02\x01\x01\x00\x00\x00\r\n\x89PNG\r\n"s,
       0, 2,
       QStringLiteral("このファイルには規則として読める行がありません。\n") +
           LeftBehindMessage(2, 1, "%1",
                             QStringLiteral("\n・規則の形でない行 (項目が 9 つに足りない): 2 行 (最初は 1 行目)"))},
      {"control byte in a name", RuleLine("A") + RuleLine("Na\x01me", "comment"), 2, 1,
       LeftBehindMessage(
           1, 2, "%1",
           QStringLiteral("\n・途中までしか読めない行 (項目の中の制御文字・空白、10 個目からの項目、数字のあとの文字や収まらない数、"
                          "エスケープでない \\): 1 行 (2 行目)"))},
  };
  const QString path = InFolder("odd.def");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteBytes(path, c.Bytes);
    prompts_.Asked.clear();
    prompts_.OpenFiles = {Chosen(path)};
    Actions().Open->trigger();
    EXPECT_EQ(Rules().Count(), c.Rules);
    ASSERT_EQ(prompts_.Count("message"), 1);
    EXPECT_EQ(prompts_.Last("message").Text, c.Message.arg(path));

    prompts_.OverwriteChoices = {TOverwriteChoice::Cancel};
    Actions().Save->trigger();
    ASSERT_EQ(prompts_.Count("overwrite"), 1);
    EXPECT_EQ(prompts_.Last("overwrite").Text,
              QStringLiteral("上書きすると読み込めなかった %1 行が失われます。\nファイル: %2").arg(c.Lost).arg(path));
    EXPECT_EQ(ReadBytes(path).toStdString(), c.Bytes);
    EXPECT_EQ(prompts_.Count("save"), 0);
  }
}

// The question's answers: 名前を付けて保存 (the default) asks for another name, proposing the file;
// 上書き保存 replaces the file, which then holds the rules and is written again without a
// question; キャンセル writes nothing.
TEST_F(FileCommandsTest, TheQuestionBeforeOverwritingUnreadLinesOffersAnotherName) {
  const QString path = InFolder("odd.def");
  const QString copy = InFolder("copy.def");
  const std::string bytes = RuleLine("A") + "\x1A" + RuleLine("B");
  struct TCase {
    const char* Label;
    TOverwriteChoice Answer;
    std::optional<TFileChoice> Dialog;  // the save dialog's answer, when it is asked
    QString Written;                    // the file written, if any
  };
  const std::vector<TCase> cases = {
      {"another name", TOverwriteChoice::SaveAs, Chosen(copy), copy},
      {"another name, dialog cancelled", TOverwriteChoice::SaveAs, std::nullopt, {}},
      {"overwrite", TOverwriteChoice::Overwrite, std::nullopt, path},
      {"cancel", TOverwriteChoice::Cancel, std::nullopt, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    WriteBytes(path, bytes);
    QFile::remove(copy);
    if (Window().IsModified()) prompts_.SaveChoices = {TSaveChoice::Discard};
    prompts_.OpenFiles = {Chosen(path)};
    Actions().Open->trigger();
    Change();
    prompts_.Asked.clear();
    prompts_.OverwriteChoices = {c.Answer};
    const bool dialog = c.Answer == TOverwriteChoice::SaveAs;
    if (dialog) prompts_.SaveFiles = {c.Dialog};
    Actions().Save->trigger();
    EXPECT_EQ(prompts_.Count("overwrite"), 1);
    ASSERT_EQ(prompts_.Count("save"), dialog ? 1 : 0);
    if (dialog) {
      EXPECT_EQ(prompts_.Last("save").Detail, path);
    }
    EXPECT_EQ(ReadBytes(path).toStdString() == bytes, c.Written != path);
    EXPECT_EQ(QFileInfo::exists(copy), c.Written == copy);
    EXPECT_EQ(Window().IsModified(), c.Written.isEmpty());
    if (c.Written.isEmpty()) continue;
    THolidays saved;
    saved.LoadFromFile(CorePath(c.Written));
    EXPECT_EQ(saved.Count(), 1);
    // The file written holds the rules: saving it again asks nothing.
    Change();
    prompts_.Asked.clear();
    Actions().Save->trigger();
    EXPECT_TRUE(prompts_.Asked.empty());
    EXPECT_FALSE(Window().IsModified());
  }
}

// A merged file and the files read at start are named as 開く names its file, and a save that
// would replace one of them asks first. After 開く of one file and 結合 of another, both ways of
// saving mean the file shown.
TEST_F(MainWindowTest, MergedAndStartFilesNameTheirUnreadLinesAndSavingOverThemAsks) {
  const QString birthdays = InFolder("Birthday.def");
  WriteDefinition(InFolder("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
  WriteBytes(birthdays, RuleLine("A") + "; my notes\r\n" + RuleLine("B"));
  Start();
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text,
            LeftBehindMessage(1, 2, birthdays, QStringLiteral("\n・コメント行 (;): 1 行 (2 行目)")));
  EXPECT_EQ(Rules().Count(), 3);

  const QString opened = InFolder("opened.def");
  const QString merged = InFolder("merged.def");
  WriteDefinition(opened, {Rule(rkGeneral, "shown", 2, 2)});
  WriteBytes(merged, RuleLine("C", "one") + RuleLine("C", "two"));
  prompts_.OpenFiles = {Chosen(opened), Chosen(merged)};
  Actions().Open->trigger();
  Actions().Merge->trigger();
  ASSERT_EQ(prompts_.Count("message"), 2);
  EXPECT_EQ(prompts_.Last("message").Text,
            LeftBehindMessage(
                1, 1, merged,
                QStringLiteral("\n・後の行に種別・開始年月・名称が同じ規則があり置き換えられた行: 1 行 (1 行目)")));
  EXPECT_EQ(Rules().Count(), 2);

  // 名前を付けて保存 proposes the file shown, not the one merged into it.
  prompts_.SaveFiles = {std::nullopt};
  Actions().SaveAs->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, opened);
  // Saving over the merged file or a start file asks first.
  for (const QString& target : {merged, birthdays}) {
    SCOPED_TRACE(target.toStdString());
    const QByteArray before = ReadBytes(target);
    prompts_.SaveFiles = {Chosen(target)};
    prompts_.OverwriteChoices = {TOverwriteChoice::Cancel};
    Actions().SaveAs->trigger();
    EXPECT_EQ(prompts_.Last("overwrite").Text,
              QStringLiteral("上書きすると読み込めなかった 1 行が失われます。\nファイル: %1").arg(target));
    EXPECT_EQ(ReadBytes(target), before);
  }
  // 上書き保存 writes the file shown, which was read whole: nothing is asked.
  const int asked = static_cast<int>(prompts_.Asked.size());
  Actions().Save->trigger();
  EXPECT_EQ(static_cast<int>(prompts_.Asked.size()), asked);
  THolidays saved;
  saved.LoadFromFile(CorePath(opened));
  EXPECT_EQ(saved.Count(), 2);
  EXPECT_FALSE(Window().IsModified());
}

// The open dialogs start in a folder with no name typed: the folder of the file last chosen in
// one, else of the file shown, else the documents folder (at home without one), never the
// program's folder.
TEST_F(FileCommandsTest, TheOpenDialogStartsInTheFolderOfTheFileShownOrInTheDocuments) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const ScopedHome scoped(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  const QString elsewhere = QDir(home.path()).filePath(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  struct TCase {
    const char* Label;
    std::function<void()> Before;
    QString Start;
  };
  const std::vector<TCase> cases = {
      {"nothing shown", [] {}, home.path()},
      {"nothing shown, a documents folder", [&] { ASSERT_TRUE(QDir().mkpath(documents)); }, documents},
      {"a file opened from outside", [&] { EXPECT_TRUE(Window().OpenDefinitionFile(InFolder("twelve.def"))); },
       dir_.path()},
      {"a restored document",
       [&] {
         THolidays recovered;
         recovered.AddOrReplace(Rule(rkGeneral, "x", 1, 2));
         Window().Document().RestoreRecovered(recovered, QDir(elsewhere).filePath(QStringLiteral("e.def")));
       },
       elsewhere},
      {"a file chosen in the open dialog",
       [&] {
         prompts_.OpenFiles = {Chosen(InFolder("twelve.def"))};
         Actions().Open->trigger();
       },
       dir_.path()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    window_.reset();
    Start();
    c.Before();
    prompts_.SaveChoices = {TSaveChoice::Discard};
    prompts_.OpenFiles = {std::nullopt};
    Actions().Open->trigger();
    prompts_.SaveChoices.clear();
    EXPECT_EQ(prompts_.Last("open").Detail, c.Start);
  }
}

// 上書き保存 (Ctrl+S) writes the file shown at once and asks nothing; without such a file it asks
// for a name, as 名前を付けて保存... (Ctrl+Shift+S) always does. The dialog proposes the file
// last opened or saved, else 無題.def in the user's documents folder (at home without one).
TEST_F(FileCommandsTest, SaveCommandsWriteTheFileShownOrAskForAName) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const ScopedHome scoped(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  const QString twelve = InFolder("twelve.def");
  const QKeyCombination save(Qt::CTRL | Qt::Key_S);
  const QKeyCombination save_as(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  WriteDefinition(InFolder("more.def"), {Rule(rkDayOff, "休み", 8, 13)});
  struct TCase {
    const char* Label;
    std::function<void()> Before;  // brings the window to the state the key is pressed in
    QKeyCombination Key;
    QString Proposed;  // what the save dialog proposes; empty: no dialog, the file shown is written
  };
  const auto open = [&] {
    prompts_.OpenFiles = {Chosen(twelve)};
    Actions().Open->trigger();
  };
  const std::vector<TCase> cases = {
      {"opened file, 上書き保存", open, save, {}},
      {"opened file, 名前を付けて保存", open, save_as, twelve},
      {"new after a file, 上書き保存 proposes the last one",
       [&] {
         open();
         Actions().New->trigger();
       },
       save, twelve},
      {"an undone 新規 gives the name back, not the file",
       [&] {
         open();
         Actions().New->trigger();
         Actions().Undo->trigger();
       },
       save, twelve},
      {"a restored document proposes its own file",
       [&] {
         THolidays recovered;
         recovered.AddOrReplace(Rule(rkGeneral, "x", 1, 2));
         Window().Document().RestoreRecovered(recovered, InFolder(QStringLiteral("e.def")));
       },
       save, InFolder(QStringLiteral("e.def"))},
      {"opened, then merged: 上書き保存 writes the file shown",
       [&] {
         open();
         prompts_.OpenFiles = {Chosen(InFolder("more.def"))};
         Actions().Merge->trigger();
       },
       save,
       {}},
      {"opened, then merged: 名前を付けて保存 proposes the file shown",
       [&] {
         open();
         prompts_.OpenFiles = {Chosen(InFolder("more.def"))};
         Actions().Merge->trigger();
       },
       save_as, twelve},
      {"nothing opened, documents folder", [&] { ASSERT_TRUE(QDir().mkpath(documents)); }, save,
       QDir(documents).filePath(QStringLiteral("無題.def"))},
      {"nothing opened, no documents folder: home", [&] { ASSERT_TRUE(QDir(documents).removeRecursively()); }, save_as,
       QDir(home.path()).filePath(QStringLiteral("無題.def"))},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    window_.reset();
    Start();
    Activate();
    c.Before();
    if (Rules().Count() > 0) Change();
    prompts_.Asked.clear();
    const QString written = c.Proposed.isEmpty() ? twelve : InFolder(QStringLiteral("chosen.def"));
    if (!c.Proposed.isEmpty()) {
      QFile::remove(written);
      prompts_.SaveFiles = {Chosen(written)};
    }
    QTest::keyClick(List(), c.Key.key(), c.Key.keyboardModifiers());
    ASSERT_EQ(prompts_.Count("save"), c.Proposed.isEmpty() ? 0 : 1);
    if (!c.Proposed.isEmpty()) {
      EXPECT_EQ(prompts_.Last("save").Detail, c.Proposed);
    }
    EXPECT_EQ(prompts_.Asked.size(), static_cast<size_t>(prompts_.Count("save")));  // nothing else asked
    EXPECT_FALSE(Window().IsModified());
    Rules().SaveToFile(CorePath(InFolder("expected.def")));
    EXPECT_EQ(ReadBytes(written), ReadBytes(InFolder("expected.def")));
    EXPECT_EQ(Window().Document().Path(), written);
    // Saved once, the file is the window's: 上書き保存 writes it again without a question.
    if (Rules().Count() > 0) Change();
    QTest::keyClick(List(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Window().IsModified());
    EXPECT_EQ(prompts_.Asked.size(), static_cast<size_t>(prompts_.Count("save")));
  }
}

// Both ways of saving are in the ファイル menu with their keys, and on the tool bar: 保存 saves,
// its arrow offers both.
TEST_F(FileCommandsTest, SaveCommandsAreInTheFileMenuAndOnTheToolBar) {
  EXPECT_EQ(Actions().Save->text(), QStringLiteral("上書き保存"));
  EXPECT_EQ(Actions().Save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(Actions().SaveAs->text(), QStringLiteral("名前を付けて保存..."));
  EXPECT_EQ(Actions().SaveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  const QList<QAction*> file_menu = Window().FileMenu()->actions();
  EXPECT_EQ(file_menu.indexOf(Actions().SaveAs), file_menu.indexOf(Actions().Save) + 1);

  auto* bar = Window().findChild<QToolBar*>(QStringLiteral("FileToolBar"));
  ASSERT_NE(bar, nullptr);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(Actions().Save));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("保存"));
  EXPECT_FALSE(button->icon().isNull());
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_NE(button->menu(), nullptr);
  EXPECT_EQ(button->menu()->actions(), (QList<QAction*>{Actions().Save, Actions().SaveAs}));
  EXPECT_FALSE(Actions().SaveAs->icon().isNull());

  // Closing with 保存 writes the file shown, without a file dialog.
  prompts_.OpenFiles = {Chosen(InFolder("twelve.def"))};
  Actions().Open->trigger();
  Change();
  prompts_.SaveChoices = {TSaveChoice::Save};
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(prompts_.Count("save"), 0);
  THolidays saved;
  saved.LoadFromFile(CorePath(InFolder("twelve.def")));
  EXPECT_EQ(Cp932ToUtf8(saved.Items(0)->Name), "■月1");
}

TEST_F(FileCommandsTest, ImportEventsTakesRulesCountsSkippedLinesAndProposesADefFile) {
  const QString csv = InFolder("events.txt");
  WriteText(csv, "1/20,誕生日,1990,メモ\r\n13/1,bad month,2000\r\nshort line\r\n2/3,節分の会,2001\r\n");
  prompts_.OpenFiles = {Chosen(csv, 1)};
  prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
  Actions().ImportEvents->trigger();
  EXPECT_EQ(prompts_.Last("open").FilterIndex, 1);  // the text-file filter is selected
  EXPECT_EQ(Rules().Count(), 3);
  const int row = RowOf("誕生日");
  ASSERT_GE(row, 0);
  THolidayOp op;
  op.Read(Rules().Items(row));
  EXPECT_EQ(op.GetField(rfKind), rkAnniversary);
  EXPECT_EQ(Window().StatusText(),
            QStringLiteral("イベント定義: 3 件 (%1)　インポート(シフトJIS): 2 件を取り込み、2 行を読み飛ばしました")
                .arg(csv));
  EXPECT_TRUE(Window().IsModified());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone again
  // Saving proposes a definition file beside the import, never the imported text itself.
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, InFolder("events.def"));
  // The open dialog keeps the text-file filter.
  prompts_.OpenFiles = {std::nullopt};
  Actions().Merge->trigger();
  EXPECT_EQ(prompts_.Last("open").FilterIndex, 1);
}

TEST_F(FileCommandsTest, ImportOfAUtf8FileNamesWhatItCannotTakeAsWritten) {
  const QString csv = InFolder("events.txt");
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "\xEF\xBB\xBF"
      "1/20,誕生日,1990\n2/3,絵文字\xF0\x9F\x98\x80,2001\n3/3,bad\xFF,2002\n4/4,桜,2003\n");
  file.close();
  prompts_.OpenFiles = {Chosen(csv, 1)};
  prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
  Actions().ImportEvents->trigger();
  EXPECT_NE(RowOf("誕生日"), -1);
  EXPECT_NE(RowOf("絵文字〓"), -1) << "a character code page 932 cannot hold is 〓";
  EXPECT_NE(RowOf("桜"), -1);
  EXPECT_TRUE(Window().StatusText().endsWith(
      QStringLiteral("インポート(UTF-8): 3 件を取り込み、1 件の名前を変更、1 行を読み飛ばしました")));
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text,
            QStringLiteral("次の 1 行は文字を読めないため取り込みませんでした。\nファイル: %1\n"
                           "3 行目: UTF-8 として読めないバイトがあります")
                .arg(csv));
}

TEST_F(FileCommandsTest, ImportBirthdaysTakesRulesOfTheAnniversaryKind) {
  const QString csv = InFolder("birthdays.csv");
  WriteText(csv, "1,山田太郎,ヤマダタロウ,1970/04/05,x,y\r\n2,too few\r\n3,also too few\r\n");
  prompts_.OpenFiles = {Chosen(csv, 2)};
  prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
  Actions().ImportBirthdays->trigger();
  EXPECT_EQ(prompts_.Last("open").FilterIndex, 1);
  ASSERT_EQ(Rules().Count(), 2);
  THolidayOp op;
  op.Read(Rules().Items(1));
  EXPECT_EQ(op.GetField(rfKind), rkAnniversary);
  // Taken and skipped differ, so that each count shows in its own place.
  EXPECT_TRUE(
      Window().StatusText().endsWith(QStringLiteral("インポート(シフトJIS): 1 件を取り込み、2 行を読み飛ばしました")));
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("save").Detail, InFolder("birthdays.def"));
}

TEST_F(FileCommandsTest, AnImportThatCannotReadItsFileSaysSoAndChangesNothing) {
  MakeUnreadable(InFolder("broken.txt"));
  const QString status = Window().StatusText();
  prompts_.OpenFiles = {Chosen(InFolder("broken.txt"), 1)};
  Actions().ImportEvents->trigger();
  EXPECT_EQ(prompts_.Count("error"), 1);
  EXPECT_EQ(Rules().Count(), 1);
  EXPECT_EQ(Window().StatusText(), status);
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileCommandsTest, OpenDefinitionFileFromOutside) {
  EXPECT_TRUE(Window().OpenDefinitionFile(InFolder("twelve.def")));
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_FALSE(Window().OpenDefinitionFile(InFolder("nothing.def")));
  EXPECT_EQ(prompts_.Count("error"), 1);
  EXPECT_EQ(Rules().Count(), 12);
}

TEST_F(FileCommandsTest, AFileNamedInCodePage932OnTheCommandLineIsOpened) {
  // The name's bytes are code page 932, as an older system wrote them: not UTF-8.
  const std::string name = Sjis("祝日.def");
  const std::string raw = CorePath(dir_.path()) + "/" + name;
  ASSERT_TRUE(hol::testing::MakeHardLink(CorePath(InFolder("twelve.def")), raw)) << std::strerror(errno);
  const QString path = PathFromArgument(raw);
  EXPECT_TRUE(path.endsWith(QStringLiteral("/祝日.def")));
  EXPECT_EQ(CorePath(path), raw);
  EXPECT_TRUE(Window().OpenDefinitionFile(path));
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("祝日.def[*] - 休日定義エディタ"));
  // A UTF-8 name is taken as it is, and a relative one from the current folder.
  EXPECT_EQ(PathFromArgument(CorePath(InFolder("twelve.def"))), InFolder("twelve.def"));
  EXPECT_EQ(PathFromArgument("x.def"), QDir::current().filePath(QStringLiteral("x.def")));
}

// Something at the path that is no regular file (a named pipe, a folder): each command says so
// at once, without reading or writing it, and the rules stay as they were.
TEST_F(FileCommandsTest, CommandsRefusePathsThatAreNoRegularFiles) {
  const QString fifo = InFolder("pipe.def");
  ASSERT_TRUE(hol::testing::MakeFifo(CorePath(fifo))) << std::strerror(errno);
  const QString folder = InFolder("folder.def");
  ASSERT_TRUE(QDir().mkdir(folder));
  struct TCase {
    const char* Label;
    std::function<void(const QString& path)> Run;
    const char* Lead;
  };
  const std::vector<TCase> cases = {
      {"open",
       [this](const QString& path) {
         prompts_.OpenFiles = {Chosen(path)};
         Actions().Open->trigger();
       },
       "通常のファイルではないため開けません"},
      {"merge",
       [this](const QString& path) {
         prompts_.OpenFiles = {Chosen(path)};
         Actions().Merge->trigger();
       },
       "通常のファイルではないため開けません"},
      {"import",
       [this](const QString& path) {
         prompts_.OpenFiles = {Chosen(path, 1)};
         Actions().ImportEvents->trigger();
       },
       "通常のファイルではないため開けません"},
      {"from outside", [this](const QString& path) { EXPECT_FALSE(Window().OpenDefinitionFile(path)); },
       "通常のファイルではないため開けません"},
      {"save",
       [this](const QString& path) {
         prompts_.SaveFiles = {Chosen(path)};
         Actions().Save->trigger();
       },
       "通常のファイルではないため保存できません"},
  };
  Change();
  const std::vector<std::string> before = Names();
  for (const QString& path : {fifo, folder}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Label) + " " + path.toStdString());
      prompts_.SaveChoices = {TSaveChoice::Discard, TSaveChoice::Discard};
      const int errors = prompts_.Count("error");
      c.Run(path);
      prompts_.SaveChoices.clear();
      ASSERT_EQ(prompts_.Count("error"), errors + 1);
      EXPECT_TRUE(prompts_.Last("error").Text.contains(QString::fromUtf8(c.Lead)));
      EXPECT_TRUE(prompts_.Last("error").Text.contains(path));
      EXPECT_EQ(Names(), before);
      EXPECT_TRUE(Window().IsModified());
    }
  }
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());  // never replaced
}

// A drag of files onto the window.
class DroppedFiles {
 public:
  explicit DroppedFiles(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls.push_back(QUrl::fromLocalFile(path));
    data_.setUrls(urls);
  }
  // Whether the window takes the drag.
  bool Enter(QWidget& window) {
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
    return event.isAccepted();
  }
  // The drop itself. Qt hands a drop only to the target of a drag in progress, so the event goes
  // straight to the window's event handling.
  void Drop(QWidget& window) {
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data_, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(window).event(&event);
    QApplication::processEvents();  // the file is opened once the drop is over
  }

 private:
  QMimeData data_;
};

TEST_F(FileCommandsTest, ADroppedDefinitionFileIsOpenedAfterTheQuestion) {
  DroppedFiles text({InFolder("notes.txt")});
  EXPECT_FALSE(text.Enter(Window()));

  Change();
  DroppedFiles def({InFolder("notes.txt"), InFolder("twelve.def")});
  EXPECT_TRUE(def.Enter(Window()));
  prompts_.SaveChoices = {TSaveChoice::Cancel};
  def.Drop(Window());
  EXPECT_EQ(Rules().Count(), 1);

  prompts_.SaveChoices = {TSaveChoice::Discard};
  def.Drop(Window());
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 12 件 (%1)").arg(InFolder("twelve.def")));
}

}  // namespace
}  // namespace hol::test
