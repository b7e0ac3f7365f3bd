// The file commands of the main window: new, open, merge, save, both imports, a dropped file and
// a file opened from outside, with the unsaved-changes question and the status line.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <cerrno>
#include <cstring>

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
  // Saving proposes the file opened.
  prompts_.SaveFiles = {std::nullopt};
  Actions().Save->trigger();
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
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 0 件 ()"));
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
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 0 件 ()"));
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
  EXPECT_EQ(prompts_.Last("save").Detail, dir_.path());  // nothing opened yet: the folder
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

// Someone else changed the file since it was opened here: saving over it asks first, and only
// then; a save to another file, or over a file unchanged since, asks nothing.
TEST_F(FileCommandsTest, SavingOverAFileChangedOnDiskAsksFirst) {
  const QString path = InFolder("twelve.def");
  const QString question = QStringLiteral("ファイルが他で変更されています。上書きしますか?");
  prompts_.OpenFiles = {Chosen(path)};
  Actions().Open->trigger();
  Change();
  WriteDefinition(path, {Rule(rkGeneral, "他で", 3, 3)});
  const QByteArray theirs = ReadBytes(path);

  prompts_.SaveFiles = {Chosen(path)};
  prompts_.Confirms = {false};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, question);
  EXPECT_EQ(ReadBytes(path), theirs) << "declined: their file stays";
  EXPECT_TRUE(Window().IsModified());

  prompts_.SaveFiles = {Chosen(path)};
  prompts_.Confirms = {true};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Count("confirm"), 2);
  EXPECT_FALSE(Window().IsModified());
  THolidays saved;
  saved.LoadFromFile(CorePath(path));
  EXPECT_EQ(saved.Count(), 12);

  // Unchanged since this save: no question.
  Change();
  prompts_.SaveFiles = {Chosen(path)};
  Actions().Save->trigger();
  EXPECT_FALSE(Window().IsModified());
  // Another file changed on disk is no concern of this one.
  Change();
  WriteDefinition(InFolder("other.def"), {});
  prompts_.SaveFiles = {Chosen(InFolder("other.def"))};
  Actions().Save->trigger();
  EXPECT_EQ(prompts_.Count("confirm"), 2);
  EXPECT_FALSE(Window().IsModified());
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
  THolidayOp op(Rules().Items(row));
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
  THolidayOp op(Rules().Items(1));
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
