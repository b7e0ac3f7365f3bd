// The prompts of the running program, shown with Qt's standard dialogs.
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "app/interchange/csv_import_dialog.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_texts.h"
#include "controls/color_value.h"
#include "controls/qt_font.h"
#include "controls/qt_text.h"

namespace hol {

// Shows a critical message box titled with AppTitle() and an Ok button, and blocks until the user
// closes it.
void TWidgetPrompts::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, AppTitle(), text, QMessageBox::Ok);
}

void TWidgetPrompts::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, AppTitle(), text, QMessageBox::Ok);
}

// Returns true only when the user presses Ok; Cancel, Escape or closing the window all end in
// false.
bool TWidgetPrompts::Confirm(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                  parent);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.button(QMessageBox::Cancel)
      ->setText(QCoreApplication::translate("TWidgetPrompts", "キャンセル"));
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

// Maps the three standard buttons to TSaveChoice; the default case catches Cancel and any other
// way the box is closed.
TSaveChoice TWidgetPrompts::AskSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, AppTitle(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.button(QMessageBox::Save)->setText(QCoreApplication::translate("TWidgetPrompts", "保存"));
  box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("TWidgetPrompts", "破棄"));
  box.button(QMessageBox::Cancel)
      ->setText(QCoreApplication::translate("TWidgetPrompts", "キャンセル"));
  // Enter takes the Save button.
  box.setDefaultButton(QMessageBox::Save);
  // Escape and the window's close button report Cancel, which the default case below turns into
  // TSaveChoice::Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return TSaveChoice::Save;
    case QMessageBox::Discard: return TSaveChoice::Discard;
    default: return TSaveChoice::Cancel;
  }
}

// The buttons are added by text, so exec() returns no standard button; the choice is found by
// comparing clickedButton() with each one instead.
TRecoveryChoice TWidgetPrompts::AskRecovery(QWidget* parent, const QString& text,
                                            const QString& detail) {
  QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent);
  box.setInformativeText(detail);
  QPushButton* restore =
      box.addButton(QCoreApplication::translate("TWidgetPrompts", "復元"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QCoreApplication::translate("TWidgetPrompts", "破棄"),
                                       QMessageBox::DestructiveRole);
  QPushButton* later =
      box.addButton(QCoreApplication::translate("TWidgetPrompts", "後で"), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  // Escape and closing the box count as a click on the later button, so both end in Later.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return TRecoveryChoice::Restore;
  if (box.clickedButton() == discard) return TRecoveryChoice::Discard;
  // Any outcome that is neither restore nor discard ends here.
  return TRecoveryChoice::Later;
}

// Follows the same pattern as AskRecovery. Save As is the default, so Enter never overwrites; only
// a click on the destructive button does.
TOverwriteChoice TWidgetPrompts::AskOverwrite(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, AppTitle(), text, QMessageBox::NoButton, parent);
  QPushButton* save_as =
      box.addButton(QCoreApplication::translate("TWidgetPrompts", "名前を付けて保存..."),
                    QMessageBox::AcceptRole);
  QPushButton* overwrite = box.addButton(
      QCoreApplication::translate("TWidgetPrompts", "上書き保存"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("TWidgetPrompts", "キャンセル"),
                                      QMessageBox::RejectRole);
  box.setDefaultButton(save_as);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save_as) return TOverwriteChoice::SaveAs;
  if (box.clickedButton() == overwrite) return TOverwriteChoice::Overwrite;
  return TOverwriteChoice::Cancel;
}

namespace {

// Runs a file dialog set up by the caller; the chosen file and filter, or nothing.
std::optional<TFileChoice> RunFileDialog(QFileDialog& dialog, const QStringList& filters,
                                         int filterIndex) {
  // Filters are set after the caller's setup, so the caller passes them here rather than on the
  // dialog.
  dialog.setNameFilters(filters);
  // A filterIndex outside 0..size-1, such as -1, is ignored and the dialog keeps its own first
  // filter.
  if (filterIndex >= 0 && filterIndex < filters.size())
    dialog.selectNameFilter(filters[filterIndex]);
  // Cancelling, or accepting with nothing selected, gives nullopt; otherwise only the first
  // selected file is used.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  TFileChoice choice;
  choice.Path = dialog.selectedFiles().front();
  // The index is that of the selected filter in the caller's list. With filters {"A (*.a)", "B
  // (*.b)"} and B chosen, FilterIndex is 1. When the filter is not in the list, indexOf gives -1,
  // which is stored as 0.
  choice.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (choice.FilterIndex < 0) choice.FilterIndex = 0;
  return choice;
}

}  // namespace

std::optional<TFileChoice> TWidgetPrompts::OpenFile(QWidget* parent, const QString& caption,
                                                    const QString& path, const QStringList& filters,
                                                    int filterIndex) {
  // Open mode with ExistingFile lets the user accept only a file that exists.
  QFileDialog dialog(parent, caption);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A folder is where the dialog starts, not a name to type: selecting it would show its parent
  // with the folder's name typed as the file.
  if (QFileInfo(path).isDir()) {
    dialog.setDirectory(path);
  } else if (!path.isEmpty()) {
    // For a file path, the dialog starts in the file's folder with the file preselected. An empty
    // path leaves the dialog's own start folder.
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(path);
  }
  return RunFileDialog(dialog, filters, filterIndex);
}

std::optional<TFileChoice> TWidgetPrompts::SaveFile(QWidget* parent, const QString& caption,
                                                    const QString& path, const QStringList& filters,
                                                    int filterIndex, const QString& defaultSuffix) {
  // Unlike OpenFile, the path goes to the constructor as the start location and is also selected,
  // so its name is typed in as the file to save.
  QFileDialog dialog(parent, caption, path);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt appends this suffix when the typed name has none.
  dialog.setDefaultSuffix(defaultSuffix);
  if (!path.isEmpty()) dialog.selectFile(path);
  return RunFileDialog(dialog, filters, filterIndex);
}

// Cancel gives nullopt, while an accepted empty field gives an empty string, so callers can tell
// the two apart.
std::optional<QString> TWidgetPrompts::InputText(QWidget* parent, const QString& caption,
                                                 const QString& label, const QString& initial) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QCoreApplication::translate("TWidgetPrompts", "キャンセル"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<uint32_t> TWidgetPrompts::ChooseColor(QWidget* parent, uint32_t initial) {
  // getColor returns an invalid QColor when the user cancels, which is turned into nullopt.
  const QColor color = QColorDialog::getColor(
      ToQColor(initial), parent, QCoreApplication::translate("TWidgetPrompts", "色の設定"));
  if (!color.isValid()) return std::nullopt;
  return FromQColor(color);
}

namespace {

// A small swatch of a colour for the colour button.
QIcon ColorSwatch(uint32_t color) {
  // The swatch is 24 by 12 pixels, filled solid with the colour.
  QPixmap pixmap(24, 12);
  pixmap.fill(ToQColor(color));
  return QIcon(pixmap);
}

// The font value of the dialog's choice: the preset with what the user changed in the dialog
// (shown is the dialog's font before any change). Qt's dialog shows only the styles a face has,
// and local faces stand in for Windows face names, so the parts left alone are kept from the
// preset rather than read back.
TFontSpec ChosenFont(const TFontSpec& initial, const QFont& shown, const QFont& font,
                     uint32_t color) {
  // Starting from the preset keeps every field the user did not touch.
  TFontSpec spec = initial;
  spec.Color = color;
  // The face name and pitch are replaced only when the family differs from the one shown, so an
  // untouched face keeps the preset's name.
  if (font.family() != shown.family()) {
    spec.Name = QStringToSjis(font.family());
    spec.Pitch = QFontInfo(font).fixedPitch() ? fpFixed : fpDefault;
  }
  // Only Size is taken from FromQFont's conversion; its other fields are ignored.
  if (font.pointSize() != shown.pointSize()) spec.Size = FromQFont(font, color).Size;
  // A style bit flips only when the dialog's value differs from the one shown. For example, with
  // the preset bold and italic and only bold unticked, fsBold is cleared and fsItalic stays.
  const auto style = [&](bool now, bool before, int bit) {
    if (now != before) spec.Style = now ? (spec.Style | bit) : (spec.Style & ~bit);
  };
  style(font.bold(), shown.bold(), fsBold);
  style(font.italic(), shown.italic(), fsItalic);
  style(font.underline(), shown.underline(), fsUnderline);
  style(font.strikeOut(), shown.strikeOut(), fsStrikeOut);
  return spec;
}

}  // namespace

std::optional<TFontSpec> TWidgetPrompts::ChooseFont(QWidget* parent, const TFontSpec& initial) {
  // The dialog embeds Qt's font dialog and adds a colour row, because a font here includes a
  // colour.
  QDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("TWidgetPrompts", "フォント"));
  auto* layout = new QVBoxLayout(&dialog);

  // Qt's font dialog, shown as a part of this one: face, style, size and effects.
  auto* fonts = new QFontDialog(&dialog);
  // NoButtons leaves Ok and Cancel to the outer dialog. DontUseNativeDialog is needed because a
  // native dialog could not be embedded as a widget.
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  // This makes the font dialog a child widget inside the layout instead of a window of its own.
  fonts->setWindowFlags(Qt::Widget);
  fonts->setCurrentFont(ToQFont(initial));
  // Captured after setCurrentFont, so later changes are measured against what the dialog actually
  // displays, not against ToQFont(initial).
  const QFont shown = fonts->currentFont();
  layout->addWidget(fonts);

  // The font's colour, which Qt's font dialog has no place for.
  uint32_t color = initial.Color;
  auto* color_row = new QHBoxLayout;
  color_row->addWidget(new QLabel(QCoreApplication::translate("TWidgetPrompts", "色:"), &dialog));
  auto* color_button =
      new QPushButton(QCoreApplication::translate("TWidgetPrompts", "色の設定..."), &dialog);
  color_button->setIcon(ColorSwatch(color));
  color_row->addWidget(color_button);
  color_row->addStretch();
  layout->addLayout(color_row);
  QObject::connect(color_button, &QPushButton::clicked, &dialog, [&] {
    const QColor chosen = QColorDialog::getColor(
        ToQColor(color), &dialog, QCoreApplication::translate("TWidgetPrompts", "色の設定"));
    // Cancelling the colour dialog keeps the previous colour and swatch.
    if (!chosen.isValid()) return;
    color = FromQColor(chosen);
    color_button->setIcon(ColorSwatch(color));
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QCoreApplication::translate("TWidgetPrompts", "キャンセル"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  // Cancelling drops the colour change as well as the font change.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ChosenFont(initial, shown, fonts->currentFont(), color);
}

bool TWidgetPrompts::RunDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

std::optional<TImportMapping> TWidgetPrompts::AskImportMapping(QWidget* parent,
                                                               const std::string& bytes,
                                                               const TImportMapping& start,
                                                               TImportPurpose purpose) {
  // The dialog works from the raw bytes and the starting mapping; Mapping() is read only after the
  // user accepts.
  TCsvImportDialog dialog(bytes, start, purpose, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Mapping();
}

namespace {

// The progress a worker thread reports and the window's thread reads, and the user's cancel.
class TSharedProgress : public TProgress {
 public:
  // Cancellation takes effect only at the work's next Step call, which throws TWorkCancelled out
  // of the work. The relaxed stores mean the reader may briefly pair a new total with an old done;
  // Scaled clamps the result.
  void Step(int64_t done, int64_t total) override {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
    if (cancelled_.load(std::memory_order_relaxed)) throw TWorkCancelled();
  }
  // How far the work got, 0..scale.
  int Scaled(int scale) const {
    const int64_t total = total_.load(std::memory_order_relaxed);
    const int64_t done = done_.load(std::memory_order_relaxed);
    // A total of zero or less, as before the first Step, reads as no progress.
    if (total <= 0) return 0;
    // For example, done 250 of total 4000 with scale 1000 gives 62. Any done past total is clamped
    // to scale.
    return static_cast<int>(std::clamp<int64_t>(done * scale / total, 0, scale));
  }
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

 private:
  std::atomic<int64_t> done_{0};
  std::atomic<int64_t> total_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace

bool TWidgetPrompts::RunWithProgress(QWidget* parent, const QString& label,
                                     const std::function<void(TProgress&)>& work) {
  // The dialog's range of 0..1000 gives one step per thousandth of the work.
  constexpr int kScale = 1000;
  QProgressDialog dialog(label, QCoreApplication::translate("TWidgetPrompts", "キャンセル"), 0,
                         kScale, parent);
  dialog.setWindowTitle(AppTitle());
  dialog.setWindowModality(Qt::WindowModal);
  // Without auto close and auto reset, reaching the maximum neither hides nor resets the dialog;
  // this function hides it after join.
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  // A minimum duration of 0 shows the dialog at once rather than after Qt's usual delay.
  dialog.setMinimumDuration(0);
  TSharedProgress progress;
  // Set by the worker and read only after join, so it is never read while being written.
  std::exception_ptr error;
  std::atomic<bool> finished{false};
  QEventLoop loop;
  QTimer timer;
  // The worker never touches the dialog; this timer reads its progress every 50 ms on the window's
  // thread.
  timer.setInterval(50);
  QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
    if (dialog.wasCanceled()) progress.Cancel();  // also cancelled without the button
    if (!progress.Cancelled()) dialog.setValue(progress.Scaled(kScale));
  });
  // Reacts to the button at once, without waiting for the next timer tick.
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { progress.Cancel(); });
  // Each local captured by reference outlives the thread, because join comes before any return.
  std::thread worker([&] {
    try {
      work(progress);
    } catch (const TWorkCancelled&) {
    } catch (...) {
      error = std::current_exception();
    }
    // Set before quit is queued, so the checks of finished after the loop see it.
    finished.store(true);
    // The call is queued so that quit runs on the thread that owns the loop.
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  dialog.show();
  timer.start();
  // The dialog handles events as it shows its value, so the worker's quit may come before the
  // loop runs: it was done then.
  if (!finished.load()) loop.exec();
  // The loop also ends when the program is told to end: the work is cancelled then.
  if (!finished.load()) progress.Cancel();
  // Waits for the work to stop, which after a cancel happens at its next Step.
  worker.join();
  timer.stop();
  dialog.hide();
  // A cancel takes precedence: an error raised after the user cancelled is dropped and false is
  // returned.
  if (progress.Cancelled()) return false;
  // A worker's exception is rethrown here, on the caller's thread.
  if (error) std::rethrow_exception(error);
  return true;
}

bool TWidgetPrompts::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  // The print dialog writes the user's settings into the printer; true when the user accepts.
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("TWidgetPrompts", "印刷"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace hol
