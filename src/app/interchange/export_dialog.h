// The export dialog: which days (a range of dates), which kinds of rules and which file the
// calendar export writes. A choice goes in and comes out; the dialog writes nothing itself.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "common/date_serial.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace hol {

class TPrompts;

// What the export writes.
struct TExportChoice {
  DateSerial From = 0;  // first day
  DateSerial To = 0;    // last day
  uint8_t Kinds = 0;    // bit k set: rules of kind k
  QString Path;         // the iCalendar file

  bool operator==(const TExportChoice&) const = default;
};

// The choice the dialog starts with the first time: this year and next, 祝日 and 休日.
TExportChoice DefaultExportChoice(DateSerial today, const QString& path);

class TExportDialog : public QDialog {
  Q_OBJECT

 public:
  // Messages and the file dialog of 参照... go through prompts.
  explicit TExportDialog(TPrompts& prompts, QWidget* parent = nullptr);

  // Puts a choice into the controls.
  void SetChoice(const TExportChoice& choice);
  // The choice as the controls hold it.
  TExportChoice Choice() const;
  // Checks the choice; false (after a message naming what to fix) keeps the dialog open.
  bool CheckChoice();
  // 参照...: the file dialog for the file to write.
  void ChooseFile();

  // The controls.
  QDateEdit* FromEdit() const { return from_; }
  QDateEdit* ToEdit() const { return to_; }
  QCheckBox* KindBox(int kind) const { return kinds_[static_cast<size_t>(kind)]; }
  QLineEdit* PathEdit() const { return path_; }

 private:
  TPrompts& prompts_;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  std::array<QCheckBox*, 8> kinds_{};
  QLineEdit* path_ = nullptr;
  QPushButton* browse_ = nullptr;
};

}  // namespace hol
