/*
 * Converts the fixed code page 932 name tables to UTF-8 once, on the first TUtf8Tables::Get call,
 * and keeps one converted text per owner pointer for rule texts.
 */
#include "export/utf8_names.h"

#include "almanac/kyureki.h"
#include "almanac/seasonal_days.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

template <size_t N>
std::array<std::string, N> ToUtf8(const std::array<std::string, N>& names) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = Cp932ToUtf8(names[i]);
  return out;
}

}  // namespace

const TUtf8Tables& TUtf8Tables::Get() {
  static const TUtf8Tables tables = [] {
    TUtf8Tables t;
    t.Kinds = ToUtf8(KindNames());
    t.Sizes = ToUtf8(SizeNames());
    t.SubstMarks = ToUtf8(hol::SubstMarks());
    t.Weekdays = ToUtf8(WeekdayNames());
    t.Terms = ToUtf8(TermNames());
    t.Rokuyo = ToUtf8(RokuyoNames());
    t.Branches = ToUtf8(BranchNames());
    t.Seasonal = ToUtf8(SeasonalDayNames());
    return t;
  }();
  return tables;
}

const std::string& TUtf8NameCache::Get(const void* owner, const std::string& cp932) {
  auto [it, added] = entries_.try_emplace(owner);
  // A new owner, or one whose text differs from the stored one, is converted again; otherwise the
  // stored UTF-8 is returned, and a later call for the same owner may overwrite it.
  if (added || it->second.first != cp932) {
    it->second.first = cp932;
    it->second.second = Cp932ToUtf8(cp932);
  }
  return it->second.second;
}

}  // namespace hol
