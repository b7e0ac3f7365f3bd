/*
 * Bridges the core's code page 932 byte strings and Qt's QString by way of UTF-8, using the
 * converters of common/cp932.h. QStringToSjis turns whatever the converter cannot store into "?"
 * rather than failing.
 */
#include "controls/qt_text.h"

#include <utility>

#include "common/cp932.h"

namespace hol {

QString SjisToQString(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

TCp932Conversion QStringToCp932(const QString& text) {
  return ConvertUtf8ToCp932(text.toStdString());
}

QString Cp932FailureText(const TCp932Failure& failure) {
  return QString::fromStdString(Cp932FailureMessage(failure));
}

std::string QStringToSjis(const QString& text) {
  TCp932Conversion whole = QStringToCp932(text);
  // The whole text is tried first; the per-character pass runs only when that conversion fails.
  if (whole.Text) return std::move(*whole.Text);
  // Character by character, so that only those the converter cannot store are replaced.
  std::string out;
  for (qsizetype i = 0; i < text.size();) {
    // A high surrogate followed by another unit is converted together with it, so one character
    // outside the BMP becomes a single "?", not two.
    const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const TCp932Conversion one = QStringToCp932(text.mid(i, len));
    out += one.Text ? *one.Text : std::string("?");
    i += len;
  }
  return out;
}

QStringList SjisToQStringList(const std::vector<std::string>& cp932) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(cp932.size()));
  for (const auto& s : cp932) list.append(SjisToQString(s));
  return list;
}

}  // namespace hol
