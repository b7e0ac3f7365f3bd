// The calendar page (first outline: the month grid only).
#include "app/calendar_page.h"

#include <QVBoxLayout>

#include "common/clock.h"
#include "controls/diary.h"

namespace hol {

// Lays the month grid over the whole page with no margins; holidays, rule_op and prompts are kept
// as references, so each must outlive the page.
TCalendarPage::TCalendarPage(THolidays& holidays, THolidayOp& rule_op, TPrompts& prompts,
                             QWidget* parent)
    : QWidget(parent), holidays_(holidays), rule_op_(rule_op), prompts_(prompts) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  diary_ = new TDiary(this);
  layout->addWidget(diary_);
}

TCalendarPage::~TCalendarPage() = default;

// Moves the grid to the clock's current date.
void TCalendarPage::TodayBtnClick() { diary_->SetDate(Today()); }

void TCalendarPage::Diary1Change() {}

void TCalendarPage::RepaintCalendar() { diary_->update(); }

}  // namespace hol
