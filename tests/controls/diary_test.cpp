/*
 * Checks the month calendar control: how it lays a month out as a weekday header row plus six week
 * rows, how date writes and moves raise monthChanged, dateChanged and clicked and in what order,
 * and how cells, symbols and owner-drawn content are painted. The fixture fixes today through
 * ScopedToday before the calendar is built, so every test starts on 15 May 2024. It records each
 * signal both in a QSignalSpy and in one shared order log. Log() zips the two together so a test
 * can assert the exact sequence with its arguments, which is why ClearLog() must empty them all at
 * once.
 */
#include "controls/diary.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "rules/rule_names.h"
#include "support/qt_test_support.h"

namespace hol {
namespace {

using Strings = std::vector<std::string>;

// A calendar with a 537 x 350 client area and a 12-pixel font, today fixed to 2024-05-15; it
// watches monthChanged(), dateChanged() and clicked().
class DiaryTest : public ::testing::Test {
 protected:
  // today_ is declared before diary_, so it is constructed first and the calendar already sees 15
  // May 2024 as today when it is built.
  DiaryTest() : today_(EncodeDate(2024, 5, 15)) {
    diary_.setFont(test::TestFont());
    // The widget is 2 pixels larger than the client area in each direction, so the client area
    // comes out at exactly 537 x 350, as SizeHandlingGivesTheRowAndColumnFigures asserts.
    diary_.resize(537 + 2, 350 + 2);
    diary_.show();
    // The order is kept apart from the spies because each QSignalSpy only stores the arguments of
    // its own signal, not how different signals interleave.
    order_.Watch(&diary_, &TDiary::monthChanged, "monthChanged");
    order_.Watch(&diary_, &TDiary::dateChanged, "dateChanged");
    order_.Watch(&diary_, &TDiary::clicked, "clicked");
  }

  // The signals so far in the order emitted, each with its arguments: "monthChanged 2024-6",
  // "dateChanged 2024-6-3", "clicked".
  Strings Log() const {
    Strings log;
    // Separate cursors into the two spies: the n-th monthChanged name in the order log pairs with
    // the n-th entry of month_changed_, and likewise for dateChanged.
    qsizetype month = 0, date = 0;
    for (const std::string& name : order_.Names()) {
      if (name == "monthChanged") {
        const QList<QVariant>& args = month_changed_.at(month++);
        log.push_back(name + " " + std::to_string(args.at(0).toInt()) + "-" + std::to_string(args.at(1).toInt()));
      } else if (name == "dateChanged") {
        // The DateSerial argument is decoded so the log reads like dateChanged 2024-6-3 rather
        // than a serial number.
        const YMD ymd = DecodeDate(date_changed_.at(date++).at(0).value<DateSerial>());
        log.push_back(name + " " + std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" +
                      std::to_string(ymd.day));
      } else {
        log.push_back(name);
      }
    }
    return log;
  }
  void ClearLog() {
    // All four recorders are cleared together; clearing only the order log would make Log() pair
    // new names with stale spy entries.
    order_.Clear();
    month_changed_.clear();
    date_changed_.clear();
    clicked_.clear();
  }

  // The centre of the cell showing a date of the current layout.
  QPoint CentreOf(DateSerial date) const {
    // k counts cells from the top-left week cell: days since the 1st plus the leading days. For 15
    // May 2024, k = 14 + 3 = 17, giving column 17 % 7 = 3 and row 17 / 7 + 1 = 3; the +1 skips the
    // header row. Only dates inside the 42 cells of the current layout give a valid cell.
    const int k = date - diary_.FirstDate() + diary_.LeadDays();
    return diary_.CellRect(k % 7, k / 7 + 1).center();
  }

  ScopedToday today_;
  TDiary diary_;
  QSignalSpy month_changed_{&diary_, &TDiary::monthChanged};
  QSignalSpy date_changed_{&diary_, &TDiary::dateChanged};
  QSignalSpy clicked_{&diary_, &TDiary::clicked};
  test::SignalOrder order_;
};

TEST_F(DiaryTest, StartsOnTodayWithoutSignals) {
  EXPECT_EQ(diary_.Date(), EncodeDate(2024, 5, 15));
  EXPECT_EQ(diary_.Year(), 2024);
  EXPECT_EQ(diary_.Month(), 5);
  EXPECT_EQ(diary_.Day(), 15);
  EXPECT_EQ(diary_.FirstDate(), EncodeDate(2024, 5, 1));
  EXPECT_EQ(diary_.LeadDays(), 3);  // 1 May 2024 is a Wednesday
  EXPECT_EQ(diary_.Col(), 3);       // Wednesday 15 May
  EXPECT_EQ(diary_.Row(), 3);
  EXPECT_FALSE(diary_.AutoChange());
  EXPECT_EQ(diary_.TodayColor(), RGB(0, 255, 255));
  EXPECT_EQ(diary_.HolidayColor(), RGB(255, 204, 204));
  EXPECT_EQ(diary_.EventColor(), RGB(0, 0, 255));
  // Building the control and its first layout emits no signal.
  EXPECT_TRUE(Log().empty());
}

TEST_F(DiaryTest, SizeHandlingGivesTheRowAndColumnFigures) {
  ASSERT_EQ(diary_.ClientWidth(), 537);
  ASSERT_EQ(diary_.ClientHeight(), 350);
  // 537 pixels less one grid-line pixel per column leaves 530 = 2 x 75 + 5 x 76, with the extra
  // pixels on the right; 350 less seven line pixels leaves 343 = 16 for the header + 3 x 54 + 3 x
  // 55.
  const int heights[] = {16, 54, 54, 54, 55, 55, 55};
  const int widths[] = {75, 75, 76, 76, 76, 76, 76};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(diary_.RowHeights(i), heights[i]) << "row " << i;
    EXPECT_EQ(diary_.ColWidths(i), widths[i]) << "column " << i;
  }
}

TEST_F(DiaryTest, CellsAndDates) {
  struct Case {
    int y, m, start;
    int lead;
    int first_col, first_row;  // cell of the 1st
    int last_col, last_row;    // cell of the last day
    const char* label;
  } cases[] = {
      {2026, 2, 0, 0, 0, 1, 6, 4, "28-day February starting on StartOfWeek fills rows 1-4"},
      {2026, 8, 0, 6, 6, 1, 1, 6, "31-day month starting the day before StartOfWeek"},
      {2024, 5, 1, 2, 2, 1, 4, 5, "week starting on Monday"},
      {2024, 9, 1, 6, 6, 1, 0, 6, "Sunday the 1st with Monday first"},
  };
  for (const auto& c : cases) {
    // Each case sets the week start first and then moves to the 1st, so the layout is rebuilt for
    // that month; LeadDays is how many days of the previous month fill the first week row before
    // the 1st.
    diary_.SetStartOfWeek(c.start);
    diary_.SetDate(EncodeDate(c.y, c.m, 1));
    EXPECT_EQ(diary_.LeadDays(), c.lead) << c.label;
    const DateSerial first = EncodeDate(c.y, c.m, 1);
    const DateSerial last = EncodeDate(c.y, c.m, DaysInMonth(c.y, c.m));
    EXPECT_EQ(diary_.CellToDate(c.first_col, c.first_row), first) << c.label;
    EXPECT_EQ(diary_.CellToDate(c.last_col, c.last_row), last) << c.label;
    // The grid always spans 42 consecutive days, so the first week cell is the 1st minus the lead
    // and the last is 41 days after it.
    EXPECT_EQ(diary_.CellToDate(0, 1), first - c.lead) << c.label;
    EXPECT_EQ(diary_.CellToDate(6, 6), first - c.lead + 41) << c.label;
    // Row 0 is the weekday header and maps to no date, which is reported as -1.
    EXPECT_EQ(diary_.CellToDate(3, 0), -1) << c.label;
    // The header is rotated by StartOfWeek: column 0 shows the character at index start of the
    // Sunday-first weekday string.
    EXPECT_EQ(diary_.GetCellText(0, 0), QString(QStringLiteral("日月火水木金土").at(c.start))) << c.label;
    EXPECT_EQ(diary_.GetCellText(c.last_col, c.last_row), QString::number(DaysInMonth(c.y, c.m)));
  }
  diary_.SetStartOfWeek(0);
  diary_.SetDate(EncodeDate(2026, 2, 10));
  // February 2026 starts on a Sunday and has 28 days, so with Sunday first it fills rows 1-4
  // exactly and rows 5 and 6 hold 1-14 March, outside the current month.
  EXPECT_FALSE(diary_.IsThisMonth(diary_.CellToDate(0, 5)));
  EXPECT_EQ(diary_.CellToDate(0, 5), EncodeDate(2026, 3, 1));
  EXPECT_EQ(diary_.CellToDate(6, 6), EncodeDate(2026, 3, 14));
}

TEST_F(DiaryTest, SetDateSignals) {
  diary_.SetDate(EncodeDate(2024, 5, 20));
  // Writing the date already held emits nothing; crossing into June emits monthChanged before
  // dateChanged.
  diary_.SetDate(EncodeDate(2024, 5, 20));
  diary_.SetDate(EncodeDate(2024, 6, 3));
  EXPECT_EQ(Log(), (Strings{"dateChanged 2024-5-20", "monthChanged 2024-6", "dateChanged 2024-6-3"}));
  EXPECT_EQ(diary_.FirstDate(), EncodeDate(2024, 6, 1));
  EXPECT_EQ(diary_.Col(), 1);  // Monday 3 June, in the second week row (1 June is a Saturday)
  EXPECT_EQ(diary_.Row(), 2);
}

TEST_F(DiaryTest, DateChangedReachesEveryListenerQueuedOrByName) {
  // Connects by signature string, so the signal has to be found under the namespace-qualified type
  // name; isValid is false otherwise.
  QSignalSpy by_name(&diary_, SIGNAL(dateChanged(hol::DateSerial)));
  ASSERT_TRUE(by_name.isValid());
  QObject receiver;
  std::vector<DateSerial> queued;
  // A queued connection only delivers when the event loop runs, so nothing may arrive until
  // processEvents below.
  QObject::connect(
      &diary_, &TDiary::dateChanged, &receiver, [&](DateSerial date) { queued.push_back(date); }, Qt::QueuedConnection);
  int after_its_end = 0;
  {
    // gone is destroyed at the end of this block, before SetDate runs, so its lambda must never be
    // called.
    QObject gone;
    QObject::connect(&diary_, &TDiary::dateChanged, &gone, [&] { ++after_its_end; });
  }
  diary_.SetDate(EncodeDate(2024, 6, 3));
  EXPECT_TRUE(queued.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(queued, std::vector<DateSerial>{EncodeDate(2024, 6, 3)});
  ASSERT_EQ(by_name.count(), 1);
  EXPECT_EQ(by_name.at(0).at(0).value<DateSerial>(), EncodeDate(2024, 6, 3));
  EXPECT_EQ(date_changed_.count(), 1);
  EXPECT_EQ(after_its_end, 0) << "a connection ends with its receiver";
}

TEST_F(DiaryTest, YearMonthDayWrites) {
  struct Case {
    int y, m, d;  // start
    char part;
    int value;
    int ey, em, ed;
    const char* label;
  } cases[] = {
      {2024, 4, 30, 'd', 31, 2024, 4, 30, "day 31 in a 30-day month is ignored"},
      {2024, 4, 30, 'm', 13, 2024, 4, 30, "month 13 is ignored"},
      {2024, 4, 30, 'm', 0, 2024, 4, 30, "month 0 is ignored"},
      {2024, 4, 30, 'y', 0, 2024, 4, 30, "year 0 is ignored"},
      {2024, 1, 31, 'm', 2, 2024, 2, 29, "31 January to February gives the 29th in a leap year"},
      {2023, 1, 31, 'm', 2, 2023, 2, 28, "and the 28th otherwise"},
      {2024, 2, 29, 'y', 2023, 2023, 2, 28, "29 February to a common year"},
      {2024, 4, 30, 'd', 1, 2024, 4, 1, "day within the month"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh SetDate. A value outside its part's range leaves the date
    // unchanged, while a valid month or year clamps the day to the new month's length, e.g. 31
    // January to February gives the 29th in 2024.
    diary_.SetDate(EncodeDate(c.y, c.m, c.d));
    if (c.part == 'y') diary_.SetYear(c.value);
    if (c.part == 'm') diary_.SetMonth(c.value);
    if (c.part == 'd') diary_.SetDay(c.value);
    EXPECT_EQ(diary_.Date(), EncodeDate(c.ey, c.em, c.ed)) << c.label;
  }
  // The last case leaves the date at 1 April 2024, so SetDay(1) rewrites the current value and
  // must emit nothing.
  ClearLog();
  diary_.SetDay(1);  // the current value
  EXPECT_TRUE(Log().empty());
}

TEST_F(DiaryTest, MoveMonth) {
  struct Case {
    int y, m, d;
    int years, months;
    int ey, em, ed;
    const char* label;
  } cases[] = {
      {2024, 3, 31, 0, -1, 2024, 2, 29, "31 March back one month, leap year"},
      {2023, 3, 31, 0, -1, 2023, 2, 28, "31 March back one month"},
      {2024, 12, 15, 0, 1, 2025, 1, 15, "December forward to January"},
      {2024, 1, 15, 0, -1, 2023, 12, 15, "January back to December"},
      {2024, 2, 29, -1, 0, 2023, 2, 28, "29 February back one year"},
      {2024, 5, 31, 1, 0, 2025, 5, 31, "forward one year"},
  };
  for (const auto& c : cases) {
    diary_.SetDate(EncodeDate(c.y, c.m, c.d));
    // The log is cleared after SetDate so only MoveMonth's signals are checked: every move here
    // emits monthChanged then dateChanged, with the day clamped as in SetMonth.
    ClearLog();
    diary_.MoveMonth(c.years, c.months);
    EXPECT_EQ(diary_.Date(), EncodeDate(c.ey, c.em, c.ed)) << c.label;
    EXPECT_EQ(order_.Names(), (Strings{"monthChanged", "dateChanged"})) << c.label;
  }
}

TEST_F(DiaryTest, StartOfWeekRelaysWithoutSignals) {
  // With Monday first, 1 May 2024 (a Wednesday) has two leading days; the focus cell is recomputed
  // so it still shows the current date, and Sunday moves to the last header column.
  diary_.SetStartOfWeek(1);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(diary_.LeadDays(), 2);
  EXPECT_EQ(diary_.CellToDate(diary_.Col(), diary_.Row()), diary_.Date());
  EXPECT_EQ(diary_.GetCellText(6, 0), QStringLiteral("日"));
}

TEST_F(DiaryTest, AutoChangeClickOnAGreyDaySwitchesMonth) {
  diary_.SetAutoChange(true);
  // 1 June 2024 is greyed in the last cell of row 5 of May.
  test::Click(&diary_, CentreOf(EncodeDate(2024, 6, 1)));
  // With AutoChange a click on a grey day first lays out that day's month and sets the date, and
  // only then emits clicked().
  EXPECT_EQ(Log(), (Strings{"monthChanged 2024-6", "dateChanged 2024-6-1", "clicked"}));
  EXPECT_EQ(diary_.Col(), 6);  // Saturday 1 June in the new layout
  EXPECT_EQ(diary_.Row(), 1);

  // A cursor-key move onto a grey day of the previous month switches back.
  ClearLog();
  // From Saturday 1 June in column 6 of row 1, Left moves to column 5, which in the June layout is
  // the grey 31 May.
  QTest::keyClick(&diary_, Qt::Key_Left);
  EXPECT_EQ(Log(), (Strings{"monthChanged 2024-5", "dateChanged 2024-5-31", "clicked"}));
  EXPECT_EQ(diary_.CellToDate(diary_.Col(), diary_.Row()), EncodeDate(2024, 5, 31));
}

TEST_F(DiaryTest, ClicksMoveOnlyTheFocusWithoutAutoChangeOrWhenReadOnly) {
  for (bool read_only : {false, true}) {
    // First pass: AutoChange off and editable; second pass: AutoChange on but read-only. In both
    // passes the date must stay put.
    diary_.SetAutoChange(read_only);  // read-only blocks the date move even with AutoChange
    diary_.SetReadOnly(read_only);
    diary_.SetDate(EncodeDate(2024, 5, 15));
    ClearLog();
    test::Click(&diary_, CentreOf(EncodeDate(2024, 6, 1)));
    // Up moves the focus one week back from 1 June to 25 May; only the focus cell moves, so
    // FocusDate and Date now differ.
    QTest::keyClick(&diary_, Qt::Key_Up);
    EXPECT_EQ(diary_.Date(), EncodeDate(2024, 5, 15));
    EXPECT_EQ(diary_.FirstDate(), EncodeDate(2024, 5, 1));
    EXPECT_EQ(diary_.FocusDate(), EncodeDate(2024, 5, 25));
    EXPECT_EQ(Log(), (Strings{"clicked", "clicked"}))
        << "no month or date change; clicked() for the click and for the key";
  }
}

TEST_F(DiaryTest, ClickOnTheHeaderDoesNothing) {
  diary_.SetAutoChange(true);
  // Row 0 holds weekday names; a click there moves nothing and emits nothing, even with AutoChange
  // on.
  test::Click(&diary_, diary_.CellRect(2, 0).center());
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(diary_.Date(), EncodeDate(2024, 5, 15));
  EXPECT_EQ(diary_.Row(), 3);
}

TEST_F(DiaryTest, CellColours) {
  THolidayRec children;
  children.Kind = 0;
  // DateCode is month x 256 + day, so these records fall on 5 May, 15 May and 1 June.
  children.DateCode = 5 * 256 + 5;
  children.StartYear = 1948;
  children.EndYear = 2100;
  children.Name = Sjis("こどもの日");
  diary_.HolidayList().Add(children);
  THolidayRec on_today = children;
  on_today.DateCode = 5 * 256 + 15;
  diary_.HolidayList().Add(on_today);
  THolidayRec in_june = children;
  in_june.DateCode = 6 * 256 + 1;
  diary_.HolidayList().Add(in_june);

  // The cases give the priority: today's colour beats the holiday colour, and any day outside the
  // current month is grey even if it is a holiday; 6 May gets the holiday colour as a substitute
  // because 5 May 2024 is a Sunday.
  const QImage image = test::Grab(&diary_);
  struct Case {
    int m, d;
    TColor expected;
    const char* label;
  } cases[] = {
      {5, 15, RGB(0, 255, 255), "today, though the list calls it a holiday"},
      {5, 5, RGB(255, 204, 204), "holiday (a Sunday)"},
      {5, 6, RGB(255, 204, 204), "substitute holiday"},
      {5, 12, RGB(255, 238, 238), "Sunday"},
      {5, 18, RGB(221, 221, 255), "Saturday"},
      {5, 14, RGB(255, 255, 255), "weekday"},
      {4, 30, RGB(221, 221, 221), "previous month"},
      {6, 1, RGB(221, 221, 221), "next month, a holiday there"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::PixelAt(image, CentreOf(EncodeDate(2024, c.m, c.d))), c.expected) << c.label;
  }
}

TEST_F(DiaryTest, TodayAsAGreyDayIsNotHighlighted) {
  // A nested ScopedToday moves today to 1 June, so 15 May becomes a plain Wednesday and 1 June,
  // though today, stays grey as a day outside May.
  ScopedToday today(EncodeDate(2024, 6, 1));
  diary_.SetDate(EncodeDate(2024, 5, 15));
  const QImage image = test::Grab(&diary_);
  EXPECT_EQ(test::PixelAt(image, CentreOf(EncodeDate(2024, 6, 1))), RGB(221, 221, 221));
  EXPECT_EQ(test::PixelAt(image, CentreOf(EncodeDate(2024, 5, 15))), RGB(255, 255, 255));
}

TEST_F(DiaryTest, FocusFrameIsGreyWithoutInputFocus) {
  const QImage image = test::Grab(&diary_);
  // The focus cell is 15 May; without input focus its frame is grey just inside the cell edge,
  // while deeper inside it keeps today's colour. Cell (0, 2) is Sunday 5 May, with no holiday
  // record in this test, and shows the Sunday colour at the same offset because it has no frame.
  const QRect cell = diary_.CellRect(diary_.Col(), diary_.Row());
  EXPECT_EQ(test::PixelAt(image, cell.topLeft() + QPoint(1, 1)), RGB(128, 128, 128));
  EXPECT_EQ(test::PixelAt(image, cell.bottomRight() - QPoint(1, 1)), RGB(128, 128, 128));
  EXPECT_EQ(test::PixelAt(image, cell.topLeft() + QPoint(4, 30)), RGB(0, 255, 255));
  const QRect other = diary_.CellRect(0, 2);
  EXPECT_EQ(test::PixelAt(image, other.topLeft() + QPoint(1, 1)), RGB(255, 238, 238));
}

TEST_F(DiaryTest, SymbolsInEventColourOrGrey) {
  // Symbol size for a 12-pixel font: 12 div 3 + 1 = 5; the first symbol sits at the top right
  // of the cell less one pixel of drawing area and three of the focus frame.
  diary_.OnEventDefine = [](QObject*, DateSerial date) -> uint8_t {
    // Every June date gets a square, so the grey used for symbols of adjacent-month days can be
    // checked.
    const int d = DecodeDate(date).day;
    if (d == 7) return 1;       // square
    if (d == 8) return 2;       // circle
    if (d == 9) return 16;      // no symbol, bold number
    if (d == 10) return 1 | 2;  // square, then circle below it
    return DecodeDate(date).month == 6 ? 1 : 0;
  };
  const QImage image = test::Grab(&diary_);
  auto symbol_centre = [&](int m, int d, int index) {
    const int k = EncodeDate(2024, m, d) - diary_.FirstDate() + diary_.LeadDays();
    const QRect r = diary_.CellRect(k % 7, k / 7 + 1).adjusted(3, 3, -3, -3);
    const int s = 5;
    // Symbols are right-aligned in the inner rectangle and stacked downward with 2 pixels between
    // them, so centre index 1 lies 5 + 2 = 7 pixels below centre index 0.
    return QPoint(r.left() + r.width() - s + s / 2, r.top() + index * (s + 2) + s / 2);
  };
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 7, 0)), RGB(0, 0, 255)) << "square";
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 8, 0)), RGB(0, 0, 255)) << "circle";
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 9, 0)), RGB(255, 255, 255)) << "bit 4 draws nothing";
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 10, 0)), RGB(0, 0, 255)) << "first of two";
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 10, 1)), RGB(0, 0, 255)) << "second of two";
  // 11 May is a Saturday, so with no bits the spot shows the Saturday background.
  EXPECT_EQ(test::PixelAt(image, symbol_centre(5, 11, 0)), RGB(221, 221, 255)) << "no bits";
  EXPECT_EQ(test::PixelAt(image, symbol_centre(6, 1, 0)), RGB(128, 128, 128)) << "adjacent month";
}

// Counts the pixels of a region that are darker than mid-grey.
int InkIn(const QImage& image, const QRect& region) {
  int ink = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (image.pixelColor(x, y).lightness() < 128) ++ink;
  return ink;
}

TEST_F(DiaryTest, AnyEventBitMakesTheDayNumberBold) {
  int ink[2] = {0, 0};
  const uint8_t results[2] = {0, 16};
  for (int i = 0; i < 2; ++i) {
    const uint8_t bits = results[i];
    diary_.OnEventDefine = [bits](QObject*, DateSerial) { return bits; };
    const QImage image = test::Grab(&diary_);
    // Only the top-left part of Monday 13 May is sampled, where its number is drawn; bit 16 draws
    // no symbol, so extra dark pixels there can only come from the bolder number.
    ink[i] = InkIn(image, diary_.CellRect(1, 3).adjusted(3, 3, -30, -30));  // "13" of 13 May
  }
  EXPECT_GT(ink[0], 0);
  EXPECT_GT(ink[1], ink[0]) << "an event result of 16 draws no symbol but a bold number";
}

TEST_F(DiaryTest, SymbolsStopBeforeAColumnWouldOverlapTheDayNumber) {
  // A 60-pixel font gives 21-pixel symbols; a week row of 46 pixels holds two of them, so the
  // third would start a second column, which the wide day number forbids.
  QFont big = test::TestFont();
  big.setPixelSize(60);
  diary_.setFont(big);
  diary_.OnEventDefine = [](QObject*, DateSerial) -> uint8_t { return 0x0F; };
  const QImage image = test::Grab(&diary_);
  // The capacity of two 21-pixel symbols per column depends on this row height, so the test stops
  // if the layout changes it.
  ASSERT_EQ(diary_.RowHeights(3), 46);
  const QRect r = diary_.CellRect(1, 3).adjusted(3, 3, -3, -3);  // 13 May, a plain Monday
  // The first symbol column is the rightmost 21 pixels of the inner rectangle; any event-coloured
  // pixel further left would mean a second column was started.
  const int column_left = r.left() + r.width() - 21;
  int in_column = 0, left_of_column = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (test::PixelAt(image, QPoint(x, y)) != RGB(0, 0, 255)) continue;
      if (x >= column_left)
        ++in_column;
      else
        ++left_of_column;
    }
  }
  EXPECT_GT(in_column, 0);
  EXPECT_EQ(left_of_column, 0);
}

TEST_F(DiaryTest, OwnerDrawingGetsTheInnerRectangleAndDate) {
  std::vector<DateSerial> drawn;
  int this_month = 0;
  QRect first_rect;
  // OnDrawCell gets the rectangle one pixel inside each week cell, the date and whether it is in
  // the current month; the green fill shows that what the callback paints is what appears.
  diary_.OnDrawCell = [&](QObject* sender, DateSerial date, bool in_month, QPainter& canvas, const QRect& rect) {
    EXPECT_EQ(sender, &diary_);
    if (drawn.empty()) first_rect = rect;
    drawn.push_back(date);
    if (in_month) ++this_month;
    canvas.fillRect(rect, QColor(0, 128, 0));
  };
  const QImage image = test::Grab(&diary_);
  // Six week rows of seven cells give 42 calls, 31 of them for May.
  ASSERT_EQ(drawn.size(), 42u);
  EXPECT_EQ(this_month, 31);
  EXPECT_EQ(first_rect, diary_.CellRect(0, 1).adjusted(1, 1, -1, -1));
  EXPECT_EQ(test::PixelAt(image, CentreOf(EncodeDate(2024, 5, 20))), RGB(0, 128, 0));
}

}  // namespace
}  // namespace hol
