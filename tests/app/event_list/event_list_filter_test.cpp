// The event list's filter line: the rows narrowed by words (whatever the kana, width and case), a
// kind and a month; the commands, the selection and the search on the rows shown; undo and redo
// with a filter on; a rule added or edited that the filter hides; the keys of the filter line and
// Ctrl+F in the list and elsewhere.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QUndoStack>

#include "app/calendar/calendar_page.h"
#include "app/event_list/event_list_filter_bar.h"
#include "controls/diary.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

using TNames = std::vector<std::string>;

class EventListFilterTest : public MainWindowTest {
 public:
  // For the cases' commands.
  using MainWindowTest::Actions;
  using MainWindowTest::prompts_;
  using MainWindowTest::RowOf;
  using MainWindowTest::Rules;
  using MainWindowTest::Window;

  // The names of the rules the list shows, in list order (UTF-8).
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int row = 0; row < List()->model()->rowCount(); ++row) {
      names.push_back(List()->model()->index(row, lcName).data().toString().toStdString());
    }
    return names;
  }

 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(
        InFolder("Holiday.def"),
        {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkGeneral, "カタカナの会", 3, 10),
         Rule(rkGeneral, "ｶﾗｵｹ大会", 5, 5, 0, "ABC"), Rule(rkMemorial, "ＡＢＣ記念", 6, 1),
         Rule(rkDayOff, "夏休み", 8, 13, 0, "お盆 やまだ"), Rule(rkFunction, "会議", 4, 1, 202404, "ヤマダ 司会")});
    Start();
    // Every change the views are told of keeps to Qt's model contract.
    tester_ = std::make_unique<QAbstractItemModelTester>(List()->model(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    Window().CalendarPage()->MonthGrid()->SetDate(EncodeDate(2026, 6, 1));
  }
  void TearDown() override {
    tester_.reset();
    MainWindowTest::TearDown();
  }

  TEventListFilterBar& Bar() { return *Window().FilterBar(); }
  // Sets the filter as the user does: kind and month (0: すべて) first, then the text.
  void Filter(const QString& text, std::optional<TRuleKind> kind = std::nullopt, int month = 0) {
    Bar().KindChoice()->setCurrentIndex(kind ? static_cast<int>(*kind) + 1 : 0);
    Bar().MonthChoice()->setCurrentIndex(month);
    Bar().TextLine()->setText(text);
  }
  // The names among names, in the list's order without a filter.
  TNames InOrder(const TNames& names) {
    TNames ordered;
    for (const std::string& name : Names()) {
      if (std::find(names.begin(), names.end(), name) != names.end()) ordered.push_back(name);
    }
    return ordered;
  }
  // Selects the list rows (not the document's) as a click does.
  void SelectShown(std::initializer_list<int> rows) { Select(rows); }
  QString Count(int shown) const {
    return QStringLiteral("イベント定義: %1 / %2 件").arg(shown).arg(window_->Document().Count());
  }

  std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(EventListFilterTest, WordsKindAndMonthNarrowTheList) {
  struct TCase {
    const char* Text;
    std::optional<TRuleKind> Kind;
    int Month;
    TNames Shown;
  };
  const TCase cases[] = {
      {"かたかな", {}, 0, {"カタカナの会"}},       // hiragana finds katakana
      {"からおけ", {}, 0, {"ｶﾗｵｹ大会"}},           // and half-width katakana
      {"abc", {}, 0, {"ｶﾗｵｹ大会", "ＡＢＣ記念"}},  // the comment too; full width, capitals
      {"ａｂｃ　記念", {}, 0, {"ＡＢＣ記念"}},     // several words (ideographic space): all
      {"やまだ", {}, 0, {"夏休み", "会議"}},       // words in the comments
      {"やまだ 会議", {}, 0, {"会議"}},
      {"会 ない", {}, 0, {}},         // a word no rule holds
      {"", rkDayOff, 0, {"夏休み"}},  // a kind alone
      {"", rkGeneral, 0, {"カタカナの会", "ｶﾗｵｹ大会"}},
      {"", {}, 8, {"夏休み"}},  // a month of the calendar's year
      {"", {}, 4, {"会議"}},
      {"会", rkGeneral, 0, {"カタカナの会", "ｶﾗｵｹ大会"}},  // together
      {"会", rkGeneral, 5, {"ｶﾗｵｹ大会"}},
      {"会", rkFunction, 3, {}},
  };
  const TNames all = Names();
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " " + std::to_string(c.Kind.value_or(rkSpecial)) + " " +
                 std::to_string(c.Month));
    Filter(QString::fromUtf8(c.Text), c.Kind, c.Month);
    EXPECT_EQ(Shown(), InOrder(c.Shown));
    EXPECT_EQ(Window().StatusText(), Count(static_cast<int>(c.Shown.size())));
  }
  // Nothing chosen: every rule, and the status line counts them as before.
  Filter(QString());
  EXPECT_EQ(Shown(), all);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 6 件"));
}

TEST_F(EventListFilterTest, TheMonthCountsInTheYearTheCalendarShows) {
  Filter(QString(), std::nullopt, 4);
  EXPECT_EQ(Shown(), TNames({"会議"}));
  // 会議 starts in April 2024: in 2023 no rule has a day in April.
  Window().CalendarPage()->MonthGrid()->SetDate(EncodeDate(2023, 9, 1));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Window().StatusText(), Count(0));
  Window().CalendarPage()->MonthGrid()->SetDate(EncodeDate(2024, 1, 1));
  EXPECT_EQ(Shown(), TNames({"会議"}));
}

// Each command on the second row shown works on that row's rule.
TEST_F(EventListFilterTest, CommandsOnTheShownRowsHitTheirRules) {
  struct TCase {
    const char* Command;
    std::function<void(EventListFilterTest&)> Run;
    std::function<void(EventListFilterTest&)> Check;
  };
  const TCase cases[] = {
      {"delete",
       [](EventListFilterTest& t) {
         t.prompts_.Confirms = {true};
         t.Actions().Delete->trigger();
       },
       [](EventListFilterTest& t) {
         EXPECT_EQ(t.prompts_.Last("confirm").Text, QStringLiteral("会議 を削除してよかですか？"));
         EXPECT_EQ(t.RowOf("会議"), -1);
         EXPECT_EQ(t.Rules().Count(), 5);
         EXPECT_EQ(t.Shown(), TNames({"夏休み"}));
       }},
      {"mark", [](EventListFilterTest& t) { t.Actions().Mark->trigger(); },
       [](EventListFilterTest& t) {
         EXPECT_GE(t.RowOf("■会議"), 0);
         EXPECT_GE(t.RowOf("夏休み"), 0);
         EXPECT_EQ(t.Shown(), TNames({"夏休み", "■会議"}));
       }},
      {"edit",
       [](EventListFilterTest& t) {
         const THolidayData& meeting = *t.Rules().Items(t.RowOf("会議"));
         t.prompts_.Dialogs = {DialogChanging(meeting, [](THolidayData& r) { r.Comment = Sjis("やまだ 議事録"); })};
         t.Actions().Edit->trigger();
       },
       [](EventListFilterTest& t) {
         EXPECT_EQ(Cp932ToUtf8(t.Rules().Items(t.RowOf("会議"))->Comment), "やまだ 議事録");
         EXPECT_EQ(Cp932ToUtf8(t.Rules().Items(t.RowOf("夏休み"))->Comment), "お盆 やまだ");
       }},
      {"show start date", [](EventListFilterTest& t) { t.Actions().ShowStart->trigger(); },
       [](EventListFilterTest& t) {
         EXPECT_EQ(t.Window().CalendarPage()->MonthGrid()->Date(), EncodeDate(2024, 4, 1));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    Filter(QStringLiteral("やまだ"));
    ASSERT_EQ(Shown(), TNames({"夏休み", "会議"}));  // 休日 before 行事
    SelectShown({1});
    EXPECT_EQ(List()->SelectedRow(), RowOf("会議"));
    c.Run(*this);
    c.Check(*this);
    while (Window().UndoStack()->canUndo()) Window().UndoStack()->undo();
    Filter(QString());
  }
}

TEST_F(EventListFilterTest, DeleteTakesEverySelectedShownRule) {
  Filter(QStringLiteral("会"));
  ASSERT_EQ(Shown(), TNames({"会議", "カタカナの会", "ｶﾗｵｹ大会"}));  // 行事 before 一般
  SelectShown({0, 2});
  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, QStringLiteral("選択した 2 件を削除しまっせ！？"));
  EXPECT_EQ(Names(), InOrder({"元日", "カタカナの会", "ＡＢＣ記念", "夏休み"}));
  EXPECT_EQ(Shown(), TNames({"カタカナの会"}));
  EXPECT_EQ(Window().StatusText(), Count(1));
}

TEST_F(EventListFilterTest, UndoAndRedoKeepTheFilter) {
  // A rule deleted without a filter comes back hidden when the filter is on by then.
  Select({RowOf("元日")});
  prompts_.Confirms = {true, true};
  Actions().Delete->trigger();
  Filter(QStringLiteral("やまだ"));
  SelectShown({1});
  Actions().Delete->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み"}));
  Actions().Undo->trigger();
  EXPECT_EQ(Bar().TextLine()->text(), QStringLiteral("やまだ"));
  EXPECT_EQ(Shown(), TNames({"夏休み", "会議"}));
  EXPECT_EQ(List()->SelectedRow(), RowOf("会議"));  // what came back is selected
  EXPECT_EQ(Window().StatusText(), Count(2));
  Actions().Undo->trigger();
  EXPECT_EQ(Rules().Count(), 6);
  EXPECT_EQ(Shown(), TNames({"夏休み", "会議"}));
  EXPECT_EQ(Window().StatusText(), Count(2));
  Actions().Redo->trigger();
  Actions().Redo->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み"}));
  EXPECT_EQ(Window().StatusText(), Count(1));
}

TEST_F(EventListFilterTest, ARuleTheFilterHidesStaysShownUntilTheFilterChanges) {
  Filter(QStringLiteral("やまだ"));
  // Added: shown and selected, and the status line says why it is there.
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "運動会", 10, 10))};
  Actions().Add->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み", "会議", "運動会"}));
  EXPECT_EQ(List()->SelectedRow(), RowOf("運動会"));
  const QString kept_one = Count(3) + QStringLiteral("　絞り込みの条件に合わない 1 件も表示しています");
  EXPECT_EQ(Window().StatusText(), kept_one);
  // Edited so that the filter hides it, and moved by the order: still shown.
  SelectShown({1});
  prompts_.Dialogs = {DialogChanging(*Rules().Items(RowOf("会議")), [](THolidayData& r) {
    r.Name = Sjis("朝会");
    r.Comment.clear();
  })};
  Actions().Edit->trigger();
  EXPECT_EQ(Shown().size(), 3u);
  EXPECT_EQ(List()->SelectedRow(), RowOf("朝会"));
  EXPECT_EQ(Window().StatusText(), Count(3) + QStringLiteral("　絞り込みの条件に合わない 2 件も表示しています"));
  // Undoing the add takes its row; undoing the edit brings back a rule the filter lets through.
  Actions().Undo->trigger();
  Actions().Undo->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み", "会議"}));
  EXPECT_EQ(Window().StatusText(), Count(2));
  // Done again, the steps meet the filter as it is: what it hides stays hidden.
  Actions().Redo->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み", "会議"}));
  Actions().Redo->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み"}));
  // Once the filter changes, it holds for every rule.
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "遠足", 10, 10))};
  Actions().Add->trigger();
  EXPECT_EQ(Shown(), TNames({"夏休み", "遠足"}));
  Filter(QStringLiteral("やまだ "));
  EXPECT_EQ(Shown(), TNames({"夏休み"}));
  EXPECT_EQ(Window().StatusText(), Count(1));
}

// Changes that do not come from the list's commands (an undo, another window's request) meet the
// filter: a rule changed so that it passes comes into the list where its row is, one that no
// longer passes goes, whether the change moves it or not.
TEST_F(EventListFilterTest, ChangesOfTheRulesComeAndGoAsTheFilterSays) {
  struct TCase {
    const char* Text;  // the filter
    const char* Rule;  // renamed (its comment cleared) by the document, not a list command
    const char* NewName;
    int Month;  // the rule's new month (0: as it was), which moves it past the other 一般 rule
    TNames Shown;
  };
  const TCase cases[] = {
      {"やまだ", "元日", "元日やまだ", 0, {"元日やまだ", "夏休み", "会議"}},   // in place, now shown
      {"やまだ", "夏休み", "夏", 0, {"会議"}},                                 // in place, now hidden
      {"やまだ", "カタカナの会", "ﾔﾏﾀﾞ会", 12, {"夏休み", "会議", "ﾔﾏﾀﾞ会"}},  // moved, now shown
      {"会", "ｶﾗｵｹ大会", "アア", 1, {"会議", "カタカナの会"}},                 // moved, now hidden
      {"会", "カタカナの会", "ﾖ会", 12, {"会議", "ｶﾗｵｹ大会", "ﾖ会"}},          // moved, shown
      {"会", "ｶﾗｵｹ大会", "アア会", 1, {"会議", "アア会", "カタカナの会"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.NewName);
    Filter(QString::fromUtf8(c.Text));
    const TNames before = Shown();
    const int row = RowOf(c.Rule);
    const THolidayData rule = TRuleBuilder(*Rules().Items(row)).Name(c.NewName).Comment("");
    THolidayData edited = c.Month == 0 ? rule : TRuleBuilder(rule).Set(rfMonthMask, MonthBit(c.Month));
    const std::optional<int> after = Window().Document().EditRule(row, edited);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after != row, c.Month != 0);
    EXPECT_EQ(Shown(), InOrder(c.Shown));
    EXPECT_EQ(Window().StatusText(), Count(static_cast<int>(c.Shown.size())));
    Window().UndoStack()->undo();
    EXPECT_EQ(Shown(), before);
    Filter(QString());
  }
}

// 検索 and 次を検索 keep to the rows shown, from the row after the selected one to the last, and
// match the exact bytes of the text, not folded as the filter line folds.
TEST_F(EventListFilterTest, SearchLooksAtTheShownRowsOnlyWithoutGoingRound) {
  Filter(QStringLiteral("会"));
  ASSERT_EQ(Shown(), TNames({"会議", "カタカナの会", "ｶﾗｵｹ大会"}));
  struct TCase {
    std::optional<int> Selected;  // a list row
    const char* Text;
    std::optional<int> Found;  // a list row
    const char* What;
  };
  const TCase cases[] = {
      {{}, "会", 1, "no row selected: from the second row shown"},
      {1, "会", 2, "from the row after the selected one"},
      {2, "会", {}, "past the last row shown: not found, no going round"},
      {{}, "ヤマダ", {}, "the first row shown is never reached from no selection"},
      {0, "お盆", {}, "a rule the filter hides is not searched"},
      {0, "ｶﾀｶﾅ", {}, "half-width kana do not find full-width ones"},
      {0, "abc", {}, "letter case counts"},
      {0, "大会ABC", 2, "the name followed by the comment"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Selected) {
      SelectShown({*c.Selected});
    } else {
      List()->clearSelection();
    }
    prompts_.Inputs = {QString::fromUtf8(c.Text)};
    Actions().Find->trigger();
    EXPECT_EQ(SelectedRows(), c.Found ? std::vector<int>{*c.Found} : std::vector<int>{});
    EXPECT_EQ(Window().StatusText(), c.Found ? Count(3) : Count(3) + QStringLiteral("　見つかりません"));
  }
  // 次を検索 goes on from the row found, and stops at the last row shown.
  List()->clearSelection();
  prompts_.Inputs = {QStringLiteral("会")};
  Actions().Find->trigger();
  Actions().FindNext->trigger();
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
  Actions().FindNext->trigger();
  EXPECT_TRUE(SelectedRows().empty());
  // The filter line does fold: ｶﾀｶﾅ shows カタカナの会.
  Filter(QStringLiteral("ｶﾀｶﾅ"));
  EXPECT_EQ(Shown(), TNames({"カタカナの会"}));
}

// Ctrl+F in the list is its search prompt; Ctrl+Shift+F there, and Ctrl+F elsewhere in the
// window, go to the filter line.
TEST_F(EventListFilterTest, CtrlFSearchesInTheListAndGoesToTheFilterLineElsewhere) {
  Activate();
  QLineEdit* line = Bar().TextLine();
  EXPECT_EQ(Bar().FocusAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
  List()->setFocus();
  prompts_.Inputs = {std::nullopt};
  QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(prompts_.Count("input"), 1);
  EXPECT_EQ(prompts_.Last("input").Text, QStringLiteral("イベント検索"));
  EXPECT_TRUE(List()->hasFocus());
  QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(line->hasFocus());
  // From the filter's own kind choice and from the calendar page, Ctrl+F goes to the line.
  Bar().KindChoice()->setFocus();
  QTest::keyClick(Bar().KindChoice(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(line->hasFocus());
  Window().PageControl()->setCurrentWidget(Window().CalendarPage());
  Window().CalendarPage()->MonthGrid()->setFocus();
  QTest::keyClick(Window().CalendarPage()->MonthGrid(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().ListView()->parentWidget());
  EXPECT_TRUE(line->hasFocus());
  EXPECT_EQ(prompts_.Count("input"), 1);
}

TEST_F(EventListFilterTest, TheFilterLineKeys) {
  Activate();
  QLineEdit* line = Bar().TextLine();
  EXPECT_EQ(line->placeholderText(), QStringLiteral("絞り込み"));
  EXPECT_TRUE(line->isClearButtonEnabled());
  // Ctrl+Shift+F from the list, typing, Down: the first row shown, selected, with the focus.
  QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(line->hasFocus());
  QTest::keyClicks(line, QStringLiteral("abc"));
  EXPECT_EQ(Shown(), TNames({"ＡＢＣ記念", "ｶﾗｵｹ大会"}));
  QTest::keyClick(line, Qt::Key_Down);
  EXPECT_TRUE(List()->hasFocus());
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(List()->SelectedRow(), RowOf("ＡＢＣ記念"));
  // Ctrl+F from the calendar page comes back to the list's page; Enter does as Down.
  Window().PageControl()->setCurrentWidget(Window().CalendarPage());
  Window().CalendarPage()->MonthGrid()->setFocus();
  QTest::keyClick(Window().CalendarPage()->MonthGrid(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_NE(Window().PageControl()->currentWidget(), Window().CalendarPage());
  EXPECT_TRUE(line->hasFocus());
  EXPECT_EQ(line->selectedText(), QStringLiteral("abc"));
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_TRUE(List()->hasFocus());
  // Esc: the text cleared, every rule shown, the focus back in the list with its selection.
  line->setFocus();
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_TRUE(line->text().isEmpty());
  EXPECT_TRUE(List()->hasFocus());
  EXPECT_EQ(Shown(), Names());
  EXPECT_EQ(List()->SelectedRow(), RowOf("ＡＢＣ記念"));
}

}  // namespace
}  // namespace hol::test
