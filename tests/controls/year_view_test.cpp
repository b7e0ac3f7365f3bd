// The year view: its layout and hit testing as arithmetic, its paint read back at pixels, its
// mouse and keys through the widget, its tooltips and its titles with their era years.
#include "controls/year_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/date_serial.h"
#include "controls/calendar_titles.h"
#include "controls/name_texts.h"
#include "rules/cell_colors.h"
#include "rules/holidays.h"
#include "support/qt_test_support.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using test::RuleOf;

// Fixed sizes for the layout figures: a 30-pixel title, 20-pixel captions, 16-pixel weekday
// rows and 10 pixels between the months.
constexpr TYearMetrics kMetrics{30, 20, 16, 10, 0};

// A point of the area given, with the day it lies on (or none).
struct THit {
  int x, y;
  // Empty where the point lies on no day: a title, a caption, a gap or a cell outside the month.
  std::optional<DateSerial> day;
  const char* what;
};

// The arithmetic of the grid: in 700 × 500 pixels 4 × 3 boxes of 167 × 150 (one pixel left over
// at each side), 23 × 19 cells, the weeks 3 pixels in; in 500 × 700, 3 × 4 boxes of 160 × 160,
// 22 × 20 cells. 2027 begins on a Friday.
TEST(YearLayout, APointGivesTheDayOfItsCell) {
  struct TCase {
    QRect area;
    int start_of_week;
    std::vector<THit> hits;
  };
  // In the first case January's box starts at x 1 and its weeks at x 4, so the Friday column runs
  // from 4 + 5 × 23 = 119 to 141, and the first week from y 66 (30 title + 20 caption + 16 weekday
  // row) to 84; with Monday first, Friday moves to 96–118.
  const TCase cases[] = {
      {QRect(0, 0, 700, 500),
       0,
       {{120, 67, EncodeDate(2027, 1, 1), "1 January, a Friday: the sixth column of January's first week"},
        {141, 84, EncodeDate(2027, 1, 1), "its last pixel"},
        {142, 67, EncodeDate(2027, 1, 2), "the next cell"},
        {118, 67, std::nullopt, "the Thursday before the 1st"},
        {5, 162, EncodeDate(2027, 1, 31), "31 January, first cell of the sixth week"},
        {28, 162, std::nullopt, "after the month's last day"},
        {170, 100, std::nullopt, "the gap between January and February"},
        {205, 67, EncodeDate(2027, 2, 1), "1 February, a Monday"},
        {50, 40, std::nullopt, "January's name"},
        {50, 55, std::nullopt, "January's weekday names"},
        {300, 10, std::nullopt, "the year's title"},
        {651, 463, EncodeDate(2027, 12, 31), "31 December, in the last box"},
        {699, 499, std::nullopt, "the area's corner"}}},
      {QRect(0, 0, 700, 500),
       1,
       {{97, 67, EncodeDate(2027, 1, 1), "Monday first: 1 January in the fifth column"},
        {120, 67, EncodeDate(2027, 1, 2), "and the 2nd beside it"}}},
      {QRect(0, 0, 500, 700),
       0,
       {{92, 237, EncodeDate(2027, 4, 1), "tall: April first in the second row of months"},
        {366, 67, EncodeDate(2027, 3, 1), "1 March, a Monday, in the third box of the first row"}}},
      {QRect(20, 40, 700, 500), 0, {{140, 107, EncodeDate(2027, 1, 1), "an area moved: the cells move with it"}}},
  };
  for (const TCase& c : cases) {
    // The layout is arithmetic on year, start of week, area, shape and metrics alone; no widget is
    // involved.
    const TYearLayout layout = LayOutYear(2027, c.start_of_week, c.area, YearShapeFor(c.area.size()), kMetrics);
    for (const THit& hit : c.hits) {
      SCOPED_TRACE(hit.what);
      EXPECT_EQ(layout.DayAt(QPoint(hit.x, hit.y)), hit.day);
      if (hit.day) {
        // DayRect must give back a cell that holds the point DayAt found, so the two are checked
        // as inverses.
        EXPECT_TRUE(layout.DayRect(*hit.day).contains(QPoint(hit.x, hit.y)));
      }
    }
  }
}

// Every size gives twelve months inside the area, row by row without overlapping, each day's
// cell inside its month and found again by its centre; a size too small for any cell finds none.
TEST(YearLayout, MonthsFitTheAreaInTheirShape) {
  struct TCase {
    QSize size;
    TYearShape shape;
  };
  const TCase cases[] = {
      {{700, 500}, {4, 3}}, {{500, 700}, {3, 4}}, {{600, 600}, {4, 3}}, {{1047, 718}, {4, 3}}, {{301, 1200}, {3, 4}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
    const QRect area(QPoint(0, 0), c.size);
    EXPECT_EQ(YearShapeFor(c.size), c.shape);
    const TYearLayout layout = LayOutYear(2024, 0, area, c.shape, kMetrics);
    for (int m = 1; m <= 12; ++m) {
      // Months is indexed from 0, so month m sits at m - 1.
      const TMonthPlace& place = layout.Months[static_cast<size_t>(m - 1)];
      EXPECT_TRUE(area.contains(place.Box));
      EXPECT_FALSE(place.Box.intersects(layout.Title));
      EXPECT_TRUE(place.Box.contains(place.Weeks));
      if (m > 1) {
        const TMonthPlace& before = layout.Months[static_cast<size_t>(m - 2)];
        EXPECT_FALSE(place.Box.intersects(before.Box));
        // A new row starts whenever m - 1 is a multiple of Columns: with 4 columns May lies below
        // April, while February lies to the right of January.
        EXPECT_TRUE((m - 1) % c.shape.Columns == 0 ? place.Box.top() > before.Box.bottom()
                                                   : place.Box.left() > before.Box.right());
      }
      for (int d = 1; d <= DaysInMonth(2024, m); ++d) {
        const DateSerial date = EncodeDate(2024, m, d);
        const QRect cell = layout.DayRect(date);
        ASSERT_TRUE(place.Weeks.contains(cell));
        // ASSERT ends the size's case at the first failing day.
        ASSERT_EQ(layout.DayAt(cell.center()), date);
      }
    }
    // A day outside the year that was laid out has an empty cell.
    EXPECT_TRUE(layout.DayRect(EncodeDate(2025, 1, 1)).isEmpty()) << "a day of another year";
  }
  // 40 × 60 split into 4 × 3 boxes leaves no room for a cell, so no point finds a day.
  const TYearLayout tiny = LayOutYear(2024, 0, QRect(0, 0, 40, 60), {4, 3}, kMetrics);
  EXPECT_EQ(tiny.DayAt(QPoint(20, 50)), std::nullopt);
}

// A year view over a national holiday on 3 May 2027, 700 × 500 pixels, on Monday 10 May 2027,
// today being 12 May.
class YearViewTest : public ::testing::Test {
 protected:
  YearViewTest() {
    // Two rules of different kinds on the same day, so the tooltip and the cell colours must
    // handle a day with more than one entry.
    rules_.AddOrReplace(RuleOf(rkHoliday, "憲法記念日").From(194807).OnDate(5, 3));
    rules_.AddOrReplace(RuleOf(rkGeneral, "■母の誕生日").From(194807).OnDate(5, 3));
    view_.setFont(test::TestFont());
    view_.resize(700, 500);
    view_.SetDate(EncodeDate(2027, 5, 10));
    view_.show();
    // Clearing after set-up means that the SetDate above does not count; the names are watched
    // from here on.
    ClearLog();
    order_.Watch(&view_, &TYearView::yearChanged, "yearChanged");
    order_.Watch(&view_, &TYearView::dateChanged, "dateChanged");
    order_.Watch(&view_, &TYearView::dayActivated, "dayActivated");
  }

  // The signals so far: "yearChanged 2028", "dateChanged 2028-5-10", "dayActivated 2027-5-3".
  std::vector<std::string> Log() const {
    std::vector<std::string> log;
    // Each spy has its own counter, which pairs the n-th name of a signal with that spy's n-th
    // emission; ClearLog clears all four together so the pairing holds.
    qsizetype year = 0, date = 0, activated = 0;
    const auto day = [](const QSignalSpy& spy, qsizetype i) {
      const YMD ymd = DecodeDate(spy.at(i).at(0).value<DateSerial>());
      return std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" + std::to_string(ymd.day);
    };
    for (const std::string& name : order_.Names()) {
      if (name == "yearChanged") log.push_back(name + " " + std::to_string(year_changed_.at(year++).at(0).toInt()));
      if (name == "dateChanged") log.push_back(name + " " + day(date_changed_, date++));
      if (name == "dayActivated") log.push_back(name + " " + day(activated_, activated++));
    }
    return log;
  }

  void ClearLog() {
    order_.Clear();
    year_changed_.clear();
    date_changed_.clear();
    activated_.clear();
  }

  // Declared first, so "today" is fixed before the view is built; view_ comes after rules_ since
  // it is built from it.
  ScopedToday today_{EncodeDate(2027, 5, 12)};
  THolidays rules_;
  TYearView view_{rules_};
  QSignalSpy year_changed_{&view_, &TYearView::yearChanged};
  QSignalSpy date_changed_{&view_, &TYearView::dateChanged};
  QSignalSpy activated_{&view_, &TYearView::dayActivated};
  test::SignalOrder order_;
};

TEST_F(YearViewTest, DaysArePaintedFromTheirAnswers) {
  const QImage image = test::Grab(&view_);
  const TYearLayout layout = view_.Layout();
  const TCellColors colors;
  struct TCase {
    int month, day;
    TColor background;
    char ink;
    const char* what;
  };
  const TCase cases[] = {
      {5, 3, colors.KindCellColors[rkHoliday], 'r', "憲法記念日, a Monday: the holiday's colour, a red number"},
      {5, 1, colors.WeekdayCellColors[6], 'b', "a Saturday: its colour, a blue number"},
      {5, 2, colors.WeekdayCellColors[0], 'r', "a Sunday: its colour, a red number"},
      {5, 4, colors.WeekdayCellColors[2], 'k', "a Tuesday"},
      {5, 12, colors.TodayCellColor, 'k', "today, a Wednesday"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Cutting one pixel off the right and bottom keeps the sampled points inside the cell; the
    // background is read one pixel in, off the frame.
    const QRect cell = layout.DayRect(EncodeDate(2027, c.month, c.day)).adjusted(0, 0, -1, -1);
    EXPECT_EQ(test::PixelAt(image, cell.topLeft() + QPoint(1, 1)), c.background);
    EXPECT_TRUE(test::HasInk(image, cell, c.ink));
  }
  // The selected day is framed; the cells before a month's 1st are not drawn.
  const QRect selected = layout.DayRect(EncodeDate(2027, 5, 10)).adjusted(0, 0, -1, -1);
  const TColor frame = test::PixelAt(image, selected.topLeft());
  EXPECT_TRUE(frame == RGB(255, 0, 0) || frame == RGB(128, 128, 128)) << std::hex << frame;
  const TMonthPlace& may = layout.Months[4];  // 1 May 2027 is a Saturday
  // The first cell of May is a Sunday before Saturday 1 May; it is not drawn and shows the
  // palette's Base colour.
  EXPECT_EQ(test::PixelAt(image, may.CellRect(0, 0).center()), FromQColor(view_.palette().color(QPalette::Base)));
}

TEST_F(YearViewTest, KeysMoveTheDayAndTheYear) {
  struct TStep {
    Qt::Key key;
    const char* name;
    std::vector<std::string> log;
  };
  const TStep steps[] = {
      {Qt::Key_Right, "Right", {"dateChanged 2027-5-11"}},
      {Qt::Key_Down, "Down", {"dateChanged 2027-5-18"}},
      {Qt::Key_Left, "Left", {"dateChanged 2027-5-17"}},
      {Qt::Key_Up, "Up", {"dateChanged 2027-5-10"}},
      {Qt::Key_PageDown, "Page Down", {"yearChanged 2028", "dateChanged 2028-5-10"}},
      {Qt::Key_PageUp, "Page Up", {"yearChanged 2027", "dateChanged 2027-5-10"}},
      {Qt::Key_Home, "Home", {"dateChanged 2027-5-12"}},
      {Qt::Key_Return, "Return", {"dayActivated 2027-5-12"}},
      {Qt::Key_Enter, "Enter", {"dayActivated 2027-5-12"}},
  };
  // The steps run in sequence on one view: Right 10→11, Down +7 to 18, Left to 17, Up back to 10,
  // Page Down keeps the day and emits yearChanged before dateChanged, Home goes to today (12 May),
  // and Return and Enter only activate.
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    ClearLog();
    QTest::keyClick(&view_, step.key);
    EXPECT_EQ(Log(), step.log);
  }
  // 29 February goes to the 28th in a common year; the year 9999 is the last.
  view_.SetDate(EncodeDate(2028, 2, 29));
  QTest::keyClick(&view_, Qt::Key_PageDown);
  EXPECT_EQ(view_.Date(), EncodeDate(2029, 2, 28));
  // At 31 December 9999, neither Right nor Page Down moves the date.
  view_.SetDate(EncodeDate(9999, 12, 31));
  QTest::keyClick(&view_, Qt::Key_Right);
  QTest::keyClick(&view_, Qt::Key_PageDown);
  EXPECT_EQ(view_.Date(), EncodeDate(9999, 12, 31));
}

TEST_F(YearViewTest, AClickSelectsADayAndADoubleClickActivatesIt) {
  const TYearLayout layout = view_.Layout();
  // A click on a cell only selects: one dateChanged and no dayActivated.
  test::Click(&view_, layout.DayRect(EncodeDate(2027, 8, 11)).center());
  EXPECT_EQ(Log(), std::vector<std::string>{"dateChanged 2027-8-11"});
  ClearLog();
  test::Click(&view_, layout.Title.center());  // not a day: nothing
  EXPECT_TRUE(order_.Names().empty());
  // A double click first selects the day, then activates it.
  test::DoubleClick(&view_, layout.DayRect(EncodeDate(2027, 5, 3)).center());
  EXPECT_EQ(Log(), (std::vector<std::string>{"dateChanged 2027-5-3", "dayActivated 2027-5-3"}));
  EXPECT_EQ(view_.Date(), EncodeDate(2027, 5, 3));
}

// The tooltip names the date, the events, the rokuyo, the solar term and the seasonal days; a hook
// gives its own text.
TEST_F(YearViewTest, TooltipsNameTheDay) {
  // The lines are the date with its weekday, each entry's name, then the rokuyo, read from rules_
  // instead of being written out.
  EXPECT_EQ(view_.DayTip(EncodeDate(2027, 5, 3)),
            QStringLiteral("2027年5月3日 (月)\n憲法記念日\n■母の誕生日\n六曜: %1")
                .arg(RokuyoText(rules_.Day(EncodeDate(2027, 5, 3)).Old.RokuyoIndex())));
  // The seasonal day and the solar term come as the last line.
  const QString setsubun = view_.DayTip(EncodeDate(2027, 2, 3));
  EXPECT_TRUE(setsubun.endsWith(QStringLiteral("\n雑節: 節分"))) << setsubun.toStdString();
  const QString risshun = view_.DayTip(EncodeDate(2027, 2, 4));
  EXPECT_TRUE(risshun.endsWith(QStringLiteral("\n24節気: 立春"))) << risshun.toStdString();
  // The hook's text replaces the whole tooltip.
  view_.OnDayTip = [](DateSerial date) { return QString::number(DecodeDate(date).day); };
  EXPECT_EQ(view_.DayTip(EncodeDate(2027, 2, 4)), QStringLiteral("4"));
}

// A translation that answers as the English one does for the titles.
class TEnglishTitles : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* comment, int) const override {
    // An empty answer leaves the text untranslated, so anything outside these titles keeps its
    // source text.
    if (QLatin1String(context) != QLatin1String("TCalendarTitles")) return {};
    const QString text = QString::fromUtf8(source);
    // The "ja" text with a comment answers "en"; once this is installed EraNamesInEnglish() is
    // true.
    if (text == QLatin1String("ja") && comment != nullptr) return QStringLiteral("en");
    if (text == QStringLiteral("%1年 (%2)")) return QStringLiteral("%1 (%2)");
    // The month title moves its arguments around: year 2019, month 5 and era "Reiwa 1" give
    // "5/2019 (Reiwa 1)".
    if (text == QStringLiteral("%1年 (%3) %2月")) return QStringLiteral("%2/%1 (%3)");
    if (text == QStringLiteral("5月")) return QStringLiteral("May");
    return {};
  }
  bool isEmpty() const override { return false; }
};

TEST(CalendarTitles, YearsAndMonthsWithTheirEraYears) {
  struct TCase {
    QString shown, japanese;
  };
  const TCase cases[] = {
      {YearTitle(2027), QStringLiteral("2027年 (令和9年)")},
      {YearTitle(2019), QStringLiteral("2019年 (平成31年/令和元年)")},
      {YearTitle(1989), QStringLiteral("1989年 (昭和64年/平成元年)")},
      {YearTitle(1872), QStringLiteral("1872年")},
      {MonthTitle(2019, 4), QStringLiteral("2019年 (平成31年) 4月")},
      {MonthTitle(2019, 5), QStringLiteral("2019年 (令和元年) 5月")},
      {MonthTitle(1989, 1), QStringLiteral("1989年 (昭和64年/平成元年) 1月")},
      {MonthTitle(1872, 12), QStringLiteral("1872年 12月")},
      {MonthCaption(5), QStringLiteral("5月")},
      {MonthCaption(13), QString()},
  };
  // 2019 and 1989 show two era years because the era changed in those years; a month title shows
  // the era in force that month, except January 1989, in which the change fell. 1872 has no era
  // text.
  for (const TCase& c : cases) EXPECT_EQ(c.shown, c.japanese);
  TEnglishTitles english;
  QCoreApplication::installTranslator(&english);
  EXPECT_TRUE(EraNamesInEnglish());
  EXPECT_EQ(YearTitle(2027), QStringLiteral("2027 (Reiwa 9)"));
  EXPECT_EQ(MonthTitle(2019, 5), QStringLiteral("5/2019 (Reiwa 1)"));
  EXPECT_EQ(MonthCaption(5), QStringLiteral("May"));
  // Titles follow the translation installed at each call, so removing it brings back the Japanese
  // names.
  QCoreApplication::removeTranslator(&english);
  EXPECT_FALSE(EraNamesInEnglish());
}

TEST(SeasonalDayTexts, NamesInTheirOrderJoined) {
  TSeasonalDays days;
  EXPECT_EQ(SeasonalDaysText(days), QString());
  days.Add(sdShanichi);
  days.Add(sdHiganStart);
  // The names come in a fixed order, not the order of Add(): the equinox start comes before
  // sdShanichi, though added after it.
  EXPECT_EQ(SeasonalDaysText(days), QStringLiteral("彼岸入り・社日"));
  EXPECT_EQ(SeasonalDayText(sdNihyakuhatsuka), QStringLiteral("二百二十日"));
  // A value out of range, such as kSeasonalDayCount, gives an empty text.
  EXPECT_EQ(SeasonalDayText(kSeasonalDayCount), QString());
}

}  // namespace
}  // namespace hol
