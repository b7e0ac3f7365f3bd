// The running editor's notices on the desktop: the day's reminders posted on the user's session
// bus when the day changes, and their 開く answered by the window itself (it shows the day).
// Only a build with Qt D-Bus (Linux) posts; elsewhere nothing is started.
#pragma once

#include <QString>

namespace hol {

class TMainWindow;

// Starts the notice of a change of day for the window (it owns what is made): posted while the
// user has the reminders at login on, with the days ahead of the settings file at settings_path.
void StartDayChangeNotices(TMainWindow& window, const QString& settings_path);

}  // namespace hol
