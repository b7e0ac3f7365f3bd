// A request to end through the platform layer's descriptor into the event loop.
#include "app/main_window/termination_signal.h"

#include <QObject>
#include <QSocketNotifier>

#include "common/platform.h"

namespace hol {

void CatchTerminationSignal() { platform::CatchTerminationRequest(); }

void OnTerminationSignal(QObject& context, std::function<void()> handler) {
  const int descriptor = platform::TerminationDescriptor();
  if (descriptor < 0) return;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, &context);
  QObject::connect(notifier, &QSocketNotifier::activated, &context, [handler = std::move(handler)] {
    platform::DrainTerminationRequests();
    handler();
  });
}

}  // namespace hol
