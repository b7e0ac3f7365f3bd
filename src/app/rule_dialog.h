// TForm2: the dialog in which the user writes one rule.
#pragma once

#include <QDialog>

#include "common/date_serial.h"
#include "rules/holiday_data.h"

namespace hol {

class TPrompts;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // Messages of the dialog go through prompts.
  explicit TForm2(TPrompts& prompts, QWidget* parent = nullptr);
  ~TForm2() override;

  // Puts a rule into the controls; without a rule, the defaults of a new rule for today.
  void LoadRule(const THolidayData* rule);
  // The defaults of a new rule on one day: kind 定期, that month and that day ticked, start in
  // that year.
  void LoadNewRuleOn(DateSerial date);
  // The rule written by the last accepted OK.
  const THolidayData& WorkRecord() const { return work_record_; }
  // Checks the controls and writes WorkRecord; false (after a message) keeps the dialog open.
  bool OkBtnClick();

 private:
  TPrompts& prompts_;
  THolidayData work_record_;
  THolidayData loaded_;  // first outline: the rule loaded is the rule written
};

}  // namespace hol
