// A request from outside to end the program (SIGTERM, as at logout or from `kill`, and SIGINT)
// brought into the event loop, where the editor ends at once keeping the user's work.
#pragma once

#include <functional>

class QObject;

namespace hol {

// Starts catching SIGTERM and SIGINT; call first in main. A signal that arrives before
// OnTerminationSignal waits until then.
void CatchTerminationSignal();

// From now on a caught request runs handler in the event loop (also in a modal dialog's loop),
// while context lives.
void OnTerminationSignal(QObject& context, std::function<void()> handler);

}  // namespace hol
