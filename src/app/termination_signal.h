// Closes the main window when the program is asked to end (SIGTERM, as at logout or from
// `kill`), so that the window's close handling runs and the settings are written.
#pragma once

class QWidget;

namespace hol {

// Starts catching SIGTERM; call first in main. A signal that arrives before
// CloseOnTerminationSignal waits until then.
void CatchTerminationSignal();

// From now on a caught SIGTERM closes window (once the event loop runs).
void CloseOnTerminationSignal(QWidget& window);

}  // namespace hol
