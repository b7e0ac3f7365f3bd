// The rules of a collection as they were at one moment, for reading on another thread while the
// collection goes on changing (the recovery file is composed and written so).
//
// A snapshot shares the collection's rule records instead of copying them: taking one costs a
// copy of the row pointers. While any snapshot of a collection lives, the collection writes none
// of its records in place: a change puts a changed copy in the record's place, and a record it
// lets go of is kept until the last snapshot ends (see THolidays::Snapshot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rules/holiday_data.h"

namespace hol {

// What a collection and its snapshots share: how many snapshots live, and the records the
// collection let go of while one did (freed with the last of them, on whichever thread ends it).
struct TSnapshotShare {
  std::mutex Lock;
  int Alive = 0;
  std::vector<std::unique_ptr<THolidayData>> Retired;
};

class TRuleSnapshot {
 public:
  // No rules.
  TRuleSnapshot() = default;
  TRuleSnapshot(TRuleSnapshot&& other) noexcept = default;
  TRuleSnapshot& operator=(TRuleSnapshot&& other) noexcept;
  TRuleSnapshot(const TRuleSnapshot&) = delete;
  TRuleSnapshot& operator=(const TRuleSnapshot&) = delete;
  // Lets the collection write its records in place again once no snapshot is left.
  ~TRuleSnapshot();

  // Number of rules.
  int Count() const { return static_cast<int>(rules_.size()); }
  // Rule i, 0 .. Count()-1, as it was when the snapshot was taken.
  const THolidayData& Rule(int i) const { return *rules_[static_cast<size_t>(i)]; }
  // The rules as a definition file holds them, each line ended by CR LF (what a save writes).
  std::string DefinitionText() const;

 private:
  friend class THolidays;
  TRuleSnapshot(std::vector<const THolidayData*> rules, std::shared_ptr<TSnapshotShare> share);
  void Release();

  std::vector<const THolidayData*> rules_;
  std::shared_ptr<TSnapshotShare> share_;
};

}  // namespace hol
