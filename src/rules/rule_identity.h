// The identity of a rule: its kind, its start and its name. A rule added or read later with the
// identity of one already in the collection replaces it; the load index, FindSame and the file
// check all ask this one definition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "rules/holiday_data.h"
#include "rules/rule_layout.h"

namespace hol {

// What identifies a rule (the name as bytes, a view into the record).
struct TRuleIdentity {
  uint32_t Kind = 0;
  uint32_t StartYM = 0;
  std::string_view Name;

  bool operator==(const TRuleIdentity&) const = default;
};

// The identity of a record.
inline TRuleIdentity RuleIdentity(const THolidayData& rec) {
  return {KindOf(rec), rec.StartYM, rec.Name};
}

// True when two records have the same identity.
inline bool SameIdentity(const THolidayData& a, const THolidayData& b) {
  return RuleIdentity(a) == RuleIdentity(b);
}

// A hash of a record's identity (equal identities hash equal).
inline size_t IdentityHash(const THolidayData& rec) {
  const TRuleIdentity id = RuleIdentity(rec);
  size_t h = std::hash<std::string_view>{}(id.Name);
  const uint64_t k = (static_cast<uint64_t>(id.Kind) << 32) | id.StartYM;
  h ^= static_cast<size_t>(k * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
  return h;
}

}  // namespace hol
