// The dialog for how many days ahead each kind of rule is reminded of: it takes the days in
// (SetDays) and gives them out (Days()).
#pragma once

#include <QDialog>
#include <array>

#include "textfiles/reminder_settings.h"

class QSpinBox;

namespace hol {

class TReminderDaysDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TReminderDaysDialog(QWidget* parent = nullptr);

  // Shows the days of each kind (kReminderNever as しない).
  void SetDays(const TReminderDays& days);
  // The days as the controls show them.
  TReminderDays Days() const;
  // The control of a kind (0..7): -1 (しない) to kMaxReminderDays.
  QSpinBox* DaysBox(int kind) const { return boxes_[static_cast<size_t>(kind)]; }
  // 既定に戻す: shows the default days.
  void RestoreDefaults();

 private:
  std::array<QSpinBox*, kReminderKindCount> boxes_{};
};

}  // namespace hol
