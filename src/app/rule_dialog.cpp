// The rule dialog (first outline: writes back the rule it was given).
#include "app/rule_dialog.h"

#include "app/prompts.h"

namespace hol {

TForm2::TForm2(TPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {}

TForm2::~TForm2() = default;

void TForm2::LoadRule(const THolidayData* rule) { loaded_ = rule ? *rule : THolidayData{}; }

void TForm2::LoadNewRuleOn(DateSerial) { loaded_ = THolidayData{}; }

bool TForm2::OkBtnClick() {
  if (loaded_.Name.empty()) return false;
  const uint32_t mark = work_record_.Mark;
  work_record_ = loaded_;
  work_record_.Mark = mark;
  return true;
}

}  // namespace hol
