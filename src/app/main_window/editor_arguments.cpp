/*
 * Turns the command line into a TEditorArguments and then acts on it. ReadEditorArguments walks
 * the words once. It keeps the first word not starting with '-' as the file, the last --date value
 * that parses as the day, and the last complaint as Problem. ApplyEditorArguments then opens the
 * file, reports the complaint and shows the day, in that order. Before each step it checks that
 * the program is not being ended.
 */
#include "app/main_window/editor_arguments.h"

#include <QCoreApplication>
#include <string_view>

#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/main_window/shutdown.h"
#include "app/prompts/prompts.h"

namespace hol {
namespace {

constexpr std::string_view kDateOption = "--date";

// The message of a --date value that is no date.
QString BadDate(const QString& value) {
  return QCoreApplication::translate("main",
                                     "--date の日付が正しくありません: %1\n日付は 2026-12-20 "
                                     "のように YYYY-MM-DD で指定します。")
      .arg(value);
}

}  // namespace

TEditorArguments ReadEditorArguments(int argc, char** argv) {
  TEditorArguments arguments;
  const auto take_date = [&](std::string_view value) {
    const std::optional<DateSerial> date = ParseIsoDate(value);
    if (date) {
      arguments.Date = date;
    } else {
      arguments.Problem =
          BadDate(QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size())));
    }
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view word(argv[i]);
    if (word == kDateOption) {
      if (i + 1 < argc) {
        // The ++i uses up the value, so "--date x a.def" reports x and still takes a.def as the
        // file.
        take_date(argv[++i]);
      } else {
        arguments.Problem = QCoreApplication::translate(
            "main", "--date のあとに日付を YYYY-MM-DD で指定してください。");
      }
    } else if (word.size() > kDateOption.size() && word.starts_with(kDateOption) &&
               word[kDateOption.size()] == '=') {
      // With "--date=2026-12-20" the value starts at index 7, one past the '='.
      take_date(word.substr(kDateOption.size() + 1));
    } else if (!word.empty() && word[0] != '-' && !arguments.File) {
      arguments.File = std::string(word);
    }
  }
  return arguments;
}

void ApplyEditorArguments(TMainWindow& window, const TEditorArguments& arguments,
                          TPrompts& prompts) {
  // The argument's own bytes: a name in code page 932 still names its file.
  if (!EndingAtOnce() && arguments.File)
    window.OpenDefinitionFile(PathFromArgument(*arguments.File));
  if (!EndingAtOnce() && !arguments.Problem.isEmpty())
    prompts.ShowError(&window, arguments.Problem);
  if (!EndingAtOnce() && arguments.Date) window.ShowDay(*arguments.Date);
}

}  // namespace hol
