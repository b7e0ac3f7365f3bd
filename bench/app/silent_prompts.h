// Prompts for the benchmarks of the windows: nothing blocks, every question is answered as
// cancelled (unsaved changes are discarded) and errors are counted.
#pragma once

#include "app/prompts.h"

namespace hol::bench {

class TSilentPrompts : public TPrompts {
 public:
  int Errors = 0;  // error messages shown
  void ShowError(QWidget*, const QString&) override { ++Errors; }
  void ShowMessage(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
  TSaveChoice AskSaveChanges(QWidget*, const QString&) override { return TSaveChoice::Discard; }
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
  bool RunDialog(QDialog&) override { return false; }
  bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
};

}  // namespace hol::bench
