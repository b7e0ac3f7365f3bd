/*
 * Drives TButtonList through its setters and real mouse clicks, checking its default and smallest
 * size, how the buttons share the strip, what buttonClicked reports in each style, how ItemIndex
 * moves the down button, and that changing the caption alignment rebuilds the buttons with turned
 * captions. Strip builds a shown strip of a given size, style and captions and attaches a signal
 * spy, so each test can read the (id, down) reports in the order they came. Layout is read back
 * from each button's geometry.
 */
#include "controls/button_list.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "controls/text_speed_button.h"
#include "support/qt_test_support.h"

namespace hol {
namespace {

// Numbered captions let a test match a caption to its button's index after a rebuild.
QStringList Captions(int n) {
  QStringList list;
  for (int i = 0; i < n; ++i) list << QStringLiteral("B%1").arg(i);
  return list;
}

using Reports = std::vector<std::pair<int, bool>>;

// A shown strip of the given size and captions that watches buttonClicked().
struct Strip {
  Strip(int w, int h, int n, TListButtonStyle style) {
    strip.SetStyle(style);
    strip.resize(w, h);
    strip.SetItems(Captions(n));
    strip.show();
  }
  // QTest clicks the centre of the button, pressing and releasing it.
  void ClickButton(int i) { QTest::mouseClick(strip.Buttons(i), Qt::LeftButton); }
  // The (id, down) pairs of buttonClicked() so far.
  Reports Clicks() const {
    Reports reports;
    // Each emission carries the button's id first and its down state second.
    for (const QList<QVariant>& args : button_clicked) reports.emplace_back(args.at(0).toInt(), args.at(1).toBool());
    return reports;
  }
  TButtonList strip;
  // The spy is declared after the strip, so the strip already exists when the spy is built to
  // watch it.
  QSignalSpy button_clicked{&strip, &TButtonList::buttonClicked};
};

TEST(ButtonList, Creation) {
  TButtonList strip;
  EXPECT_EQ(strip.size(), QSize(80, 25));
  EXPECT_EQ(strip.ItemIndex(), -1);
  EXPECT_EQ(strip.Style(), tbsCheck);
  EXPECT_EQ(strip.ButtonAlign(), baHorizontal);
  EXPECT_EQ(strip.ItemAlign(), caTop);
  EXPECT_EQ(strip.ButtonCount(), 0);
}

TEST(ButtonList, NeverSmallerThan15By15) {
  TButtonList strip;
  strip.resize(5, 3);
  strip.show();
  EXPECT_EQ(strip.size(), QSize(15, 15));
}

TEST(ButtonList, LayoutFigures) {
  struct Case {
    TButtonAlign align;
    int w, h, n;
    std::vector<int> sizes;  // widths (horizontal) or heights (vertical)
    const char* label;
  } cases[] = {
      {baHorizontal, 539, 25, 12, {49, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44, 50}, "12 across 539"},
      {baVertical, 80, 20, 12, {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5}, "12 stacked in 20"},
      {baHorizontal, 100, 25, 1, {100}, "a single button fills the strip"},
  };
  // The expected sizes fill the strip exactly: 49 + 10 × 44 + 50 = 539 across and 5 + 10 × 1 + 5 =
  // 20 down, the first and last buttons taking more than the rest.
  for (const auto& c : cases) {
    Strip s(c.w, c.h, c.n, tbsButton);
    s.strip.SetButtonAlign(c.align);
    std::vector<int> sizes;
    // next is where the following button must begin, so the buttons are checked to sit edge to
    // edge with no gap or overlap.
    int next = 0;
    for (int i = 0; i < s.strip.ButtonCount(); ++i) {
      const QRect g = s.strip.Buttons(i)->geometry();
      if (c.align == baHorizontal) {
        sizes.push_back(g.width());
        EXPECT_EQ(g.left(), next) << c.label;
        EXPECT_EQ(g.height(), c.h) << c.label;
        next += g.width();
      } else {
        sizes.push_back(g.height());
        EXPECT_EQ(g.top(), next) << c.label;
        EXPECT_EQ(g.width(), c.w) << c.label;
        next += g.height();
      }
    }
    EXPECT_EQ(sizes, c.sizes) << c.label;
  }
}

TEST(ButtonList, PushButtonsReportEveryClickUp) {
  Strip s(539, 25, 12, tbsButton);
  s.ClickButton(3);
  s.ClickButton(3);
  // A push button reports up on every click, and ItemIndex still follows the last one clicked.
  EXPECT_EQ(s.Clicks(), (Reports{{3, false}, {3, false}}));
  EXPECT_EQ(s.strip.ItemIndex(), 3);
  s.strip.SetItemIndex(4);
  EXPECT_EQ(s.strip.ItemIndex(), 3) << "ItemIndex writes are ignored for push buttons";
  EXPECT_FALSE(s.strip.Buttons(4)->Down());
}

TEST(ButtonList, CheckStyleKeepsOneButtonDown) {
  Strip s(539, 25, 12, tbsCheck);
  s.ClickButton(2);
  s.ClickButton(2);
  s.ClickButton(5);
  // The second click on 2 reports nothing: a check button that is down stays down, so only the
  // move to 5 is reported.
  EXPECT_EQ(s.Clicks(), (Reports{{2, true}, {5, true}}));
  EXPECT_FALSE(s.strip.Buttons(2)->Down());
  EXPECT_TRUE(s.strip.Buttons(5)->Down());
  EXPECT_EQ(s.strip.ItemIndex(), 5);
}

TEST(ButtonList, CheckStyleWithAllowAllUpReleases) {
  Strip s(539, 25, 12, tbsCheck);
  s.strip.SetAllowAllUp(true);
  s.ClickButton(2);
  s.ClickButton(2);
  // With AllowAllUp the second click releases the button and reports it up, yet ItemIndex stays at
  // 2.
  EXPECT_EQ(s.Clicks(), (Reports{{2, true}, {2, false}}));
  EXPECT_FALSE(s.strip.Buttons(2)->Down());
  EXPECT_EQ(s.strip.ItemIndex(), 2);
}

TEST(ButtonList, ItemIndexWritePutsTheButtonDownSilently) {
  Strip s(539, 25, 12, tbsCheck);
  s.strip.SetItemIndex(4);
  EXPECT_TRUE(s.strip.Buttons(4)->Down());
  s.strip.SetItemIndex(6);
  EXPECT_FALSE(s.strip.Buttons(4)->Down());
  EXPECT_TRUE(s.strip.Buttons(6)->Down());
  // Setting ItemIndex moves the down button without emitting buttonClicked.
  EXPECT_EQ(s.button_clicked.count(), 0);
  // A rebuild keeps the index and puts its button down again.
  s.strip.SetItems(Captions(8));
  EXPECT_EQ(s.strip.ButtonCount(), 8);
  EXPECT_TRUE(s.strip.Buttons(6)->Down());
  // The new buttons report once each, the old ones are gone.
  s.ClickButton(7);
  EXPECT_EQ(s.Clicks(), (Reports{{7, true}}));
}

TEST(ButtonList, ItemAlignRebuildsWithTurnedCaptions) {
  Strip s(300, 60, 4, tbsButton);
  const TTextSpeedButton* before = s.strip.Buttons(0);
  s.strip.SetItemAlign(caLeft);
  // A different pointer shows the buttons were made anew, not changed in place.
  EXPECT_NE(s.strip.Buttons(0), before);
  for (int i = 0; i < s.strip.ButtonCount(); ++i) {
    EXPECT_EQ(s.strip.Buttons(i)->Orientation(), 2);
    EXPECT_EQ(s.strip.Buttons(i)->Caption(), QStringLiteral("B%1").arg(i));
    EXPECT_EQ(s.strip.Buttons(i)->Tag(), i);
  }
}

TEST(ButtonList, TurnedCaptionIsDrawnUpright) {
  // A caption turned by 90 degrees takes more height than width on the button.
  for (TCaptionAlign align : {caTop, caLeft}) {
    Strip s(60, 60, 1, tbsButton);
    s.strip.setFont(test::TestFont());
    s.strip.SetItemAlign(align);
    s.strip.SetItems({QStringLiteral("WWWWW")});
    const QImage image = test::Grab(s.strip.Buttons(0));
    // The colour near the left edge at mid-height stands for the button face behind the caption.
    const QColor background = image.pixelColor(2, image.height() / 2);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    // A 3-pixel margin is skipped so the button's frame does not count as caption.
    for (int y = 3; y < image.height() - 3; ++y) {
      for (int x = 3; x < image.width() - 3; ++x) {
        // Only pixels at least 60 darker than the face count as ink; their bounding box gives the
        // caption's extent.
        if (image.pixelColor(x, y).lightness() >= background.lightness() - 60) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, left);
    if (align == caTop) {
      // Upright, "WWWWW" is wider than tall; turned, the box must be taller than wide.
      EXPECT_GT(right - left, bottom - top);
    } else {
      EXPECT_GT(bottom - top, right - left);
    }
  }
}

}  // namespace
}  // namespace hol
