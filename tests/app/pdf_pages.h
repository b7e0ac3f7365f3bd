// Running programs in tests, and reading PDF files back with poppler's tools: the page count and size from pdfinfo, the
// text from pdftotext, a page as pixels from pdftoppm, and the month grid found in those pixels by its lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hol::test {

// The standard output of a shell command, or nothing when it could not run or failed.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// A path quoted for the shell.
inline std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The value of a "Key:   value" line of pdfinfo for a file; empty when there is none.
inline std::string PdfInfo(const std::string& path, const std::string& key) {
  const std::optional<std::string> info = CommandOutput("pdfinfo " + Quoted(path));
  if (!info) {
    ADD_FAILURE() << "pdfinfo (poppler-utils) cannot read " << path;
    return {};
  }
  std::istringstream lines(*info);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key + ":", 0) != 0) continue;
    const size_t value = line.find_first_not_of(' ', key.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return {};
}

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
inline std::string PdfText(const std::string& pdf) {
  const std::optional<std::string> text = CommandOutput("pdftotext -layout " + Quoted(pdf) + " -");
  if (!text) ADD_FAILURE() << "pdftotext (poppler-utils) cannot read " << pdf;
  return text.value_or(std::string());
}

// A page turned into pixels.
struct TRaster {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;  // rows top down, three bytes a pixel

  // The pixel at (x, y) as 0xRRGGBB.
  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{Rgb[i]} << 16) | (uint32_t{Rgb[i + 1]} << 8) | Rgb[i + 2];
  }
};

// Page page of a PDF drawn at dpi dots per inch (pdftoppm); empty when it could not be drawn.
inline TRaster RenderPdfPage(const std::string& pdf, int page, int dpi, const std::string& prefix) {
  TRaster raster;
  const std::string command = "pdftoppm -f " + std::to_string(page) + " -l " + std::to_string(page) + " -r " +
                              std::to_string(dpi) + " -singlefile " + Quoted(pdf) + " " + Quoted(prefix);
  if (!CommandOutput(command)) {
    ADD_FAILURE() << "pdftoppm (poppler-utils) cannot draw " << pdf;
    return raster;
  }
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> raster.Width >> raster.Height >> max;
  in.get();
  if (magic != "P6" || max != 255) return {};
  raster.Rgb.resize(static_cast<size_t>(raster.Width) * static_cast<size_t>(raster.Height) * 3);
  in.read(reinterpret_cast<char*>(raster.Rgb.data()), static_cast<std::streamsize>(raster.Rgb.size()));
  return raster;
}

// The lines of a month grid: the x of each vertical line and the y of each horizontal one, found
// as runs of black over most of the grid.
struct TGridLines {
  std::vector<int> Xs;
  std::vector<int> Ys;

  // A point inside cell (col, row), row 0 being the weekday names: at the given fractions of
  // its width and height.
  std::pair<int, int> Inside(int col, int row, double fx, double fy) const {
    return {Xs[col] + static_cast<int>((Xs[col + 1] - Xs[col]) * fx),
            Ys[row] + static_cast<int>((Ys[row + 1] - Ys[row]) * fy)};
  }
};

inline TGridLines FindGridLines(const TRaster& page) {
  const auto dark = [&](int x, int y) {
    const uint32_t c = page.At(x, y);
    return (c >> 16) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
  };
  TGridLines lines;
  // Rows (then columns) black over more than half the page, a line counted once.
  for (int y = 0; y < page.Height; ++y) {
    int n = 0;
    for (int x = 0; x < page.Width; ++x) n += dark(x, y) ? 1 : 0;
    if (n > page.Width / 2 && (lines.Ys.empty() || lines.Ys.back() < y - 1)) lines.Ys.push_back(y);
  }
  for (int x = 0; x < page.Width; ++x) {
    int n = 0;
    for (int y = 0; y < page.Height; ++y) n += dark(x, y) ? 1 : 0;
    if (n > page.Height / 2 && (lines.Xs.empty() || lines.Xs.back() < x - 1)) lines.Xs.push_back(x);
  }
  return lines;
}

// Checks a page that shows May 2024 (the month starts on a Wednesday) with the shipped holidays:
// the grid of a row of weekday names over six weeks, seven days wide, and the colour of a few
// cells, each sampled low, below its texts.
inline void ExpectMay2024Page(const TRaster& page) {
  ASSERT_GT(page.Width, page.Height);
  const TGridLines grid = FindGridLines(page);
  ASSERT_EQ(grid.Xs.size(), 8u);
  ASSERT_EQ(grid.Ys.size(), 8u);
  struct TCellColour {
    int Col, Row;
    uint32_t Rgb;
    const char* Label;
  };
  const TCellColour cells[] = {
      {0, 1, 0xC0C0C0, "28 April: a day of the month before, silver"},
      {5, 1, 0xFFCCCC, "3 May: 憲法記念日, a national holiday"},
      {1, 2, 0xFFCCCC, "6 May: 振替休日"},
      {2, 2, 0xEEEEEE, "7 May: a Tuesday"},
      {6, 2, 0xDDDDFF, "11 May: a Saturday"},
      {0, 3, 0xFFDDDD, "12 May: a Sunday"},
  };
  for (const TCellColour& cell : cells) {
    const auto [x, y] = grid.Inside(cell.Col, cell.Row, 0.5, 0.92);
    EXPECT_EQ(page.At(x, y), cell.Rgb) << cell.Label;
  }
}

}  // namespace hol::test
