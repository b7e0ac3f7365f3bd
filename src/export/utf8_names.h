// UTF-8 forms of the program's code page 932 texts, converted once and then reused.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include "almanac/kyureki.h"
#include "almanac/seasonal_days.h"
#include "almanac/solar_terms.h"
#include "common/date_serial.h"
#include "rules/rule_codes.h"

namespace hol {

// The fixed name tables in UTF-8.
struct TUtf8Tables {
  std::array<std::string, kKindCount> Kinds;
  std::array<std::string, 4> Sizes;
  std::array<std::string, 4> SubstMarks;
  std::array<std::string, kWeekdayCount> Weekdays;  // Sunday first (index WeekdayIndex(weekday))
  std::array<std::string, kTermCount> Terms;
  std::array<std::string, kRokuyoCount> Rokuyo;
  std::array<std::string, kBranchCount> Branches;
  std::array<std::string, kSeasonalDayCount> Seasonal;  // indexed by TSeasonalDay

  // The tables, built on first use.
  static const TUtf8Tables& Get();
};

// Caches the UTF-8 form of texts that belong to an owner (a rule record): the text is converted
// again only when the owner's text changed since the last call.
class TUtf8NameCache {
 public:
  // The UTF-8 form of cp932, a text of owner.
  const std::string& Get(const void* owner, const std::string& cp932);

 private:
  std::unordered_map<const void*, std::pair<std::string, std::string>> entries_;
};

}  // namespace hol
