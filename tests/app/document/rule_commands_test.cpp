// Adding and editing rules through the rule dialog: duplicates refused, the list sorted only when
// the order can change, the edited rule staying selected.
#include "app/calendar/calendar_page.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

// The fixture loads a 元日 holiday and three general rules on 3/3, so the list starts 元日, b-rule,
// d-rule, f-rule, and names decide their order.
class RuleCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The definition is written before Start, so the window opens with these rules.
    WriteDefinition(InFolder("Holiday.def"),
                    {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkGeneral, "b-rule", 3, 3, 0, "c"),
                     Rule(rkGeneral, "d-rule", 3, 3), Rule(rkGeneral, "f-rule", 3, 3)});
    Start();
  }

  // The rule at a row as it is now.
  THolidayData At(int row) { return *Rules().Items(row); }
};

TEST_F(RuleCommandsTest, AddStoresTheDialogsRuleSortedAndSelected) {
  // c-rule sorts between b-rule and d-rule, so it lands at row 2 and becomes the only selected
  // row.
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "c-rule", 3, 3))};
  Actions().Add->trigger();
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの追加"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "b-rule", "c-rule", "d-rule", "f-rule"}));
  EXPECT_EQ(List()->model()->rowCount(), 5);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
  EXPECT_TRUE(Window().IsModified());
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 5 件"));
}

TEST_F(RuleCommandsTest, AddRefusesADuplicateButTakesAnotherStart) {
  // The day differs from the stored d-rule, but kind, start and name match, so the day plays no
  // part in the duplicate check.
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "d-rule", 7, 7))};  // same kind, start and name
  Actions().Add->trigger();
  EXPECT_EQ(prompts_.Last("error").Text, QStringLiteral("件名およびタイプが重複しています！"));
  EXPECT_EQ(Rules().Count(), 4);
  EXPECT_FALSE(Window().IsModified());

  // A different start makes a different key, so this d-rule is stored.
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "d-rule", 3, 3, 202001))};
  Actions().Add->trigger();
  EXPECT_EQ(Rules().Count(), 5);
  // Still one error: the second add raised none.
  EXPECT_EQ(prompts_.Count("error"), 1);
}

TEST_F(RuleCommandsTest, AddCancelledOrWithoutANameStoresNothing) {
  // The first dialog is cancelled and the second gives a rule with an empty name; neither may
  // store anything or set the modified flag.
  prompts_.Dialogs = {[](QDialog&) { return false; }, DialogGiving(Rule(rkGeneral, "", 3, 3))};
  Actions().Add->trigger();
  Actions().Add->trigger();
  EXPECT_EQ(Rules().Count(), 4);
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(RuleCommandsTest, TheCalendarAsksToAddARuleOnADay) {
  // The calendar page is made current so the test can check the add leaves it there.
  Window().PageControl()->setCurrentWidget(Window().CalendarPage());
  prompts_.Dialogs = {DialogGiving(Rule(rkPeriodic, "day rule", 5, 20, 202405))};
  emit Window().CalendarPage()->addRuleRequested(EncodeDate(2024, 5, 20));
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの追加"));
  EXPECT_NE(RowOf("day rule"), -1);
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().CalendarPage());  // stays there
}

// A comment is not part of the sort key, so the row must not move.
TEST_F(RuleCommandsTest, EditOfTheCommentKeepsTheRowInPlace) {
  Select({1});
  const THolidayData* rule = Rules().Items(1);
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Comment = "new comment"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの編集"));
  // Same pointer: the stored rule was changed in place, not removed and inserted again.
  EXPECT_EQ(Rules().Items(1), rule);
  EXPECT_EQ(Cp932ToUtf8(rule->Comment), "new comment");
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
  EXPECT_TRUE(Window().IsModified());
  // The list model must show the new comment without a re-sort.
  EXPECT_EQ(List()->model()->index(1, lcComment).data().toString(), QStringLiteral("new comment"));
}

// b-rule renamed to z-rule sorts to the end, row 3, and the selection and current index follow it
// there.
TEST_F(RuleCommandsTest, EditOfTheNameSortsAndTheRuleStaysSelected) {
  Select({1});
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Name = "z-rule"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "d-rule", "f-rule", "z-rule"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3}));
  EXPECT_EQ(List()->currentIndex().row(), 3);
}

// The other selected rules stay selected where the move puts them, down the list or up.
TEST_F(RuleCommandsTest, AnEditThatMovesARuleKeepsTheOtherSelectedRulesSelected) {
  // b-rule leaves row 1 for row 3, d-rule moves up from 2 to 1, and both stay selected; the
  // current row follows the edited rule.
  Select({1, 2});  // b-rule is edited, d-rule moves up past it
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Name = "z-rule"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "d-rule", "f-rule", "z-rule"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(List()->currentIndex().row(), 3);

  // List is now 元日, d, f, z: f-rule becomes zz-rule at row 3, and z-rule moves up to row 2, so the
  // selection again covers rows 2 and 3.
  Select({2, 3});  // f-rule is edited past z-rule, which moves up into its row
  prompts_.Dialogs = {DialogChanging(At(2), [](THolidayData& r) { r.Name = "zz-rule"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "d-rule", "z-rule", "zz-rule"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3}));
  EXPECT_EQ(List()->currentIndex().row(), 3);

  // 0-rule sorts before d-rule, so the edited rule goes to row 1, d-rule moves to row 2 and out of
  // the selection, and zz-rule stays selected at row 3.
  Select({2, 3});  // z-rule is edited up past d-rule, which moves down; zz-rule stays
  prompts_.Dialogs = {DialogChanging(At(2), [](THolidayData& r) { r.Name = "0-rule"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "0-rule", "d-rule", "zz-rule"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(List()->currentIndex().row(), 1);
}

// After the rename the list is 元日, d, e, f; Delete must act on the edited rule at its new row, as
// the confirm text names e-rule.
TEST_F(RuleCommandsTest, DeleteRightAfterAnEditDeletesTheEditedRule) {
  Select({1});
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Name = "e-rule"; })};
  Actions().Edit->trigger();
  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, QStringLiteral("e-rule を削除してよかですか？"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "d-rule", "f-rule"}));
}

// Renaming b-rule to d-rule gives the key of an existing rule; the edit is refused, the rule, flag
// and selection are unchanged.
TEST_F(RuleCommandsTest, EditIntoAnotherRulesKeyIsRefused) {
  Select({1});
  const THolidayData before = At(1);
  prompts_.Dialogs = {DialogChanging(At(1), [](THolidayData& r) { r.Name = "d-rule"; })};
  Actions().Edit->trigger();
  EXPECT_EQ(prompts_.Last("error").Text, QStringLiteral("件名およびタイプが重複しています！"));
  EXPECT_EQ(At(1), before);
  EXPECT_FALSE(Window().IsModified());
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
}

TEST_F(RuleCommandsTest, EditUnchangedOrCancelledLeavesTheRuleAndTheFlag) {
  Select({2});
  const THolidayData before = At(2);
  // The first dialog returns the rule unchanged; the duplicate check must skip the rule being
  // edited, or it would report itself.
  prompts_.Dialogs = {DialogGiving(before), [](QDialog&) { return false; }};
  Actions().Edit->trigger();  // OK without a change: the rule is found as itself, no error
  Actions().Edit->trigger();  // キャンセル
  EXPECT_EQ(At(2), before);
  EXPECT_EQ(prompts_.Count("error"), 0);
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(RuleCommandsTest, EditWithoutSelectionOpensNoDialog) {
  // Called directly with no row selected: no dialog opens, and the Edit action is disabled.
  Window().EditRule();
  EXPECT_EQ(prompts_.Count("dialog"), 0);
  EXPECT_FALSE(Actions().Edit->isEnabled());
}

TEST_F(RuleCommandsTest, KeysOfAddAndEdit) {
  // Activate gives the list focus, so the key clicks reach its shortcuts.
  Activate();
  // Ctrl+A adds (it does not select every row), Insert adds.
  prompts_.Dialogs = {[](QDialog&) { return false; }, [](QDialog&) { return false; }};
  QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(List(), Qt::Key_Insert);
  EXPECT_EQ(prompts_.Count("dialog"), 2);
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの追加"));
  // Ctrl+A is bound to add here, so no row may be selected by it.
  EXPECT_TRUE(SelectedRows().empty());
  // Ctrl+E and End edit the selected rule.
  Select({2});
  prompts_.Dialogs = {[](QDialog&) { return false; }, [](QDialog&) { return false; }};
  QTest::keyClick(List(), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(List(), Qt::Key_End);
  EXPECT_EQ(prompts_.Count("dialog"), 4);
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの編集"));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));  // End did not move to the last row
}

}  // namespace
}  // namespace hol::test
