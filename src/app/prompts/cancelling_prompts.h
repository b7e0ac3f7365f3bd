// Prompts for running the windows without a person (the screenshot tool, the benchmarks): nothing
// blocks. A dialog shown modally is handed to a hook, if one is set, and then cancelled; every
// other question is cancelled and unsaved changes are discarded; error messages are kept. Long
// work runs to its end on the calling thread.
#pragma once

#include <QStringList>
#include <functional>

#include "app/interchange/csv_import_dialog.h"
#include "app/prompts/prompts.h"

namespace hol {

class TCancellingPrompts : public TPrompts {
 public:
  QStringList Errors;                      // every error message shown, in order
  std::function<void(QDialog&)> OnDialog;  // called with each dialog shown modally, if set

  void ShowError(QWidget*, const QString& text) override { Errors.append(text); }
  void ShowMessage(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
  TSaveChoice AskSaveChanges(QWidget*, const QString&) override { return TSaveChoice::Discard; }
  TRecoveryChoice AskRecovery(QWidget*, const QString&, const QString&) override {
    return TRecoveryChoice::Later;  // another run's work is never thrown away unasked
  }
  TOverwriteChoice AskOverwrite(QWidget*, const QString&) override {
    return TOverwriteChoice::Cancel;  // nothing is written over a file unasked
  }
  std::optional<TFileChoice> OpenFile(QWidget*, const QString&, const QString&, const QStringList&,
                                      int) override {
    return std::nullopt;
  }
  std::optional<TFileChoice> SaveFile(QWidget*, const QString&, const QString&, const QStringList&,
                                      int, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> InputText(QWidget*, const QString&, const QString&,
                                   const QString&) override {
    return std::nullopt;
  }
  std::optional<uint32_t> ChooseColor(QWidget*, uint32_t) override { return std::nullopt; }
  std::optional<TFontSpec> ChooseFont(QWidget*, const TFontSpec&) override { return std::nullopt; }
  bool RunDialog(QDialog& dialog) override {
    if (OnDialog) OnDialog(dialog);
    return false;
  }
  std::optional<TImportMapping> AskImportMapping(QWidget* parent, const std::string& bytes,
                                                 const TImportMapping& start,
                                                 TImportPurpose purpose) override {
    TCsvImportDialog dialog(bytes, start, purpose, parent);
    RunDialog(dialog);
    return std::nullopt;
  }
  bool RunWithProgress(QWidget*, const QString&,
                       const std::function<void(TProgress&)>& work) override {
    struct TNoProgress : TProgress {
      void Step(int64_t, int64_t) override {}
    } progress;
    work(progress);
    return true;
  }
  bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }  // nothing is printed
};

}  // namespace hol
