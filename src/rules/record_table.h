// Positions of rule records by their address: an open-addressing table, for code that matches
// many records of one collection against many others at once (the search texts kept in step
// with the rows, the rules of a month). Addresses are only compared, never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/holiday_data.h"

namespace hol {

class TRecordTable {
 public:
  // An empty table, sized for about n records.
  explicit TRecordTable(size_t n = 0) {
    size_t capacity = 16;
    while (capacity < n * 2) capacity <<= 1;
    slots_.assign(capacity, TSlot{});
  }

  // Adds a record at a position; a record added twice keeps its first position.
  void Insert(const THolidayData* record, uint32_t position) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    TSlot& slot = SlotOf(record);
    if (slot.Record != nullptr) return;
    slot = TSlot{record, position};
    ++used_;
  }

  // The position of a record, or -1 when it was not added.
  int64_t Find(const THolidayData* record) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(record) & mask;; i = (i + 1) & mask) {
      const TSlot& slot = slots_[i];
      if (slot.Record == record) return slot.Position;
      if (slot.Record == nullptr) return -1;
    }
  }

  // Asks the processor to load the slot where a record is looked for (a look-up a few records
  // later then finds it in the cache).
  void Prefetch(const THolidayData* record) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[HashOf(record) & (slots_.size() - 1)]);
#else
    (void)record;
#endif
  }

  // Number of records added.
  size_t Count() const { return used_; }

 private:
  struct TSlot {
    const THolidayData* Record = nullptr;
    uint32_t Position = 0;
  };

  static size_t HashOf(const THolidayData* record) {
    // Records are at least 8-byte aligned: the low bits say nothing.
    const auto bits = reinterpret_cast<uintptr_t>(record) >> 3;
    return static_cast<size_t>((static_cast<uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >> 20);
  }

  // The slot holding the record, or the empty slot where it goes.
  TSlot& SlotOf(const THolidayData* record) {
    const size_t mask = slots_.size() - 1;
    size_t i = HashOf(record) & mask;
    while (slots_[i].Record != nullptr && slots_[i].Record != record) i = (i + 1) & mask;
    return slots_[i];
  }

  void Grow() {
    std::vector<TSlot> old(slots_.size() * 2, TSlot{});
    old.swap(slots_);
    for (const TSlot& slot : old) {
      if (slot.Record != nullptr) SlotOf(slot.Record) = slot;
    }
  }

  std::vector<TSlot> slots_;
  size_t used_ = 0;
};

}  // namespace hol
