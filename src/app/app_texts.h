// Texts of the editor shared by its windows.
#pragma once

#include <QString>

namespace hol {

// The application's title: the main window's caption and the title of its message boxes.
inline QString AppTitle() { return QStringLiteral("休日定義エディタ"); }

}  // namespace hol
