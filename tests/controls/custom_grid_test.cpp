#include "controls/custom_grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "support/qt_test_support.h"

namespace hol {
namespace {

// Three columns 10, 20, 30 wide and two rows 5 and 15 high, grid lines 2 wide, one-pixel border;
// it watches clicked() and the focus cell a listener sees at each click.
struct TestGrid {
  TestGrid() {
    QObject::connect(&grid, &TCustomGrid::clicked, &grid, [this] {
      focus_at_click.push_back({grid.Col(), grid.Row()});
    });
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    grid.SetGridLineWidth(2);
    grid.SetColWidths(0, 10);
    grid.SetColWidths(1, 20);
    grid.SetColWidths(2, 30);
    grid.SetRowHeights(0, 5);
    grid.SetRowHeights(1, 15);
    grid.SetRowHeights(2, 15);
    grid.resize(80, 50);
    grid.show();
  }
  TCustomGrid grid;
  QSignalSpy clicked{&grid, &TCustomGrid::clicked};
  std::vector<TGridCoord> focus_at_click;
};

TEST(CustomGrid, CellRectanglesFollowWidthsHeightsAndLines) {
  TestGrid g;
  EXPECT_EQ(g.grid.ClientRect(), QRect(1, 1, 78, 48));
  EXPECT_EQ(g.grid.CellRect(0, 0), QRect(1, 1, 10, 5));
  EXPECT_EQ(g.grid.CellRect(1, 1), QRect(13, 8, 20, 15));
  EXPECT_EQ(g.grid.CellRect(2, 2), QRect(35, 25, 30, 15));
  EXPECT_TRUE(g.grid.CellRect(3, 0).isEmpty());
}

TEST(CustomGrid, PointsToCells) {
  TestGrid g;
  struct Case {
    int x, y;
    TGridCoord cell;
    const char* label;
  } cases[] = {
      {1, 1, {0, 0}, "first pixel of the client area"}, {11, 6, {0, 0}, "the grid lines after a cell belong to it"},
      {13, 8, {1, 1}, "first pixel of the next cell"},  {66, 26, {2, 2}, "line after the last column"},
      {67, 26, {-1, -1}, "right of the last line"},     {0, 10, {-1, -1}, "on the border"},
      {20, 45, {-1, -1}, "below the last row"},
  };
  for (const auto& c : cases) EXPECT_EQ(g.grid.MouseCoord(c.x, c.y), c.cell) << c.label;
}

TEST(CustomGrid, FocusCellMovesByMouseAndKeysButNotIntoFixedRows) {
  TestGrid g;
  EXPECT_EQ(g.grid.Row(), 1);
  test::Click(&g.grid, g.grid.CellRect(2, 2).center());
  QTest::keyClick(&g.grid, Qt::Key_Up);
  QTest::keyClick(&g.grid, Qt::Key_Up);  // row 0 is fixed: no move, no click
  QTest::keyClick(&g.grid, Qt::Key_Left);
  test::Click(&g.grid, g.grid.CellRect(0, 0).center());  // a fixed cell takes no click
  test::Click(&g.grid, g.grid.CellRect(1, 1).center(), Qt::RightButton);
  EXPECT_EQ(g.clicked.count(), 3);
  EXPECT_EQ(g.focus_at_click, (std::vector<TGridCoord>{{2, 2}, {2, 1}, {1, 1}}));
}

TEST(CustomGrid, DragMovesTheFocusAndReleaseClicksOnce) {
  TestGrid g;
  test::SendMouse(&g.grid, QEvent::MouseButtonPress, Qt::LeftButton, g.grid.CellRect(0, 1).center());
  test::SendMouse(&g.grid, QEvent::MouseMove, Qt::LeftButton, g.grid.CellRect(2, 2).center());
  EXPECT_EQ(g.clicked.count(), 0);
  test::SendMouse(&g.grid, QEvent::MouseButtonRelease, Qt::LeftButton, g.grid.CellRect(2, 2).center());
  EXPECT_EQ(g.clicked.count(), 1);
  EXPECT_EQ(g.grid.Col(), 2);
  EXPECT_EQ(g.grid.Row(), 2);
}

TEST(CustomGrid, ReleaseClicksTheCellUnderThePointer) {
  // The release may arrive without a move before it (a quick flick): the cell under the
  // pointer at the release is the one clicked; a release outside every cell keeps the focus.
  TestGrid g;
  test::SendMouse(&g.grid, QEvent::MouseButtonPress, Qt::LeftButton, g.grid.CellRect(0, 1).center());
  test::SendMouse(&g.grid, QEvent::MouseButtonRelease, Qt::LeftButton, g.grid.CellRect(2, 2).center());
  test::SendMouse(&g.grid, QEvent::MouseButtonPress, Qt::LeftButton, g.grid.CellRect(1, 1).center());
  test::SendMouse(&g.grid, QEvent::MouseButtonRelease, Qt::LeftButton, g.grid.CellRect(1, 0).center());
  test::SendMouse(&g.grid, QEvent::MouseButtonPress, Qt::LeftButton, g.grid.CellRect(0, 2).center());
  test::SendMouse(&g.grid, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(75, 45));
  EXPECT_EQ(g.clicked.count(), 3);
  EXPECT_EQ(g.focus_at_click, (std::vector<TGridCoord>{{2, 2}, {1, 1}, {0, 2}}));
}

}  // namespace
}  // namespace hol
