// Code page 932 texts of the core at the Qt edge.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "common/cp932.h"

namespace hol {

// A code page 932 text as a QString (invalid bytes show as U+FFFD).
QString SjisToQString(const std::string& cp932);

// A QString as code page 932 by the program's one converter (ConvertUtf8ToCp932), or the
// character it cannot store.
TCp932Conversion QStringToCp932(const QString& text);

// The message naming what a failed conversion could not store: "「𠮷」はシフトJISで保存できません".
QString Cp932FailureText(const TCp932Failure& failure);

// A QString as code page 932 where nothing may be refused (a search text, a font name):
// characters the converter cannot store become "?".
std::string QStringToSjis(const QString& text);

// Several code page 932 texts as a QStringList.
QStringList SjisToQStringList(const std::vector<std::string>& cp932);

}  // namespace hol
