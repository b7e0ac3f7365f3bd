// Positions of rules by their identity (kind, start, name): an open-addressing table of indices
// tagged with 32 bits of the identity's hash, for code that reads or makes many rules at once
// (the collection while it loads a file, an import that joins its lines).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/holiday_data.h"
#include "rules/rule_identity.h"

namespace hol {

class TIdentityIndex {
 public:
  // The tag of a rule's identity.
  static uint32_t TagOf(const THolidayData& r) {
    const size_t h = IdentityHash(r);
    return static_cast<uint32_t>(h ^ (h >> 32));
  }

  // Empties the table, sized for about n rules.
  void Reset(size_t n) {
    size_t capacity = 64;
    while (capacity < n * 2) capacity <<= 1;
    slots_.assign(capacity, 0);
    used_ = 0;
  }

  // Adds the position of a rule with the tag.
  void Insert(uint32_t tag, size_t index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place((static_cast<uint64_t>(tag) << 32) | (index + 1));
    ++used_;
  }

  // Lowest index with the tag for which same(index) holds, or -1.
  template <class Same>
  int Find(uint32_t tag, Same same) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    int found = -1;
    for (size_t pos = tag & mask; slots_[pos] != 0; pos = (pos + 1) & mask) {
      const uint64_t slot = slots_[pos];
      if (static_cast<uint32_t>(slot >> 32) != tag) continue;
      const int index = static_cast<int>((slot & 0xFFFFFFFFu) - 1);
      if ((found < 0 || index < found) && same(static_cast<size_t>(index))) found = index;
    }
    return found;
  }

 private:
  void Place(uint64_t entry) {
    const size_t mask = slots_.size() - 1;
    size_t pos = static_cast<uint32_t>(entry >> 32) & mask;
    while (slots_[pos] != 0) pos = (pos + 1) & mask;
    slots_[pos] = entry;
  }

  void Grow() {
    std::vector<uint64_t> old(std::max<size_t>(64, slots_.size() * 2), 0);
    old.swap(slots_);
    for (uint64_t entry : old) {
      if (entry != 0) Place(entry);
    }
  }

  std::vector<uint64_t> slots_;  // 0 = empty, else (tag << 32) | (index + 1)
  size_t used_ = 0;
};

}  // namespace hol
