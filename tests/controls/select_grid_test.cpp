/*
 * Checks TSelectGrid, a grid of toggle cells whose items map to bits of a 32-bit mask. SetItems
 * decides how many bits exist, GetMask and SetMask convert between the selected flags and the
 * mask, and a left click toggles one item's flag before clicked() is emitted. ItemGrid builds a
 * shown, sized grid so clicks and pixel reads land on known cells.
 */
#include "controls/select_grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <vector>

#include "rules/rule_names.h"
#include "support/qt_test_support.h"

namespace hol {
namespace {

QStringList Weekdays() {
  return {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
          QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
}

QStringList Numbers(int n) {
  QStringList list;
  for (int i = 1; i <= n; ++i) list << QString::number(i);
  return list;
}

// A shown grid of cols x rows cells of the given size, holding the items.
struct ItemGrid {
  ItemGrid(int cols, int rows, int w, int h, const QStringList& items) {
    grid.setFont(test::TestFont());
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetItems(items);
    grid.resize(w, h);
    grid.show();
  }
  QPoint CentreOfItem(int index) const {
    // In the horizontal arrangement items run row by row: item i sits at column i mod ColCount,
    // row i / ColCount.
    return grid.CellRect(index % grid.ColCount(), index / grid.ColCount()).center();
  }
  TSelectGrid grid;
};

TEST(SelectGrid, DefaultsAndInitialSize) {
  TSelectGrid grid;
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  // A default grid is 5 x 5 cells at 255 x 115 pixels before any resize.
  EXPECT_EQ(grid.size(), QSize(255, 115));
  EXPECT_FALSE(grid.Reversebit());
  EXPECT_EQ(grid.ArrangeStyle(), asHorizontal);
  EXPECT_EQ(grid.GetMask(), 0);
}

TEST(SelectGrid, SizingFigures) {
  struct Case {
    int cols, rows, w, h;
    std::vector<int> widths, heights;
    const char* label;
  } cases[] = {
      {12, 1, 231, 20, {17, 17, 17, 17, 17, 17, 18, 18, 18, 19, 20, 21}, {16}, "months 12 x 1"},
      {7, 5, 156, 106, {20, 20, 20, 20, 21, 22, 23}, {18, 19, 19, 20, 22}, "days 7 x 5"},
  };
  for (const auto& c : cases) {
    // Widths and heights grow toward the right and bottom, so the pixels left after an even split
    // go to the later cells; these figures pin that spread.
    ItemGrid g(c.cols, c.rows, c.w, c.h, {});
    std::vector<int> widths, heights;
    for (int i = 0; i < c.cols; ++i) widths.push_back(g.grid.ColWidths(i));
    for (int j = 0; j < c.rows; ++j) heights.push_back(g.grid.RowHeights(j));
    EXPECT_EQ(widths, c.widths) << c.label;
    EXPECT_EQ(heights, c.heights) << c.label;
  }
  // A change of the column count lays the cells out again in the current size.
  ItemGrid g(7, 1, 156, 20, {});
  g.grid.SetColCount(12);
  g.grid.resize(231, 20);
  EXPECT_EQ(g.grid.ColWidths(0), 17);
  EXPECT_EQ(g.grid.ColWidths(11), 21);
}

TEST(SelectGrid, MaskLayouts) {
  struct Case {
    int items;
    bool reverse;
    int on;  // the one item switched on
    int32_t mask;
    const char* label;
  } cases[] = {
      {7, false, 0, 64, "first weekday"},        {7, false, 6, 1, "last weekday"},
      {7, true, 0, 1, "first weekday reversed"}, {7, true, 6, 64, "last weekday reversed"},
      {12, false, 0, 2048, "January"},           {12, false, 11, 1, "December"},
      {31, false, 0, 1 << 30, "day 1"},          {31, false, 30, 1, "day 31"},
      {8, false, 0, 128, "holiday cell"},        {8, false, 1, 64, "Sunday after it"},
  };
  for (const auto& c : cases) {
    TSelectGrid grid;
    grid.SetItems(Numbers(c.items));
    grid.SetReversebit(c.reverse);
    // Item i is bit items - 1 - i, so the first item is the highest bit: with 7 items item 0 is 64
    // and item 6 is 1. Reversebit makes item i bit i instead. SetMask then has to restore exactly
    // the one flag.
    grid.SetSelected(c.on, true);
    EXPECT_EQ(grid.GetMask(), c.mask) << c.label;
    grid.SetMask(0);
    EXPECT_EQ(grid.GetMask(), 0) << c.label;
    grid.SetMask(c.mask);
    for (int i = 0; i < c.items; ++i) EXPECT_EQ(grid.Selected(i), i == c.on) << c.label << " item " << i;
  }
}

TEST(SelectGrid, SetMaskIgnoresBitsWithoutItems) {
  TSelectGrid grid;
  grid.SetItems(Weekdays());
  // -1 has all 32 bits set, but with 7 items only the low 7 map to items, giving 127. With 32
  // items the sign bit is item 0, so INT32_MIN round-trips.
  grid.SetMask(-1);
  EXPECT_EQ(grid.GetMask(), 127);
  TSelectGrid full;
  full.SetItems(Numbers(32));
  full.SetMask(INT32_MIN);
  EXPECT_TRUE(full.Selected(0));
  EXPECT_EQ(full.GetMask(), INT32_MIN);
}

TEST(SelectGrid, ClicksToggleAndClickedSeesTheNewFlag) {
  ItemGrid g(7, 1, 156, 20, Weekdays());
  QSignalSpy clicked(&g.grid, &TSelectGrid::clicked);
  std::vector<int32_t> seen;  // the mask a listener reads at each click
  // The listener reads the mask inside clicked(), which shows the flag is already toggled when the
  // signal is emitted.
  QObject::connect(&g.grid, &TSelectGrid::clicked, &g.grid, [&] { seen.push_back(g.grid.GetMask()); });
  test::Click(&g.grid, g.CentreOfItem(0));
  EXPECT_EQ(g.grid.GetMask(), 64);
  test::Click(&g.grid, g.CentreOfItem(6));
  EXPECT_EQ(g.grid.GetMask(), 65);
  test::Click(&g.grid, g.CentreOfItem(0));
  EXPECT_EQ(g.grid.GetMask(), 1);
  EXPECT_EQ(clicked.count(), 3);
  EXPECT_EQ(seen, (std::vector<int32_t>{64, 65, 1}));

  g.grid.SetReversebit(true);
  g.grid.SetMask(0);
  // Reversed, item 0 is bit 0.
  test::Click(&g.grid, g.CentreOfItem(0));
  EXPECT_EQ(g.grid.GetMask(), 1);
}

TEST(SelectGrid, RightClickAndCellsWithoutItemsToggleNothing) {
  ItemGrid g(7, 5, 156, 106, Numbers(31));
  // A right click toggles nothing. 31 items in 7 x 5 cells leave columns 3-6 of row 4 without
  // items: CellIndex is -1 there and clicks on them change nothing.
  test::Click(&g.grid, g.CentreOfItem(3), Qt::RightButton);
  EXPECT_EQ(g.grid.GetMask(), 0);
  for (int col = 3; col < 7; ++col) {
    EXPECT_EQ(g.grid.CellIndex(col, 4), -1);
    test::Click(&g.grid, g.grid.CellRect(col, 4).center());
  }
  EXPECT_EQ(g.grid.GetMask(), 0);
  EXPECT_EQ(g.grid.CellIndex(2, 4), 30);
}

TEST(SelectGrid, DoubleClickTogglesTwiceAndEmitsDoubleClicked) {
  ItemGrid g(7, 1, 156, 20, Weekdays());
  g.grid.SetMask(64);
  QSignalSpy double_clicked(&g.grid, &TSelectGrid::doubleClicked);
  // The two presses toggle the flag twice, which cancels out, and doubleClicked is emitted once.
  test::DoubleClick(&g.grid, g.CentreOfItem(0));
  EXPECT_EQ(g.grid.GetMask(), 64);
  EXPECT_EQ(double_clicked.count(), 1);
}

TEST(SelectGrid, CursorKeysToggleNothing) {
  ItemGrid g(7, 1, 156, 20, Weekdays());
  // Right moves the focus to column 1 and Space toggles nothing: only mouse clicks change flags.
  QTest::keyClick(&g.grid, Qt::Key_Right);
  QTest::keyClick(&g.grid, Qt::Key_Space);
  EXPECT_EQ(g.grid.Col(), 1);
  EXPECT_EQ(g.grid.GetMask(), 0);
}

TEST(SelectGrid, VerticalArrangementNumbersColumnByColumn) {
  ItemGrid g(7, 5, 156, 106, Numbers(31));
  // Vertical numbering runs down each column, index = col x 5 + row: (1, 0) is 5 and (6, 0) is 30,
  // while (6, 1) would be 31, past the last item.
  g.grid.SetArrangeStyle(asVertical);
  EXPECT_EQ(g.grid.CellIndex(0, 1), 1);
  EXPECT_EQ(g.grid.CellIndex(1, 0), 5);
  EXPECT_EQ(g.grid.CellIndex(6, 0), 30);
  EXPECT_EQ(g.grid.CellIndex(6, 1), -1);
  test::Click(&g.grid, g.grid.CellRect(1, 0).center());
  EXPECT_TRUE(g.grid.Selected(5));
}

TEST(SelectGrid, CellColours) {
  ItemGrid g(7, 5, 156, 106, Numbers(31));
  // 1 << 30 is item 0, day 1, in the 31-item layout.
  g.grid.SetMask(1 << 30);  // day 1 on
  const QPalette palette = QApplication::palette();
  auto corner = [&](int col, int row) { return g.grid.CellRect(col, row).topLeft() + QPoint(1, 1); };
  QImage image = test::Grab(&g.grid);
  // Selected item cells use the palette's Highlight, unselected ones Base, and cells without an
  // item are grey; once disabled, every item cell uses Button.
  EXPECT_EQ(test::PixelAt(image, corner(0, 0)), FromQColor(palette.color(QPalette::Highlight)));
  EXPECT_EQ(test::PixelAt(image, corner(1, 0)), FromQColor(palette.color(QPalette::Base)));
  EXPECT_EQ(test::PixelAt(image, corner(3, 4)), RGB(128, 128, 128)) << "a cell without an item";

  g.grid.setEnabled(false);
  image = test::Grab(&g.grid);
  EXPECT_EQ(test::PixelAt(image, corner(0, 0)), FromQColor(palette.color(QPalette::Button)));
  EXPECT_EQ(test::PixelAt(image, corner(1, 0)), FromQColor(palette.color(QPalette::Button)));

  // The click on item 1 while disabled is ignored, so the mask is unchanged once the grid is
  // enabled again.
  test::Click(&g.grid, g.CentreOfItem(1));  // a disabled control takes no clicks
  g.grid.setEnabled(true);
  image = test::Grab(&g.grid);
  EXPECT_EQ(g.grid.GetMask(), 1 << 30);
  EXPECT_EQ(test::PixelAt(image, corner(0, 0)), FromQColor(palette.color(QPalette::Highlight)));
}

}  // namespace
}  // namespace hol
