// Prompts for the screenshot tool: nothing blocks. A dialog shown modally is handed to a hook
// (which takes its picture) and then cancelled; every other question is cancelled; errors are
// kept, since an error means a picture would show the wrong thing.
#pragma once

#include <QStringList>
#include <functional>

#include "app/prompts.h"

namespace hol::shots {

class TScreenshotPrompts : public TPrompts {
 public:
  QStringList Errors;                      // every error message shown, in order
  std::function<void(QDialog&)> OnDialog;  // called with each dialog shown modally

  void ShowError(QWidget*, const QString& text) override { Errors.append(text); }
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
  bool RunDialog(QDialog& dialog) override {
    if (OnDialog) OnDialog(dialog);
    return false;
  }
  bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }  // nothing is printed
};

}  // namespace hol::shots
