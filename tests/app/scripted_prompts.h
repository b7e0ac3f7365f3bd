// Prompts answered from a script, for tests of the windows: each question takes the next answer
// queued for its kind and is recorded, so a test can check what the user was asked.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/prompts/prompts.h"
#include "controls/qt_text.h"

namespace hol::test {

class TScriptedPrompts : public TPrompts {
 public:
  // One question as the window put it.
  struct TAsked {
    QString Kind;    // "error", "message", "confirm", "save-changes", "open", "save", "input", ...
    QString Text;    // the message, or the caption of a dialog
    QString Detail;  // the proposed path, the label, or the initial text
    int FilterIndex = -1;
  };

  std::deque<bool> Confirms;                         // answers of Confirm
  std::deque<TSaveChoice> SaveChoices;               // answers of AskSaveChanges
  std::deque<TRecoveryChoice> RecoveryChoices;       // answers of AskRecovery
  std::deque<TOverwriteChoice> OverwriteChoices;     // answers of AskOverwrite
  std::deque<std::optional<TFileChoice>> OpenFiles;  // answers of OpenFile
  std::deque<std::optional<TFileChoice>> SaveFiles;  // answers of SaveFile
  std::deque<std::optional<QString>> Inputs;         // answers of InputText
  std::deque<std::optional<uint32_t>> Colors;        // answers of ChooseColor
  std::deque<std::optional<TFontSpec>> Fonts;        // answers of ChooseFont
  std::vector<TFontSpec> FontPresets;                // the font each ChooseFont was preset with
  // Fills and closes a dialog shown modally; returns whether it was accepted.
  std::deque<std::function<bool(QDialog&)>> Dialogs;
  // Chooses the mapping in the CSV import dialog, given the file's bytes and the mapping it
  // starts from; nothing cancels. AcceptImport() presses OK at once.
  std::deque<std::function<std::optional<TImportMapping>(const std::string&, const TImportMapping&)>> ImportMappings;
  std::vector<TImportMapping> ImportStarts;    // the mapping each import dialog started from
  std::vector<TImportPurpose> ImportPurposes;  // and what it proposed for
  static auto AcceptImport() {
    return [](const std::string&, const TImportMapping& start) -> std::optional<TImportMapping> { return start; };
  }
  // Answers of RunWithProgress: nothing lets the work run to its end, a number cancels it at the
  // first step that reaches it. The work runs on the test's thread.
  std::deque<std::optional<int64_t>> Progress;
  std::vector<int64_t> ProgressTotals;  // the last total each piece of work reported
  // Sets the printer up as the user would in the print dialog; returns whether to print.
  std::deque<std::function<bool(QPrinter&)>> Printers;

  std::vector<TAsked> Asked;  // every question, in order

  // The last question of a kind, or an empty record.
  TAsked Last(const QString& kind) const {
    for (auto it = Asked.rbegin(); it != Asked.rend(); ++it)
      if (it->Kind == kind) return *it;
    return {};
  }
  // How many questions of a kind were asked.
  int Count(const QString& kind) const {
    int n = 0;
    for (const TAsked& a : Asked) n += a.Kind == kind ? 1 : 0;
    return n;
  }

  void ShowError(QWidget*, const QString& text) override { Asked.push_back({"error", text, {}}); }
  void ShowMessage(QWidget*, const QString& text) override { Asked.push_back({"message", text, {}}); }
  bool Confirm(QWidget*, const QString& text) override {
    Asked.push_back({"confirm", text, {}});
    return Next(Confirms, "Confirm");
  }
  TSaveChoice AskSaveChanges(QWidget*, const QString& text) override {
    Asked.push_back({"save-changes", text, {}});
    return Next(SaveChoices, "AskSaveChanges");
  }
  TRecoveryChoice AskRecovery(QWidget*, const QString& text, const QString& detail) override {
    Asked.push_back({"recovery", text, detail});
    return Next(RecoveryChoices, "AskRecovery");
  }
  TOverwriteChoice AskOverwrite(QWidget*, const QString& text) override {
    Asked.push_back({"overwrite", text, {}});
    return Next(OverwriteChoices, "AskOverwrite");
  }
  std::optional<TFileChoice> OpenFile(QWidget*, const QString& caption, const QString& path, const QStringList&,
                                      int filterIndex) override {
    Asked.push_back({"open", caption, path, filterIndex});
    return Next(OpenFiles, "OpenFile");
  }
  std::optional<TFileChoice> SaveFile(QWidget*, const QString& caption, const QString& path, const QStringList&,
                                      int filterIndex, const QString&) override {
    Asked.push_back({"save", caption, path, filterIndex});
    return Next(SaveFiles, "SaveFile");
  }
  std::optional<QString> InputText(QWidget*, const QString& caption, const QString& label,
                                   const QString& initial) override {
    Asked.push_back({"input", caption, label + QStringLiteral("|") + initial});
    return Next(Inputs, "InputText");
  }
  std::optional<uint32_t> ChooseColor(QWidget*, uint32_t initial) override {
    Asked.push_back({"color", QString::number(initial, 16), {}});
    return Next(Colors, "ChooseColor");
  }
  std::optional<TFontSpec> ChooseFont(QWidget*, const TFontSpec& initial) override {
    Asked.push_back({"font", SjisToQString(initial.Name), QString::number(initial.Size)});
    FontPresets.push_back(initial);
    return Next(Fonts, "ChooseFont");
  }
  bool RunDialog(QDialog& dialog) override {
    Asked.push_back({"dialog", dialog.windowTitle(), {}});
    auto fill = Next(Dialogs, "RunDialog");
    return fill ? fill(dialog) : false;
  }
  std::optional<TImportMapping> AskImportMapping(QWidget*, const std::string& bytes, const TImportMapping& start,
                                                 TImportPurpose purpose) override {
    Asked.push_back({"import", {}, {}});
    ImportStarts.push_back(start);
    ImportPurposes.push_back(purpose);
    auto choose = Next(ImportMappings, "AskImportMapping");
    return choose ? choose(bytes, start) : std::nullopt;
  }
  bool RunWithProgress(QWidget*, const QString& label, const std::function<void(TProgress&)>& work) override {
    Asked.push_back({"progress", label, {}});
    struct TScriptedProgress : TProgress {
      std::optional<int64_t> CancelAt;
      int64_t Total = 0;
      void Step(int64_t done, int64_t total) override {
        Total = total;
        if (CancelAt && done >= *CancelAt) throw TWorkCancelled();
      }
    } progress;
    progress.CancelAt = Next(Progress, "RunWithProgress");
    bool done = true;
    try {
      work(progress);
    } catch (const TWorkCancelled&) {
      done = false;
    }
    ProgressTotals.push_back(progress.Total);
    return done;
  }
  bool SetUpPrinter(QWidget*, QPrinter& printer) override {
    Asked.push_back({"print",
                     printer.pageLayout().orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                                  : QStringLiteral("portrait"),
                     printer.pageLayout().pageSize().name()});
    auto set_up = Next(Printers, "SetUpPrinter");
    return set_up ? set_up(printer) : false;
  }

 private:
  // GCC 12 reports a false "maybe uninitialized" for a moved std::optional<QString>.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
  // The next queued answer. A question nobody scripted fails the test and is answered as if
  // cancelled (nothing is thrown: the window called from inside Qt's event handling).
  template <typename T>
  static T Next(std::deque<T>& queue, const char* what) {
    if (queue.empty()) {
      ADD_FAILURE() << "unexpected prompt: " << what;
      return T();
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
#pragma GCC diagnostic pop
};

}  // namespace hol::test
