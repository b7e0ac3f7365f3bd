// The calendar page, drawn headless and read back from the grabbed image: the day cells, the
// tool bar's commands, the set-up strips and the grid's mouse and keys.
#include "app/calendar/calendar_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "almanac/kyureki.h"
#include "app/main_window/program_paths.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/button_list.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "controls/qt_text.h"
#include "controls/text_speed_button.h"
#include "print/day_cell_painter.h"
#include "print/month_sheet.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "scripted_prompts.h"
#include "support/qt_test_support.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using test::RuleOf;

// Classifies a pixel by its strongest channel: 'r', 'g', 'b', or 0 for a grey shade.
char Hue(TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  if (r > g + 60 && r > b + 60) return 'r';
  if (g > r + 60 && g > b + 60) return 'g';
  if (b > r + 60 && b > g + 60) return 'b';
  return 0;
}

// The smallest rectangle holding every pixel of area for which keep is true (empty for none).
template <typename Keep>
QRect InkBox(const QRect& area, Keep keep) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (keep(QPoint(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The pixels of area that differ between two images.
QRect DiffBox(const QImage& a, const QImage& b, const QRect& area) {
  return InkBox(area, [&](QPoint p) { return a.pixel(p) != b.pixel(p); });
}

// A text drawn with its top-left corner at (x, y) in a font and colour on a background.
QImage TextImage(const QFont& font, int x, int y, const QString& text, const QSize& size, TColor color = RGB(0, 0, 0),
                 TColor background = RGB(255, 255, 255)) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(ToQColor(background));
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(ToQColor(color));
  painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
  painter.end();
  return image;
}

// Where a text drawn with its top-left corner at (x, y) in a font leaves ink.
QRect TextInk(const QFont& font, int x, int y, const QString& text, const QSize& size) {
  const QImage image = TextImage(font, x, y, text, size);
  return InkBox(image.rect(), [&](QPoint p) { return image.pixel(p) != QColor(Qt::white).rgb(); });
}

// Where a text in a colour on a background leaves pixels of the colour's hue.
QRect HueInk(const QFont& font, int x, int y, const QString& text, const QSize& size, TColor color, TColor background) {
  const QImage image = TextImage(font, x, y, text, size, color, background);
  return InkBox(image.rect(), [&](QPoint p) { return Hue(test::PixelAt(image, p)) == Hue(color); });
}

// A paint device that keeps the texts drawn on it, each with the point it was drawn at.
class TTextRecorder : public QPaintDevice {
 public:
  struct TDrawn {
    QPointF At;
    QString Text;
  };
  // The texts drawn on one baseline, joined in the order drawn (a text that falls back to another
  // face for some characters arrives in parts).
  QStringList Lines() const {
    QStringList lines;
    std::optional<qreal> baseline;
    for (const TDrawn& drawn : engine_.Drawn) {
      if (baseline && *baseline == drawn.At.y()) {
        lines.back() += drawn.Text;
      } else {
        lines.push_back(drawn.Text);
      }
      baseline = drawn.At.y();
    }
    return lines;
  }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight: return 1000;
      case PdmWidthMM:
      case PdmHeightMM: return 265;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 96;  // the resolutions, as the offscreen screen's
    }
  }

 private:
  class TEngine : public QPaintEngine {
   public:
    TEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override { Drawn.push_back({at, item.text()}); }
    Type type() const override { return User; }
    std::vector<TDrawn> Drawn;
  };
  mutable TEngine engine_;
};

// A page 700 x 560 on May 2024, today being Wednesday 15 May 2024, with the default fonts.
class CalendarPageTest : public ::testing::Test {
 protected:
  CalendarPageTest() : today_(EncodeDate(2024, 5, 15)), page_(holidays_, look_, prompts_) {
    page_.resize(700, 560);
    page_.show();
    page_.GoToToday();
    page_.MonthShown();
  }

  TDiary& Diary() { return *page_.MonthGrid(); }

  // The rectangle handed to the cell drawing for a date of the layout, in page coordinates.
  QRect CellArea(DateSerial date) {
    const int k = date - Diary().FirstDate() + Diary().LeadDays();
    const QRect cell = Diary().CellRect(k % 7, k / 7 + 1);
    return QRect(Diary().mapTo(&page_, cell.topLeft()), cell.size()).adjusted(1, 1, -1, -1);
  }
  // The centre of a date's cell in grid coordinates.
  QPoint CentreOf(DateSerial date) {
    const int k = date - Diary().FirstDate() + Diary().LeadDays();
    return Diary().CellRect(k % 7, k / 7 + 1).center();
  }
  QImage Shot() { return test::Grab(&page_); }
  void Add(const THolidayData& rec) { holidays_.AddOrReplace(rec); }
  // The QFont the page draws display font i with.
  QFont DisplayFont(int i) { return ToQFont(look_.Font(i)); }

  ScopedToday today_;
  THolidays holidays_;
  TCalendarLook look_;
  test::TScriptedPrompts prompts_;
  TCalendarPage page_;
};

TEST_F(CalendarPageTest, DayOfTheNeighbouringMonthIsSilverWithGreyTexts) {
  // Monday 29 April 2024 stands before 1 May in the first row; 2 May is a Thursday of May.
  Add(RuleOf(rkHoliday, "昭和の日").From(200001).OnDate(4, 29).Set({{rfColor, 1}}));
  Add(RuleOf(rkGeneral, "会議").From(200001).OnDate(5, 2).Set({{rfColor, 1}}));
  const QImage image = Shot();

  const QRect april = CellArea(EncodeDate(2024, 4, 29));
  EXPECT_EQ(test::PixelAt(image, april.bottomRight() - QPoint(1, 1)), RGB(192, 192, 192));
  int dark = 0;
  for (int y = april.top(); y <= april.bottom(); ++y) {
    for (int x = april.left(); x <= april.right(); ++x) {
      const TColor c = test::PixelAt(image, {x, y});
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      ASSERT_TRUE(r == g && g == b && r >= 128 && r <= 192) << "pixel " << x << "," << y << " is " << std::hex << c;
      dark += r < 160 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 20);  // the event, the rokuyo and the day number are there, in grey

  // The same kind of event in May keeps its own colour on the day's own background.
  const QRect may = CellArea(EncodeDate(2024, 5, 2));
  EXPECT_EQ(test::PixelAt(image, may.bottomRight() - QPoint(1, 1)), look_.Colors.WeekdayCellColors[wdThursday - 1]);
  EXPECT_FALSE(InkBox(may, [&](QPoint p) { return Hue(test::PixelAt(image, p)) == 'r'; }).isEmpty());
}

TEST_F(CalendarPageTest, EventsStackRightAlignedInTheirSizesOnePixelApart) {
  // Monday 20 May 2024: three events, red "大", green "中", blue "最小".
  const DateSerial day = EncodeDate(2024, 5, 20);
  Add(RuleOf(rkGeneral, "大きい").From(200001).OnDate(5, 20).Set({{rfSize, dsLarge}, {rfColor, 1}}));
  Add(RuleOf(rkGeneral, "中くらい").From(200001).OnDate(5, 20).Set({{rfSize, dsMedium}, {rfColor, 2}}));
  Add(RuleOf(rkGeneral, "最小の").From(200001).OnDate(5, 20).Set({{rfSize, dsSmallest}, {rfColor, 4}}));
  page_.RokuyoBox()->setChecked(false);  // only the events in the cell's right part
  const QImage image = Shot();
  const QRect area = CellArea(day);

  // Each line starts where the previous one ended plus one pixel, from two below the top.
  const int points[] = {12, 10, 6};
  const char hues[] = {'r', 'g', 'b'};
  const TColor colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  const char* names[] = {"大きい", "中くらい", "最小の"};
  int top = area.top() + 2;
  int previous_height = 1000;
  for (int i = 0; i < 3; ++i) {
    QFont font = DisplayFont(8);
    font.setPointSize(points[i]);
    const int height = QFontMetrics(font).height();
    const QRect ink = InkBox(area, [&](QPoint p) { return Hue(test::PixelAt(image, p)) == hues[i]; });
    ASSERT_FALSE(ink.isEmpty()) << names[i];
    EXPECT_GE(ink.top(), top) << names[i];
    EXPECT_LT(ink.bottom(), top + height) << names[i];
    // Right-aligned: the text's ink ends where the same text drawn against the right edge ends.
    const QString text = QString::fromUtf8(names[i]);
    const int x = area.left() + area.width() - QFontMetrics(font).horizontalAdvance(text);
    const QRect expected =
        HueInk(font, x, top, text, image.size(), colors[i], look_.Colors.WeekdayCellColors[wdMonday - 1]);
    EXPECT_EQ(ink.right(), expected.right()) << names[i];
    EXPECT_EQ(ink.left(), expected.left()) << names[i];
    EXPECT_LT(ink.height(), previous_height) << names[i] << " is smaller than the line above";
    previous_height = ink.height();
    top += height + 1;
  }
}

TEST_F(CalendarPageTest, EventsBeyondTheCellEndInALineCountingThem) {
  const DateSerial day = EncodeDate(2024, 5, 21);  // a Tuesday
  for (int i = 0; i < 12; ++i) {
    const std::string name = "行事" + std::to_string(i);
    Add(RuleOf(rkGeneral, name.c_str()).From(200001).OnDate(5, 21).Set({{rfSize, dsLarge}, {rfColor, 1}}));
  }
  Add(RuleOf(rkGeneral, "次の日").From(200001).OnDate(5, 28).Set({{rfColor, 2}}));  // the cell below
  page_.RokuyoBox()->setChecked(false);
  const QImage image = Shot();
  const QRect area = CellArea(day);

  // Whole red lines while the count line still fits below them.
  QFont large = DisplayFont(8);
  large.setPointSize(12);
  const int line = QFontMetrics(large).height() + 1;
  const QFont count_font = DisplayFont(8);
  const int count_height = QFontMetrics(count_font).height();
  const int bottom = area.bottom() + 1;
  int top = area.top() + 2;
  int shown = 0;
  while (top + line + count_height <= bottom) {
    top += line;
    ++shown;
  }
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 12);
  const QRect red = InkBox(area, [&](QPoint p) { return Hue(test::PixelAt(image, p)) == 'r'; });
  EXPECT_LT(red.bottom(), top);
  EXPECT_GE(red.bottom(), top - line);
  const QRect below = CellArea(EncodeDate(2024, 5, 28));
  EXPECT_TRUE(InkBox(below, [&](QPoint p) { return Hue(test::PixelAt(image, p)) == 'r'; }).isEmpty());

  // Then "他 N 件" for the rest, right-aligned in the event font.
  const QString more = QStringLiteral("他 %1 件").arg(12 - shown);
  const int x = area.left() + area.width() - QFontMetrics(count_font).horizontalAdvance(more);
  const TColor background = look_.Colors.WeekdayCellColors[wdTuesday - 1];
  const QRect rest(area.left(), top, area.width(), bottom - top);
  const QRect ink = InkBox(rest, [&](QPoint p) { return test::PixelAt(image, p) != background; });
  EXPECT_EQ(ink, TextInk(count_font, x, top, more, image.size()) & rest);
}

// In a narrow cell the names give way to the day number and lose their ends to "…": 憲法記念日
// on Sunday 3 May 2026 and its substitute holiday "振替(憲法記念日)" on Wednesday 6 May. The day
// number's place holds the number on the day's background and nothing else.
TEST_F(CalendarPageTest, LongNamesGiveWayToTheDayNumberAndEndInAnEllipsis) {
  holidays_.LoadFromFile(CorePath(QStringLiteral(HOLIDAY_SOURCE_DIR "/data/Holiday.def")));
  page_.resize(420, 400);
  page_.RokuyoBox()->setChecked(false);  // its line starts just under the number
  Diary().SetDate(EncodeDate(2026, 5, 20));
  const QImage image = Shot();

  struct TCase {
    int Day;
    const char* Name;
    TColor Number;  // the colour of the day number: Sunday red, a weekday black
  };
  for (const TCase& c : {TCase{3, "憲法記念日", RGB(255, 0, 0)}, TCase{6, "振替(憲法記念日)", RGB(0, 0, 0)}}) {
    SCOPED_TRACE(c.Name);
    const DateSerial date = EncodeDate(2026, 5, c.Day);
    const QRect area = CellArea(date);
    const QString name = QString::fromUtf8(c.Name);
    QFont large = DisplayFont(kEventFont);
    large.setPointSize(FontSizes[dsLarge]);
    ASSERT_GT(QFontMetrics(large).horizontalAdvance(name), area.width()) << "the cell is narrow";

    // The day number's place: exactly the number drawn alone on the day's background.
    const QString day = QString::number(c.Day);
    const QFontMetrics digits(DisplayFont(kDateFont));
    const QRect number(area.topLeft() + QPoint(2, 2), QSize(digits.horizontalAdvance(day), digits.height()));
    const TColor background = test::PixelAt(image, area.bottomRight() - QPoint(1, 1));
    const QImage alone =
        TextImage(DisplayFont(kDateFont), number.left(), number.top(), day, image.size(), c.Number, background);
    EXPECT_TRUE(DiffBox(image, alone, number).isEmpty());

    // The name as drawn: its first characters, whole, then "…".
    TTextRecorder recorder;
    TDayCellPainter cells(holidays_, look_);
    {
      QPainter painter(&recorder);
      cells.Draw(painter, date, true, QRect(QPoint(0, 0), area.size()), TCellLines{});
    }
    const QStringList lines = recorder.Lines();
    ASSERT_FALSE(lines.isEmpty());
    const QString drawn = lines.front();
    EXPECT_TRUE(drawn.endsWith(QStringLiteral("…"))) << drawn.toStdString();
    EXPECT_GE(drawn.size(), 2) << drawn.toStdString();
    EXPECT_TRUE(name.startsWith(drawn.chopped(1))) << drawn.toStdString();
  }
}

TEST_F(CalendarPageTest, AnniversaryShowsItsCountOfYears) {
  // Started in 1990, drawn in a cell of 2024: the name, ":" and 34.
  const DateSerial day = EncodeDate(2024, 5, 22);
  Add(RuleOf(rkAnniversary, "創立").From(199000).OnDate(5, 22).Set({{rfColor, 4}}));
  page_.RokuyoBox()->setChecked(false);
  const QImage image = Shot();
  const QRect area = CellArea(day);
  const QRect ink = InkBox(area, [&](QPoint p) { return Hue(test::PixelAt(image, p)) == 'b'; });

  QFont font = DisplayFont(8);
  font.setPointSize(FontSizes[dsLarge]);
  const auto expected = [&](const QString& text) {
    const int x = area.left() + area.width() - QFontMetrics(font).horizontalAdvance(text);
    return HueInk(font, x, area.top() + 2, text, image.size(), RGB(0, 0, 255),
                  look_.Colors.WeekdayCellColors[wdWednesday - 1]);
  };
  EXPECT_EQ(ink, expected(QStringLiteral("創立:34")));
  EXPECT_NE(ink, expected(QStringLiteral("創立")));
}

TEST_F(CalendarPageTest, RokuyoLineIsOneAndAHalfDateFontsBelowTheTop) {
  // With a 12-point date font the rokuyo starts 18 pixels below the drawn area's top.
  look_.Font(7).Size = 12;
  const DateSerial day = EncodeDate(2024, 5, 23);  // no solar term, no event
  const QRect area = CellArea(day);
  const QImage with = Shot();
  page_.RokuyoBox()->setChecked(false);
  page_.CellLinesChanged();
  const QImage without = Shot();

  const TKyureki old = holidays_.Day(day).Old;
  const int r = old.RokuyoIndex();
  const QRect expected =
      TextInk(DisplayFont(r), area.left() + 2, area.top() + 18, SjisToQString(old.RokuyoName()), with.size());
  EXPECT_EQ(DiffBox(with, without, area), expected);
}

TEST_F(CalendarPageTest, TermNameTakesTheRokuyoPlaceWhenRokuyoIsOff) {
  // 5 May 2024 begins 立夏.
  const DateSerial day = EncodeDate(2024, 5, 5);
  const QRect area = CellArea(day);
  const TKyureki old = holidays_.Day(day).Old;
  ASSERT_TRUE(old.IsTermDay());
  const QString term = SjisToQString(old.TermName());
  const QString rokuyo = SjisToQString(old.RokuyoName());
  const int line = area.top() + look_.Font(7).Size * 3 / 2;
  const int rokuyo_height = QFontMetrics(DisplayFont(old.RokuyoIndex())).height();

  // Both lines: the term under the rokuyo. Switching the terms off keeps the rokuyo where it was.
  const QImage both = Shot();
  page_.TermsBox()->click();
  const QImage rokuyo_only = Shot();
  EXPECT_EQ(DiffBox(both, rokuyo_only, area),
            TextInk(DisplayFont(6), area.left() + 2, line + rokuyo_height + 1, term, both.size()));

  // Terms on, rokuyo off: the term is drawn on the rokuyo's line.
  page_.TermsBox()->click();
  page_.RokuyoBox()->click();
  const QImage term_only = Shot();
  page_.TermsBox()->click();
  const QImage neither = Shot();
  EXPECT_EQ(DiffBox(term_only, neither, area), TextInk(DisplayFont(6), area.left() + 2, line, term, both.size()));
  EXPECT_EQ(DiffBox(rokuyo_only, neither, area),
            TextInk(DisplayFont(old.RokuyoIndex()), area.left() + 2, line, rokuyo, both.size()));
}

// Crowded cells, as an imported academic calendar fills them: long names in the large size on a
// solar-term day (Monday 20 May 2024 begins 小満), on a plain day, and more events than fit. The
// fonts, the lines shown and the sheet's cells vary by case.
struct TCrowdedCase {
  const char* what;
  TCellLines lines;
  int date_points, rokuyo_points;  // 0 keeps the default
};
const TCrowdedCase kCrowdedCases[] = {
    {"rokuyo and term", {true, true}, 0, 0},
    {"term alone", {false, true}, 0, 0},
    {"rokuyo alone", {true, false}, 0, 0},
    {"large date, rokuyo and term fonts", {true, true}, 20, 16},
};
const DateSerial kCrowdedDays[] = {EncodeDate(2024, 5, 20), EncodeDate(2024, 5, 21), EncodeDate(2024, 5, 22)};

void AddCrowdedDays(THolidays& holidays, TCalendarLook& look, const TCrowdedCase& c) {
  const char* names[] = {"前期授業期間の最終日", "定期試験期間（前期）", "集中講義期間", "学位記授与式の予行"};
  for (const char* name : names) {
    holidays.AddOrReplace(RuleOf(rkGeneral, name).From(200001).OnDate(5, 20).Set({{rfSize, dsLarge}, {rfColor, 4}}));
  }
  holidays.AddOrReplace(
      RuleOf(rkGeneral, "後期授業期間の初日").From(200001).OnDate(5, 21).Set({{rfSize, dsLarge}, {rfColor, 4}}));
  holidays.AddOrReplace(
      RuleOf(rkGeneral, "定期試験期間（後期）").From(200001).OnDate(5, 21).Set({{rfSize, dsMedium}, {rfColor, 4}}));
  for (int i = 0; i < 12; ++i) {
    const std::string name = "補講日の予定その" + std::to_string(i);
    holidays.AddOrReplace(
        RuleOf(rkGeneral, name.c_str()).From(200001).OnDate(5, 22).Set({{rfSize, dsLarge}, {rfColor, 4}}));
  }
  if (c.date_points) look.Font(kDateFont).Size = c.date_points;
  for (int r = 0; c.rokuyo_points && r <= kTermFont; ++r) look.Font(r).Size = c.rokuyo_points;
}

// What the events add to a picture never touches what the day number, the rokuyo and the solar
// term draw: wherever the picture with the events differs from the one without, the one without
// shows the plain background of a weekday cell.
void ExpectEventsKeepOffTheFixedParts(const QImage& with, const QImage& without, TColor background) {
  ASSERT_EQ(with.size(), without.size());
  int touched = 0, added = 0;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++added;
      if (test::PixelAt(without, {x, y}) != background && touched++ == 0) {
        ADD_FAILURE() << "an event covers the fixed parts at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(touched, 0);
  EXPECT_GT(added, 0) << "the events are drawn";
}

TEST_F(CalendarPageTest, EventsGiveWayToTheDayNumberRokuyoAndTerm) {
  const TColor weekday = look_.Colors.WeekdayCellColors[wdMonday - 1];
  const TDisplayFonts fonts = look_.Fonts;
  for (const TCrowdedCase& c : kCrowdedCases) {
    SCOPED_TRACE(c.what);
    look_.Fonts = fonts;
    AddCrowdedDays(holidays_, look_, c);
    page_.RokuyoBox()->setChecked(c.lines.Rokuyo);
    page_.TermsBox()->setChecked(c.lines.Terms);
    page_.CellLinesChanged();
    const QImage with = Shot();
    for (DateSerial day : kCrowdedDays) {
      const QRect area = CellArea(day);
      EXPECT_FALSE(InkBox(area, [&](QPoint p) { return Hue(test::PixelAt(with, p)) == 'b'; }).isEmpty());
    }
    holidays_.Clear();
    page_.update();
    ExpectEventsKeepOffTheFixedParts(with, Shot(), weekday);
  }
}

// The month on paper draws its cells alike.
TEST_F(CalendarPageTest, PrintedEventsGiveWayToTheDayNumberRokuyoAndTerm) {
  const TColor weekday = look_.Colors.WeekdayCellColors[wdMonday - 1];
  TDayCellPainter cells(holidays_, look_);
  const auto sheet = [&](const TCellLines& lines) {
    QImage image(1047, 718, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TMonthSheetOptions options;
    options.Lines = lines;
    options.GridFont = DisplayFont(kDateFont);
    DrawMonthSheet(painter, image.rect(), {2024, 5}, options, cells);
    return image;
  };
  const TDisplayFonts fonts = look_.Fonts;
  for (const TCrowdedCase& c : kCrowdedCases) {
    SCOPED_TRACE(c.what);
    look_.Fonts = fonts;
    AddCrowdedDays(holidays_, look_, c);
    const QImage with = sheet(c.lines);
    holidays_.Clear();
    ExpectEventsKeepOffTheFixedParts(with, sheet(c.lines), weekday);
  }
}

// Where the parts of crowded cells go: the day number, the rokuyo and the term keep their
// places, and every event line takes what is left beside and below them, whole lines only, the
// events that do not fit counted, a long name ending in "…".
TEST(DayCellLayout, EventsTakeTheRestOfTheCell) {
  struct TCase {
    const char* what;
    int width, height;  // of the cell's area
    TCellLines lines;
    int date_points, rokuyo_points;  // 0 keeps the default
    int events;                      // long names in the large size
  };
  const TCase cases[] = {
      {"four events, rokuyo and term", 100, 80, {true, true}, 0, 0, 4},
      {"four events, term alone", 100, 80, {false, true}, 0, 0, 4},
      {"four events, rokuyo alone", 100, 80, {true, false}, 0, 0, 4},
      {"four events, neither line", 100, 80, {false, false}, 0, 0, 4},
      {"large fonts", 100, 80, {true, true}, 20, 16, 4},
      {"rokuyo wider than the cell", 50, 140, {true, true}, 0, 24, 3},
      {"more events than fit", 100, 80, {true, true}, 0, 0, 12},
      {"room for no event", 100, 24, {true, true}, 0, 0, 3},
  };
  const DateSerial date = EncodeDate(2024, 5, 20);  // 小満
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    THolidays holidays;
    TCalendarLook look;
    std::vector<QString> names;
    for (int i = 0; i < c.events; ++i) {
      const std::string name = "前期授業期間の行事その" + std::to_string(10 + i);
      holidays.AddOrReplace(RuleOf(rkGeneral, name.c_str()).From(200001).OnDate(5, 20).Set({{rfSize, dsLarge}}));
      names.push_back(QString::fromStdString(name));
    }
    if (c.date_points) look.Font(kDateFont).Size = c.date_points;
    for (int r = 0; c.rokuyo_points && r <= kTermFont; ++r) look.Font(r).Size = c.rokuyo_points;
    TDayCellPainter cells(holidays, look);
    const QRect area(10, 20, c.width, c.height);
    const TCellLayout layout = cells.Layout(date, area, c.lines);

    // The fixed parts at their places: the number at the top left, then the rokuyo and the term.
    EXPECT_EQ(layout.Number.topLeft(), area.topLeft() + QPoint(2, 2));
    const QPoint lines_at = area.topLeft() + QPoint(2, look.Font(kDateFont).Size * 3 / 2);
    EXPECT_EQ(layout.Rokuyo.isNull(), !c.lines.Rokuyo);
    if (c.lines.Rokuyo) {
      EXPECT_EQ(layout.Rokuyo.topLeft(), lines_at);
    }
    EXPECT_EQ(layout.Term.isNull(), !c.lines.Terms);
    if (c.lines.Terms) {
      EXPECT_EQ(layout.Term.topLeft(), c.lines.Rokuyo ? QPoint(lines_at.x(), layout.Rokuyo.bottom() + 2) : lines_at);
    }

    const QRect places[] = {layout.Number, layout.Rokuyo, layout.Term};
    int shown = 0, hidden = 0, previous_bottom = area.top();
    for (const TCellLayout::TEventLine& line : layout.Events) {
      SCOPED_TRACE(line.Text.toStdString());
      ASSERT_EQ(hidden, 0) << "the count line comes last";
      // Clear of the fixed parts, inside the cell's width, one below the other.
      for (const QRect& place : places) EXPECT_FALSE(line.Room.intersects(place));
      EXPECT_GE(line.Room.left(), area.left());
      EXPECT_EQ(line.Room.right(), area.right());
      EXPECT_GT(line.Room.top(), previous_bottom);
      previous_bottom = line.Room.bottom();
      // Right-aligned in its room; the whole room when nothing stands beside it.
      EXPECT_TRUE(line.Room.contains(line.Ink) || line.Ink.isEmpty());
      EXPECT_EQ(line.Ink.right(), area.right());
      const bool beside = std::any_of(std::begin(places), std::end(places), [&](const QRect& place) {
        return !place.isNull() && line.Room.top() <= place.bottom() && line.Room.bottom() >= place.top();
      });
      if (!beside) {
        EXPECT_EQ(line.Room.left(), area.left());
      }
      if (line.Entry < 0) {
        hidden = c.events - shown;
        EXPECT_EQ(line.Text, TDayCellPainter::MoreText(hidden));
        continue;
      }
      // Whole lines of the events in their order, each name whole or its first characters and "…".
      EXPECT_EQ(line.Entry, shown);
      EXPECT_LE(line.Room.bottom(), area.bottom());
      const QString& name = names[static_cast<size_t>(shown)];
      EXPECT_TRUE(line.Text == name || (line.Text.endsWith(QStringLiteral("…")) && line.Text.size() >= 2 &&
                                        name.startsWith(line.Text.chopped(1))));
      ++shown;
    }
    EXPECT_EQ(shown + hidden, c.events) << "every event is drawn or counted";
    EXPECT_EQ(hidden > 0, shown < c.events);
  }
}

TEST_F(CalendarPageTest, WeekdayColourButtonRecoloursMondayToFriday) {
  page_.SetupButton()->click();
  EXPECT_TRUE(page_.SetupPanel()->isVisible());
  const TColor chosen = RGB(200, 230, 170);
  prompts_.Colors = {chosen};
  page_.ColourStrip()->Buttons(7)->Click();  // "平日"
  EXPECT_EQ(prompts_.Last("color").Text, QString::number(RGB(238, 238, 238), 16));
  for (int w = wdSunday; w <= wdSaturday; ++w) {
    const bool weekday = w >= wdMonday && w <= wdFriday;
    EXPECT_EQ(look_.Colors.WeekdayCellColors[static_cast<size_t>(w - 1)],
              weekday ? chosen : TCellColors().WeekdayCellColors[static_cast<size_t>(w - 1)])
        << "weekday " << w;
  }
  const QImage image = Shot();
  EXPECT_EQ(test::PixelAt(image, CellArea(EncodeDate(2024, 5, 24)).bottomRight() - QPoint(1, 1)),
            chosen);  // a Friday
  EXPECT_EQ(test::PixelAt(image, CellArea(EncodeDate(2024, 5, 25)).bottomRight() - QPoint(1, 1)),
            RGB(221, 221, 255));  // a Saturday keeps its colour

  // "月" opens preset with the new colour; Cancel changes nothing.
  prompts_.Colors = {std::nullopt};
  page_.ColourStrip()->Buttons(1)->Click();
  EXPECT_EQ(prompts_.Last("color").Text, QString::number(chosen, 16));
  EXPECT_EQ(look_.Colors.WeekdayCellColors[wdMonday - 1], chosen);
}

TEST_F(CalendarPageTest, ColourButtonsSetTheirOwnEntries) {
  struct Case {
    int id;
    uint32_t* entry;
  };
  TCellColors& colors = look_.Colors;
  const Case cases[] = {
      {0, &colors.WeekdayCellColors[0]},     {6, &colors.WeekdayCellColors[6]},       {8, &colors.TodayCellColor},
      {9, &colors.KindCellColors[rkDayOff]}, {10, &colors.KindCellColors[rkHoliday]}, {11, &colors.MarkColor}};
  uint32_t value = RGB(1, 2, 3);
  for (const Case& c : cases) {
    const uint32_t before = *c.entry;
    prompts_.Colors = {value};
    page_.ColourButtonClicked(c.id);
    EXPECT_EQ(prompts_.Last("color").Text, QString::number(before, 16)) << "id " << c.id;
    EXPECT_EQ(*c.entry, value) << "id " << c.id;
    value += 0x010101;
  }
  const int asked = prompts_.Count("color");
  page_.ColourButtonClicked(12);  // no such button
  EXPECT_EQ(prompts_.Count("color"), asked);
}

TEST_F(CalendarPageTest, RokuyoFontButtonSetsAllSixRokuyoFonts) {
  page_.SetupButton()->click();
  TFontSpec chosen = TFontSpec::Default();
  chosen.Size = 11;
  chosen.Style = fsBold;
  chosen.Color = RGB(0, 128, 0);
  chosen.Pitch = fpFixed;
  prompts_.Fonts = {chosen};
  page_.FontStrip()->Buttons(1)->Click();  // "【六曜】"
  ASSERT_EQ(prompts_.FontPresets.size(), 1u);
  EXPECT_EQ(prompts_.FontPresets[0], TFontSpec::Default());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(look_.Font(i), i < 6 ? chosen : TFontSpec::Default()) << "font " << i;

  // "大安" opens preset with it; Cancel changes nothing.
  prompts_.Fonts = {std::nullopt};
  page_.FontStrip()->Buttons(6)->Click();
  EXPECT_EQ(prompts_.FontPresets.back(), chosen);
  EXPECT_EQ(look_.Font(4), chosen);
}

TEST_F(CalendarPageTest, FontButtonsSetTheirOwnFonts) {
  const std::pair<int, int> cases[] = {{2, 0}, {7, 5}, {8, 6}, {9, 7}, {10, 8}};  // id, font
  for (const auto& [id, font] : cases) {
    TFontSpec chosen = TFontSpec::Default();
    chosen.Size = 8 + font;
    chosen.Color = RGB(10, 20, static_cast<uint32_t>(font));
    std::vector<TFontSpec> before;
    for (int i = 0; i < 9; ++i) before.push_back(look_.Font(i));
    prompts_.Fonts = {chosen};
    page_.FontButtonClicked(id);
    EXPECT_EQ(prompts_.FontPresets.back(), before[static_cast<size_t>(font)]) << "id " << id;
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(look_.Font(i), i == font ? chosen : before[static_cast<size_t>(i)]) << "id " << id << " font " << i;
  }

  // The grid's own font: preset with the grid's font, its header follows.
  TFontSpec grid = TFontSpec::Default();
  grid.Size = 14;
  prompts_.Fonts = {grid};
  page_.FontButtonClicked(0);
  EXPECT_EQ(prompts_.FontPresets.back().Size, DefaultUiFont().pointSize());
  EXPECT_EQ(Diary().font().pointSize(), 14);
  EXPECT_EQ(Diary().RowHeights(0), FontPixelHeight(Diary().font()) + 4);
}

TEST_F(CalendarPageTest, WeekButtonWrapsFromSaturdayToSunday) {
  page_.WeekStartChosen(page_.WeekItem(6));
  EXPECT_EQ(Diary().StartOfWeek(), 6);
  EXPECT_TRUE(page_.WeekItem(6)->isChecked());
  page_.WeekStartButton()->click();
  EXPECT_EQ(Diary().StartOfWeek(), 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(page_.WeekItem(i)->isChecked(), i == 0) << "item " << i;
  page_.WeekStartButton()->click();
  EXPECT_EQ(Diary().StartOfWeek(), 1);
  EXPECT_TRUE(page_.WeekItem(1)->isChecked());
  // Each menu item runs WeekStartChosen.
  page_.WeekItem(4)->trigger();
  EXPECT_EQ(Diary().StartOfWeek(), 4);
}

TEST_F(CalendarPageTest, TheEraYearsOfTheShownMonthStandBesideTheDateButton) {
  struct TCase {
    int Year, Month;
    const char* Caption;
    const char* Era;  // empty: no era label
  };
  const TCase cases[] = {
      {2024, 5, "2024年 5月", "(令和6年)"},
      {2019, 4, "2019年 4月", "(平成31年)"},
      {2019, 5, "2019年 5月", "(令和元年)"},
      {1989, 1, "1989年 1月", "(昭和64年/平成元年)"},
      {1872, 12, "1872年 12月", ""},
  };
  for (const TCase& c : cases) {
    Diary().SetDate(EncodeDate(c.Year, c.Month, 1));
    EXPECT_EQ(page_.DateButton()->text(), QString::fromUtf8(c.Caption));
    EXPECT_EQ(page_.EraLabel()->text(), QString::fromUtf8(c.Era)) << c.Caption;
  }
}

TEST_F(CalendarPageTest, YearMenuIsBuiltForTheDisplayedMonth) {
  const QList<QAction*> items = page_.JumpMenu()->actions();
  ASSERT_EQ(items.size(), 13);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(items[i]->text(), QStringLiteral("%1年").arg(2019 + i));
    EXPECT_EQ(items[i]->data().toInt(), 2019 + i);
    EXPECT_EQ(items[i]->isChecked(), i == 5);
    EXPECT_EQ(items[i]->menu() != nullptr, i == 5);
  }
  const QList<QAction*> months = items[5]->menu()->actions();
  ASSERT_EQ(months.size(), 12);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(months[m - 1]->text(), QStringLiteral("%1月").arg(m));
    EXPECT_EQ(months[m - 1]->data().toInt(), m);
    EXPECT_EQ(months[m - 1]->isChecked(), m == 5);
  }
  EXPECT_TRUE(items[11]->isSeparator());
  EXPECT_EQ(items[12]->text(), QStringLiteral("直接入力..."));
  EXPECT_EQ(items[12]->data().toInt(), -1);
  EXPECT_EQ(page_.DateButton()->text(), QStringLiteral("2024年 5月"));

  // Choosing a month, then a year, moves the calendar and builds the menu again.
  months[7]->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 8, 15));
  EXPECT_EQ(page_.DateButton()->text(), QStringLiteral("2024年 8月"));
  page_.JumpMenu()->actions()[0]->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2019, 8, 15));
  EXPECT_EQ(page_.JumpMenu()->actions()[0]->text(), QStringLiteral("2014年"));
  EXPECT_TRUE(page_.JumpMenu()->actions()[5]->menu()->actions()[7]->isChecked());
}

TEST(CalendarPageStart, DateButtonAndMenuBeforeTheFirstMonthChange) {
  ScopedToday today(EncodeDate(2024, 5, 15));
  THolidays holidays;
  TCalendarLook look;
  test::TScriptedPrompts prompts;
  TCalendarPage page(holidays, look, prompts);
  EXPECT_EQ(page.DateButton()->text(), QStringLiteral("今日の日付"));
  EXPECT_EQ(page.DateButton()->toolTip(), QStringLiteral("今日の日付に移動"));
  const QList<QAction*> items = page.JumpMenu()->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_TRUE(items[0]->isSeparator());
  EXPECT_EQ(items[1]->text(), QStringLiteral("指定する"));
  EXPECT_FALSE(page.SetupPanel()->isVisibleTo(&page));
  EXPECT_TRUE(page.RokuyoBox()->isChecked());
  EXPECT_TRUE(page.TermsBox()->isChecked());
  EXPECT_TRUE(page.MonthGrid()->ReadOnly());
  EXPECT_FALSE(page.MonthGrid()->AutoChange());
  // The month change moves the date button and the menu on.
  page.MonthShown();
  EXPECT_EQ(page.DateButton()->text(), QStringLiteral("2024年 5月"));
  EXPECT_EQ(page.JumpMenu()->actions().size(), 13);
}

TEST_F(CalendarPageTest, DirectInput) {
  struct Case {
    const char* text;
    int from_day;           // the calendar's day in May 2024 before the input
    std::optional<YMD> to;  // nothing: the calendar does not move
  };
  const Case cases[] = {
      {"2010", 15, YMD{2010, 5, 15}},        {"2010/4", 15, YMD{2010, 4, 15}},
      {"2010-4-1", 15, YMD{2010, 4, 1}},     {"2010/4/1", 15, YMD{2010, 4, 1}},
      {"2010.12.31", 15, YMD{2010, 12, 31}}, {"2010/4-1", 15, std::nullopt},
      {"2010年4月1日", 15, std::nullopt},    {"1899/5/3", 15, YMD{2024, 5, 3}},
      {"2024/2/30", 10, YMD{2024, 2, 10}},   {"2024/2/30", 31, YMD{2024, 2, 29}},
      {"2023/13/5", 15, YMD{2023, 5, 5}},    {" 2010 / 4 / 1", 15, std::nullopt},  // a blank right after the year
      {"2010/ 4/ 1", 15, YMD{2010, 4, 1}},   {"", 15, YMD{2024, 5, 15}},
      {"99999/1/1", 15, std::nullopt},  // past the last year a date can have
      {"2010/4/1/7", 15, YMD{2010, 4, 1}},
  };
  for (const Case& c : cases) {
    Diary().SetDate(EncodeDate(2024, 5, c.from_day));
    const DateSerial before = Diary().Date();
    prompts_.Inputs = {QString::fromUtf8(c.text)};
    page_.YearItemChosen(page_.JumpMenu()->actions().back());
    const DateSerial expected = c.to ? EncodeDate(c.to->year, c.to->month, c.to->day) : before;
    const YMD got = DecodeDate(Diary().Date());
    EXPECT_EQ(Diary().Date(), expected) << c.text << " gave " << got.year << "-" << got.month << "-" << got.day;
  }
  EXPECT_EQ(prompts_.Last("input").Text, QStringLiteral("直接入力"));
  EXPECT_EQ(prompts_.Last("input").Detail, QStringLiteral("表示する日付(1900以降)を入力してください:|"));

  // Cancel moves nothing.
  const DateSerial before = Diary().Date();
  prompts_.Inputs = {std::nullopt};
  page_.JumpMenu()->actions().back()->trigger();
  EXPECT_EQ(Diary().Date(), before);
}

TEST_F(CalendarPageTest, MoveButtonsAndKeys) {
  Diary().SetDate(EncodeDate(2024, 1, 31));
  page_.PrevMonth()->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2023, 12, 31));
  page_.NextMonth()->trigger();
  page_.NextMonth()->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 2, 29));
  page_.NextYear()->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2025, 2, 28));
  page_.PrevYear()->trigger();
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 2, 28));

  // The same with the keys while the grid has the focus.
  page_.activateWindow();
  Diary().setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page_));
  QTest::keyClick(&Diary(), Qt::Key_PageDown);
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 3, 28));
  QTest::keyClick(&Diary(), Qt::Key_PageUp);
  QTest::keyClick(&Diary(), Qt::Key_PageUp);
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 1, 28));
  QTest::keyClick(&Diary(), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Diary().Date(), EncodeDate(2025, 1, 28));
  QTest::keyClick(&Diary(), Qt::Key_PageUp, Qt::ControlModifier);
  QTest::keyClick(&Diary(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Diary().Date(), EncodeDate(2023, 1, 28));
  QTest::keyClick(&Diary(), Qt::Key_Home);
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 5, 15));
  EXPECT_EQ(page_.DateButton()->text(), QStringLiteral("2024年 5月"));
  // The cursor keys still move the selected day.
  QTest::keyClick(&Diary(), Qt::Key_Right);
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 5, 16));
}

TEST_F(CalendarPageTest, ClickSelectsTheDayAndTheHintShowsItsEvents) {
  Add(RuleOf(rkHoliday, "憲法記念日").From(200001).OnDate(5, 3).Set({{rfSubstType, stLater}}));
  Add(RuleOf(rkGeneral, "会議").From(200001).OnDate(5, 3));
  std::vector<DateSerial> changed;
  QObject::connect(&Diary(), &TDiary::dateChanged, [&](DateSerial date) { changed.push_back(date); });

  test::Click(&Diary(), CentreOf(EncodeDate(2024, 5, 3)));
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 5, 3));
  EXPECT_EQ(changed, std::vector<DateSerial>{EncodeDate(2024, 5, 3)});
  EXPECT_EQ(Diary().toolTip(), QStringLiteral("憲法記念日\n会議"));

  // Shown again, the hint tells what the day holds now.
  Add(RuleOf(rkGeneral, "追加").From(200001).OnDate(5, 3));
  const QPoint at = CentreOf(EncodeDate(2024, 5, 3));
  QHelpEvent help(QEvent::ToolTip, at, Diary().mapToGlobal(at));
  QApplication::sendEvent(&Diary(), &help);
  EXPECT_EQ(Diary().toolTip(), QStringLiteral("憲法記念日\n会議\n追加"));

  // A day without events has no hint; a grey day of the next month moves to that month.
  test::Click(&Diary(), CentreOf(EncodeDate(2024, 5, 9)));
  EXPECT_EQ(Diary().toolTip(), QString());
  test::Click(&Diary(), CentreOf(EncodeDate(2024, 6, 1)));
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 6, 1));
  EXPECT_EQ(page_.DateButton()->text(), QStringLiteral("2024年 6月"));
}

TEST_F(CalendarPageTest, DoubleClickAsksForARuleOnThatDay) {
  std::vector<DateSerial> asked;
  QObject::connect(&page_, &TCalendarPage::addRuleRequested, [&](DateSerial date) { asked.push_back(date); });
  test::DoubleClick(&Diary(), CentreOf(EncodeDate(2024, 5, 27)));
  EXPECT_EQ(asked, std::vector<DateSerial>{EncodeDate(2024, 5, 27)});
  EXPECT_EQ(Diary().Date(), EncodeDate(2024, 5, 27));
}

TEST_F(CalendarPageTest, DateButtonFillsTheToolBar) {
  page_.resize(800, 560);
  QCoreApplication::processEvents();
  const QToolButton* today = page_.DateButton();
  QWidget* next_year = page_.CalendarToolBar()->widgetForAction(page_.NextYear());
  EXPECT_GT(today->width(), 124);
  // Both buttons behind it are still on the bar, not in its overflow menu, and end at its end.
  for (QAction* move : {page_.NextMonth(), page_.NextYear()}) {
    QWidget* button = page_.CalendarToolBar()->widgetForAction(move);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->width(), 35);
  }
  EXPECT_LE(next_year->geometry().right(), page_.CalendarToolBar()->contentsRect().right());
  EXPECT_GE(next_year->geometry().right(), page_.CalendarToolBar()->contentsRect().right() - 8);
  EXPECT_LE(today->geometry().right() + 2 * 35, next_year->geometry().right());
}

}  // namespace
}  // namespace hol
