// The rule dialog: its handlers, which enable the controls each choice uses, the look sample, OK
// and the live line.
#include "app/rule_dialog/rule_dialog.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/prompts/prompts.h"
#include "app/rule_dialog/color_list.h"
#include "app/rule_dialog/radio_group.h"
#include "app/rule_dialog/rule_preview.h"
#include "app/texts/rule_texts_english.h"
#include "common/clock.h"
#include "controls/color_value.h"
#include "controls/qt_text.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// Number of dates the live line shows.
constexpr int kPreviewCount = 3;

// A date as 2027/01/11.
QString DateLabel(DateSerial date) {
  // Zero padding keeps every label the same width, so a year below 1000 also gets four digits; for
  // example, year 800, month 3, day 5 gives 0800/03/05.
  const YMD ymd = DecodeDate(date);
  return QStringLiteral("%1/%2/%3")
      .arg(ymd.year, 4, 10, QLatin1Char('0'))
      .arg(ymd.month, 2, 10, QLatin1Char('0'))
      .arg(ymd.day, 2, 10, QLatin1Char('0'));
}

}  // namespace

// preview_op_ is given the address of preview_rule_. RefreshRuleLine refills preview_rule_ through
// Compose before it reads preview_op_.
TRuleDialog::TRuleDialog(TPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), preview_op_(&preview_rule_) {
  // The batch keeps control setup from refreshing the live line while widgets are still missing.
  TBatch batch(*this);
  BuildControls();
  ConnectControls();
  // This is set before the batch's destructor runs at the closing brace, so the live line is
  // computed exactly once, with every control built and connected.
  line_due_ = true;
}

TRuleDialog::~TRuleDialog() = default;

void TRuleDialog::ConnectControls() {
  // A handler runs with the live line held back, which is refreshed once when it returns.
  auto handler = [this](void (TRuleDialog::*run)()) {
    return [this, run] {
      // Any ControlChanged raised inside, by the handler's own mask or index changes or by the
      // call below, only marks line_due_; the batch's destructor then refreshes the line once.
      TBatch batch(*this);
      (this->*run)();
      ControlChanged();
    };
  };
  auto changed = [this] { ControlChanged(); };
  const auto choice = &TRadioGroup::itemIndexChanged;
  connect(substitute_type_, choice, this, handler(&TRuleDialog::SubstitutionChosen));
  connect(year_type_, choice, this, handler(&TRuleDialog::YearTypeChosen));
  connect(month_mode_, choice, this, handler(&TRuleDialog::MonthModeChosen));
  connect(day_choice_, choice, this, handler(&TRuleDialog::DayChoiceChosen));
  connect(date_type_, choice, this, handler(&TRuleDialog::DateTypeChosen));
  connect(month_end_type_, choice, this, handler(&TRuleDialog::MonthEndTypeChosen));
  // These groups have no handler: a new choice only refreshes the live line.
  for (TRadioGroup* group : {back_mode_, size_}) connect(group, choice, this, changed);
  connect(clear_days_button_, &QPushButton::clicked, this, handler(&TRuleDialog::ClearDays));
  connect(bold_, &QCheckBox::stateChanged, this, handler(&TRuleDialog::PreviewLook));
  connect(italic_, &QCheckBox::stateChanged, this, handler(&TRuleDialog::PreviewLook));
  connect(old_calendar_, &QCheckBox::stateChanged, this, changed);
  // Only the user's choice in a drop-down list runs a handler. A new kind also changes the
  // colour of code 0, so the sample follows it.
  connect(kind_, &QComboBox::activated, this, [this] {
    TBatch batch(*this);
    KindChosen();
    PreviewLook();
    // Each swatch's colour depends on the current kind, so the list is repainted when the kind
    // changes.
    color_->update();
    ControlChanged();
  });
  connect(color_, &QComboBox::activated, this, handler(&TRuleDialog::PreviewLook));
  // currentIndexChanged also fires for changes made from code, which the activated connections
  // above do not catch.
  for (QComboBox* list : {kind_, static_cast<QComboBox*>(color_), branch_, branch_occurrence_,
                          solar_term_, solar_term_type_, doyo_type_, period_type_})
    connect(list, &QComboBox::currentIndexChanged, this, changed);
  for (QLineEdit* edit : {name_, comment_}) connect(edit, &QLineEdit::textChanged, this, changed);
  for (TValueEdit* edit : {start_, end_, year_interval_, year_exclusion_})
    connect(edit, &TValueEdit::valueChanged, this, changed);
  for (TValueSpin* spin :
       {week_of_year_, shift_days_, doyo_interval_, period_from_, period_days_, period_number_})
    connect(spin, &TValueSpin::valueChanged, this, changed);
  for (TSelectGrid* grid : {substitute_weekdays_, months_, days_, weeks_of_month_, weekdays_})
    connect(grid, &TSelectGrid::clicked, this, changed);
}

// --- handlers ---

void TRuleDialog::KindChosen() {
  // Other kinds leave the blocked days as they are.
  if (kind_->currentIndex() == rkHoliday)
    substitute_weekdays_->SetMask(static_cast<int32_t>(WeekdayBit(wdSunday)));
}

void TRuleDialog::SubstitutionChosen() {
  if (substitute_type_->ItemIndex() == stNone) substitute_weekdays_->SetMask(0);
}

void TRuleDialog::YearTypeChosen() {
  // The exclusion is reset every time this runs, even when the interval stays disabled.
  year_interval_->setEnabled(year_type_->ItemIndex() == ytInterval);
  year_exclusion_->SetValue(0);
}

void TRuleDialog::MonthModeChosen() {
  const int choice = month_mode_->ItemIndex();
  months_->setEnabled(choice == mmListedMonths);
  // The old-calendar box follows the month grid, so it is usable only with listed months.
  old_calendar_->setEnabled(months_->isEnabled());
  week_of_year_->setEnabled(choice == mmWeekOfYear);
  if (choice == mmEveryMonth || choice == mmListedMonths) {
    day_choice_->setEnabled(true);
    DayChoiceChosen();
  } else if (choice >= static_cast<int>(mmWeekOfYear)) {
    // A week of the year is given by its weekdays: the day choice is fixed to "N 週目" over
    // all the weeks of the month.
    day_choice_->setEnabled(false);
    day_choice_->SetItemIndex(dcNthWeek);
    weeks_of_month_->SetMask(0);
    weeks_of_month_->setEnabled(false);
    weekdays_->setEnabled(true);
  }
}

void TRuleDialog::DayChoiceChosen() {
  // Everything is disabled first, so moving from one day choice to another never leaves the
  // previous choice's controls enabled. With no choice selected, all of them stay disabled.
  date_type_->setEnabled(false);
  days_->setEnabled(false);
  clear_days_button_->setEnabled(false);
  month_end_type_->setEnabled(false);
  weeks_of_month_->setEnabled(false);
  weekdays_->setEnabled(false);
  for (QGroupBox* group : {branch_group_, period_group_, solar_term_group_, doyo_group_})
    SetGroupEnabled(group, false);
  switch (day_choice_->ItemIndex()) {
    case dcDate:
      date_type_->setEnabled(true);
      // The date type's own controls are re-derived, so the grid and branch group match the date
      // type already shown.
      DateTypeChosen();
      break;
    case dcMonthEnd:
      month_end_type_->setEnabled(true);
      MonthEndTypeChosen();
      break;
    case dcNthWeek:
      weeks_of_month_->setEnabled(true);
      weekdays_->setEnabled(true);
      break;
    case dcPeriod:
      SetGroupEnabled(period_group_, true);
      weekdays_->setEnabled(true);
      break;
    case dcSolarTerm: SetGroupEnabled(solar_term_group_, true); break;
    case dcDoyo:
      SetGroupEnabled(doyo_group_, true);
      // Doyo also uses the branch group, which the date choice enables only for branch days.
      SetGroupEnabled(branch_group_, true);
      break;
    default: break;
  }
}

void TRuleDialog::DateTypeChosen() {
  const int choice = date_type_->ItemIndex();
  days_->setEnabled(choice == dtListedDays);
  clear_days_button_->setEnabled(days_->isEnabled());
  SetGroupEnabled(branch_group_, choice == dtBranchDay);
  // Listed days take no weekdays. For example, dtBranchDay enables the branch group and the
  // weekdays, while the day grid and its clear button stay disabled.
  weekdays_->setEnabled(choice == dtEveryDay || choice == dtBranchDay);
}

void TRuleDialog::MonthEndTypeChosen() {
  weekdays_->setEnabled(month_end_type_->ItemIndex() == lcLastWeekday);
}

void TRuleDialog::ClearDays() { days_->SetMask(0); }

void TRuleDialog::PreviewLook() {
  // The controls inside the group were given explicit fonts and text colours when built, so only
  // the caption takes this look.
  QFont font = look_group_->font();
  font.setBold(bold_->isChecked());
  font.setItalic(italic_->isChecked());
  look_group_->setFont(font);
  // With no kind selected the index is -1, and the look is taken from kind 0.
  const uint32_t color = EventTextColor(std::max(0, kind_->currentIndex()), ColorCode());
  QPalette palette = look_group_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  look_group_->setPalette(palette);
  // QColor::name gives lower-case hex digits; toUpper turns them into #RRGGBB.
  color_value_->setText(ToQColor(color).name(QColor::HexRgb).toUpper());  // #RRGGBB
}

void TRuleDialog::DrawColorItem(QPainter& canvas, int index, const QRect& rect, bool focused) {
  // The focus frame sets NoBrush, so the painter's brush is put back at the end; fillRect itself
  // does not use the brush.
  const QBrush previous = canvas.brush();
  canvas.fillRect(rect, ToQColor(clWindow));
  if (focused) {
    canvas.setPen(ToQColor(clHighlight));
    canvas.setBrush(Qt::NoBrush);
    // The outline is one pixel narrower and shorter so the pen stays inside the rect. The swatch
    // below is inset one pixel on each side: a 20x16 rect gives an 18x14 swatch.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  const uint32_t color =
      EventTextColor(std::max(0, kind_->currentIndex()), static_cast<uint32_t>(index));
  canvas.fillRect(rect.adjusted(1, 1, -1, -1), ToQColor(color));
  canvas.setBrush(previous);
}

void TRuleDialog::SetGroupEnabled(QGroupBox* group, bool on) {
  group->setEnabled(on);
  // Layouts do not own widgets, so controls placed in a nested layout of the group are still its
  // direct children.
  for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->setEnabled(on);
}

// --- OK ---

void TRuleDialog::accept() {
  const TShown now = Shown();  // what the user left, before OK's own corrections below
  // A rule left as it was set comes back as it was, even without a name; any change needs one.
  const bool untouched = shown_ && now == *shown_;
  // trimmed() makes a name of only spaces count as empty.
  if (!untouched && name_->text().trimmed().isEmpty()) {
    Refuse(name_, tr("名称を入力してください"));
    return;
  }
  // The kind list starts with no item (-1) until the user picks one.
  if (kind_->currentIndex() < 0) {
    Refuse(kind_, tr("タイプを選択してください"));
    return;
  }
  // The corrections below change controls; the batch refreshes the live line once, on a refusal as
  // well as on success.
  TBatch batch(*this);
  SubstitutionChosen();  // "無" blocks no day ...
  KindChosen();          // ... and a national holiday blocks Sundays only
  THolidayData rule;
  if (const auto problem = Compose(now, rule)) {
    Refuse(problem->Field, problem->Message);
    return;
  }
  // Rule() is replaced only after Compose succeeds, so a refused OK leaves it unchanged.
  rule_ = std::move(rule);
  QDialog::accept();
}

void TRuleDialog::Refuse(QWidget* field, const QString& message) {
  prompts_.ShowError(this, message);
  field->setFocus();
  // Only a line edit has its text selected; any other field just takes the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

// --- the live line ---

void TRuleDialog::ControlChanged() {
  line_due_ = true;
  // Inside a batch, the outermost TBatch's destructor does the refresh instead.
  if (batch_depth_ == 0) RefreshRuleLine();
}

void TRuleDialog::RefreshRuleLine() {
  line_due_ = false;
  // An unwritable rule shows its problem message in place of the dates.
  if (const auto problem = Compose(Shown(), preview_rule_)) {
    rule_line_->setText(problem->Message);
    return;
  }
  QString next;
  const DateSerial today = Today();
  for (DateSerial date :
       NextDates(preview_op_, today, YearsLater(today, kPreviewYears), kPreviewCount)) {
    // Dates are joined with commas, for example 2027/01/11, 2027/02/11, 2027/03/11.
    if (!next.isEmpty()) next += QStringLiteral(", ");
    next += DateLabel(date);
  }
  if (next.isEmpty()) next = tr("%1 年以内にありません").arg(kPreviewYears);
  // The English date text is used when rule texts are in English; otherwise the text is converted
  // from the rule's own DateText.
  const QString days =
      RuleTextsInEnglish() ? EnglishDateText(preview_op_) : SjisToQString(preview_op_.DateText());
  // The rule's days go on the first line and the next dates on the second.
  rule_line_->setText(days + tr("\n次回: ") + next);
}

}  // namespace hol
