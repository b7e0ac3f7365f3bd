// Undo and redo in the main window: every command that changes the rules is one step that gives
// back exactly the rules before it (as saved bytes), and the modified mark with them.
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUndoStack>
#include <functional>

#include "app/document/rule_document.h"
#include "app/interchange/official_check_dialog.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

class UndoRedoTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(InFolder("Holiday.def"),
                    {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkGeneral, "b-rule", 3, 3, 0, "c"),
                     Rule(rkGeneral, "d-rule", 3, 3), Rule(rkGeneral, "f-rule", 3, 3),
                     Rule(rkAnniversary, "誕生日", 5, 5, 199005, "old comment")});
    Start();
  }

  // The rules as a definition file holds them (the collection's own writer).
  QByteArray Saved() {
    const QString path = InFolder("state.def");
    Rules().SaveToFile(CorePath(path));
    return ReadBytes(path);
  }
  // The rule at a row as it is now.
  THolidayData At(int row) { return *Rules().Items(row); }
  // The rows that are selected.
  std::vector<int> Selection() { return SelectedRows(); }
};

// A command of the table: its name on the undo stack and what the user does.
struct TCommandCase {
  const char* Step;
  std::function<void()> Run;
};

TEST_F(UndoRedoTest, EachCommandIsUndoneAndRedoneExactly) {
  WriteText(InFolder("events.txt"),
            "5/5,誕生日,1990,新しいメモ\r\n"  // replaces the rule of the same kind, start and name
            "1/20,記念,2001\r\nbad line\r\n7/7,七夕の会,1999\r\n");
  WriteText(InFolder("birthdays.txt"), "1,山田太郎,ヤマダ,1970/04/05,x,y\r\n");
  WriteDefinition(InFolder("more.def"),
                  {Rule(rkHoliday, "元日", 1, 1, 194807, "merged"), Rule(rkDayOff, "休み", 8, 13)});
  WriteText(InFolder("calendar.ics"),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n"
            "BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Meeting\r\n"
            "DTSTART;VALUE=DATE:20240315\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:2@test\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Anniversary\r\n"
            "DTSTART;VALUE=DATE:20100612\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  // The government's list of 2019 as far as these rules go, and two days more of two months.
  WriteText(InFolder("syukujitsu.csv"),
            "国民の祝日・休日月日,国民の祝日・休日名称\r\n2019/1/1,元日\r\n2019/8/13,休日\r\n"
            "2019/12/27,御用納めの翌日\r\n");
  const std::vector<TCommandCase> cases = {
      {"追加",
       [this] {
         prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "c-rule", 3, 3))};
         Actions().Add->trigger();
       }},
      {"編集",  // only the comment: the row stays
       [this] {
         Select({1});
         prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Comment = "x"; })};
         Actions().Edit->trigger();
       }},
      {"編集",  // the name: the rules are sorted again
       [this] {
         Select({1});
         prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Name = Sjis("z-rule"); })};
         Actions().Edit->trigger();
       }},
      {"削除",
       [this] {
         Select({0, 2, 4});
         prompts_.Confirms = {true};
         Actions().Delete->trigger();
       }},
      {"■マーク",
       [this] {
         Select({3});
         Actions().Mark->trigger();
       }},
      {"インポート",
       [this] {
         prompts_.OpenFiles = {Chosen(InFolder("events.txt"), 1)};
         prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
         Actions().ImportEvents->trigger();
       }},
      {"インポート",
       [this] {
         prompts_.OpenFiles = {Chosen(InFolder("birthdays.txt"), 1)};
         prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
         Actions().ImportBirthdays->trigger();
       }},
      {"結合",
       [this] {
         prompts_.OpenFiles = {Chosen(InFolder("more.def"))};
         Actions().Merge->trigger();
       }},
      {"インポート (iCalendar)",
       [this] {
         prompts_.OpenFiles = {Chosen(InFolder("calendar.ics"))};
         Actions().ImportIcs->trigger();
       }},
      {"不足分を追加",  // two rules, one step
       [this] {
         prompts_.OpenFiles = {Chosen(InFolder("syukujitsu.csv"))};
         prompts_.Dialogs = {[](QDialog& dialog) {
           auto& report = dynamic_cast<TOfficialCheckDialog&>(dialog);
           report.AddButton()->click();
           return report.result() == QDialog::Accepted;
         }};
         Actions().OfficialCheck->trigger();
       }},
      {"新規", [this] { Actions().New->trigger(); }},
  };
  QUndoStack& stack = *Window().UndoStack();
  EXPECT_FALSE(Actions().Undo->isEnabled());
  for (const TCommandCase& command : cases) {
    SCOPED_TRACE(command.Step);
    const QByteArray before = Saved();
    const int index = stack.index();
    command.Run();
    const QByteArray after = Saved();
    ASSERT_NE(after, before);
    ASSERT_EQ(stack.index(), index + 1);  // one step
    EXPECT_EQ(stack.undoText(), QString::fromUtf8(command.Step));
    EXPECT_TRUE(Actions().Undo->isEnabled());
    const bool modified = Window().IsModified();
    EXPECT_EQ(modified, std::string(command.Step) != "新規");  // an empty new list has nothing to save

    Actions().Undo->trigger();
    EXPECT_EQ(Saved(), before);
    // Back to the rules read at start; after 新規 they are no longer the document's (the new,
    // empty list is).
    EXPECT_EQ(Window().IsModified(), !modified);
    EXPECT_EQ(List()->model()->rowCount(), Rules().Count());
    EXPECT_TRUE(Actions().Redo->isEnabled());

    Actions().Redo->trigger();
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Window().IsModified(), modified);
    EXPECT_TRUE(Window().StatusText().startsWith(QStringLiteral("イベント定義: %1 件").arg(Rules().Count())));

    Actions().Undo->trigger();
    EXPECT_EQ(Saved(), before);
  }
}

TEST_F(UndoRedoTest, UndoingBackToTheLastSaveClearsTheModifiedMark) {
  Select({1});
  Actions().Mark->trigger();
  prompts_.SaveFiles = {Chosen(InFolder("saved.def"))};
  Actions().Save->trigger();
  EXPECT_FALSE(Window().IsModified());
  Select({2});
  Actions().Mark->trigger();
  EXPECT_TRUE(Window().IsModified());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("saved.def[*] - 休日定義エディタ"));

  Actions().Undo->trigger();  // the rules as saved
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(Saved(), ReadBytes(InFolder("saved.def")));
  Actions().Undo->trigger();  // before the save
  EXPECT_TRUE(Window().IsModified());
  Actions().Redo->trigger();
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(UndoRedoTest, AnUndoneImportRemovesWhatItAddedAndGivesBackWhatItReplaced) {
  WriteText(InFolder("events.txt"), "5/5,誕生日,1990,新しいメモ\r\n1/20,記念,2001\r\n");
  const QByteArray before = Saved();
  prompts_.OpenFiles = {Chosen(InFolder("events.txt"), 1)};
  prompts_.ImportMappings = {TScriptedPrompts::AcceptImport()};
  Actions().ImportEvents->trigger();
  ASSERT_EQ(Rules().Count(), 6);
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(RowOf("誕生日"))->Comment), "新しいメモ");

  Actions().Undo->trigger();
  EXPECT_EQ(Rules().Count(), 5);
  EXPECT_EQ(RowOf("記念"), -1);
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(RowOf("誕生日"))->Comment), "old comment");
  EXPECT_EQ(Saved(), before);
  // The rule given back is shown selected; after the redo, both rules the import put in.
  EXPECT_EQ(Selection(), (std::vector<int>{RowOf("誕生日")}));
  Actions().Redo->trigger();
  std::vector<int> imported = {RowOf("誕生日"), RowOf("記念")};
  std::sort(imported.begin(), imported.end());
  EXPECT_EQ(Selection(), imported);
}

TEST_F(UndoRedoTest, ASortAfterARuleWasMarkedInPlaceIsUndoneToTheExactOrder) {
  // "■" puts f-rule out of order (a mark does not sort); the next add sorts it away.
  Select({3});
  Actions().Mark->trigger();
  const QByteArray marked = Saved();
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "e-rule", 3, 3))};
  Actions().Add->trigger();
  ASSERT_NE(RowOf("■f-rule"), 3);
  Actions().Undo->trigger();
  EXPECT_EQ(Saved(), marked);
  EXPECT_EQ(RowOf("■f-rule"), 3);
  Actions().Undo->trigger();
  EXPECT_EQ(RowOf("f-rule"), 3);
  Actions().Redo->trigger();
  Actions().Redo->trigger();
  EXPECT_NE(RowOf("e-rule"), -1);
  EXPECT_NE(RowOf("■f-rule"), 3);
}

TEST_F(UndoRedoTest, UndoneDeleteSelectsTheRulesItGaveBack) {
  Select({1, 3});
  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_TRUE(Selection().empty());
  Actions().Undo->trigger();
  EXPECT_EQ(Selection(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(Actions().Delete->isEnabled());
  Actions().Redo->trigger();
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(Rules().Count(), 3);
}

// 新規 and 復元 name another file than the rules had: undone, the document names the file it had
// before; done again, the file of the step (none after 新規), each time with the modified mark of
// that state, so that 上書き保存 never writes the list over another file without a dialog.
TEST_F(UndoRedoTest, NewAndRestoreGiveTheFileNameBackWhenUndoneAndTakeTheirsWhenRedone) {
  const QString kept = InFolder("kept.def");
  const QString restored = InFolder("e.def");
  struct TCase {
    const char* Step;
    std::function<void()> Run;
    int Count;         // rules after the step
    QString Path;      // the document's file after it
    bool Modified;     // after it
    QString Proposed;  // what 上書き保存's dialog proposes after it
    bool UndoneModified;
  };
  const std::vector<TCase> cases = {
      {"新規", [this] { Actions().New->trigger(); }, 0, QString(), false, kept, true},
      {"復元",
       [&] {
         THolidays recovered;
         recovered.AddOrReplace(Rule(rkGeneral, "recovered", 6, 6));
         Window().Document().RestoreRecovered(recovered, restored);
       },
       1, restored, true, restored, false},
  };
  const auto title = [](const QString& path) {
    return path.isEmpty() ? QStringLiteral("休日定義エディタ[*]")
                          : QStringLiteral("%1[*] - 休日定義エディタ").arg(QFileInfo(path).fileName());
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Step);
    window_.reset();
    Start();
    prompts_.Asked.clear();
    prompts_.SaveFiles = {Chosen(kept)};
    Actions().Save->trigger();
    const QByteArray saved = ReadBytes(kept);
    c.Run();
    for (const char* phase : {"done", "undone", "redone"}) {
      SCOPED_TRACE(phase);
      if (std::string(phase) == "undone") Actions().Undo->trigger();
      if (std::string(phase) == "redone") Actions().Redo->trigger();
      const bool undone = std::string(phase) == "undone";
      EXPECT_EQ(Rules().Count(), undone ? 5 : c.Count);
      EXPECT_EQ(Window().Document().Path(), undone ? kept : c.Path);
      EXPECT_EQ(Window().windowTitle(), title(undone ? kept : c.Path));
      EXPECT_EQ(Window().IsModified(), undone ? c.UndoneModified : c.Modified);
    }
    prompts_.SaveFiles = {std::nullopt};
    Actions().Save->trigger();
    ASSERT_EQ(prompts_.Count("save"), 2);
    EXPECT_EQ(prompts_.Last("save").Detail, c.Proposed);
    EXPECT_EQ(ReadBytes(kept), saved);
  }
}

TEST_F(UndoRedoTest, NothingChangedIsNoStep) {
  Select({1});
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData&) {})};
  Actions().Edit->trigger();
  EXPECT_EQ(Window().UndoStack()->count(), 0);
  EXPECT_FALSE(Window().IsModified());
}

// A merge that adds nothing is no step either, so that the steps that can be redone stay: undo,
// merge a file whose rules are there already, and redo still works.
TEST_F(UndoRedoTest, AMergeThatChangesNothingKeepsTheStepsToRedo) {
  WriteDefinition(InFolder("same.def"), {Rule(rkGeneral, "d-rule", 3, 3)});
  Select({1});
  Actions().Mark->trigger();
  const QByteArray marked = Saved();
  Actions().Undo->trigger();
  const QByteArray before = Saved();
  ASSERT_TRUE(Window().UndoStack()->canRedo());

  prompts_.OpenFiles = {Chosen(InFolder("same.def"))};
  Actions().Merge->trigger();
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Window().UndoStack()->count(), 1);
  EXPECT_TRUE(Window().UndoStack()->canRedo()) << "a merge that added nothing dropped the redo";
  Actions().Redo->trigger();
  EXPECT_EQ(Saved(), marked);
  EXPECT_FALSE(Window().UndoStack()->canRedo());
}

TEST_F(UndoRedoTest, OpeningAnotherFileForgetsTheSteps) {
  Select({1});
  Actions().Mark->trigger();
  WriteDefinition(InFolder("other.def"), {Rule(rkGeneral, "other", 2, 2)});
  prompts_.SaveChoices = {TSaveChoice::Discard};
  prompts_.OpenFiles = {Chosen(InFolder("other.def"))};
  Actions().Open->trigger();
  EXPECT_EQ(Window().UndoStack()->count(), 0);
  EXPECT_FALSE(Actions().Undo->isEnabled());
  EXPECT_FALSE(Actions().Redo->isEnabled());
}

TEST_F(UndoRedoTest, KeysAndMenus) {
  Activate();
  Select({1});
  Actions().Mark->trigger();
  const QByteArray marked = Saved();
  QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(RowOf("b-rule"), 1);
  QTest::keyClick(List(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Saved(), marked);
  QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Saved(), marked);
  EXPECT_EQ(Actions().Undo->toolTip(), QStringLiteral("元に戻す: ■マーク"));

  // The 編集 menu of the menu bar starts with them.
  QStringList items;
  for (QAction* action : Window().EditMenu()->actions().mid(0, 2)) {
    items << action->text() + QLatin1Char(' ') + action->shortcut().toString();
  }
  EXPECT_EQ(items, QStringList({"元に戻す Ctrl+Z", "やり直し Ctrl+Y"}));
  EXPECT_EQ(Actions().Redo->shortcuts().value(1), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(Window().EditMenu()->title(), QStringLiteral("編集(&E)"));
  EXPECT_TRUE(Window().menuBar()->actions().contains(Window().EditMenu()->menuAction()));
}

}  // namespace
}  // namespace hol::test
