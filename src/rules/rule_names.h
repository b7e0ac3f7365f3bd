// Fixed name tables and colours of rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/date_serial.h"
#include "rules/rule_codes.h"

namespace hol {

// Kind names (code page 932), index = rfKind: 祝日 休日 定期 行事 記念日 一般 年数付 特殊.
const std::array<std::string, kKindCount>& KindNames();

// Display size names: 大 中 小 最小.
const std::array<std::string, 4>& SizeNames();

// Substitution marks shown in the list: － >> << !!.
const std::array<std::string, 4>& SubstMarks();

// Weekday names, Sunday first (index WeekdayIndex(weekday)): 日 月 火 水 木 金 土.
const std::array<std::string, kWeekdayCount>& WeekdayNames();

// Point sizes of the display sizes: 12, 10, 8, 6.
inline constexpr std::array<int, 4> FontSizes = {12, 10, 8, 6};

// Makes a colour value 0x00BBGGRR.
constexpr uint32_t RGB(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Default text colour per kind for colour code 0.
inline constexpr std::array<uint32_t, kKindCount> KindTextColors = {
    RGB(255, 68, 68),   RGB(255, 136, 136), RGB(128, 128, 128), RGB(128, 128, 128),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(51, 51, 51),    RGB(102, 102, 102)};

// The eight kind names joined by "," in index order.
std::string KindListText();

// Colour value of an event's text for a kind and a colour code (low 12 bits used).
uint32_t EventTextColor(int kind, uint32_t code);

}  // namespace hol
