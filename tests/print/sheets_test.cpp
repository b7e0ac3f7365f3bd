// The month printer's parts drawn into images: the seasonal days in a day cell, and the year on
// one page with its listed days.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "almanac/seasonal_days.h"
#include "common/clock.h"
#include "common/date_serial.h"
#include "controls/color_value.h"
#include "controls/name_texts.h"
#include "controls/qt_font.h"
#include "controls/year_layout.h"
#include "print/day_cell_painter.h"
#include "print/year_sheet.h"
#include "rules/holidays.h"
#include "support/qt_test_support.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using test::RuleOf;

// The smallest rectangle of area whose pixels differ between two images (empty for none).
QRect DiffBox(const QImage& a, const QImage& b, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// A white image of a size.
QImage WhiteImage(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// A day on which the spring 社日 falls on the equinox itself: a solar term and a seasonal day.
DateSerial ShanichiOnTheEquinox() {
  for (int year = 2000; year < 2100; ++year) {
    const TSeasonalYear days = SeasonalYear(year);
    if (days.Spring.Shanichi == days.Spring.Equinox) return days.Spring.Equinox;
  }
  ADD_FAILURE() << "no 社日 on the equinox in this century";
  return 0;
}

// The seasonal days take a line of their own below the rokuyo and the solar term, in the term's
// font, when their line is on; the events give way to it.
TEST(DayCellSeasonal, SeasonalDaysOnALineOfTheirOwn) {
  const DateSerial setsubun = EncodeDate(2027, 2, 3);
  const DateSerial shanichi = ShanichiOnTheEquinox();
  ASSERT_TRUE(SeasonalDaysOf(shanichi).Has(sdShanichi));
  struct TCase {
    const char* what;
    DateSerial date;
    bool rokuyo, terms;
    int line;  // the seasonal days' line below the first: 0, 1 or 2
  };
  const TCase cases[] = {
      {"節分 under the rokuyo", setsubun, true, true, 1},
      {"節分 alone", setsubun, false, true, 0},
      {"社日 under the rokuyo and 春分", shanichi, true, true, 2},
      {"社日 under 春分", shanichi, false, true, 1},
      {"社日 under the rokuyo, the term off", shanichi, true, false, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    THolidays holidays;
    for (int i = 0; i < 6; ++i) {
      const YMD ymd = DecodeDate(c.date);
      const std::string name = "長い名前の行事その" + std::to_string(i);
      holidays.AddOrReplace(RuleOf(rkGeneral, name.c_str()).From(200001).OnDate(ymd.month, ymd.day));
    }
    TDayCellPainter cells(holidays);
    const QRect area(0, 0, 110, 100);
    const TCellLines off{c.rokuyo, c.terms, false};
    const TCellLines on{c.rokuyo, c.terms, true};
    EXPECT_TRUE(cells.Layout(c.date, area, off).Seasonal.isNull());
    const TCellLayout layout = cells.Layout(c.date, area, on);
    ASSERT_FALSE(layout.Seasonal.isNull());
    const QRect above[] = {layout.Rokuyo, layout.Term};
    int top = area.top() + DefaultCalendarLook().Font(kDateFont).Size * 3 / 2, lines_above = 0;
    for (const QRect& line : above) {
      if (line.isNull()) continue;
      top = line.bottom() + 2;
      ++lines_above;
    }
    EXPECT_EQ(lines_above, c.line);
    EXPECT_EQ(layout.Seasonal.topLeft(), QPoint(area.left() + 2, top));
    for (const TCellLayout::TEventLine& event : layout.Events) EXPECT_FALSE(event.Room.intersects(layout.Seasonal));

    // Drawn in a cell without events, the line leaves its ink in its place and nowhere else.
    THolidays none;
    TDayCellPainter plain(none);
    QImage with = WhiteImage(area.size()), without = WhiteImage(area.size());
    {
      QPainter painter(&with);
      plain.Draw(painter, c.date, true, area, on);
    }
    {
      QPainter painter(&without);
      plain.Draw(painter, c.date, true, area, off);
    }
    const QRect ink = DiffBox(with, without, area);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_TRUE(plain.Layout(c.date, area, on).Seasonal.contains(ink));
  }
}

// What the year page lists under a month: days off and marked events, each with its day.
TEST(YearSheet, ListsTheDaysOffAndTheMarkedEvents) {
  THolidays rules;
  rules.AddOrReplace(RuleOf(rkHoliday, "憲法記念日").From(194807).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkDayOff, "創立記念日").From(194807).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkFunction, "■運動会").From(194807).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkFunction, "会議").From(194807).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkAnniversary, "■結婚").From(200004).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkGeneral, "予定■").From(194807).OnDate(5, 3));
  const std::vector<TListedDay> listed = ListedDaysOf(rules.Day(EncodeDate(2027, 5, 3)));
  const std::vector<TListedDay> expected = {
      {3, QStringLiteral("憲法記念日"), true},
      {3, QStringLiteral("創立記念日"), true},
      {3, QStringLiteral("■運動会"), false},
      {3, QStringLiteral("■結婚:27"), false},
  };
  EXPECT_EQ(listed, expected);
  // A Sunday holiday brings its substitute holiday, listed as a day off of its own.
  rules.AddOrReplace(RuleOf(rkHoliday, "こどもの日").From(194807).OnDate(5, 5).Set(rfSubstType, stLater));
  EXPECT_EQ(ListedDaysOf(rules.Day(EncodeDate(2024, 5, 6))),
            std::vector<TListedDay>({{6, QStringLiteral("振替休日"), true}}));
}

// The year page as a wall calendar: numbers red on days off and Sundays, blue on Saturdays, the
// listed days under their months, the rokuyo under the numbers when asked.
TEST(YearSheet, DaysAndListsOnThePage) {
  ScopedToday today(EncodeDate(2027, 5, 4));  // today is not marked on paper
  THolidays rules;
  rules.AddOrReplace(RuleOf(rkHoliday, "憲法記念日").From(194807).OnDate(5, 3));
  rules.AddOrReplace(RuleOf(rkFunction, "■運動会").From(194807).OnDate(10, 10));
  rules.AddOrReplace(RuleOf(rkFunction, "会議").From(194807).OnDate(6, 10));
  TYearSheetOptions options;
  options.Face = DefaultUiFont();
  const QRect page(0, 0, 1047, 718);  // A4 landscape within 10 mm margins, at 96 dots per inch
  const auto draw = [&](const TYearSheetOptions& o) {
    QImage image = WhiteImage(page.size());
    QPainter painter(&image);
    DrawYearSheet(painter, page, 2027, o, rules);
    return image;
  };
  const QImage image = draw(options);
  const TYearLayout layout = LayOutYearSheet(page, 2027, options, &image);
  const auto cell = [&](int month, int day) {
    return layout.DayRect(EncodeDate(2027, month, day)).adjusted(2, 2, -1, -1);
  };
  EXPECT_TRUE(test::HasInk(image, cell(5, 3), 'r')) << "憲法記念日, a Monday";
  EXPECT_TRUE(test::HasInk(image, cell(5, 2), 'r')) << "a Sunday";
  EXPECT_TRUE(test::HasInk(image, cell(5, 1), 'b')) << "a Saturday";
  EXPECT_TRUE(test::HasInk(image, cell(5, 4), 'k')) << "a Tuesday";
  EXPECT_FALSE(test::HasInk(image, cell(5, 4), 'r'));
  EXPECT_EQ(image.pixelColor(cell(5, 4).topLeft()), QColor(Qt::white)) << "today has no colour of its own";
  // A month's list, below the line closing its weeks.
  const auto list = [&](int month) { return layout.Months[static_cast<size_t>(month - 1)].Notes.adjusted(0, 1, 0, 0); };
  EXPECT_TRUE(test::HasInk(image, list(5), 'r')) << "May lists its holiday in red";
  EXPECT_TRUE(test::HasInk(image, list(10), 'k')) << "October its marked event";
  EXPECT_EQ(DiffBox(image, WhiteImage(page.size()), list(6)), QRect()) << "June has nothing listed";

  // The rokuyo go under the numbers: only the cells change.
  options.Rokuyo = true;
  const QImage with_rokuyo = draw(options);
  EXPECT_FALSE(DiffBox(image, with_rokuyo, cell(5, 4)).isEmpty());
  EXPECT_EQ(DiffBox(image, with_rokuyo, list(5)), QRect());
}

}  // namespace
}  // namespace hol
