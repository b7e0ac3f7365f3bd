// holidef pdf: months of the calendar as a PDF file, one A4 landscape page each, or the year on
// one page, written without a window or a display; read back with poppler's pdfinfo, pdftoppm
// and pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "../app/pdf_pages.h"
#include "holidef_runner.h"

namespace hol {
namespace {

using testing::RunHolidefExe;
using testing::TRunResult;
using testing::TTempDir;

// Runs holidef as from a terminal without a display: no Qt platform chosen, no X or Wayland.
TRunResult RunWithoutDisplay(const std::vector<std::string>& args) {
  // Holds one environment variable as it was before the run; an empty Value means it was unset, so
  // it is left unset afterwards rather than set to an empty string.
  struct TSaved {
    const char* Name;
    std::optional<std::string> Value;
  };
  std::vector<TSaved> saved;
  // Clearing all three makes Qt find neither a chosen platform nor an X or Wayland display, so the
  // PDF has to be written headless.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    ::unsetenv(name);
  }
  // The child inherits the trimmed environment; the variables come back only after it has
  // finished.
  TRunResult result = RunHolidefExe(args);
  // Only variables that had a value are put back, with overwrite set to 1; those that were unset
  // stay unset.
  for (const TSaved& s : saved) {
    if (s.Value) ::setenv(s.Name, s.Value->c_str(), 1);
  }
  return result;
}

// Skips a test when poppler's tools are not installed (Debian's poppler-utils).
#define REQUIRE_POPPLER()                                                                             \
  if (!test::CommandOutput("command -v pdfinfo && command -v pdftoppm && command -v pdftotext")) {    \
    GTEST_SKIP() << "pdfinfo, pdftoppm or pdftotext is missing: install poppler-utils to check PDFs"; \
  }

// Three months, May to July 2024, give three pages of 842 x 595 points (A4 landscape); the
// document title is that of the first month.
TEST(HolidefPdf, OnePagePerMonthWithTheMonthGrid) {
  REQUIRE_POPPLER();
  TTempDir dir;
  const std::string pdf = dir.File("2024.pdf");
  const TRunResult r =
      RunWithoutDisplay({"pdf", "2024-05..2024-07", HOLIDAY_SOURCE_DIR "/data/Holiday.def", "--output", pdf});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Writing a PDF prints nothing on standard output.
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "3");
  EXPECT_EQ(test::PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
  EXPECT_EQ(test::PdfInfo(pdf, "Title"), "2024年 5月");

  // Page 1 is rendered at 192 into the temp folder's "page" file and checked against the expected
  // May 2024 grid.
  test::ExpectMay2024Page(test::RenderPdfPage(pdf, 1, 192, dir.File("page")));
}

TEST(HolidefPdf, OneMonthAndAYear) {
  REQUIRE_POPPLER();
  TTempDir dir;
  struct TCase {
    const char* Months;
    const char* Pages;
  };
  // A single month gives one page; 2024-11..2025-10 counts both ends and crosses the year, 2 + 10
  // = 12 pages.
  for (const TCase& c : {TCase{"2025-02", "1"}, TCase{"2024-11..2025-10", "12"}}) {
    SCOPED_TRACE(c.Months);
    // Both cases write the same file, so the page count checked is always that of the current run.
    const std::string pdf = dir.File("out.pdf");
    // Here --output comes before the definition file, so options and files may be given in either
    // order.
    const TRunResult r = RunWithoutDisplay({"pdf", c.Months, "--output", pdf, HOLIDAY_SOURCE_DIR "/data/Holiday.def"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(test::PdfInfo(pdf, "Pages"), c.Pages);
  }
}

// Month pages head with the era year of their month and show the seasonal days.
TEST(HolidefPdf, MonthPagesNameTheEraYearAndTheSeasonalDays) {
  REQUIRE_POPPLER();
  TTempDir dir;
  const std::string pdf = dir.File("months.pdf");
  const TRunResult r =
      RunWithoutDisplay({"pdf", "2019-04..2019-05", HOLIDAY_SOURCE_DIR "/data/Holiday.def", "--output", pdf});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string text = test::PdfText(pdf);
  // April 2019 is still Heisei 31 and May 2019 is Reiwa's first year, so the two pages of one run
  // must carry different era years.
  for (const char* part : {"2019年 (平成31年) 4月", "2019年 (令和元年) 5月", "八十八夜", "昭和の日"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// --year: the year on one page, A4 landscape unless asked otherwise, titled with its era year,
// every month named, the holidays listed under their months, the rokuyo on request.
TEST(HolidefPdf, TheYearOnOnePage) {
  REQUIRE_POPPLER();
  TTempDir dir;
  const std::string def = HOLIDAY_SOURCE_DIR "/data/Holiday.def";
  const std::string pdf = dir.File("year.pdf");
  const TRunResult r = RunWithoutDisplay({"pdf", "--year", "2027", def, "--output", pdf});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "1");
  EXPECT_EQ(test::PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
  EXPECT_EQ(test::PdfInfo(pdf, "Title"), "2027年 (令和9年)");
  const std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("2027年 (令和9年)"), std::string::npos) << text;
  for (int m = 1; m <= 12; ++m) {
    const std::string caption = std::to_string(m) + "月";
    EXPECT_NE(text.find(caption), std::string::npos) << caption;
  }
  // Entries are "day name" as pdftotext gives them; 22 振替休日 follows from 21 March 2027 being a
  // Sunday (1 January 2027 is a Friday, day 80 is 79 days later, 79 mod 7 = 2).
  const char* holidays[] = {"1 元日",      "11 成人の日",    "11 建国記念の日", "23 天皇誕生日", "21 春分の日",
                            "22 振替休日", "29 昭和の日",    "3 憲法記念日",    "4 みどりの日",  "5 こどもの日",
                            "19 海の日",   "11 山の日",      "20 敬老の日",     "23 秋分の日",   "11 スポーツの日",
                            "3 文化の日",  "23 勤労感謝の日"};
  // find only checks that each entry appears somewhere in the text, so the repeated day "11" does
  // not prove under which month an entry stands.
  for (const char* holiday : holidays) EXPECT_NE(text.find(holiday), std::string::npos) << holiday;
  EXPECT_EQ(text.find("大安"), std::string::npos) << "no rokuyo unless asked";

  struct TCase {
    std::vector<std::string> Options;
    const char* Size;
  };
  // Landscape A3 is 1191 x 842; --portrait swaps width and height; --paper=A3 tests the joined
  // form and capital letters.
  const TCase cases[] = {
      {{"--paper", "a3"}, "1191 x 842 pts (A3)"},
      {{"--portrait"}, "595 x 842 pts (A4)"},
      {{"--paper=A3", "--portrait", "--rokuyo"}, "842 x 1191 pts (A3)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size);
    std::vector<std::string> args = {"pdf", "--year", "2027", def, "--output", pdf};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    // Every case overwrites the same file, and the --rokuyo case comes last, so the check after
    // the loop reads its output; reordering the cases would break it.
    ASSERT_EQ(RunWithoutDisplay(args).Status, 0);
    EXPECT_EQ(test::PdfInfo(pdf, "Page size"), c.Size);
    EXPECT_NE(test::PdfText(pdf).find("3 憲法記念日"), std::string::npos);
  }
  EXPECT_NE(test::PdfText(pdf).find("大安"), std::string::npos) << "the rokuyo of --rokuyo";
}

TEST(HolidefPdf, WrongArgumentsAndUnwritableFiles) {
  // No poppler check is needed, because no case may produce a PDF.
  TTempDir dir;
  const std::string pdf = dir.File("x.pdf");
  const std::string def = HOLIDAY_SOURCE_DIR "/data/Holiday.def";
  struct TCase {
    std::vector<std::string> Args;
    const char* Error;  // a part of the message
  };
  const TCase cases[] = {
      {{"pdf", "--output", pdf}, "pdf needs a month"},
      {{"pdf", "2024-13", def, "--output", pdf}, "not a month YYYY-MM or months YYYY-MM..YYYY-MM: 2024-13"},
      {{"pdf", "2024-01..", def, "--output", pdf}, "not a month"},
      {{"pdf", "2024-05..2024-04", def, "--output", pdf}, "end before they begin"},
      {{"pdf", "1900-01..2000-12", def, "--output", pdf}, "at most 1200 months in one file, not 1212"},
      {{"pdf", "2024-05", def}, "pdf needs --output FILE.pdf"},
      {{"pdf", "2024-05", def, "--output", ""}, "--output needs a file name"},
      {{"pdf", "2024-05", dir.File("none.def"), "--output", pdf}, "none.def"},
      {{"pdf", "2024-05", def, "--output", dir.File("no/such/folder/x.pdf")}, "no/such/folder/x.pdf"},
      {{"pdf", "--year", "0", def, "--output", pdf}, "not a year 1..9999: 0"},
      {{"pdf", "--year", "10000", def, "--output", pdf}, "not a year 1..9999: 10000"},
      {{"pdf", "--year", "20x7", def, "--output", pdf}, "not a year 1..9999: 20x7"},
      {{"pdf", "--year", "", def, "--output", pdf}, "not a year 1..9999: "},
      {{"pdf", "--year", "2027", "--paper", "a5", def, "--output", pdf}, "--paper is a4 or a3, not a5"},
      {{"pdf", "2024-05", "--portrait", def, "--output", pdf}, "--paper, --portrait and --rokuyo go with --year"},
      {{"pdf", "2024-05", "--rokuyo", def, "--output", pdf}, "go with --year"},
      {{"pdf", "--year", "2027", def}, "pdf needs --output FILE.pdf"},
      {{"pdf", "--year", "2027", dir.File("none.def"), "--output", pdf}, "none.def"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Error);
    const TRunResult r = RunWithoutDisplay(c.Args);
    // Every usage or file error exits with status 2 and a message that starts with "holidef: ".
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find(c.Error), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.rfind("holidef: ", 0), 0u) << r.Err;
    // Every case uses the same x.pdf path, so a file left by one failing case would also fail all
    // the cases after it.
    EXPECT_FALSE(std::ifstream(pdf).good());
  }
}

TEST(HolidefPdf, Help) {
  // Help is run with the environment unchanged, since it writes no PDF.
  const TRunResult r = RunHolidefExe({"pdf", "--help"});
  EXPECT_EQ(r.Status, 0);
  // rfind(text, 0) == 0 is the starts-with test.
  EXPECT_EQ(r.Out.rfind("Usage: holidef pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf\n", 0), 0u) << r.Out;
  const TRunResult all = RunHolidefExe({"--help"});
  EXPECT_NE(all.Out.find("  pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf\n"), std::string::npos);
  // The second usage line is indented by seven spaces, the length of "Usage: ", to line up under
  // the first.
  EXPECT_NE(
      r.Out.find(
          "\n       holidef pdf --year YYYY [--paper a4|a3] [--portrait] [--rokuyo] [FILE...] --output FILE.pdf\n"),
      std::string::npos)
      << r.Out;
}

}  // namespace
}  // namespace hol
