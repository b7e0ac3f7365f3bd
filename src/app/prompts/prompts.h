// The questions and choices the windows put to the user, behind one small interface: the
// program shows Qt's dialogs, a test answers from a script so that nothing blocks on a modal box.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/font_spec.h"
#include "rules/holiday_import.h"

class QDialog;
class QPrinter;
class QWidget;

namespace hol {

// The answer to "save the changes first?".
enum class TSaveChoice { Cancel, Save, Discard };  // Cancel first: a default answer cancels

// The answer to "recover the changes an editor left unsaved?".
enum class TRecoveryChoice {
  Later,
  Restore,
  Discard
};  // Later first: a default answer keeps the file

// The answer to "replacing the file loses lines it holds: go on?".
enum class TOverwriteChoice {
  SaveAs,
  Overwrite,
  Cancel
};  // SaveAs first: a default answer saves under another name

// A file chosen in a file dialog and the filter that was selected (index into the filters).
struct TFileChoice {
  QString Path;
  int FilterIndex = 0;
};

// Thrown by TProgress::Step once the user cancelled the work.
struct TWorkCancelled {};

// How far a long piece of work got. The work calls Step now and then, from whatever thread it
// runs on; Step throws TWorkCancelled once the user cancelled, so that the work stops there.
class TProgress {
 public:
  virtual ~TProgress() = default;
  virtual void Step(int64_t done, int64_t total) = 0;
};

// Everything a window asks the user. Every call is modal from the window's point of view.
class TPrompts {
 public:
  virtual ~TPrompts() = default;

  // An error message with an OK button.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A plain message with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A question with OK and Cancel; true for OK.
  virtual bool Confirm(QWidget* parent, const QString& text) = 0;
  // The unsaved-changes question with 保存, 破棄 and キャンセル.
  virtual TSaveChoice AskSaveChanges(QWidget* parent, const QString& text) = 0;
  // The recovery question at start with 復元, 破棄 and 後で; detail names the file and the time.
  virtual TRecoveryChoice AskRecovery(QWidget* parent, const QString& text,
                                      const QString& detail) = 0;
  // The question before a save replaces a file whose reading left lines out, with 名前を付けて保存
  // (the default), 上書き保存 and キャンセル.
  virtual TOverwriteChoice AskOverwrite(QWidget* parent, const QString& text) = 0;
  // A file to open, starting at path (a folder: the dialog starts there with no name typed; a
  // file: in its folder, the file selected) with filter filterIndex selected; nothing when
  // cancelled. Filters are Qt filter entries such as "休日定義 (*.def)".
  virtual std::optional<TFileChoice> OpenFile(QWidget* parent, const QString& caption,
                                              const QString& path, const QStringList& filters,
                                              int filterIndex) = 0;
  // A file to save to, proposing path (a file name, never a bare folder); defaultSuffix is added
  // to a name typed without one. The dialog itself asks before an existing file is replaced, so
  // the caller asks nothing more about it.
  virtual std::optional<TFileChoice> SaveFile(QWidget* parent, const QString& caption,
                                              const QString& path, const QStringList& filters,
                                              int filterIndex, const QString& defaultSuffix) = 0;
  // A line of text, with a caption, a label and a first value; nothing when cancelled.
  virtual std::optional<QString> InputText(QWidget* parent, const QString& caption,
                                           const QString& label, const QString& initial) = 0;
  // A colour (0x00BBGGRR) preset with initial; nothing when cancelled.
  virtual std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) = 0;
  // A font (face, character set, size, style, colour and pitch) preset with initial; nothing
  // when cancelled.
  virtual std::optional<TFontSpec> ChooseFont(QWidget* parent, const TFontSpec& initial) = 0;
  // Shows a dialog modally; true when it was accepted.
  virtual bool RunDialog(QDialog& dialog) = 0;
  // The CSV import dialog over a file's bytes, starting from start, proposing for purpose: the
  // mapping to import with, or nothing when cancelled.
  virtual std::optional<TImportMapping> AskImportMapping(QWidget* parent, const std::string& bytes,
                                                         const TImportMapping& start,
                                                         TImportPurpose purpose) = 0;
  // Runs work off the window's thread while a progress dialog shows label, how far the work got
  // and キャンセル; the window keeps painting. True when the work ran to its end; false when the
  // user cancelled (the work must then change nothing outside what it made). An error the work
  // raises is raised here, on the window's thread.
  virtual bool RunWithProgress(QWidget* parent, const QString& label,
                               const std::function<void(TProgress&)>& work) = 0;
  // The print dialog: the user chooses a printer and its settings for printer, preset as it is;
  // true when printing should go on.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The prompts of the running program: Qt's message boxes and dialogs, texts in Japanese.
class TWidgetPrompts : public TPrompts {
 public:
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  bool Confirm(QWidget* parent, const QString& text) override;
  TSaveChoice AskSaveChanges(QWidget* parent, const QString& text) override;
  TRecoveryChoice AskRecovery(QWidget* parent, const QString& text, const QString& detail) override;
  TOverwriteChoice AskOverwrite(QWidget* parent, const QString& text) override;
  std::optional<TFileChoice> OpenFile(QWidget* parent, const QString& caption, const QString& path,
                                      const QStringList& filters, int filterIndex) override;
  std::optional<TFileChoice> SaveFile(QWidget* parent, const QString& caption, const QString& path,
                                      const QStringList& filters, int filterIndex,
                                      const QString& defaultSuffix) override;
  std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& label,
                                   const QString& initial) override;
  std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) override;
  std::optional<TFontSpec> ChooseFont(QWidget* parent, const TFontSpec& initial) override;
  bool RunDialog(QDialog& dialog) override;
  std::optional<TImportMapping> AskImportMapping(QWidget* parent, const std::string& bytes,
                                                 const TImportMapping& start,
                                                 TImportPurpose purpose) override;
  bool RunWithProgress(QWidget* parent, const QString& label,
                       const std::function<void(TProgress&)>& work) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace hol
