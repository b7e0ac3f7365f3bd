// Runs a piece of the windows' work and shows any error it raises as a Japanese message box, so
// that no error escapes into Qt's event loop.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <exception>
#include <utility>

#include "app/prompts/prompts.h"
#include "common/errors.h"

namespace hol {

// The text of an error for the user: a file error names the file and the system's reason; the
// core's other messages are Japanese already (UTF-8).
inline QString ErrorText(const std::exception& error) {
  if (const auto* file_error = dynamic_cast<const EInOutError*>(&error)) {
    return QCoreApplication::translate("errors", "ファイル: %1\n理由: %2")
        .arg(QFile::decodeName(file_error->Path().c_str()),
             QString::fromLocal8Bit(file_error->Reason().c_str()));
  }
  return QString::fromUtf8(error.what());
}

// The lead of the message when a file cannot be read.
inline QString ReadErrorLead() {
  return QCoreApplication::translate("errors", "ファイルを読み込めません。");
}

// Runs work and gives the text of the error it raised for the user, or nothing ("") when it ended
// normally.
template <typename Work>
QString ErrorOf(Work&& work) {
  const auto unexpected = [] {
    return QCoreApplication::translate("errors", "予期しないエラーが発生しました。");
  };
  try {
    std::forward<Work>(work)();
    return QString();
  } catch (const std::exception& error) {
    const QString text = ErrorText(error);
    return text.isEmpty() ? unexpected() : text;
  } catch (...) {
    return unexpected();
  }
}

// Runs work; an error is shown with prompts (after lead and a line break, when lead is given).
// True when work ended normally.
template <typename Work>
bool ReportErrors(TPrompts& prompts, QWidget* parent, const QString& lead, Work&& work) {
  const QString text = ErrorOf(std::forward<Work>(work));
  if (text.isEmpty()) return true;
  prompts.ShowError(parent, lead.isEmpty() ? text : lead + QLatin1Char('\n') + text);
  return false;
}

}  // namespace hol
