// The event types of the controls: std::function members called synchronously with the
// sending control first, and skipped while empty.
#pragma once

#include <functional>
#include <utility>

class QObject;

namespace hol {

// A plain notification (OnClick, OnDblClick, OnChange, OnEnter, OnExit).
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Raises an event when it is assigned.
template <typename Event, typename... Args>
auto Fire(const Event& event, Args&&... args) {
  using Result = decltype(event(std::forward<Args>(args)...));
  if (!event) return Result();
  return event(std::forward<Args>(args)...);
}

}  // namespace hol
