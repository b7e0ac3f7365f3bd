// Snapshots of a rule collection.
#include "rules/rule_snapshot.h"

#include <utility>

#include "rules/definition_format.h"

namespace hol {

TRuleSnapshot::TRuleSnapshot(std::vector<const THolidayData*> rules,
                             std::shared_ptr<TSnapshotShare> share)
    : rules_(std::move(rules)), share_(std::move(share)) {}

TRuleSnapshot& TRuleSnapshot::operator=(TRuleSnapshot&& other) noexcept {
  if (this != &other) {
    Release();
    rules_ = std::move(other.rules_);
    share_ = std::move(other.share_);
  }
  return *this;
}

TRuleSnapshot::~TRuleSnapshot() { Release(); }

void TRuleSnapshot::Release() {
  if (!share_) return;
  rules_.clear();
  // Whatever this thread read of the records happens before the collection learns, under the
  // lock, that no snapshot is left and writes them again.
  std::vector<std::unique_ptr<THolidayData>> freed;
  {
    const std::lock_guard<std::mutex> hold(share_->Lock);
    if (--share_->Alive == 0) freed.swap(share_->Retired);
  }
  share_.reset();
  // freed goes here: the records let go of while snapshots lived are freed on this thread.
}

std::string TRuleSnapshot::DefinitionText() const {
  std::string text;
  text.reserve(rules_.size() * 80);  // a line's usual length; longer ones grow it
  for (const THolidayData* rule : rules_) {
    AppendDefinitionLine(text, *rule);
    text += "\r\n";
  }
  return text;
}

}  // namespace hol
