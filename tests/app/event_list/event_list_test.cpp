// The event list: its columns and row drawing, the selection mirrored in the rules' marks, and
// the list's commands delete, mark, search and show start date, with their keys.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>

#include "app/calendar/calendar_page.h"
#include "app/texts/app_images.h"
#include "controls/diary.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

class EventListTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteDefinition(InFolder("Holiday.def"),
                    {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkHoliday, "成人の日", 1, 15, 194807),
                     Rule(rkDayOff, "夏休み", 8, 13, 0, "お盆"), Rule(rkFunction, "会議", 4, 1, 202404),
                     Rule(rkGeneral, "■資源ごみ", 6, 2), Rule(rkGeneral, "燃える■ごみ", 6, 3)});
    Start();
  }
};

TEST_F(EventListTest, ColumnsCaptionsAndWidths) {
  const QStringList captions = {"種別", "名称", "月日", "文", "振", "開始年月", "終了年月", "適用年", "備考"};
  const int widths[] = {90, 100, 180, 25, 25, 60, 60, 80};
  Window().resize(600, 400);  // no width to spare, which the name column would take
  QApplication::processEvents();
  QAbstractItemModel* model = List()->model();
  ASSERT_EQ(model->columnCount(), 9);
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), captions[c]) << c;
    const auto align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_EQ((align & Qt::AlignRight) != 0, c == 5 || c == 6) << c;
    if (c < 8) {
      EXPECT_EQ(List()->horizontalHeader()->sectionSize(c), widths[c]) << c;
    }
  }
  EXPECT_TRUE(List()->horizontalHeader()->stretchLastSection());
  EXPECT_EQ(List()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(List()->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(List()->horizontalHeader()->sectionsClickable());
}

// Every column can be sized by the user; in a wide window the name column takes a share of the
// spare width (備考 the rest), until the user sizes it.
TEST_F(EventListTest, ColumnsCanBeSizedAndTheNameTakesSpareWidth) {
  QHeaderView* header = List()->horizontalHeader();
  for (int c = 0; c < 8; ++c) EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive) << c;
  struct TCase {
    int WindowWidth;
    bool Wider;  // the name column is wider than at first
  };
  for (const TCase& c : {TCase{1500, true}, TCase{700, false}, TCase{1800, true}}) {
    SCOPED_TRACE(c.WindowWidth);
    Window().resize(c.WindowWidth, 500);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(lcName) > 100, c.Wider);
    EXPECT_GE(header->sectionSize(lcName), 100);
    EXPECT_GE(header->sectionSize(lcComment), 100);
    EXPECT_EQ(header->sectionSize(lcKind), 90);  // the others keep their widths
  }
  // Sized by the user (as a drag of its edge does), the name column keeps that width; so does any
  // other column.
  header->resizeSection(lcName, 150);
  header->resizeSection(lcDate, 250);
  Window().resize(1500, 500);
  QApplication::processEvents();
  EXPECT_EQ(header->sectionSize(lcName), 150);
  EXPECT_EQ(header->sectionSize(lcDate), 250);
}

TEST_F(EventListTest, RowTextsComeFromTheRule) {
  const int row = RowOf("夏休み");
  QAbstractItemModel* model = List()->model();
  EXPECT_EQ(model->index(row, lcKind).data().toString(), QStringLiteral("休日"));
  EXPECT_EQ(model->index(row, lcName).data().toString(), QStringLiteral("夏休み"));
  EXPECT_EQ(model->index(row, lcComment).data().toString(), QStringLiteral("お盆"));
  THolidayOp op;
  op.Read(Rules().Items(row));
  EXPECT_EQ(model->index(row, lcDate).data().toString(), SjisToQString(op.DateText()));
}

TEST_F(EventListTest, EachColumnHoldsItsOwnText) {
  // A rule whose every column says something different.
  const THolidayData rule =
      TRuleBuilder(Rule(rkDayOff, "夏の会", 8, 13, 202004, "メモ")).Until(203012).Set(rfSize, 2).Set(rfSubstType, 1);
  prompts_.Dialogs = {DialogGiving(rule)};
  Actions().Add->trigger();
  const int row = RowOf("夏の会");
  ASSERT_GE(row, 0);
  QAbstractItemModel* model = List()->model();
  QStringList shown;
  for (int c = 0; c < kListColumnCount; ++c) shown << model->index(row, c).data().toString();
  EXPECT_EQ(shown.value(lcKind), QStringLiteral("休日"));
  EXPECT_EQ(shown.value(lcName), QStringLiteral("夏の会"));
  THolidayOp op;
  op.Read(Rules().Items(row));
  EXPECT_EQ(shown.value(lcDate), SjisToQString(op.DateText()));
  EXPECT_EQ(shown.value(lcStart), QStringLiteral("2020/04"));
  EXPECT_EQ(shown.value(lcEnd), QStringLiteral("2030/12"));
  EXPECT_EQ(shown.value(lcComment), QStringLiteral("メモ"));
  // No two columns show the same text, so that a text in the wrong column shows.
  EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << shown.join(u'|').toStdString();
}

TEST_F(EventListTest, TheModelAnnouncesTheRowsAMarkOrAnEditChanged) {
  QSignalSpy changed(List()->model(), &QAbstractItemModel::dataChanged);
  const auto announced = [&](int row) {
    for (const QList<QVariant>& signal : changed) {
      const auto from = signal.at(0).value<QModelIndex>();
      const auto to = signal.at(1).value<QModelIndex>();
      if (from.row() <= row && row <= to.row()) return true;
    }
    return false;
  };
  const int row = RowOf("夏休み");
  Select({row});
  Actions().Mark->trigger();
  EXPECT_TRUE(announced(row));

  changed.clear();
  Select({row});
  prompts_.Dialogs = {DialogChanging(*Rules().Items(row), [](THolidayData& r) { r.Comment = Sjis("新"); })};
  Actions().Edit->trigger();
  EXPECT_TRUE(announced(row));
  EXPECT_EQ(List()->model()->index(row, lcComment).data().toString(), QStringLiteral("新"));
}

TEST_F(EventListTest, TheSelectionEnablesEditAndDelete) {
  EXPECT_FALSE(Actions().Edit->isEnabled());
  EXPECT_FALSE(Actions().Delete->isEnabled());
  Select({1, 3, 4});
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(Actions().Edit->isEnabled());
  EXPECT_TRUE(Actions().Delete->isEnabled());
  List()->selectionModel()->select(List()->model()->index(3, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4}));
  EXPECT_TRUE(Actions().Delete->isEnabled());
  List()->clearSelection();
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_FALSE(Actions().Edit->isEnabled());
  EXPECT_FALSE(Actions().Delete->isEnabled());
}

TEST_F(EventListTest, AChangeOfTheCollectionUnselectsEveryRow) {
  Select({0, 2});
  prompts_.Dialogs = {DialogGiving(Rule(rkSpecial, "特別", 9, 9))};
  Actions().Add->trigger();
  // Only the added rule is selected.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{RowOf("特別")}));
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 7 件"));
}

TEST_F(EventListTest, DeleteOneRuleAsksWithItsName) {
  Select({RowOf("会議")});
  prompts_.Confirms = {false};
  Actions().Delete->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, QStringLiteral("会議 を削除してよかですか？"));
  EXPECT_EQ(Rules().Count(), 6);
  EXPECT_FALSE(Window().IsModified());

  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_EQ(RowOf("会議"), -1);
  EXPECT_EQ(Rules().Count(), 5);
  EXPECT_EQ(List()->model()->rowCount(), 5);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 5 件"));
  EXPECT_TRUE(Window().IsModified());
  EXPECT_TRUE(SelectedRows().empty());
}

TEST_F(EventListTest, DeleteSeveralRulesAsksWithTheirCount) {
  Select({0, 2, 5});
  prompts_.Confirms = {true};
  Actions().Delete->trigger();
  EXPECT_EQ(prompts_.Last("confirm").Text, QStringLiteral("選択した 3 件を削除しまっせ！？"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"成人の日", "会議", "■資源ごみ"}));
}

TEST_F(EventListTest, DeleteWithoutSelectionAsksNothing) {
  Window().DeleteSelected();
  EXPECT_TRUE(prompts_.Asked.empty());
}

TEST_F(EventListTest, MarkTwiceGivesTheNameBack) {
  const int row = RowOf("夏休み");
  Select({row});
  Actions().Mark->trigger();
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(row)->Name), "■夏休み");  // in place: no sort
  EXPECT_TRUE(Window().IsModified());
  EXPECT_EQ(List()->model()->index(row, lcName).data().toString(), QStringLiteral("■夏休み"));
  Actions().Mark->trigger();
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(row)->Name), "夏休み");
}

TEST_F(EventListTest, MarkPutsAnotherMarkBeforeAMarkInsideTheName) {
  const int marked = RowOf("■資源ごみ");
  const int inside = RowOf("燃える■ごみ");
  Select({marked});
  Actions().Mark->trigger();
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(marked)->Name), "資源ごみ");
  Select({inside});
  Actions().Mark->trigger();
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(inside)->Name), "■燃える■ごみ");
}

TEST_F(EventListTest, SearchFromTheSelectedRowWithoutWrapping) {
  // No row selected: the search starts at the second rule, so the first is not found.
  prompts_.Inputs = {QStringLiteral("元日")};
  Actions().Find->trigger();
  EXPECT_EQ(prompts_.Last("input").Text, QStringLiteral("イベント検索"));
  EXPECT_EQ(prompts_.Last("input").Detail, QStringLiteral("検索文字列:|"));
  EXPECT_EQ(Window().SearchText(), QStringLiteral("元日"));
  EXPECT_TRUE(SelectedRows().empty());
  const QString not_found = QStringLiteral("イベント定義: %1 件　見つかりません").arg(Rules().Count());
  EXPECT_EQ(Window().StatusText(), not_found);  // said in the status line, without a message box

  // The comment is searched too.
  prompts_.Inputs = {QStringLiteral("お盆")};
  Actions().Find->trigger();
  EXPECT_EQ(SelectedRows(), (std::vector<int>{RowOf("夏休み")}));
  EXPECT_EQ(prompts_.Last("input").Detail, QStringLiteral("検索文字列:|元日"));
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: %1 件").arg(Rules().Count()));

  // From the last row nothing is found and no row stays selected.
  Select({Rules().Count() - 1});
  Actions().FindNext->trigger();
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_EQ(Window().StatusText(), not_found);
}

TEST_F(EventListTest, SearchAgainWithAnEmptyTextSelectsTheNextRow) {
  prompts_.Inputs = {QString()};
  Actions().Find->trigger();
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
  Actions().FindNext->trigger();
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
}

TEST_F(EventListTest, SearchCancelledChangesNothing) {
  Select({2});
  prompts_.Inputs = {std::nullopt};
  Actions().Find->trigger();
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
  EXPECT_TRUE(Window().SearchText().isEmpty());
}

TEST_F(EventListTest, ShowStartDateMovesTheCalendarAndShowsIt) {
  Activate();
  Select({RowOf("会議")});
  Actions().ShowStart->trigger();
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().CalendarPage());
  EXPECT_EQ(Window().CalendarPage()->MonthGrid()->Date(), EncodeDate(2024, 4, 1));
  EXPECT_TRUE(Window().CalendarPage()->MonthGrid()->hasFocus());
}

TEST_F(EventListTest, PopupMenuHoldsTheCommandsWithTheirKeys) {
  QStringList items;
  for (QAction* action : Window().PopupMenu()->actions()) {
    items << (action->isSeparator() ? QStringLiteral("-")
                                    : action->text() + QLatin1Char(' ') + action->shortcut().toString());
  }
  EXPECT_EQ(items,
            QStringList({"追加 Ctrl+A", "編集 Ctrl+E", "削除 Del", "-", "検索 Ctrl+F3", "■マーク F5", "-",
                         "開始日の表示 Ctrl+G", "-", "インポート... ", "-", "元に戻す Ctrl+Z", "やり直し Ctrl+Y"}));
  QMenu* imports = Window().PopupMenu()->actions()[9]->menu();
  ASSERT_NE(imports, nullptr);
  ASSERT_EQ(imports->actions().size(), 3);
  EXPECT_EQ(imports->actions()[0]->text(), QStringLiteral("年月日,件名,コメントDB"));
  EXPECT_EQ(imports->actions()[1]->text(), QStringLiteral("誕生日DB..."));
  EXPECT_EQ(imports->actions()[2]->text(), QStringLiteral("iCalendar..."));
}

TEST_F(EventListTest, DelKeyDeletesOnce) {
  Activate();
  Select({0});
  prompts_.Confirms = {true};
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(prompts_.Count("confirm"), 1);
  EXPECT_EQ(Rules().Count(), 5);
  // Without a selection the key asks nothing.
  QTest::keyClick(List(), Qt::Key_Delete);
  EXPECT_EQ(prompts_.Count("confirm"), 1);
}

TEST_F(EventListTest, ListKeysRunTheirCommands) {
  Activate();
  // Ctrl+F: the search prompt; F3: search again.
  prompts_.Inputs = {QStringLiteral("ごみ")};
  QTest::keyClick(List(), Qt::Key_F, Qt::ControlModifier);
  const int first = RowOf("■資源ごみ");
  EXPECT_EQ(SelectedRows(), (std::vector<int>{first}));
  QTest::keyClick(List(), Qt::Key_F3);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{RowOf("燃える■ごみ")}));
  // Ctrl+F3: the search prompt again.
  prompts_.Inputs = {std::nullopt};
  QTest::keyClick(List(), Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(prompts_.Count("input"), 2);
  // F5 marks, Ctrl+G shows the start date.
  QTest::keyClick(List(), Qt::Key_F5);
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(RowOf("■燃える■ごみ"))->Name), "■燃える■ごみ");
  QTest::keyClick(List(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Window().PageControl()->currentWidget(), Window().CalendarPage());
}

TEST_F(EventListTest, TheRowsAreDrawnStepByStep) {
  // A long name is cut off at its column: the rest of the next column shows only its own text.
  const int summer = RowOf("夏休み");
  THolidayData long_name = *Rules().Items(summer);
  long_name.Name = Sjis(std::string(60, 'W'));
  ASSERT_TRUE(Window().Document().EditRule(summer, long_name));
  Window().resize(900, 400);
  Select({0});
  List()->clearFocus();
  QApplication::processEvents();
  const int h = List()->RowHeight();
  const QHeaderView* header = List()->horizontalHeader();
  const auto x_of = [&](int column) { return header->sectionViewportPosition(column); };

  QImage image = List()->viewport()->grab().toImage();
  // The kind image at the row's left edge, one pixel down.
  const QImage holiday_image = KindImage(rkHoliday);
  EXPECT_EQ(image.pixelColor(8, 1 + 8), holiday_image.pixelColor(8, 8));
  // A selected row without the focus is grey after the image, the image area keeps the list's colour.
  EXPECT_EQ(image.pixelColor(x_of(lcEnd) + 55, h / 2), QColor(128, 128, 128));
  EXPECT_EQ(image.pixelColor(x_of(lcStart) - 1, h - 1), QColor(128, 128, 128));
  // An unselected row keeps the list's own colour.
  const QColor base = List()->palette().color(QPalette::Base);
  EXPECT_EQ(image.pixelColor(x_of(lcEnd) + 55, h + h / 2), base);
  // The long name stops at the 月日 column: past its own text, the column is empty.
  const int row = RowOf(std::string(60, 'W'));
  bool clean = true;
  for (int x = x_of(lcDate) + 120; x < x_of(lcSize); ++x) {
    for (int y = row * h; y < (row + 1) * h; ++y) clean = clean && image.pixelColor(x, y) == base;
  }
  EXPECT_TRUE(clean);

  // With the focus the selected row takes the highlight colours.
  Activate();
  List()->selectionModel()->setCurrentIndex(List()->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  QApplication::processEvents();
  image = List()->viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(x_of(lcEnd) + 55, h / 2), List()->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(MainWindowTest, AFoundRowIsScrolledIntoView) {
  std::vector<THolidayData> rules;
  for (int i = 0; i < 300; ++i) rules.push_back(Rule(rkGeneral, "rule " + std::to_string(1000 + i), 1, 1));
  WriteDefinition(InFolder("Holiday.def"), rules);
  Start();
  prompts_.Inputs = {QStringLiteral("rule 1250")};
  Actions().Find->trigger();
  ASSERT_EQ(SelectedRows(), (std::vector<int>{250}));
  const QRect row = List()->visualRect(List()->model()->index(250, lcName));
  EXPECT_TRUE(List()->viewport()->rect().contains(row)) << row.top();
}

TEST_F(EventListTest, DoubleClickOnARowEditsIt) {
  Activate();
  const int row = RowOf("夏休み");
  const QRect rect = List()->visualRect(List()->model()->index(row, lcName));
  prompts_.Dialogs = {[](QDialog&) { return false; }};
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  ASSERT_EQ(prompts_.Count("dialog"), 1);
  EXPECT_EQ(prompts_.Last("dialog").Text, QStringLiteral("イベントの編集"));
}

}  // namespace
}  // namespace hol::test
