// The prompts of the running program, shown with Qt's standard dialogs.
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/app_texts.h"
#include "app/prompts.h"
#include "controls/color_value.h"

namespace hol {

void TWidgetPrompts::ShowError(QWidget* parent, const QString& text) {
  // Every prompt uses AppTitle() as its window caption.
  QMessageBox::critical(parent, AppTitle(), text, QMessageBox::Ok);
}

void TWidgetPrompts::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, AppTitle(), text, QMessageBox::Ok);
}

bool TWidgetPrompts::Confirm(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                  parent);
  // The button texts are set directly, so they stay the same whatever Qt translation is installed.
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Ok);
  // Any result but Ok, Cancel included, reads as false.
  return box.exec() == QMessageBox::Ok;
}

TSaveChoice TWidgetPrompts::AskSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, AppTitle(), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.button(QMessageBox::Save)->setText(QStringLiteral("保存"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("破棄"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
  box.setDefaultButton(QMessageBox::Save);
  // Escape maps to Cancel, so closing the box without a choice never discards the changes.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveChoice::Save;
    case QMessageBox::Discard:
      return TSaveChoice::Discard;
    // Every result other than Save and Discard, including closing the box, counts as Cancel.
    default:
      return TSaveChoice::Cancel;
  }
}

namespace {

// Runs a file dialog set up by the caller; the chosen file and filter, or nothing.
std::optional<TFileChoice> RunFileDialog(QFileDialog& dialog, const QStringList& filters,
                                         int filterIndex) {
  dialog.setNameFilters(filters);
  // An out-of-range filterIndex leaves the dialog's own filter choice.
  if (filterIndex >= 0 && filterIndex < filters.size()) dialog.selectNameFilter(filters[filterIndex]);
  // A rejected dialog, or one with no selected file, gives nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  TFileChoice choice;
  choice.Path = dialog.selectedFiles().front();
  // The chosen filter is found by its text in filters. When that text is not in the list, indexOf
  // gives -1 and index 0 is used instead.
  choice.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (choice.FilterIndex < 0) choice.FilterIndex = 0;
  return choice;
}

}  // namespace

std::optional<TFileChoice> TWidgetPrompts::OpenFile(QWidget* parent, const QString& caption,
                                                    const QString& path, const QStringList& filters,
                                                    int filterIndex) {
  QFileDialog dialog(parent, caption, path);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // path is both the starting folder and, when not empty, the preselected file.
  if (!path.isEmpty()) dialog.selectFile(path);
  return RunFileDialog(dialog, filters, filterIndex);
}

std::optional<TFileChoice> TWidgetPrompts::SaveFile(QWidget* parent, const QString& caption,
                                                    const QString& path, const QStringList& filters,
                                                    int filterIndex, const QString& defaultSuffix) {
  QFileDialog dialog(parent, caption, path);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog appends defaultSuffix when the typed name has no suffix.
  dialog.setDefaultSuffix(defaultSuffix);
  if (!path.isEmpty()) dialog.selectFile(path);
  return RunFileDialog(dialog, filters, filterIndex);
}

std::optional<QString> TWidgetPrompts::InputText(QWidget* parent, const QString& caption,
                                                 const QString& label, const QString& initial) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(label);
  dialog.setTextValue(initial);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("キャンセル"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Only an accepted dialog returns its text, which may be empty.
  return dialog.textValue();
}

std::optional<uint32_t> TWidgetPrompts::ChooseColor(QWidget* parent, uint32_t initial) {
  const QColor color = QColorDialog::getColor(ToQColor(initial), parent, QStringLiteral("色の設定"));
  // getColor returns an invalid colour when the user cancels, which becomes nothing.
  if (!color.isValid()) return std::nullopt;
  return FromQColor(color);
}

std::optional<QFont> TWidgetPrompts::ChooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("フォント"));
  // getFont sets ok to false when the dialog is cancelled.
  if (!ok) return std::nullopt;
  return font;
}

// Runs the dialog modally and reports true only when it is accepted.
bool TWidgetPrompts::RunDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

}  // namespace hol
