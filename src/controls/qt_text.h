// Code page 932 texts of the core at the Qt edge.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace hol {

// A code page 932 text as a QString (invalid bytes show as U+FFFD).
QString SjisToQString(const std::string& cp932);

// A QString as code page 932; characters without a mapping become "?".
std::string QStringToSjis(const QString& text);

// Several code page 932 texts as a QStringList.
QStringList SjisToQStringList(const std::vector<std::string>& cp932);

}  // namespace hol
