// Ending the editor at once when it is asked to from outside (SIGTERM, SIGINT, the end of the
// desktop session): nobody is asked anything, the work is kept for the next start.
#pragma once

#include <functional>

namespace hol {

// How long a request to end may take before the process ends regardless (a disk that hangs).
inline constexpr int kEndingDeadlineMs = 1500;

// Cancels every open dialog (each counts as cancelled), runs keep_work (the recovery file and the
// settings), then makes the event loop end. Runs once; later calls do nothing. Should anything
// hang, the process ends after kEndingDeadlineMs all the same.
void EndAtOnce(const std::function<void()>& keep_work);

// True once EndAtOnce ran: the editor is ending without the user and must not ask anything.
bool EndingAtOnce();

// Cancels every dialog shown modally (innermost first).
void CancelOpenDialogs();

}  // namespace hol
