// The rule dialog's widgets: which controls there are, their items and ranges, and where they
// stand. What they mean for a rule is rule_dialog_mapping.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "app/rule_dialog/color_list.h"
#include "app/rule_dialog/radio_group.h"
#include "app/rule_dialog/rule_dialog.h"
#include "controls/name_texts.h"
#include "controls/qt_text.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The largest shift from a solar term that its field holds (4 bits).
constexpr int16_t kMaxShiftDays = 15;
// Week numbers of the year: days 1-7 of January are week 1, December 31 can be in week 53.
constexpr int16_t kMaxWeekOfYear = 53;

// A list of texts, each a QString.
QStringList Texts(std::initializer_list<QString> texts) { return QStringList(texts); }

// A label with a text.
QLabel* Label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// The room a selection grid's caption keeps from its cell's borders on each side, in pixels.
constexpr int kCaptionRoom = 2;

// A selection grid of cols x rows cells of the given size in pixels, with its items; the cells
// are widened where a caption would not keep its room (the English weekday names).
TSelectGrid* MakeGrid(const QStringList& items, int cols, int rows, QSize cell, QWidget* parent) {
  auto* grid = new TSelectGrid(parent);
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  grid->SetItems(items);
  const int g = grid->GridLineWidth();
  // A cell draws its caption within its size less the grid line.
  for (const QString& item : items) {
    cell.setWidth(
        std::max(cell.width(), grid->fontMetrics().horizontalAdvance(item) + 2 * kCaptionRoom + g));
  }
  grid->setFixedSize((cell.width() + g) * cols + 2, (cell.height() + g) * rows + 2);
  return grid;
}

// A spin box with its range and first value, wide enough for three digits.
TValueSpin* MakeSpin(int16_t min, int16_t max, int value, QWidget* parent) {
  auto* spin = new TValueSpin(parent);
  spin->SetMax(max);
  spin->SetMin(min);
  spin->SetValue(value);
  spin->SetTabStop(true);
  spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 26);
  return spin;
}

// The margins and spacing of the layout inside a group box: close, so that the dialog stays
// small.
template <typename Layout>
Layout* Inside(Layout* layout) {
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(3);
  return layout;
}

// A drop-down list with its items, showing the first.
QComboBox* MakeList(const QStringList& items, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->addItems(items);
  list->setCurrentIndex(0);
  return list;
}

// A row of widgets without margins, optionally pushed to the left by a stretch at its end.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = false) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (QWidget* w : widgets) row->addWidget(w);
  if (stretch) row->addStretch();
  return row;
}

// Sets the font style of a widget explicitly, so that it does not follow its parent's.
void KeepStyle(QWidget* widget, bool bold, bool italic) {
  QFont font = widget->font();
  font.setBold(bold);
  font.setItalic(italic);
  widget->setFont(font);
}

// Sets the text colour of a widget explicitly to the application's, so that it does not follow
// its parent's.
void KeepTextColor(QWidget* widget) {
  const QPalette app = QPalette();
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, app.brush(group, QPalette::WindowText));
  widget->setPalette(palette);
}

// A numeric edit of a year-month (two decimals), showing 0.00.
TValueEdit* MakeYearMonthEdit(QWidget* parent) {
  auto* edit = new TValueEdit(parent);
  edit->SetScale(2);
  edit->SetBase(1);
  edit->SetScaledValue(0);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 10);
  return edit;
}

// A numeric edit of a count of years with its first value.
TValueEdit* MakeCountEdit(int value, QWidget* parent) {
  auto* edit = new TValueEdit(parent);
  edit->SetValue(value);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10);
  return edit;
}

}  // namespace

void TRuleDialog::BuildControls() {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(false);
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildAttributes(), 0);
  columns->addWidget(BuildDates(), 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->setSpacing(4);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border, sized by its content
  layout->addLayout(BuildTexts());
  layout->addLayout(columns);
  layout->addLayout(BuildButtons());
  name_->setFocus();
}

QLayout* TRuleDialog::BuildTexts() {
  name_ = new QLineEdit(this);
  comment_ = new QLineEdit(this);
  auto* row = Row({Label(tr("名称"), this), name_, Label(tr("備考"), this), comment_});
  row->setStretch(1, 2);
  row->setStretch(3, 3);
  return row;
}

QLayout* TRuleDialog::BuildButtons() {
  ok_button_ = new QPushButton(QStringLiteral("OK"), this);
  ok_button_->setDefault(true);
  ok_button_->setAutoDefault(true);
  cancel_button_ = new QPushButton(tr("取消し"), this);
  cancel_button_->setAutoDefault(false);
  rule_line_ = new QLabel(this);
  rule_line_->setObjectName(QStringLiteral("RuleLine"));
  rule_line_->setWordWrap(true);
  rule_line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  rule_line_->setMinimumHeight(2 * fontMetrics().lineSpacing() + 4);
  rule_line_->setFrameShape(QFrame::StyledPanel);
  rule_line_->setFrameShadow(QFrame::Sunken);
  rule_line_->setMargin(2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(ok_button_, 0, Qt::AlignTop);
  bottom->addWidget(cancel_button_, 0, Qt::AlignTop);
  bottom->addSpacing(8);
  bottom->addWidget(rule_line_, 1);
  connect(ok_button_, &QPushButton::clicked, this, &TRuleDialog::accept);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
  return bottom;
}

// --- 属性の指定: kind, substitution, years, look and size ---

QGroupBox* TRuleDialog::BuildAttributes() {
  auto* box = new QGroupBox(tr("属性の指定"), this);
  auto* layout = Inside(new QVBoxLayout(box));
  kind_ = MakeList(KindTexts(), box);
  kind_->setCurrentIndex(-1);
  layout->addLayout(Row({Label(tr("タイプ"), box), kind_}));
  layout->addWidget(BuildSubstitution(box));
  substitute_type_ = new TRadioGroup(tr("振替タイプ"),
                                     Texts({tr("無"), tr("後へ"), tr("前へ"), tr("取消")}), 4, box);
  substitute_type_->SetItemIndex(stNone);
  layout->addWidget(substitute_type_);
  layout->addWidget(BuildYears(box));
  back_mode_ = new TRadioGroup(
      tr("イベント背景色"),
      Texts({tr("指定無し"), tr("イベント色"), tr("日曜除外"), tr("土日除外")}), 2, box);
  back_mode_->SetItemIndex(bmNone);
  layout->addWidget(back_mode_);
  layout->addWidget(BuildLook(box));
  size_ = new TRadioGroup(tr("サイズ"), Texts({tr("大"), tr("中"), tr("小"), tr("最小")}), 4, box);
  size_->SetItemIndex(dsMedium);
  layout->addWidget(size_);
  layout->addStretch();
  return box;
}

QWidget* TRuleDialog::BuildSubstitution(QWidget* parent) {
  const int line = fontMetrics().height();
  substitute_weekdays_group_ = new QGroupBox(tr("曜日振替"), parent);
  substitute_weekdays_ = MakeGrid(
      Texts({tr("祝"), tr("日"), tr("月"), tr("火"), tr("水"), tr("木"), tr("金"), tr("土")}), 8, 1,
      QSize(line + 6, line + 6), substitute_weekdays_group_);
  Inside(new QHBoxLayout(substitute_weekdays_group_))
      ->addWidget(substitute_weekdays_, 0, Qt::AlignHCenter);
  return substitute_weekdays_group_;
}

QWidget* TRuleDialog::BuildYears(QWidget* parent) {
  span_group_ = new QGroupBox(tr("適用年月"), parent);
  auto* years = Inside(new QVBoxLayout(span_group_));
  start_ = MakeYearMonthEdit(span_group_);
  end_ = MakeYearMonthEdit(span_group_);
  years->addLayout(Row({start_, Label(QStringLiteral("～"), span_group_), end_}));
  year_type_ = new TRadioGroup(
      QString(), Texts({tr("毎年"), tr("偶数年"), tr("奇数年"), tr("間隔")}), 2, span_group_);
  year_type_->SetItemIndex(ytEveryYear);
  years->addWidget(year_type_);
  // Enabled at first: the year handler switches it only when the year type changes, so a rule
  // of every year opens with it enabled.
  year_interval_ = MakeCountEdit(2, span_group_);
  year_exclusion_ = MakeCountEdit(0, span_group_);
  years->addLayout(Row({year_interval_, Label(tr("年間隔"), span_group_)}, true));
  years->addLayout(Row({year_exclusion_, Label(tr("年毎に除外する"), span_group_)}, true));
  return span_group_;
}

QWidget* TRuleDialog::BuildLook(QWidget* parent) {
  look_group_ = new QGroupBox(tr("表示形式"), parent);
  auto* look = Inside(new QVBoxLayout(look_group_));
  bold_ = new QCheckBox(tr("太字"), look_group_);
  italic_ = new QCheckBox(tr("斜体"), look_group_);
  look->addLayout(Row({bold_, italic_}, true));
  color_label_ = Label(tr("文字色"), look_group_);
  color_ = new TColorList(look_group_);
  color_->SetItemCount(kColorListCount, QStringLiteral("■"));
  color_->setCurrentIndex(-1);
  color_->setMinimumWidth(4 * fontMetrics().height());
  color_->DrawItem = [this](QPainter& canvas, int index, const QRect& rect, bool focused) {
    DrawColorItem(canvas, index, rect, focused);
  };
  color_value_ = new QLabel(look_group_);
  color_value_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) + 4);
  auto* color = Row({color_label_, color_, color_value_});
  color->setStretch(1, 1);
  look->addLayout(color);
  // The caption shows the rule's look; the controls inside keep their own.
  KeepStyle(bold_, true, false);
  KeepStyle(italic_, false, true);
  for (QWidget* w : std::initializer_list<QWidget*>{color_label_, color_, color_value_})
    KeepStyle(w, false, false);
  for (QWidget* w : std::initializer_list<QWidget*>{bold_, italic_, color_label_, color_value_})
    KeepTextColor(w);
  return look_group_;
}

// --- 日付の指定: months, then days ---

QGroupBox* TRuleDialog::BuildDates() {
  auto* box = new QGroupBox(tr("日付の指定"), this);
  auto* layout = Inside(new QVBoxLayout(box));
  layout->addWidget(BuildMonths(box));
  layout->addLayout(BuildDayChoice(box));
  layout->addLayout(BuildMonthEndAndBranch(box));
  layout->addLayout(BuildWeeks(box));
  layout->addLayout(BuildSolarTermAndDoyo(box));
  layout->addWidget(BuildPeriod(box));
  layout->addStretch();
  return box;
}

QWidget* TRuleDialog::BuildMonths(QWidget* parent) {
  const int line = fontMetrics().height();
  month_mode_ = new TRadioGroup(
      tr("月の指定"),
      Texts({tr("毎月"), tr("指定月"), tr("通算指定週"), tr("通算奇数週"), tr("通算偶数週")}), 3,
      parent);
  month_mode_->SetItemIndex(mmEveryMonth);
  months_ = MakeGrid(Texts({tr("１"), tr("２"), tr("３"), tr("４"), tr("５"), tr("６"), tr("７"),
                            tr("８"), tr("９"), "10", "11", "12"}),
                     12, 1, QSize(line + 6, line + 3), month_mode_);
  week_of_year_ = MakeSpin(1, kMaxWeekOfYear, 1, month_mode_);
  week_of_year_->setEnabled(false);
  old_calendar_ = new QCheckBox(tr("旧暦指定"), month_mode_);
  old_calendar_->setEnabled(false);
  auto* week =
      Row({Label(tr("通算"), month_mode_), week_of_year_, Label(tr("週目"), month_mode_)}, true);
  week->addWidget(old_calendar_);
  const int below = month_mode_->ButtonRows();
  month_mode_->Grid()->addWidget(months_, below, 0, 1, 3, Qt::AlignLeft);
  month_mode_->Grid()->addLayout(week, below + 1, 0, 1, 3);
  return month_mode_;
}

QLayout* TRuleDialog::BuildDayChoice(QWidget* parent) {
  const int line = fontMetrics().height();
  // The day choice on the left, the date type with its day grid on the right.
  day_choice_ = new TRadioGroup(
      QString(),
      Texts({tr("日付"), tr("月末"), tr("N 週目"), tr("期間"), tr("24節気"), tr("土用")}), 1,
      parent);
  day_choice_->SetItemIndex(dcDate);
  date_type_ =
      new TRadioGroup(tr("日付と支日"), Texts({tr("指定日"), tr("毎日"), tr("支日")}), 3, parent);
  date_type_->SetItemIndex(dtListedDays);
  QStringList numbers;
  for (int d = 1; d <= 31; ++d) numbers << QString::number(d);
  days_ = MakeGrid(numbers, 7, 5, QSize(line + 6, line + 3), date_type_);
  clear_days_button_ = new QPushButton(tr("日付クリア"), parent);
  clear_days_button_->setAutoDefault(false);
  date_type_->Grid()->addWidget(days_, date_type_->ButtonRows(), 0, 1, 3, Qt::AlignLeft);
  auto* choices = new QVBoxLayout;
  choices->addWidget(day_choice_);
  choices->addStretch();
  choices->addWidget(clear_days_button_);
  auto* row = new QHBoxLayout;
  row->addLayout(choices);
  row->addWidget(date_type_, 1);
  return row;
}

QLayout* TRuleDialog::BuildMonthEndAndBranch(QWidget* parent) {
  month_end_type_ = new TRadioGroup(tr("月末"), Texts({tr("月末日"), tr("最終曜日")}), 2, parent);
  month_end_type_->SetItemIndex(lcLastDay);
  branch_group_ = new QGroupBox(tr("支日"), parent);
  branch_ = new QComboBox(branch_group_);
  for (int b = 0; b < kBranchCount; ++b) branch_->addItem(BranchDayText(b));
  branch_->setCurrentIndex(0);
  branch_occurrence_ = MakeList(Texts({tr("毎回"), tr("最初"), tr("最後")}), branch_group_);
  auto* branch = Inside(new QHBoxLayout(branch_group_));
  branch->addWidget(branch_);
  branch->addWidget(branch_occurrence_);
  auto* row = new QHBoxLayout;
  row->addWidget(month_end_type_);
  row->addWidget(branch_group_);
  return row;
}

QLayout* TRuleDialog::BuildWeeks(QWidget* parent) {
  const int line = fontMetrics().height();
  const QSize cell(line + 6, line + 3);
  weeks_of_month_ = MakeGrid(Texts({"1", "2", "3", "4", "5"}), 5, 1, cell, parent);
  weekdays_ =
      MakeGrid(Texts({tr("日"), tr("月"), tr("火"), tr("水"), tr("木"), tr("金"), tr("土")}), 7, 1,
               cell, parent);
  auto* row = Row({Label(tr("週"), parent), weeks_of_month_});
  row->addSpacing(8);
  row->addWidget(Label(tr("曜日"), parent));
  row->addWidget(weekdays_);
  row->addStretch();
  return row;
}

QLayout* TRuleDialog::BuildSolarTermAndDoyo(QWidget* parent) {
  solar_term_group_ = new QGroupBox(tr("24節気"), parent);
  solar_term_ = new QComboBox(solar_term_group_);
  for (int t = 0; t < kTermCount; ++t) solar_term_->addItem(TermText(t));
  solar_term_->setCurrentIndex(0);
  solar_term_type_ =
      MakeList(Texts({tr("の日", "solar term"), tr("の前"), tr("の後")}), solar_term_group_);
  shift_days_ = MakeSpin(1, kMaxShiftDays, 1, solar_term_group_);
  auto* term = Inside(new QGridLayout(solar_term_group_));
  term->addWidget(solar_term_, 0, 0);
  term->addWidget(solar_term_type_, 0, 1);
  term->addLayout(
      Row({shift_days_, Label(tr("日", "days before or after the term"), solar_term_group_)}, true),
      1, 0, 1, 2);

  doyo_group_ = new QGroupBox(tr("土用"), parent);
  doyo_type_ = MakeList(Texts({tr("毎日"), tr("日付間隔"), tr("初日"), tr("最終日"),
                               tr("支日で指定"), tr("(未使用)"), tr("(未使用)"), tr("曜日指定")}),
                        doyo_group_);
  doyo_interval_ = MakeSpin(0, 31, 0, doyo_group_);
  auto* doyo = Inside(new QVBoxLayout(doyo_group_));
  doyo->addWidget(doyo_type_);
  doyo->addLayout(Row({doyo_interval_, Label(tr("日おき"), doyo_group_)}, true));

  auto* row = new QHBoxLayout;
  row->addWidget(solar_term_group_);
  row->addWidget(doyo_group_);
  return row;
}

QWidget* TRuleDialog::BuildPeriod(QWidget* parent) {
  period_group_ = new QGroupBox(tr("期間"), parent);
  period_from_ = MakeSpin(1, 31, 1, period_group_);
  period_days_ = MakeSpin(0, 365, 7, period_group_);
  period_number_ = MakeSpin(0, 31, 0, period_group_);
  period_type_ = MakeList(Texts({tr("日まで毎日"), tr("日おきに"), tr("の付く日"), tr("日間")}),
                          period_group_);
  auto* period = Inside(new QHBoxLayout(period_group_));
  for (QWidget* w : std::initializer_list<QWidget*>{
           period_from_, Label(tr("日から"), period_group_), period_days_,
           Label(tr("日間"), period_group_), period_number_, period_type_})
    period->addWidget(w);
  period->addStretch();
  return period_group_;
}

}  // namespace hol
