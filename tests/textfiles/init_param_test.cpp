/*
 * Exercises TInitParam, which loads font sets, window placement, the import mapping and view flags
 * from a settings file, and writes them back sorted when the object is destroyed. FakeWindow
 * implements TPlacedWindow, so ApplyWindow and StoreWindow can be checked against a chosen work
 * area and default size. InitParamTest gives each case a path in its own temporary folder and
 * binary read and write helpers, so exact bytes, CR LF included, can be compared. Cases that must
 * not write at destruction clear FileName first.
 */
#include "textfiles/init_param.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/cp932.h"
#include "common/errors.h"
#include "support/temp_folder.h"
#include "textfiles/init_file.h"

namespace hol {
namespace {

// A window asking for 600 x 400 on a 1024 x 768 screen that takes every state and bounds it is
// given.
class FakeWindow : public TPlacedWindow {
 public:
  TWindowState State() const override { return state; }
  void SetState(TWindowState s) override { state = s; }
  TRect Bounds() const override { return bounds; }
  void SetBounds(const TRect& b) override {
    bounds = b;
    ++bounds_set;
  }
  TRect WorkArea() const override { return area; }
  int DefaultWidth() const override { return default_width; }
  int DefaultHeight() const override { return default_height; }

  // Public fields let each case set the state, bounds, work area and default size before
  // ApplyWindow, then read what it applied.
  TWindowState state = TWindowState::wsNormal;
  TRect bounds{100, 100, 500, 400};
  int bounds_set = 0;
  TRect area{0, 0, 1024, 768};
  int default_width = 600;
  int default_height = 400;
};

class InitParamTest : public ::testing::Test {
 protected:
  // folder_ is constructed before SetUp runs, so the path can be built inside it.
  void SetUp() override {
    dir_ = folder_.Path();
    path_ = (dir_ / "Holiday.ini").string();
  }

  // Binary mode keeps CR LF bytes exactly as given, with no newline translation on any platform.
  void Write(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  const testing::TTempFolder folder_{"holiday-init-param"};
  std::filesystem::path dir_;
  std::string path_;
};

// With no file, WindowRect stays empty and every font is the default. ApplyWindow then sets normal
// state and centres the 600 x 400 default: left (1024 - 600) / 2 = 212, top (768 - 400) / 2 = 184.
TEST_F(InitParamTest, NoFileGivesTheDefaultSizeCentred) {
  TInitParam param;
  param.Load(path_);
  EXPECT_EQ(param.WindowRect, TRect{});
  for (const auto& font : param.Fonts) EXPECT_EQ(font, TFontSpec::Default());
  FakeWindow window;
  window.state = TWindowState::wsMinimized;
  param.ApplyWindow(window);
  EXPECT_EQ(window.state, TWindowState::wsNormal);
  EXPECT_EQ(window.bounds, (TRect{212, 184, 812, 584}));
}

// Loading keeps unknown lines. Destruction rewrites the file with all nine FONTSET keys sorted
// without case among the other lines, each ending in CR LF, and the key is spelled WINDOWINFO. The
// keyless line lands between FONTSET8 and WINDOWINFO.
TEST_F(InitParamTest, FreeingWritesTheFileSortedKeepingOtherLines) {
  Write("zeta=keep me\r\nno equals sign\r\nwindowinfo=0,120,80,760,560\r\nFONTSET6=\"" + Sjis("ＭＳ Ｐゴシック") +
        "\",128,$0000FF,1,9,0\r\n");
  {
    TInitParam param;
    param.Load(path_);
    EXPECT_EQ(param.WindowRect, (TRect{120, 80, 760, 560}));
    EXPECT_EQ(param.Fonts[6].Name, Sjis("ＭＳ Ｐゴシック"));
    EXPECT_EQ(param.Fonts[6].Color, 0x0000FFu);
    EXPECT_EQ(param.Fonts[6].Style & fsBold, fsBold);
    param.Fonts[8].Color = 0xFF000005;
  }
  const std::string d = TInitFile::FontToText(TFontSpec::Default());
  TFontSpec f6 = TFontSpec::Default();
  // The expected FONTSET6 text goes through the same TextToFont and FontToText conversions as the
  // save, so its formatting matches.
  TInitFile::TextToFont(Sjis("\"ＭＳ Ｐゴシック\",128,$0000FF,1,9,0"), f6);
  TFontSpec f8 = TFontSpec::Default();
  f8.Color = 0xFF000005;
  std::string expected;
  // Fonts 0 to 8 are all written in order, though only font 6 came from the file and only font 8
  // was changed.
  for (int i = 0; i < 9; ++i) {
    const std::string text = i == 6 ? TInitFile::FontToText(f6) : i == 8 ? TInitFile::FontToText(f8) : d;
    expected += "FONTSET" + std::to_string(i) + "=" + text + "\r\n";
  }
  expected += "no equals sign\r\nWINDOWINFO=0,120,80,760,560\r\nzeta=keep me\r\n";
  EXPECT_EQ(Read(), expected);
  EXPECT_NE(expected.find("$FF000005"), std::string::npos);
}

// IMPORTMAPPING gets a line only when it is non-empty. Its value is stored verbatim and read back
// the same.
TEST_F(InitParamTest, TheLastImportMappingIsKeptAsWrittenAndOnlyWhenThereIsOne) {
  Write("WINDOWINFO=0,120,80,760,560\r\n");
  {
    TInitParam param;
    param.Load(path_);
    EXPECT_EQ(param.ImportMapping, "");
  }
  EXPECT_EQ(Read().find("IMPORTMAPPING"), std::string::npos) << "a file without one gets none";
  {
    TInitParam param;
    param.Load(path_);
    param.ImportMapping = "0,2,0,-1,3,1,6";
  }
  EXPECT_NE(Read().find("IMPORTMAPPING=0,2,0,-1,3,1,6\r\n"), std::string::npos);
  TInitParam param;
  param.Load(path_);
  EXPECT_EQ(param.ImportMapping, "0,2,0,-1,3,1,6");
  EXPECT_EQ(param.WindowRect, (TRect{120, 80, 760, 560}));
}

// A default value adds no line, but once a line exists it is updated, so going back to the month
// view writes MONTH. Other lines such as zeta survive each save.
TEST_F(InitParamTest, TheCalendarViewAndSeasonalDaysAreKeptAndOldFilesGainNoLines) {
  Write("WINDOWINFO=0,120,80,760,560\r\nzeta=keep me\r\n");
  {
    TInitParam param;
    param.Load(path_);
    EXPECT_FALSE(param.YearViewShown);
    EXPECT_FALSE(param.SeasonalDaysShown);
  }
  EXPECT_EQ(Read().find("CALENDARVIEW"), std::string::npos) << "the defaults add no line";
  EXPECT_EQ(Read().find("SEASONALDAYS"), std::string::npos);
  {
    TInitParam param;
    param.Load(path_);
    param.YearViewShown = true;
    param.SeasonalDaysShown = true;
  }
  EXPECT_NE(Read().find("CALENDARVIEW=YEAR\r\n"), std::string::npos);
  EXPECT_NE(Read().find("SEASONALDAYS=1\r\n"), std::string::npos);
  {
    TInitParam param;
    param.Load(path_);
    EXPECT_TRUE(param.YearViewShown);
    EXPECT_TRUE(param.SeasonalDaysShown);
    param.YearViewShown = false;  // back to the month: the line says so
  }
  EXPECT_NE(Read().find("CALENDARVIEW=MONTH\r\n"), std::string::npos);
  EXPECT_NE(Read().find("zeta=keep me\r\n"), std::string::npos);

  // A value this version does not know gives the default, without an error.
  Write("CALENDARVIEW=WEEK\r\nSEASONALDAYS=yes\r\n");
  // Both flags start true so that the unknown values are seen to reset them to false.
  TInitParam param;
  param.YearViewShown = param.SeasonalDaysShown = true;
  EXPECT_NO_THROW(param.Load(path_));
  EXPECT_FALSE(param.YearViewShown);
  EXPECT_FALSE(param.SeasonalDaysShown);
}

// A maximized window reports the whole work area as its bounds. StoreWindow therefore keeps the
// stored normal bounds, and ApplyWindow gives those to the window so restoring it returns there.
TEST_F(InitParamTest, MaximizedWindowKeepsItsNormalBounds) {
  Write("WINDOWINFO=2,10,10,500,400\r\n");
  {
    TInitParam param;
    param.Load(path_);
    FakeWindow window;
    param.ApplyWindow(window);
    EXPECT_EQ(window.state, TWindowState::wsMaximized);
    EXPECT_EQ(window.bounds, (TRect{10, 10, 500, 400}));  // given back when it is restored
    window.bounds = {0, 0, 1024, 768};                    // what a maximized window reports
    param.StoreWindow(window);
  }
  EXPECT_NE(Read().find("WINDOWINFO=2,10,10,500,400\r\n"), std::string::npos);
}

// Each key appears twice in different case. After the save, reloading must give the new values, so
// a stale repeat cannot be read instead.
TEST_F(InitParamTest, ARepeatedKeyGivesBackWhatWasSaved) {
  Write("windowinfo=0,1,1,9,9\r\nWINDOWINFO=0,1,1,9,9\r\nFONTSET0=Arial,0,$0,0,9,0\r\nfontset0=Old,0,$0,0,9,0\r\n");
  {
    TInitParam param;
    param.Load(path_);
    param.WindowRect = {10, 10, 100, 100};
    param.Fonts[0].Name = "Zeta";
  }
  TInitParam again;
  again.Load(path_);
  EXPECT_EQ(again.WindowRect, (TRect{10, 10, 100, 100}));
  EXPECT_EQ(again.Fonts[0].Name, "Zeta");
  // Clearing FileName keeps this instance from saving again at destruction.
  again.FileName.clear();
}

// For a window that is not maximized, StoreWindow copies its bounds and state as they are,
// minimized included.
TEST_F(InitParamTest, StoreTakesBoundsOfANormalWindow) {
  TInitParam param;
  FakeWindow window;
  window.state = TWindowState::wsMinimized;
  window.bounds = {1, 2, 3, 4};
  param.StoreWindow(window);
  EXPECT_EQ(param.WindowRect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(param.WindowState, TWindowState::wsMinimized);
}

// A stored rectangle with positive size that fits the work area is shifted inside it. Otherwise
// the centred default is used. For example, 800,600 to 1200,900 is 400 x 300, moved so right is
// 1024 and bottom 768, giving 624,468.
TEST(ApplyWindow, KeepsTheWindowWithinTheWorkArea) {
  // A work area of 1024 x 728 below a 40-pixel panel; the window asks for 600 x 400.
  const TRect area{0, 40, 1024, 768};
  // Centred in 1024 x 728 starting at top 40: left (1024 - 600) / 2 = 212, top 40 + (728 - 400) /
  // 2 = 204.
  const TRect centred{212, 204, 812, 604};
  struct Case {
    TRect stored;
    TRect applied;
    std::string label;
  };
  const Case cases[] = {
      {{120, 80, 760, 560}, {120, 80, 760, 560}, "fits"},
      {{0, 40, 1024, 768}, {0, 40, 1024, 768}, "exactly the work area"},
      {{800, 600, 1200, 900}, {624, 468, 1024, 768}, "beyond right and bottom: moved back"},
      {{-20, -30, 100, 100}, {0, 40, 120, 170}, "negative position: moved into the area"},
      {{5000, 5000, 5400, 5300}, {624, 468, 1024, 768}, "off-screen: moved into the area"},
      {{-9000, 100, -8800, 300}, {0, 100, 200, 300}, "off-screen on the left"},
      {{-50, 0, 2000, 500}, centred, "wider than the area: the default"},
      {{0, 0, 800, 729}, centred, "one pixel higher than the area: the default"},
      {{INT32_MIN, 0, INT32_MAX, 10}, centred, "huge: the default"},
      {{10, 50, 210, 50}, centred, "zero height: the default"},
      {{0, 0, 0, 0}, centred, "nothing stored: the default"},
      {{500, 0, 400, 100}, centred, "negative width: the default"},
  };
  for (const auto& c : cases) {
    TInitParam param;
    param.WindowRect = c.stored;
    FakeWindow window;
    window.area = area;
    param.ApplyWindow(window);
    EXPECT_EQ(window.bounds, c.applied) << c.label;
    // What is stored back is what the window shows, never the impossible placement.
    param.StoreWindow(window);
    EXPECT_EQ(param.WindowRect, c.applied) << c.label;
  }
}

// The default size is clamped to the work area and centred, and a zero or negative size becomes
// one pixel. With the area 100..1100 by 0..700, left is 100 + (1000 - 600) / 2 = 300 and top (700
// - 400) / 2 = 150. With one pixel, (1024 - 1) / 2 = 511.
TEST(ApplyWindow, TheDefaultSizeIsAtMostTheWorkAreaAndCentred) {
  struct Case {
    int width;
    int height;
    TRect area;
    TRect applied;
  };
  const Case cases[] = {
      {600, 400, {100, 0, 1100, 700}, {300, 150, 900, 550}},       // a panel on the left
      {1500, 900, {0, 0, 1024, 768}, {0, 0, 1024, 768}},           // larger than the screen
      {0, -5, {0, 0, 1024, 768}, {511, 383, 512, 384}},            // nonsense: one pixel
      {INT32_MAX, INT32_MAX, {0, 0, 800, 600}, {0, 0, 800, 600}},  // huge
  };
  for (const auto& c : cases) {
    TInitParam param;
    FakeWindow window;
    window.default_width = c.width;
    window.default_height = c.height;
    window.area = c.area;
    param.ApplyWindow(window);
    EXPECT_EQ(window.bounds, c.applied) << c.width << " x " << c.height;
  }
}

// For a maximized window, StoreWindow keeps the stored rectangle if it is a possible placement.
// Otherwise it takes the window's reported bounds if those are possible, else it stores an empty
// rectangle. The state stays maximized in each case.
TEST(StoreWindow, AMaximizedWindowNeverKeepsAnImpossiblePlacement) {
  struct Case {
    TRect stored;
    TRect normal;  // what the maximized window reports as its bounds
    TRect kept;
  };
  const Case cases[] = {
      {{10, 10, 500, 400}, {0, 0, 1024, 768}, {10, 10, 500, 400}},  // the stored normal bounds
      {{0, 0, 5000, 400}, {20, 20, 620, 420}, {20, 20, 620, 420}},  // too wide: the window's own
      {{0, 0, 0, 0}, {0, 0, 4000, 3000}, {0, 0, 0, 0}},             // neither: none
  };
  for (const auto& c : cases) {
    TInitParam param;
    param.WindowRect = c.stored;
    FakeWindow window;
    window.state = TWindowState::wsMaximized;
    window.bounds = c.normal;
    param.StoreWindow(window);
    EXPECT_EQ(param.WindowRect, c.kept);
    EXPECT_EQ(param.WindowState, TWindowState::wsMaximized);
  }
}

// A bad integer leaves only its own font at the default. Load still reads the later lines and then
// throws the conversion error. The save at destruction writes the values that did load.
TEST_F(InitParamTest, BadIntegerSpoilsOnlyItsOwnLineAndIsReported) {
  Write(
      "FONTSET0=Arial,0,$0,1,12,0\r\nFONTSET1=Arial,x,$0,1,12,0\r\n"
      "FONTSET2=Courier,0,$FF,2,10,2\r\nWINDOWINFO=0,1,1,9,9\r\n");
  {
    TInitParam param;
    try {
      param.Load(path_);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), "'x' は整数ではありません");
    }
    EXPECT_EQ(param.Fonts[0].Name, "Arial");
    EXPECT_EQ(param.Fonts[1], TFontSpec::Default()) << "the bad line keeps the default";
    EXPECT_EQ(param.Fonts[2].Name, "Courier") << "lines after the bad one are still read";
    EXPECT_EQ(param.WindowRect, (TRect{1, 1, 9, 9}));
  }  // saved at the end of the run
  TInitParam again;
  again.Load(path_);
  EXPECT_EQ(again.Fonts[2].Name, "Courier") << "the save at exit kept the good values";
  EXPECT_EQ(again.Fonts[2].Color, 0xFFu);
  EXPECT_EQ(again.WindowRect, (TRect{1, 1, 9, 9}));
  again.FileName.clear();
}

// Builds 2000 bytes whose values step by 131 through every byte value, turning 0x00, CR and LF
// into line ends. A broken WINDOWINFO, a FONTSET3 of empty items and a line of 2^20 equals signs
// follow. After Load and Save, WINDOWINFO reads as zeros, and the long line is the empty key
// holding the remaining 2^20 - 1 equals signs.
TEST_F(InitParamTest, LinesOfAnyShapeSurviveARun) {
  std::string junk;
  for (int i = 0; i < 2000; ++i) {
    const char c = static_cast<char>((i * 131) & 0xFF);
    if (c == '\0' || c == '\r' || c == '\n') {
      junk += "\r\n";
    } else {
      junk.push_back(c);
    }
  }
  junk += "\r\nWINDOWINFO=\"1\r\nFONTSET3=,,,,,\r\n" + std::string(1 << 20, '=') + "\r\n";
  Write(junk);
  TInitParam param;
  param.Load(path_);
  EXPECT_EQ(param.Fonts[3], TFontSpec::Default());
  param.Save();
  TInitFile after(path_);
  EXPECT_EQ(after.ReadString("WINDOWINFO", ""), "0,0,0,0,0");
  EXPECT_EQ(after.ReadString("", "none"), std::string((1 << 20) - 1, '='));
  param.Load(path_);  // reads its own output
}

// An explicit Save into a missing folder throws EInOutError. The save at destruction instead
// reports through OnSaveError, with a message naming the file.
TEST_F(InitParamTest, AFailedWriteAtTheEndIsReportedNotThrown) {
  std::string reported;
  {
    TInitParam param;
    param.Load((dir_ / "missing-folder" / "x.ini").string());
    EXPECT_THROW(param.Save(), EInOutError);
    param.OnSaveError = [&](const std::string& message) { reported = message; };
  }
  EXPECT_NE(reported.find("x.ini"), std::string::npos) << reported;
}

TEST_F(InitParamTest, AFailedWriteKeepsTheOldFile) {
  Write("WINDOWINFO=0,1,2,3,4\r\n");
  // Owner read and execute only blocks creating files. If a probe file can still be created,
  // rights that ignore permissions are in effect and the case is skipped.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (std::ofstream((dir_ / "probe").string())) GTEST_SKIP() << "running with rights that ignore permissions";
  {
    TInitParam param;
    param.Load(path_);
    param.WindowRect = {5, 5, 50, 50};
    EXPECT_THROW(param.Save(), EInOutError);
    // Clearing FileName stops a second write attempt at destruction.
    param.FileName.clear();
  }
  // Full rights are restored so the file can be read and the folder removed.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  // The failed Save must leave the old file unchanged, byte for byte.
  EXPECT_EQ(Read(), "WINDOWINFO=0,1,2,3,4\r\n");
}

}  // namespace
}  // namespace hol
