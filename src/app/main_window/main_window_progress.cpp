// The main window's long reads: a definition file opened or merged, and an import file, read
// off the window's thread with a progress dialog when they hold more than a few ten thousand
// lines. The document takes what was read on the window's thread; キャンセル leaves everything
// as it was. Shorter files are read at once.
#include <cstdint>
#include <exception>
#include <utility>

#include "app/document/rule_document.h"
#include "app/main_window/main_window.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_texts.h"
#include "rules/holiday_import.h"

namespace hol {
namespace {

// Files of more lines than this are read with a progress dialog.
constexpr int64_t kLongWorkLines = 20000;

}  // namespace

std::optional<TDocumentResult> TMainWindow::ReadDefinition(const QString& path, bool merge) {
  TImportOutcome<TRuleDocument::TDefinitionBytes> file;
  {
    TBusyCursor busy;
    file = TRuleDocument::ReadDefinitionFile(path);
  }
  TDocumentResult failed;
  if (!file.Ok()) {
    failed.Error = file.Error;
    return failed;
  }
  THolidays read;
  TLeftovers left;
  std::string bytes = std::move(file.Counts.Bytes);
  try {
    if (TRuleDocument::LineCount(bytes) > kLongWorkLines) {
      const bool done =
          prompts_.RunWithProgress(this, texts::ReadingFile(path), [&](TProgress& progress) {
            left = TRuleDocument::ReadDefinitionText(
                std::move(bytes), read,
                [&](int64_t line, int64_t lines) { progress.Step(line, lines); });
          });
      if (!done) return std::nullopt;
    } else {
      TBusyCursor busy;
      left = TRuleDocument::ReadDefinitionText(std::move(bytes), read, {});
    }
  } catch (const std::exception& error) {
    failed.Error = ErrorText(error);
    return failed;
  }
  TBusyCursor busy;
  if (merge) return document_->TakeMerged(read, path, left);
  TDocumentResult result;
  result.Changed = true;
  result.LeftBehind = left;
  result.RulesRead = read.Count();
  document_->TakeOpened(read, path, file.Counts.Stamp, left);
  return result;
}

std::optional<TImportPlan> TMainWindow::PlanImportOf(const std::string& bytes,
                                                     const TImportMapping& mapping,
                                                     const QString& path) {
  const int64_t lines = TRuleDocument::LineCount(bytes);
  if (lines <= kLongWorkLines) {
    TBusyCursor busy;
    return PlanImport(bytes, mapping);
  }
  TImportPlan plan;
  const bool done =
      prompts_.RunWithProgress(this, texts::ImportingFile(path), [&](TProgress& progress) {
        plan = PlanImport(bytes, mapping, 0, [&](int line) { progress.Step(line, lines); });
      });
  if (!done) return std::nullopt;
  return plan;
}

}  // namespace hol
