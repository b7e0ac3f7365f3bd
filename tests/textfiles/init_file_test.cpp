/*
 * Checks the settings-file layer. SplitSettingsLines breaks raw text into lines, and
 * CompareTextNoCase and ParseSettingsInt are the helpers that keys and values depend on. TInitFile
 * keeps Lines in memory, reads and writes key=value pairs, sorts them, and converts fonts and
 * window placements to text. Most cases build TInitFile with an empty name and fill Lines
 * directly; only the Flush case touches disk, in a temporary folder. Changed starts at 0, becomes
 * -1 after a write and returns to 0 after Flush.
 */
#include "textfiles/init_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/errors.h"
#include "support/temp_folder.h"

namespace hol {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// CR LF, LF or a lone CR each end a line, so "a\r\r\nb" gives a, an empty line, then b. A final
// line end adds no empty line, and 0x00 drops everything after it.
TEST(SettingsLines, AnyLineEndAndZeroEndsTheText) {
  struct Case {
    std::string text;
    Lines lines;
    std::string label;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, "CR LF"},
      {"a\nb\rc", {"a", "b", "c"}, "LF and CR alone"},
      {"a\r\r\nb", {"a", "", "b"}, "CR then CR LF"},
      {"a\n\nb\n", {"a", "", "b"}, "empty line kept, last end adds nothing"},
      {"a\r\nb\0c\r\nd"s, {"a", "b"}, "0x00 ends the text"},
      {"", {}, "empty"},
      {"\x1A\x01=\xFF", {"\x1A\x01=\xFF"}, "other bytes are ordinary"},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitSettingsLines(c.text), c.lines) << c.label;
}

// Only ASCII letters fold, and a shorter prefix sorts first.
TEST(CompareTextNoCase, FoldsAsciiLettersOnly) {
  EXPECT_EQ(CompareTextNoCase("WindowInfo", "WINDOWINFO"), 0);
  EXPECT_LT(CompareTextNoCase("a", "B"), 0);
  EXPECT_GT(CompareTextNoCase("b", "A"), 0);
  EXPECT_LT(CompareTextNoCase("FONTSET", "FONTSET0"), 0);
  // 0x83 0x41 and 0x83 0x61 are different characters: the second byte is not folded.
  EXPECT_NE(CompareTextNoCase("\x83\x41", "\x83\x61"), 0);
}

// Accepted forms are an optional sign and leading blanks, then either decimal or hex after $ or
// 0x. Hex is read as 32 bits and reinterpreted, so $FFFFFFFF is -1 and $FF000005 keeps its high
// byte.
TEST(ParseSettingsInt, DecimalAndHexadecimal) {
  struct Case {
    std::string item;
    int32_t value;
  };
  const Case cases[] = {{"0", 0},
                        {"128", 128},
                        {"-5", -5},
                        {"+7", 7},
                        {" 9", 9},
                        {"$0000FF", 255},
                        {"$ff", 255},
                        {"0x10", 16},
                        {"$FF000005", static_cast<int32_t>(0xFF000005)},
                        {"$FFFFFFFF", -1},
                        {"2147483647", INT32_MAX},
                        {"-2147483648", INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(ParseSettingsInt(c.item), c.value) << c.item;
}

// A trailing or embedded blank, a bare sign or $, and anything beyond 32 bits must raise
// EConvertError with the item quoted in its message. ADD_FAILURE flags any item that was accepted
// instead.
TEST(ParseSettingsInt, RejectsWhatIsNoInteger) {
  const std::string items[] = {"",    "abc", "12x",        "$",           "-",          "1 2",
                               "$G1", "9 ",  "2147483648", "-2147483649", "$100000000", "99999999999999999999999999"};
  for (const auto& item : items) {
    try {
      ParseSettingsInt(item);
      ADD_FAILURE() << "'" << item << "' was taken";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + item + "' は整数ではありません");
    }
  }
}

// The value is everything after the first =. A line without = has no key, while a line starting
// with = has the empty key. WriteString replaces a matching line in place using the new key's
// spelling, and appends unknown keys at the end.
TEST(InitFile, KeysMatchWithoutCaseAndAreReplacedInPlace) {
  TInitFile file("");
  file.Lines = {"note line", "windowinfo=1,2,3,4,5", "Other=x=y", "=empty key"};
  EXPECT_EQ(file.ReadString("WINDOWINFO", "d"), "1,2,3,4,5");
  EXPECT_EQ(file.ReadString("other", "d"), "x=y") << "value is everything after the first =";
  EXPECT_EQ(file.ReadString("", "d"), "empty key");
  EXPECT_EQ(file.ReadString("note line", "d"), "d") << "a line without = has no key";
  EXPECT_EQ(file.Changed, 0);

  file.WriteString("WINDOWINFO", "0,1,1,9,9");
  file.WriteString("NEW", "v");
  EXPECT_EQ(file.Lines, (Lines{"note line", "WINDOWINFO=0,1,1,9,9", "Other=x=y", "=empty key", "NEW=v"}));
  EXPECT_EQ(file.Changed, -1);
}

// Writing a key also removes later lines with the same key in any case, so after Sort only the
// written value can be found.
TEST(InitFile, WritingAKeyDropsItsLaterRepeats) {
  TInitFile file("");
  file.Lines = {"WINDOWINFO=0,1,1,9,9", "x=1", "windowinfo=1,2,2,8,8", "WindowInfo=2", "no key"};
  file.WriteString("WINDOWINFO", "0,10,10,100,100");
  EXPECT_EQ(file.Lines, (Lines{"WINDOWINFO=0,10,10,100,100", "x=1", "no key"}))
      << "a stale repeat could sort before the value written and be read instead";
  file.Sort();
  EXPECT_EQ(file.ReadString("WINDOWINFO", ""), "0,10,10,100,100");
}

// Sort compares keys without case and keeps equal keys in their prior order, hence A=2 before a=3.
TEST(InitFile, SortIsCaseInsensitiveAndStable) {
  TInitFile file("");
  file.Lines = {"b=1", "WINDOWINFO=0", "A=2", "a=3", "FONTSET1=x", "FONTSET0=y"};
  file.Sort();
  EXPECT_EQ(file.Lines, (Lines{"A=2", "a=3", "b=1", "FONTSET0=y", "FONTSET1=x", "WINDOWINFO=0"}));
}

// FontToText writes the quoted name, charset, colour as $ plus hex digits, the style bit set as a
// number, size, and pitch code. Bold is written 1 and italic with strike-out 10; fpDefault is 0
// and fpFixed is 2.
TEST(InitFile, FontText) {
  TFontSpec font;
  font.Name = Sjis("ＭＳ Ｐゴシック");
  font.Charset = 128;
  font.Color = 0x0000FF;
  font.Style = fsBold;
  font.Size = 9;
  font.Pitch = fpDefault;
  EXPECT_EQ(TInitFile::FontToText(font), Sjis("\"ＭＳ Ｐゴシック\",128,$0000FF,1,9,0"));

  font.Color = 0xFF000005;  // a system colour
  font.Pitch = fpFixed;
  font.Style = fsItalic | fsStrikeOut;
  const std::string text = TInitFile::FontToText(font);
  EXPECT_EQ(text, Sjis("\"ＭＳ Ｐゴシック\",128,$FF000005,10,9,2"));
  TFontSpec back;
  // Style is cleared first because TextToFont adds style bits and never removes any.
  back.Style = 0;
  TInitFile::TextToFont(text, back);
  EXPECT_EQ(back, font);
}

// Style bits from the text are ORed into the existing style. A pitch code with no mapping yields
// fpDefault, and an unquoted name is taken as is.
TEST(InitFile, TextToFontAddsStyleBitsAndMapsPitch) {
  TFontSpec font;
  font.Style = fsUnderline;
  TInitFile::TextToFont("Arial,0,$000000,1,12,7", font);
  EXPECT_EQ(font.Style, fsUnderline | fsBold) << "a clear bit removes nothing";
  EXPECT_EQ(font.Pitch, fpDefault) << "unknown pitch code";
  EXPECT_EQ(font.Size, 12);
  EXPECT_EQ(font.Name, "Arial");
}

// Exactly six items are needed: fewer, more, or a quoted name that swallows the comma leave the
// font untouched. A non-integer item throws, yet the font must stay unchanged, so every item is
// converted before any field is assigned.
TEST(InitFile, TextToFontLeavesTheFontAloneOnBadInput) {
  const TFontSpec original = TFontSpec::Default();
  const std::string wrong_counts[] = {"", "Arial,0,$0,1,12", "Arial,0,$0,1,12,0,9", "\"a,b\""};
  for (const auto& text : wrong_counts) {
    TFontSpec font = original;
    TInitFile::TextToFont(text, font);
    EXPECT_EQ(font, original) << text;
  }
  TFontSpec font = original;
  EXPECT_THROW(TInitFile::TextToFont("Arial,0,$0,bold,12,0", font), EConvertError);
  EXPECT_EQ(font, original) << "nothing changes before every item converted";
}

// ReadWindow expects five integers: the state code, then left, top, right and bottom. Code 2 is
// maximized and 1 minimized; other codes count as normal. A wrong item count sets an empty rect
// and normal state, overwriting the 9s and wsMinimized set before the call. WriteWindow writes 0
// for a state it does not know.
TEST(InitFile, Window) {
  struct Case {
    std::string value;
    TRect rect;
    TWindowState state;
    std::string label;
  };
  const Case cases[] = {
      {"0,120,80,760,560", {120, 80, 760, 560}, TWindowState::wsNormal, "normal"},
      {"2,10,10,500,400", {10, 10, 500, 400}, TWindowState::wsMaximized, "maximized"},
      {"1,-5,-5,5,5", {-5, -5, 5, 5}, TWindowState::wsMinimized, "minimized"},
      {"7,1,2,3,4", {1, 2, 3, 4}, TWindowState::wsNormal, "unknown state code counts as normal"},
      {"0,1,2,3", {}, TWindowState::wsNormal, "four items"},
      {"", {}, TWindowState::wsNormal, "empty"},
  };
  for (const auto& c : cases) {
    TInitFile file("");
    file.Lines = {"WINDOWINFO=" + c.value};
    TRect rect{9, 9, 9, 9};
    TWindowState state = TWindowState::wsMinimized;
    file.ReadWindow("WINDOWINFO", rect, state);
    EXPECT_EQ(rect, c.rect) << c.label;
    EXPECT_EQ(state, c.state) << c.label;
  }
  TInitFile file("");
  file.WriteWindow("WINDOWINFO", {120, 80, 760, 560}, TWindowState::wsNormal);
  file.WriteWindow("W2", {-1, -2, 3, 4}, static_cast<TWindowState>(9));
  EXPECT_EQ(file.Lines, (Lines{"WINDOWINFO=0,120,80,760,560", "W2=0,-1,-2,3,4"}));
}

// Flush with nothing changed creates no file. After writes it saves every line ending in CR LF and
// resets Changed to 0.
TEST(InitFile, FlushWritesOnlyChangesWithCrLf) {
  const testing::TTempFolder dir("holiday-init-file");
  const std::string path = dir.File("x.ini");
  {
    TInitFile file(path);
    EXPECT_TRUE(file.Lines.empty());
    file.Flush();
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
    file.WriteString("A", "1");
    file.WriteString("B", "2");
    file.Flush();
    EXPECT_EQ(file.Changed, 0);
  }
  std::ifstream in(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "A=1\r\nB=2\r\n");
}

}  // namespace
}  // namespace hol
