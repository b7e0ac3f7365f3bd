// Files the tests read: the shipped national holidays, and a file's bytes as they stand.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace hol::testing {

// The national holidays shipped with the program (data/Holiday.def of the source tree).
inline const std::string kShippedHolidayDef = HOLIDAY_SOURCE_DIR "/data/Holiday.def";

// Every byte of a file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace hol::testing
