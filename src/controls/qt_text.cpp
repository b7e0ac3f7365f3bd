#include "controls/qt_text.h"

#include <stdexcept>

#include "common/cp932.h"

namespace hol {

QString SjisToQString(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

std::string QStringToSjis(const QString& text) {
  try {
    return Utf8ToCp932(text.toStdString());
  } catch (const std::invalid_argument&) {
    // Convert character by character so that only the unmappable ones are replaced.
    std::string out;
    for (qsizetype i = 0; i < text.size();) {
      const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      try {
        out += Utf8ToCp932(text.mid(i, len).toStdString());
      } catch (const std::invalid_argument&) {
        out += '?';
      }
      i += len;
    }
    return out;
  }
}

QStringList SjisToQStringList(const std::vector<std::string>& cp932) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(cp932.size()));
  for (const auto& s : cp932) list.append(SjisToQString(s));
  return list;
}

}  // namespace hol
