// The ten heavenly stems (十干) of the sexagenary count of days.
#pragma once

#include <cstdint>

#include "common/date_serial.h"

namespace hol {

// The stems in their order; each day is one step on from the day before.
enum class TStem : int {
  Kinoe = 0,       // 甲
  Kinoto = 1,      // 乙
  Hinoe = 2,       // 丙
  Hinoto = 3,      // 丁
  Tsuchinoe = 4,   // 戊
  Tsuchinoto = 5,  // 己
  Kanoe = 6,       // 庚
  Kanoto = 7,      // 辛
  Mizunoe = 8,     // 壬
  Mizunoto = 9,    // 癸
};
inline constexpr int kStemCount = 10;

// The stem of a date (2000-01-01, serial 36526, was a 戊 day).
constexpr TStem StemOfDay(DateSerial date) {
  const int64_t r = (static_cast<int64_t>(date) + 8) % kStemCount;
  return static_cast<TStem>(r < 0 ? r + kStemCount : r);
}

}  // namespace hol
