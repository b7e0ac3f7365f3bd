// The two CSV import commands through their dialog: the mapping the dialog starts from, the
// mapping chosen is what is imported (one step), the last mapping is kept in the settings, and a
// cancelled dialog changes nothing.
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/document/rule_document.h"
#include "common/clock.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

// An address-book export as people have it: a header, names with blanks, ISO dates, UTF-8.
const char kContacts[] = "Name,Birthday,Notes\r\n山田 太郎,1980-05-03,友人\r\nJane Doe,--04-01,\r\nNo Date,,x\r\n";

class ImportCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(InFolder("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1, 194807)});
    Start();
  }

  // Writes bytes as they are (no conversion).
  void WriteRaw(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Runs an import command on path, answering its dialog with choose.
  void Import(QAction* command, const QString& path,
              std::function<std::optional<TImportMapping>(const std::string&, const TImportMapping&)> choose) {
    prompts_.OpenFiles = {Chosen(path, 1)};
    prompts_.ImportMappings = {std::move(choose)};
    command->trigger();
  }
};

TEST_F(ImportCommandsTest, AnExportedCsvComesInWithTheColumnsItsHeaderNames) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  const QString csv = InFolder("contacts.csv");
  WriteRaw(csv, kContacts);
  Import(Actions().ImportBirthdays, csv, TScriptedPrompts::AcceptImport());
  ASSERT_EQ(prompts_.ImportStarts.size(), 1u);
  const TImportMapping start = prompts_.ImportStarts[0];
  EXPECT_EQ(start.Layout, TImportLayout::Columns);
  EXPECT_TRUE(start.Header);
  EXPECT_EQ(start.DateColumn, 1);
  EXPECT_EQ(start.NameColumn, 0);
  EXPECT_EQ(start.CommentColumn, 2);
  EXPECT_EQ(start.Encoding, TFileEncoding::Utf8);
  EXPECT_EQ(start.Repeat, TImportRepeat::Yearly);
  ASSERT_EQ(prompts_.ImportPurposes.size(), 1u);
  EXPECT_EQ(prompts_.ImportPurposes[0], TImportPurpose::Birthdays) << "誕生日DB... proposes yearly rules";

  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "Jane Doe", "山田 太郎"}));
  const THolidayData& yamada = *Rules().Items(RowOf("山田 太郎"));
  EXPECT_EQ(yamada.StartYM, 198005u);
  EXPECT_EQ(Cp932ToUtf8(yamada.Comment), "友人");
  EXPECT_EQ(Rules().Items(RowOf("Jane Doe"))->StartYM, 202304u) << "a birthday without a year: this year";
  EXPECT_TRUE(
      Window().StatusText().endsWith(QStringLiteral("インポート(UTF-8): 2 件を取り込み、1 行を読み飛ばしました")));
  EXPECT_EQ(Window().UndoStack()->count(), 1);
  // The mapping is kept for the next import.
  EXPECT_EQ(ImportMappingFromText(settings_.ImportMapping), [&] {
    TImportMapping kept = start;
    kept.Encoding.reset();
    return kept;
  }());
}

// What an import loses is said: the status line counts the rules taken, the lines joined, the
// rules replaced and the names changed; a rule of the list replaced by another is named.
TEST_F(ImportCommandsTest, TheSummarySaysWhatTheImportReplacedJoinedAndChanged) {
  const QString csv = InFolder("holidays.csv");
  // 元日 of the list (kind 祝日 from 1948) is another identity than the import's (kind 年数付
  // from 2020); the second import replaces the first import's 元日, whose comment differs.
  WriteRaw(csv, "Date,Name,Notes\r\n2020-01-01,元日,a\r\n2020-01-02,Shōwa,\r\n2020-01-03,Shōwa,\r\n");
  Import(Actions().ImportEvents, csv, [](const std::string&, const TImportMapping& start) {
    TImportMapping yearly = start;
    yearly.Repeat = TImportRepeat::Yearly;
    yearly.Kind = rkAnniversary;
    return std::optional<TImportMapping>(yearly);
  });
  EXPECT_TRUE(Window().StatusText().endsWith(
      QStringLiteral("インポート(UTF-8): 2 件を取り込み (3 行から)、2 件の名前を変更、0 行を読み飛ばしました")))
      << Window().StatusText().toStdString();
  EXPECT_EQ(prompts_.Count("message"), 0) << "nothing of the list was replaced";
  ASSERT_NE(RowOf("Showa"), -1);
  EXPECT_EQ(Rules().Items(RowOf("Showa"))->DaySpec, DayBit(2) | DayBit(3)) << "the two lines joined";

  WriteRaw(csv, "Date,Name,Notes\r\n2020-01-01,元日,b\r\n");
  Import(Actions().ImportEvents, csv, [](const std::string&, const TImportMapping& start) {
    TImportMapping yearly = start;
    yearly.Repeat = TImportRepeat::Yearly;
    yearly.Kind = rkAnniversary;
    return std::optional<TImportMapping>(yearly);
  });
  EXPECT_TRUE(Window().StatusText().endsWith(
      QStringLiteral("インポート(UTF-8): 1 件を取り込み、1 件を置き換え、0 行を読み飛ばしました")))
      << Window().StatusText().toStdString();
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text,
            QStringLiteral("次の 1 件のルールを、種別・開始・名前が同じインポートのルールで置き換えました。\n"
                           "元日 (年数付、2020/01 から): 2 行目のルール"));
  THolidayOp op;
  for (int i = 0; i < Rules().Count(); ++i) {
    op.Read(Rules().Items(i));
    if (op.GetField(rfKind) == rkAnniversary && Cp932ToUtf8(Rules().Items(i)->Name) == "元日") {
      EXPECT_EQ(Cp932ToUtf8(Rules().Items(i)->Comment), "b");
    }
  }
}

// Lines taken with bytes the encoding cannot read, or cut short at a 0x00 byte, are named after
// the import too: the dialog warned only of the lines it previewed.
TEST_F(ImportCommandsTest, LinesTakenWithBadBytesAreNamed) {
  const QString csv = InFolder("bytes.csv");
  WriteRaw(csv, std::string("Date,Name,Notes\r\n2020-01-01,a,x\0y\r\n2020-01-02,b\xFF,\r\n", 51));
  Import(Actions().ImportEvents, csv,
         [](const std::string&, const TImportMapping& start) { return std::optional<TImportMapping>(start); });
  EXPECT_NE(RowOf("a"), -1);
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text,
            QStringLiteral("2 行目にシフトJISとして読めないバイトがあります (全 2 行)。文字コードを選び直してください。"));
}

TEST_F(ImportCommandsTest, LinesAfterTheEndMarkAreNamed) {
  const QString csv = InFolder("ended.csv");
  WriteRaw(csv, "Date,Name\r\n2020-01-01,a\r\n\x1A" "2020-01-02,b\r\n2020-01-03,c\r\n");
  Import(Actions().ImportEvents, csv,
         [](const std::string&, const TImportMapping& start) { return std::optional<TImportMapping>(start); });
  EXPECT_NE(RowOf("a"), -1);
  EXPECT_EQ(RowOf("b"), -1);
  ASSERT_EQ(prompts_.Count("message"), 1);
  EXPECT_EQ(prompts_.Last("message").Text, QStringLiteral("3 行目の終了記号 (0x1A) より後の 2 行は読み込みません。"));
}

TEST_F(ImportCommandsTest, TheMappingChosenIsImportedAndOfferedNextTime) {
  const QString csv = InFolder("contacts.csv");
  WriteRaw(csv, kContacts);
  TImportMapping chosen;
  Import(Actions().ImportEvents, csv, [&](const std::string& bytes, const TImportMapping& start) {
    EXPECT_EQ(bytes, kContacts);  // the dialog shows the file as it is
    chosen = start;
    chosen.CommentColumn.reset();
    chosen.Kind = rkGeneral;
    return chosen;
  });
  ASSERT_EQ(Names(), (std::vector<std::string>{"元日", "Jane Doe", "山田 太郎"}));
  EXPECT_EQ(KindOf(*Rules().Items(RowOf("山田 太郎"))), static_cast<uint32_t>(rkGeneral));
  EXPECT_EQ(Rules().Items(RowOf("山田 太郎"))->Comment, "");

  // The next import of such a file starts from that mapping (the encoding is the file's own).
  Import(Actions().ImportBirthdays, csv, [](const std::string&, const TImportMapping&) { return std::nullopt; });
  ASSERT_EQ(prompts_.ImportStarts.size(), 2u);
  EXPECT_EQ(prompts_.ImportStarts[1], chosen);
}

TEST_F(ImportCommandsTest, ACancelledDialogChangesNothing) {
  const QString csv = InFolder("events.txt");
  WriteText(csv, "1/20,誕生日,1990,メモ\r\n");
  const QString status = Window().StatusText();
  Import(Actions().ImportEvents, csv, [](const std::string&, const TImportMapping&) { return std::nullopt; });
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日"}));
  EXPECT_EQ(Window().StatusText(), status);
  EXPECT_EQ(Window().UndoStack()->count(), 0);
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(settings_.ImportMapping, "");
}

// A file in an old layout starts with the command's preset: OK imports it as it always was,
// whatever the settings hold.
TEST_F(ImportCommandsTest, OldLayoutsStartWithTheirPresets) {
  struct TCase {
    const char* Label;
    QAction* TMainActions::*Command;
    const char* Text;
    TImportMapping Preset;
    const char* Stored;
  };
  const std::vector<TCase> cases = {
      {"events", &TMainActions::ImportEvents, "1/20,誕生日,1990,メモ\r\n", EventsPreset(rkAnniversary), ""},
      {"birthdays", &TMainActions::ImportBirthdays, "1,山田太郎,ヤマダタロウ,1970/04/05,x,y\r\n",
       BirthdaysPreset(rkAnniversary), ""},
      {"a stored mapping that is none", &TMainActions::ImportEvents, "2/3,節分の会,2001\r\n",
       EventsPreset(rkAnniversary), "1,2,x"},
      {"a stored mapping that fits worse", &TMainActions::ImportEvents, "3/3,雛祭り,2002\r\n",
       EventsPreset(rkAnniversary), "0,1,0,-1,-1,1,6"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    settings_.ImportMapping = c.Stored;
    const QString path = InFolder("old.txt");
    WriteText(path, c.Text);
    prompts_.ImportStarts.clear();
    Import(Actions().*c.Command, path, TScriptedPrompts::AcceptImport());
    TImportMapping expected = c.Preset;
    expected.Encoding = TFileEncoding::Cp932;
    ASSERT_EQ(prompts_.ImportStarts.size(), 1u);
    EXPECT_EQ(prompts_.ImportStarts[0], expected);
    EXPECT_EQ(settings_.ImportMapping, ImportMappingText(c.Preset));
  }
  EXPECT_EQ(Rules().Count(), 5);
}

// Files of more than 20,000 lines are read with a progress dialog. キャンセル leaves the rules,
// the steps, the file and its modified state as they were; a read that runs to its end is taken
// as a short one is.
class LongReadTest : public ImportCommandsTest {
 protected:
  static constexpr int kLines = 25000;

  // The state キャンセル must leave alone.
  struct TState {
    std::vector<std::string> Names;
    int Steps;
    QString Title;
    bool Modified;
    QString Status;
    bool operator==(const TState&) const = default;
  };
  TState State() {
    return {Names(), Window().UndoStack()->count(), Window().windowTitle(), Window().IsModified(),
            Window().StatusText()};
  }
  // A definition file of kLines rules.
  QString LongDefinition() {
    std::vector<THolidayData> rules;
    for (int i = 0; i < kLines; ++i) rules.push_back(Rule(rkGeneral, "r" + std::to_string(i), 1 + i % 12, 1 + i % 28));
    THolidays file;
    file.AddRules(rules);
    const QString path = InFolder("long.def");
    file.SaveToFile(CorePath(path));
    return path;
  }
};

TEST_F(LongReadTest, OpenAndMergeShowProgressAndCancelChangesNothing) {
  const QString path = LongDefinition();
  Select({0});
  Actions().Mark->trigger();  // a change: modified, one step
  struct TCase {
    const char* Label;
    QAction* TMainActions::*Command;
    int Count;  // rules after the read ran to its end
  };
  for (const TCase& c :
       {TCase{"merge", &TMainActions::Merge, kLines + 1}, TCase{"open", &TMainActions::Open, kLines}}) {
    SCOPED_TRACE(c.Label);
    const TState before = State();
    if (c.Command == &TMainActions::Open) prompts_.SaveChoices = {TSaveChoice::Discard, TSaveChoice::Discard};
    prompts_.OpenFiles = {Chosen(path)};
    prompts_.Progress = {10000};
    (Actions().*c.Command)->trigger();
    EXPECT_EQ(prompts_.Last("progress").Text, QStringLiteral("ファイルを読み込んでいます...\n%1").arg(path));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(prompts_.Count("error"), 0);

    prompts_.OpenFiles = {Chosen(path)};
    prompts_.Progress = {std::nullopt};
    (Actions().*c.Command)->trigger();
    EXPECT_EQ(Rules().Count(), c.Count);
    EXPECT_EQ(prompts_.ProgressTotals.back(), kLines);
    EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: %1 件 (%2)").arg(c.Count).arg(path));
    if (c.Command == &TMainActions::Merge) {
      EXPECT_EQ(Window().UndoStack()->count(), 2);
      Actions().Undo->trigger();  // one step
      EXPECT_EQ(Names(), before.Names);
    } else {
      EXPECT_EQ(Window().UndoStack()->count(), 0);
      EXPECT_FALSE(Window().IsModified());
      EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("long.def")));
    }
  }
}

TEST_F(LongReadTest, ALongImportShowsProgressAndCancelChangesNothing) {
  std::string text;
  for (int i = 0; i < kLines; ++i)
    text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + ",e" + std::to_string(i) + ",2000\r\n";
  const QString csv = InFolder("long.txt");
  WriteText(csv, text);
  const TState before = State();
  prompts_.Progress = {5000};
  Import(Actions().ImportEvents, csv, TScriptedPrompts::AcceptImport());
  EXPECT_EQ(prompts_.Last("progress").Text, QStringLiteral("インポートしています...\n%1").arg(csv));
  EXPECT_EQ(State(), before);
  EXPECT_EQ(settings_.ImportMapping, "");

  prompts_.Progress = {std::nullopt};
  Import(Actions().ImportEvents, csv, TScriptedPrompts::AcceptImport());
  EXPECT_EQ(Rules().Count(), kLines + 1);
  EXPECT_EQ(prompts_.ProgressTotals.back(), kLines);
  EXPECT_EQ(Window().UndoStack()->count(), 1);
  EXPECT_TRUE(Window().StatusText().endsWith(
      QStringLiteral("インポート(シフトJIS): %1 件を取り込み、0 行を読み飛ばしました").arg(kLines)));
  Actions().Undo->trigger();
  EXPECT_EQ(Names(), before.Names);
  Actions().Redo->trigger();
  EXPECT_EQ(Rules().Count(), kLines + 1);
}

// The program's progress dialog: the work runs on another thread while the dialog shows; its
// キャンセル stops the work at its next step; an error of the work comes back to the caller.
TEST(WidgetProgress, RunsToTheEndIsCancelledOrRaisesTheWorksError) {
  TWidgetPrompts prompts;
  QWidget window;
  window.show();
  const std::thread::id caller = std::this_thread::get_id();
  int steps = 0;
  EXPECT_TRUE(prompts.RunWithProgress(&window, QStringLiteral("x"), [&](TProgress& progress) {
    EXPECT_NE(std::this_thread::get_id(), caller);
    for (steps = 0; steps < 100; ++steps) progress.Step(steps, 100);
  }));
  EXPECT_EQ(steps, 100);

  QTimer::singleShot(100, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
        EXPECT_EQ(dialog->labelText(), QStringLiteral("読み込み"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
          if (button->text() == QStringLiteral("キャンセル")) button->click();
        }
      }
    }
  });
  bool stopped = false;
  EXPECT_FALSE(prompts.RunWithProgress(&window, QStringLiteral("読み込み"), [&](TProgress& progress) {
    try {
      for (int i = 0;; ++i) {
        progress.Step(i, 1000000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    } catch (const TWorkCancelled&) {
      stopped = true;
      throw;
    }
  }));
  EXPECT_TRUE(stopped);

  EXPECT_THROW(
      prompts.RunWithProgress(&window, QStringLiteral("x"), [](TProgress&) { throw std::runtime_error("読めません"); }),
      std::runtime_error);
}

}  // namespace
}  // namespace hol::test
