// Runs a piece of the windows' work and shows any error it raises as a Japanese message box, so
// that no error escapes into Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "app/prompts.h"

namespace hol {

// The text of an error for the user (the core's messages are UTF-8).
inline QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Runs work; an error is shown with prompts (after lead and a line break, when lead is given).
// True when work ended normally.
template <typename Work>
bool ReportErrors(TPrompts& prompts, QWidget* parent, const QString& lead, Work&& work) {
  QString text;
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::exception& error) {
    text = ErrorText(error);
  } catch (...) {
    text = QStringLiteral("予期しないエラーが発生しました。");
  }
  prompts.ShowError(parent, lead.isEmpty() ? text : lead + QLatin1Char('\n') + text);
  return false;
}

}  // namespace hol
