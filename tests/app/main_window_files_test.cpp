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

#include "app/rule_document.h"
#include "main_window_fixture.h"
#include "support/posix_files.h"

namespace hol::test {
namespace {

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
  const QString path = InFolder("twelve.def");
  prompts_.OpenFiles = {Chosen(path)};
  Actions().Open->trigger();
  EXPECT_EQ(Rules().Count(), 12);
  EXPECT_EQ(List()->model()->rowCount(), 12);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 12 件 (%1)").arg(path));
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("twelve.def[*] - 休日定義エディタ"));
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(prompts_.Last("open").Detail, dir_.path());  // the first dialog starts in the folder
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
            QStringLiteral("イベント定義: 3 件 (%1)　インポート: 2 件を取り込み、2 行を読み飛ばしました").arg(csv));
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

TEST_F(FileCommandsTest, ImportOfAUtf8FileNamesTheLinesItCannotTake) {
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
  EXPECT_NE(RowOf("桜"), -1);
  EXPECT_TRUE(
      Window().StatusText().endsWith(QStringLiteral("インポート(UTF-8): 2 件を取り込み、2 行を読み飛ばしました")));
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text,
            QStringLiteral("次の 2 行は文字を読めないため取り込みませんでした。\nファイル: %1\n"
                           "2 行目: 「😀」はシフトJIS (コードページ932) にない文字です\n"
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
  EXPECT_TRUE(Window().StatusText().endsWith(QStringLiteral("インポート: 1 件を取り込み、2 行を読み飛ばしました")));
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
