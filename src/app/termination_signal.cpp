// A request to end (SIGTERM) through the platform layer's descriptor into the event loop.
#include "app/termination_signal.h"

#include <QSocketNotifier>
#include <QWidget>

#include "common/platform.h"

namespace hol {

void CatchTerminationSignal() { platform::CatchTerminationRequest(); }

void CloseOnTerminationSignal(QWidget& window) {
  const int descriptor = platform::TerminationDescriptor();
  if (descriptor < 0) return;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    platform::DrainTerminationRequests();
    window.close();
  });
}

}  // namespace hol
