// holidef pdf: months of the calendar as a PDF file, one A4 landscape page each, written without
// a window or a display; read back with poppler's pdfinfo and pdftoppm.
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
  struct TSaved {
    const char* Name;
    std::optional<std::string> Value;
  };
  std::vector<TSaved> saved;
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    ::unsetenv(name);
  }
  TRunResult result = RunHolidefExe(args);
  for (const TSaved& s : saved) {
    if (s.Value) ::setenv(s.Name, s.Value->c_str(), 1);
  }
  return result;
}

// Skips a test when poppler's tools are not installed (Debian's poppler-utils).
#define REQUIRE_POPPLER()                                                                           \
  if (!test::CommandOutput("command -v pdfinfo && command -v pdftoppm")) {                          \
    GTEST_SKIP() << "pdfinfo or pdftoppm is missing: install poppler-utils to check the PDF files"; \
  }

TEST(HolidefPdf, OnePagePerMonthWithTheMonthGrid) {
  REQUIRE_POPPLER();
  TTempDir dir;
  const std::string pdf = dir.File("2024.pdf");
  const TRunResult r =
      RunWithoutDisplay({"pdf", "2024-05..2024-07", HOLIDAY_SOURCE_DIR "/data/Holiday.def", "--output", pdf});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(test::PdfInfo(pdf, "Pages"), "3");
  EXPECT_EQ(test::PdfInfo(pdf, "Page size"), "842 x 595 pts (A4)");
  EXPECT_EQ(test::PdfInfo(pdf, "Title"), "2024年 5月");

  test::ExpectMay2024Page(test::RenderPdfPage(pdf, 1, 192, dir.File("page")));
}

TEST(HolidefPdf, OneMonthAndAYear) {
  REQUIRE_POPPLER();
  TTempDir dir;
  struct TCase {
    const char* Months;
    const char* Pages;
  };
  for (const TCase& c : {TCase{"2025-02", "1"}, TCase{"2024-11..2025-10", "12"}}) {
    SCOPED_TRACE(c.Months);
    const std::string pdf = dir.File("out.pdf");
    const TRunResult r = RunWithoutDisplay({"pdf", c.Months, "--output", pdf, HOLIDAY_SOURCE_DIR "/data/Holiday.def"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(test::PdfInfo(pdf, "Pages"), c.Pages);
  }
}

TEST(HolidefPdf, WrongArgumentsAndUnwritableFiles) {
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
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Error);
    const TRunResult r = RunWithoutDisplay(c.Args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Err.find(c.Error), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.rfind("holidef: ", 0), 0u) << r.Err;
    EXPECT_FALSE(std::ifstream(pdf).good());
  }
}

TEST(HolidefPdf, Help) {
  const TRunResult r = RunHolidefExe({"pdf", "--help"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.rfind("Usage: holidef pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf\n", 0), 0u) << r.Out;
  const TRunResult all = RunHolidefExe({"--help"});
  EXPECT_NE(all.Out.find("  pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf\n"), std::string::npos);
}

}  // namespace
}  // namespace hol
