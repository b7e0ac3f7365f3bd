/*
 * Builds the rules' fixed name tables once, on first call, held in code page 932. Maps a 12-bit
 * colour code to 0x00BBGGRR: the kind's default colour, one of sixteen basic colours, or a colour
 * from an HLS grid.
 */
#include "rules/rule_names.h"

#include "common/cp932.h"

namespace hol {

const std::array<std::string, kKindCount>& KindNames() {
  static const std::array<std::string, kKindCount> names = {
      Sjis("祝日"),   Sjis("休日"), Sjis("定期"),   Sjis("行事"),
      Sjis("記念日"), Sjis("一般"), Sjis("年数付"), Sjis("特殊")};
  return names;
}

const std::array<std::string, 4>& SizeNames() {
  static const std::array<std::string, 4> names = {Sjis("大"), Sjis("中"), Sjis("小"),
                                                   Sjis("最小")};
  return names;
}

const std::array<std::string, 4>& SubstMarks() {
  static const std::array<std::string, 4> marks = {Sjis("－"), ">>", "<<", "!!"};
  return marks;
}

const std::array<std::string, kWeekdayCount>& WeekdayNames() {
  static const std::array<std::string, kWeekdayCount> names = {
      Sjis("日"), Sjis("月"), Sjis("火"), Sjis("水"), Sjis("木"), Sjis("金"), Sjis("土")};
  return names;
}

std::string KindListText() {
  std::string text;
  for (const std::string& name : KindNames()) {
    if (!text.empty()) text += ',';
    text += name;
  }
  return text;
}

namespace {

// One channel of the HLS to RGB conversion, integer arithmetic truncating toward zero.
int HueChannel(int m1, int m2, int h) {
  // Hue arrives between -105 and 631; adding 360 once and taking the remainder brings it into
  // 0..359.
  if (h < 0) h += 360;
  h %= 360;
  int v;
  if (h < 60) {
    v = m1 + (m2 - m1) * h / 60;
  } else if (h < 180) {
    v = m2;
  } else if (h < 240) {
    v = m1 + (m2 - m1) * (240 - h) / 60;
  } else {
    v = m1;
  }
  return v & 0xFF;
}

}  // namespace

uint32_t EventTextColor(int kind, uint32_t code) {
  const uint32_t c = code & 0xFFF;
  // The kind is taken modulo the kind count, so any kind picks an entry.
  if (c == kColorOfKind) return KindTextColors[static_cast<unsigned>(kind) % kKindCount];
  // Bits 1, 2 and 4 turn red, green and blue on; bit 8 dims them to 0x7F. For example, 5 gives
  // RGB(255,0,255).
  if (c <= 15) {
    uint32_t r = (c & 1) ? 255 : 0;
    uint32_t g = (c & 2) ? 255 : 0;
    uint32_t b = (c & 4) ? 255 : 0;
    if (c & 8) {
      r &= 0x7F;
      g &= 0x7F;
      b &= 0x7F;
    }
    return RGB(r, g, b);
  }
  // Bits 0-4 give the hue in 16-degree steps from 15, bit 5 gives lightness 65 or 130, and bits
  // 6-7 give saturation 220..55. Code 16 gives m2 238 and m1 22, which yields RGB(238,76,22).
  const int a = static_cast<int>(c) - 16;
  const int hue = (a & 31) * 16 + 15;
  const int sat = (4 - ((a >> 6) & 3)) * 55;
  const int light = (a & 32) ? 65 : 130;
  const int m2 = light < 128 ? light * (sat + 255) / 255 : light + sat - light * sat / 255;
  const int m1 = 2 * light - m2;
  return RGB(static_cast<uint32_t>(HueChannel(m1, m2, hue + 120)),
             static_cast<uint32_t>(HueChannel(m1, m2, hue)),
             static_cast<uint32_t>(HueChannel(m1, m2, hue - 120)));
}

}  // namespace hol
