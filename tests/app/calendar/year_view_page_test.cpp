// The calendar page's year view in the main window: switched with its button and the key Y, kept
// in the settings, sharing the date with the month grid, following the document, and printed as
// the year on one page; the 雑節 box turning the cells' seasonal line on.
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/calendar/calendar_page.h"
#include "common/clock.h"
#include "controls/button_list.h"
#include "controls/color_value.h"
#include "controls/diary.h"
#include "controls/year_view.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"
#include "print/day_cell_painter.h"

namespace hol::test {
namespace {

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
 public:
  // The counter is not parented to the widget, so it lives and counts only as long as the test's
  // local variable that holds it.
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  // Public so a test can set it back to 0 between steps; Painted waits only while Count is 0, so a
  // count left over from an earlier paint would make it return true at once.
  int Count = 0;
  // True once the widget got a paint event, waiting for it up to a second.
  bool Painted() {
    // At most 100 waits of 10 ms, about one second; qWait runs the event loop, so queued paint
    // events are delivered, and the loop stops as soon as one has been counted.
    for (int i = 0; i < 100 && Count == 0; ++i) QTest::qWait(10);
    return Count > 0;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    // Returning false lets the paint event go on to the widget; the filter only counts it.
    return false;
  }
};

class YearViewPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Holiday.def is copied before any test starts the window, so the window reads it; the holiday
    // names looked for in the PDF text come from it.
    ASSERT_TRUE(QFile::copy(HOLIDAY_SOURCE_DIR "/data/Holiday.def", InFolder("Holiday.def")));
  }

  // Starts the window on 10 May 2024 with the calendar page shown, the focus in the view shown.
  void StartOnMay() {
    Start();
    ShowCalendar();
    Page().MonthGrid()->SetDate(EncodeDate(2024, 5, 10));
  }
  // Activates the window and shows the calendar page with the focus in the view shown.
  void ShowCalendar() {
    Activate();
    // The calendar page must be current, and its shown view must have the focus, for key clicks
    // such as Y and Ctrl+P to reach it.
    Window().PageControl()->setCurrentWidget(&Page());
    Page().Views()->currentWidget()->setFocus();
  }

  TCalendarPage& Page() { return *Window().CalendarPage(); }
  TYearView& Year() { return *Page().YearGrid(); }
  // Found by object name in the toolbar; a missing button gives nullptr, which the first test
  // asserts against.
  QToolButton* YearButton() { return Page().CalendarToolBar()->findChild<QToolButton*>("YearViewButton"); }
  // The PDF helpers take std::string paths, so the path is put in the local file-name encoding
  // first.
  std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
  // The point at the middle of a day of the year view.
  QPoint DayPoint(DateSerial date) { return Year().Layout().DayRect(date).center(); }

  // 15 August 2024 is outside the month shown; after a restart without StartOnMay, the year view
  // opens on this year, 2024.
  ScopedToday today_{EncodeDate(2024, 8, 15)};
};

TEST_F(YearViewPageTest, TheButtonAndTheKeyYSwitchBetweenMonthAndYear) {
  StartOnMay();
  ASSERT_NE(YearButton(), nullptr);
  EXPECT_FALSE(Page().YearViewShown());
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2024年 5月"));

  // Y in the month grid shows the year view and moves the focus into it; the year view then has
  // the grid's date, 10 May 2024.
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  EXPECT_TRUE(Page().YearViewShown());
  EXPECT_EQ(Page().Views()->currentWidget(), &Year());
  EXPECT_TRUE(Year().hasFocus());
  EXPECT_TRUE(Page().YearViewAction()->isChecked());
  EXPECT_EQ(Year().Date(), EncodeDate(2024, 5, 10));
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2024年 (令和6年)"));
  EXPECT_EQ(Page().PrintAction()->toolTip(), QStringLiteral("表示中の年を印刷 (Ctrl+P)"));
  EXPECT_EQ(Page().EraLabel()->text(), QString()) << "the year's title holds its era";

  QTest::keyClick(&Year(), Qt::Key_Y);
  EXPECT_FALSE(Page().YearViewShown());
  EXPECT_TRUE(Page().MonthGrid()->hasFocus());
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2024年 5月"));
  EXPECT_EQ(Page().EraLabel()->text(), QStringLiteral("(令和6年)"));

  QTest::mouseClick(YearButton(), Qt::LeftButton);
  EXPECT_TRUE(Page().YearViewShown());
  EXPECT_TRUE(Year().hasFocus());
  QTest::mouseClick(YearButton(), Qt::LeftButton);
  EXPECT_FALSE(Page().YearViewShown());

  // On the other page, Y is only a letter.
  Window().PageControl()->setCurrentIndex(0);
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Y);
  EXPECT_FALSE(Page().YearViewShown());
}

TEST_F(YearViewPageTest, TheViewAndTheSeasonalBoxSurviveARestart) {
  auto settings = std::make_unique<TInitParam>();
  const auto start = [&] {
    window_ = std::make_unique<TMainWindow>(*settings, Paths(), prompts_);
    window_->show();
    ShowCalendar();
  };
  start();
  EXPECT_FALSE(Page().YearViewShown());
  EXPECT_FALSE(Page().SeasonalBox()->isChecked());
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  QTest::mouseClick(Page().SeasonalBox(), Qt::LeftButton);
  EXPECT_TRUE(Page().SeasonalBox()->isChecked());
  // The settings file is read only after the window and then the settings object are destroyed, so
  // the values are written by then.
  EXPECT_TRUE(Window().close());
  window_.reset();
  settings.reset();
  const QByteArray ini = ReadBytes(InFolder("holiday-editor.ini"));
  // Entries end in CR LF, so the checks include "\r\n".
  EXPECT_TRUE(ini.contains("CALENDARVIEW=YEAR\r\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("SEASONALDAYS=1\r\n")) << ini.constData();

  settings = std::make_unique<TInitParam>();
  start();
  EXPECT_TRUE(Page().YearViewShown());
  EXPECT_TRUE(Page().YearViewAction()->isChecked());
  EXPECT_TRUE(Page().SeasonalBox()->isChecked());
  EXPECT_TRUE(Page().CellLines().Seasonal);
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2024年 (令和6年)"));  // today's year
  EXPECT_TRUE(Year().hasFocus());
  // Switching back to the month view before closing makes the second save write MONTH.
  QTest::keyClick(&Year(), Qt::Key_Y);
  EXPECT_TRUE(Window().close());
  window_.reset();
  settings.reset();
  EXPECT_TRUE(ReadBytes(InFolder("holiday-editor.ini")).contains("CALENDARVIEW=MONTH\r\n"));
}

TEST_F(YearViewPageTest, BothViewsShareTheDateAndADoubleClickOrEnterOpensTheMonthOnTheDay) {
  StartOnMay();
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  ASSERT_TRUE(Year().hasFocus());

  // Keys of the year view move the month grid's date too.
  QTest::keyClick(&Year(), Qt::Key_PageDown);
  // PageDown in the year view moves one year, 10 May 2024 to 10 May 2025, and the month grid
  // follows.
  EXPECT_EQ(Page().MonthGrid()->Date(), EncodeDate(2025, 5, 10));
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2025年 (令和7年)"));
  QTest::keyClick(&Year(), Qt::Key_Right);
  // Right moves one day: 10 May 2025 to 11 May 2025.
  EXPECT_EQ(Page().MonthGrid()->Date(), EncodeDate(2025, 5, 11));

  QTest::keyClick(&Year(), Qt::Key_Return);
  EXPECT_FALSE(Page().YearViewShown());
  EXPECT_TRUE(Page().MonthGrid()->hasFocus());
  EXPECT_EQ(Page().MonthGrid()->Date(), EncodeDate(2025, 5, 11));
  EXPECT_EQ(Page().DateButton()->text(), QStringLiteral("2025年 5月"));

  // The month grid's moves show in the year view.
  Page().NextMonth()->trigger();
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  EXPECT_EQ(Year().Date(), EncodeDate(2025, 6, 11));

  const DateSerial autumn = EncodeDate(2025, 10, 23);
  // The double click lands on the middle of 23 October 2025's day, which opens the month view on
  // that date.
  QTest::mouseDClick(&Year(), Qt::LeftButton, Qt::NoModifier, DayPoint(autumn));
  EXPECT_FALSE(Page().YearViewShown());
  EXPECT_EQ(Page().MonthGrid()->Date(), autumn);
  EXPECT_EQ(Page().MonthGrid()->Month(), 10);
  EXPECT_EQ(prompts_.Count("dialog"), 0) << "a double click in the year asks for no rule";
}

TEST_F(YearViewPageTest, TheYearViewFollowsTheDocumentAndTheWeekStart) {
  StartOnMay();
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  const DateSerial day = EncodeDate(2024, 6, 12);  // a Wednesday, no holiday
  // A pixel one step inside the top-left corner of the day's rectangle serves as the sample of the
  // cell's colour.
  const QPoint corner = Year().Layout().DayRect(day).topLeft() + QPoint(1, 1);
  const QRgb plain = Year().grab().toImage().pixel(corner);

  TPaintCounter paints(&Year());
  // The rule dialog is answered with a holiday rule on 12 June, the day sampled.
  prompts_.Dialogs = {DialogGiving(Rule(rkHoliday, "創立記念日", 6, 12))};
  Actions().Add->trigger();
  EXPECT_TRUE(paints.Painted()) << "repainted after the rule was added";
  const QRgb holiday = Year().grab().toImage().pixel(corner);
  EXPECT_NE(holiday, plain);
  EXPECT_NE(Year().DayTip(day).indexOf(QStringLiteral("創立記念日")), -1);

  // Counting starts again from zero, so Painted waits for a paint caused by the undo.
  paints.Count = 0;
  Actions().Undo->trigger();
  EXPECT_TRUE(paints.Painted()) << "repainted after the undo";
  EXPECT_EQ(Year().grab().toImage().pixel(corner), plain);
  Actions().Redo->trigger();
  EXPECT_EQ(Year().grab().toImage().pixel(corner), holiday);
  Actions().Undo->trigger();
  // The last undo removes the holiday again, so the weekday colour test starts on a plain cell.
  paints.Count = 0;

  // The set-up strip's colours show in the year too: "平日" recolours the Wednesday.
  prompts_.Colors = {RGB(0, 128, 0)};
  Page().SetupButton()->click();
  Page().ColourStrip()->Buttons(7)->Click();
  EXPECT_TRUE(paints.Painted());
  EXPECT_EQ(Year().grab().toImage().pixel(corner), QColor(0, 128, 0).rgb());
  // A second click closes the set-up strip again.
  Page().SetupButton()->click();

  Page().WeekItem(1)->trigger();
  EXPECT_EQ(Year().StartOfWeek(), 1);
  // From 1, NextWeekStart gives 2, and the year view and the month grid both take it.
  Page().NextWeekStart();
  EXPECT_EQ(Year().StartOfWeek(), 2);
  EXPECT_EQ(Page().MonthGrid()->StartOfWeek(), 2);
}

// A4 and A3 in points, as pdfinfo writes them.
constexpr const char* kYearA4Landscape = "842 x 595 pts (A4)";
constexpr const char* kYearA3Portrait = "842 x 1191 pts (A3)";

TEST_F(YearViewPageTest, PdfOfTheYearViewIsTheYearOnOnePage) {
  StartOnMay();
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  prompts_.SaveFiles = {Chosen(InFolder("year.pdf"))};
  Page().PdfAction()->trigger();
  // The year view proposes the year as file name, 2024.pdf, where the month view proposes
  // 2024-05.pdf.
  EXPECT_TRUE(prompts_.Last("save").Detail.endsWith(QStringLiteral("/2024.pdf")));
  const std::string pdf = LocalPath(InFolder("year.pdf"));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), kYearA4Landscape);
  EXPECT_EQ(PdfInfo(pdf, "Title"), "2024年 (令和6年)");
  const std::string text = PdfText(pdf);
  // The text of the page holds each caption from 1月 to 12月.
  for (int m = 1; m <= 12; ++m) {
    const std::string caption = std::to_string(m) + "月";
    EXPECT_NE(text.find(caption), std::string::npos) << caption;
  }
  // Each holiday shows as its day number followed by its name.
  for (const char* holiday : {"3 憲法記念日", "6 振替休日", "23 勤労感謝の日"})
    EXPECT_NE(text.find(holiday), std::string::npos) << holiday;
  EXPECT_NE(text.find("大安"), std::string::npos) << "the rokuyo, as the box is on";

  // The month view still prints its month.
  QTest::keyClick(&Year(), Qt::Key_Y);
  prompts_.SaveFiles = {Chosen(InFolder("month.pdf"))};
  Page().PdfAction()->trigger();
  EXPECT_EQ(PdfInfo(LocalPath(InFolder("month.pdf")), "Title"), "2024年 5月");
}

TEST_F(YearViewPageTest, PrintOfTheYearViewTakesThePaperOfThePrintDialog) {
  StartOnMay();
  QTest::keyClick(Page().MonthGrid(), Qt::Key_Y);
  // Clicking the box turns the rokuyo off, so 大安 must be absent from the printed text.
  Page().RokuyoBox()->click();  // off: no rokuyo on the sheet
  const QString path = InFolder("printed.pdf");
  prompts_.Printers = {[&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The dialog's paper, A3 portrait, replaces the A4 landscape it opened with, and the PDF page
    // size shows it.
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
  }};
  QTest::keyClick(&Year(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(prompts_.Count("print"), 1);
  // The prompt records the paper as it stood when the dialog opened, before the callback changed
  // it.
  EXPECT_EQ(prompts_.Last("print").Text, QStringLiteral("landscape"));  // as the dialog opened
  EXPECT_EQ(prompts_.Last("print").Detail, QStringLiteral("A4"));
  EXPECT_EQ(PdfInfo(LocalPath(path), "Pages"), "1");
  EXPECT_EQ(PdfInfo(LocalPath(path), "Page size"), kYearA3Portrait);
  const std::string text = PdfText(LocalPath(path));
  EXPECT_NE(text.find("12月"), std::string::npos);
  EXPECT_EQ(text.find("大安"), std::string::npos);
  EXPECT_EQ(prompts_.Count("error"), 0);
}

TEST_F(YearViewPageTest, TheSeasonalBoxShowsTheSeasonalLineInTheCells) {
  StartOnMay();
  EXPECT_EQ(Page().SeasonalBox()->text(), QStringLiteral("雑節"));
  EXPECT_FALSE(Page().SeasonalBox()->isChecked());
  const DateSerial eighty_eighth = EncodeDate(2024, 5, 1);  // 八十八夜
  // Layout gives the lines of a 120 by 90 cell; with the box off, the seasonal line of 1 May is
  // empty.
  const QRect cell(0, 0, 120, 90);
  EXPECT_TRUE(Page().Cells().Layout(eighty_eighth, cell, Page().CellLines()).Seasonal.isEmpty());
  const QImage before = Page().MonthGrid()->grab().toImage();

  QTest::mouseClick(Page().SeasonalBox(), Qt::LeftButton);
  EXPECT_TRUE(Page().CellLines().Seasonal);
  EXPECT_FALSE(Page().Cells().Layout(eighty_eighth, cell, Page().CellLines()).Seasonal.isEmpty());
  // 10 May 2024 has no seasonal day, so its line stays empty with the box on.
  EXPECT_TRUE(Page().Cells().Layout(EncodeDate(2024, 5, 10), cell, Page().CellLines()).Seasonal.isEmpty());
  EXPECT_NE(Page().MonthGrid()->grab().toImage(), before) << "the grid shows the line";
  // Turning the seasonal line on leaves the rokuyo and terms boxes checked.
  EXPECT_TRUE(Page().RokuyoBox()->isChecked());
  EXPECT_TRUE(Page().TermsBox()->isChecked());
}

}  // namespace
}  // namespace hol::test
