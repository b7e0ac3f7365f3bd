/*
 * Builds a dialog with one spin box per reminder kind, each on a form row labelled by KindText,
 * with OK, Cancel and 既定に戻す buttons. SetDays and Days map the TReminderDays array onto the boxes
 * by index, so box order is kind order. The constructor ends by showing kDefaultReminderDays, so a
 * caller that never calls SetDays still sees the defaults.
 */
#include "app/reminders/reminder_days_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/name_texts.h"

namespace hol {

TReminderDaysDialog::TReminderDaysDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("お知らせの日数"));
  auto* layout = new QVBoxLayout(this);
  auto* intro =
      new QLabel(tr("種類ごとに、何日前からお知らせするかを指定します。\n0 "
                    "は当日だけ、「しない」はお知らせしません。"));
  layout->addWidget(intro);

  auto* form = new QFormLayout;
  for (size_t kind = 0; kind < boxes_.size(); ++kind) {
    auto* box = new QSpinBox;
    // The kind index in the object name lets each box be found by name.
    box->setObjectName(QStringLiteral("ReminderDays%1").arg(kind));
    // kReminderNever must stay the range minimum: QSpinBox shows the special text only at the
    // minimum, so that is where しない appears.
    box->setRange(kReminderNever, kMaxReminderDays);
    box->setSpecialValueText(tr("しない"));  // shown for kReminderNever, the lowest value
    box->setSuffix(tr(" 日前から"));
    box->setAccelerated(true);
    boxes_[kind] = box;
    form->addRow(KindText(static_cast<int>(kind)), box);
  }
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::RestoreDefaults);
  buttons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("既定に戻す"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
          [this] { RestoreDefaults(); });
  layout->addWidget(buttons);
  // A caller's SetDays replaces these values.
  SetDays(kDefaultReminderDays);
}

void TReminderDaysDialog::SetDays(const TReminderDays& days) {
  for (size_t kind = 0; kind < boxes_.size(); ++kind) boxes_[kind]->setValue(days[kind]);
}

TReminderDays TReminderDaysDialog::Days() const {
  // Starts at zero, then each kind is overwritten from its box.
  TReminderDays days{};
  for (size_t kind = 0; kind < boxes_.size(); ++kind) days[kind] = boxes_[kind]->value();
  return days;
}

void TReminderDaysDialog::RestoreDefaults() { SetDays(kDefaultReminderDays); }

}  // namespace hol
