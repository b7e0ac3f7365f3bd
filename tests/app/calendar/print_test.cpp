// The shown month on paper: 印刷... through the print dialog and PDFに保存..., one A4 landscape
// page with the month grid whose cells are coloured as the calendar colours them.
#include <QFile>
#include <QMenu>
#include <QPrinter>

#include "app/calendar/calendar_page.h"
#include "common/clock.h"
#include "controls/diary.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"

namespace hol::test {
namespace {

class PrintTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(QFile::copy(HOLIDAY_SOURCE_DIR "/data/Holiday.def", InFolder("Holiday.def")));
    Start();
    Page().MonthGrid()->SetDate(EncodeDate(2024, 5, 10));
  }

  TCalendarPage& Page() { return *Window().CalendarPage(); }
  std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

  ScopedToday today_{EncodeDate(2024, 8, 15)};  // not in the month printed
};

// A4 in points, as pdfinfo writes it, lying on its side.
constexpr const char* kA4Landscape = "842 x 595 pts (A4)";

TEST_F(PrintTest, PdfHoldsTheShownMonthOnOneA4LandscapePage) {
  prompts_.SaveFiles = {Chosen(InFolder("may.pdf"))};
  Page().PdfAction()->trigger();
  EXPECT_TRUE(prompts_.Last("save").Detail.endsWith(QStringLiteral("/2024-05.pdf")));
  const std::string pdf = Local(InFolder("may.pdf"));
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), kA4Landscape);
  EXPECT_EQ(PdfInfo(pdf, "Title"), "2024年 5月");

  ExpectMay2024Page(RenderPdfPage(pdf, 1, 192, Local(InFolder("may"))));
}

TEST_F(PrintTest, TodayKeepsItsOwnColourOnPaper) {
  const ScopedToday tuesday(EncodeDate(2024, 5, 7));  // aqua on the screen
  prompts_.SaveFiles = {Chosen(InFolder("today.pdf"))};
  Page().PdfAction()->trigger();
  ExpectMay2024Page(RenderPdfPage(Local(InFolder("today.pdf")), 1, 192, Local(InFolder("today"))));
}

TEST_F(PrintTest, PrintGoesThroughThePrintDialogWithA4Landscape) {
  Activate();
  const QString path = InFolder("printed.pdf");
  prompts_.Printers = {[&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  }};
  QTest::keyClick(List(), Qt::Key_P, Qt::ControlModifier);  // from the list page too
  ASSERT_EQ(prompts_.Count("print"), 1);
  EXPECT_EQ(prompts_.Last("print").Text, QStringLiteral("landscape"));
  EXPECT_EQ(prompts_.Last("print").Detail, QStringLiteral("A4"));
  EXPECT_EQ(PdfInfo(Local(path), "Pages"), "1");
  EXPECT_EQ(PdfInfo(Local(path), "Page size"), kA4Landscape);

  // Cancelled in the dialog: nothing is printed.
  QFile::remove(path);
  prompts_.Printers = {[](QPrinter&) { return false; }};
  Page().PrintAction()->trigger();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(prompts_.Count("error"), 0);
}

TEST_F(PrintTest, APdfThatCannotBeWrittenSaysSo) {
  prompts_.SaveFiles = {Chosen(InFolder("missing/may.pdf"))};
  Page().PdfAction()->trigger();
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(
      QStringLiteral("PDFを書き込めません。\nファイル: %1\n理由: ").arg(InFolder("missing/may.pdf"))));
  prompts_.SaveFiles = {std::nullopt};  // cancelled: nothing
  Page().PdfAction()->trigger();
  EXPECT_EQ(prompts_.Count("error"), 1);
}

TEST_F(PrintTest, TheFileMenuHoldsThePaperCommands) {
  EXPECT_TRUE(Window().FileMenu()->actions().contains(Page().PrintAction()));
  EXPECT_TRUE(Window().FileMenu()->actions().contains(Page().PdfAction()));
  EXPECT_EQ(Page().PrintAction()->text(), QStringLiteral("印刷..."));
  EXPECT_EQ(Page().PdfAction()->text(), QStringLiteral("PDFに保存..."));
  EXPECT_EQ(Page().PrintAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

}  // namespace
}  // namespace hol::test
