// The rule dialog: its controls, how a rule is loaded into them and written back from them, the
// enabling handlers, the look sample and the live line.
#include "app/rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "almanac/kyureki.h"
#include "almanac/solar_terms.h"
#include "app/color_list.h"
#include "app/prompts.h"
#include "app/radio_group.h"
#include "app/rule_preview.h"
#include "common/clock.h"
#include "common/errors.h"
#include "controls/color_value.h"
#include "controls/qt_text.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The largest interval and exclusion period the year fields hold (12 bits).
constexpr int32_t kMaxYearCount = 4095;
// The largest shift from a solar term that its field holds (4 bits).
constexpr int16_t kMaxShiftDays = 15;
// Week numbers of the year: days 1-7 of January are week 1, December 31 can be in week 53.
constexpr int16_t kMaxWeekOfYear = 53;
// Number of dates the live line shows.
constexpr int kPreviewCount = 3;

// A list of texts, each a QString.
QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  // Each literal is read as UTF-8, which is how the Japanese texts in this file are encoded.
  for (const char* t : texts) list << QString::fromUtf8(t);
  return list;
}

// A label with a text.
QLabel* Label(const char* text, QWidget* parent) {
  return new QLabel(QString::fromUtf8(text), parent);
}

// A selection grid of cols x rows cells of the given size in pixels, with its items.
TSelectGrid* MakeGrid(const QStringList& items, int cols, int rows, QSize cell, QWidget* parent) {
  auto* grid = new TSelectGrid(parent);
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  grid->SetItems(items);
  const int g = grid->GridLineWidth();
  // Each cell takes its own size plus one grid line, and the extra 2 pixels hold the border. For
  // example, 8 cells 20 px wide with a 1 px grid line give (20 + 1) * 8 + 2 = 170 px.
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
  // Three zeros of the current font plus a fixed margin of 26 px.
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

// Shows item `value` of a drop-down list, or no item when the list has none for it.
void Choose(QComboBox* list, uint32_t value) {
  // An index past the end of the list selects no item (-1) rather than the last one. For example,
  // code 9 in a list of 8 shows nothing. ChoiceOr then takes that field back from the loaded rule,
  // so the unknown code is not replaced.
  list->setCurrentIndex(value < static_cast<uint32_t>(list->count()) ? static_cast<int>(value)
                                                                     : -1);
}

// A row of widgets (and texts) without margins.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (QWidget* w : widgets) row->addWidget(w);
  return row;
}

// A year-month number as the two-decimal text of its field: 197404 shows 1974.04.
QString YearMonthFieldText(uint32_t ym) {
  // Used only for values too large for the edit's signed value, so the text is built here instead
  // of going through SetScaledValue.
  return QStringLiteral("%1.%2").arg(ym / 100).arg(ym % 100, 2, 10, QLatin1Char('0'));
}

// A date as 2027/01/11.
QString DateLabel(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  return QStringLiteral("%1/%2/%3")
      .arg(ymd.year, 4, 10, QLatin1Char('0'))
      .arg(ymd.month, 2, 10, QLatin1Char('0'))
      .arg(ymd.day, 2, 10, QLatin1Char('0'));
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
  // The WindowText brush of app is copied into each of the three colour groups of the widget, so a
  // palette that is later set on the parent does not recolour this widget's text.
  const QPalette app = QPalette();
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, app.brush(group, QPalette::WindowText));
  widget->setPalette(palette);
}

}  // namespace

// Holds the live line back while code changes many controls; refreshes it once at the end.
class TForm2::TBatch {
 public:
  // Batches nest through batch_depth_. Only the outermost destructor may refresh.
  explicit TBatch(TForm2& form) : form_(form) { ++form_.batch_depth_; }
  ~TBatch() {
    // The line is drawn only when a change marked it due during the batch. For example,
    // LoadNewRuleOn holds one batch and LoadDefaults a second, and the line is drawn once, when
    // LoadNewRuleOn returns.
    if (--form_.batch_depth_ == 0 && form_.line_due_) form_.RefreshRuleLine();
  }
  TBatch(const TBatch&) = delete;
  TBatch& operator=(const TBatch&) = delete;

 private:
  TForm2& form_;
};

TForm2::TForm2(TPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), preview_op_(&preview_rule_) {
  // The batch spans creation and wiring, so the line is first drawn after every control exists and
  // is connected.
  TBatch batch(*this);
  FormCreate();
  ConnectControls();
  // No handler has run yet. Marking the line due makes the batch's destructor draw it once, from
  // the controls' first values.
  line_due_ = true;
}

TForm2::~TForm2() = default;

// --- creation ---

void TForm2::FormCreate() {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(false);

  Name = new QLineEdit(this);
  Comment = new QLineEdit(this);
  auto* top = Row({Label("名称", this), Name, Label("備考", this), Comment});
  top->setStretch(1, 2);
  top->setStretch(3, 3);

  auto* attributes = new QGroupBox(QStringLiteral("属性の指定"), this);
  CreateAttributeControls(attributes);
  auto* dates = new QGroupBox(QStringLiteral("日付の指定"), this);
  CreateDateControls(dates);
  auto* columns = new QHBoxLayout;
  columns->addWidget(attributes, 0);
  columns->addWidget(dates, 1);

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setDefault(true);
  OkBtn->setAutoDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("取消し"), this);
  CancelBtn->setAutoDefault(false);
  RuleLine = new QLabel(this);
  RuleLine->setObjectName(QStringLiteral("RuleLine"));
  RuleLine->setWordWrap(true);
  RuleLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Two text lines are needed: the rule text and the 次回 line that RefreshRuleLine writes below it.
  RuleLine->setMinimumHeight(2 * fontMetrics().lineSpacing() + 4);
  RuleLine->setFrameShape(QFrame::StyledPanel);
  RuleLine->setFrameShadow(QFrame::Sunken);
  RuleLine->setMargin(2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(OkBtn, 0, Qt::AlignTop);
  bottom->addWidget(CancelBtn, 0, Qt::AlignTop);
  bottom->addSpacing(8);
  bottom->addWidget(RuleLine, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->setSpacing(4);
  // The dialog cannot be resized. It takes its size from its content.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border, sized by its content
  layout->addLayout(top);
  layout->addLayout(columns);
  layout->addLayout(bottom);

  // The dialog closes only when OkBtnClick accepts the controls. Otherwise it stays open with the
  // faulty field focused.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    if (OkBtnClick()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  Name->setFocus();
}

void TForm2::CreateAttributeControls(QGroupBox* box) {
  const int line = fontMetrics().height();
  auto* layout = Inside(new QVBoxLayout(box));

  // The kinds come from one comma-separated Shift JIS text. Their order gives the kind codes that
  // LoadRule and WriteRule use as indexes.
  Kind = MakeList(SjisToQString(KindListText()).split(QLatin1Char(',')), box);
  // No kind is shown until a rule or the defaults are loaded. OkBtnClick refuses a rule without a
  // kind.
  Kind->setCurrentIndex(-1);
  layout->addLayout(Row({Label("タイプ", box), Kind}));

  SubsWeekGroup = new QGroupBox(QStringLiteral("曜日振替"), box);
  SubsWeek = MakeGrid(Texts({"祝", "日", "月", "火", "水", "木", "金", "土"}), 8, 1,
                      QSize(line + 6, line + 6), SubsWeekGroup);
  Inside(new QHBoxLayout(SubsWeekGroup))->addWidget(SubsWeek, 0, Qt::AlignHCenter);
  layout->addWidget(SubsWeekGroup);

  SubsType =
      new TRadioGroup(QStringLiteral("振替タイプ"), Texts({"無", "後へ", "前へ", "取消"}), 4, box);
  // The defaults set here hold until LoadRule or LoadDefaults sets the controls.
  SubsType->SetItemIndex(stNone);
  layout->addWidget(SubsType);

  YearGroup = new QGroupBox(QStringLiteral("適用年月"), box);
  auto* years = Inside(new QVBoxLayout(YearGroup));
  Start = new TValueEdit(YearGroup);
  Terminate = new TValueEdit(YearGroup);
  for (TValueEdit* edit : {Start, Terminate}) {
    // Two decimal places hold the month. ReadYearMonth later reads the digits after the point as
    // the month.
    edit->SetScale(2);
    edit->SetBase(1);
    edit->SetScaledValue(0);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 10);
  }
  years->addLayout(Row({Start, Label("～", YearGroup), Terminate}));
  YearTypes = new TRadioGroup(QString(), Texts({"毎年", "偶数年", "奇数年", "間隔"}), 2, YearGroup);
  YearTypes->SetItemIndex(ytEveryYear);
  years->addWidget(YearTypes);
  YearInterval = new TValueEdit(YearGroup);
  // 2 is the interval shown when a rule is switched to 間隔 without a value of its own.
  YearInterval->SetValue(2);
  // Enabled at first: the year handler switches it only when the year type changes, so a rule
  // of every year opens with it enabled.
  YearExcept = new TValueEdit(YearGroup);
  YearExcept->SetValue(0);
  for (TValueEdit* edit : {YearInterval, YearExcept})
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10);
  auto* interval = Row({YearInterval, Label("年間隔", YearGroup)});
  interval->addStretch();
  years->addLayout(interval);
  auto* except = Row({YearExcept, Label("年毎に除外する", YearGroup)});
  except->addStretch();
  years->addLayout(except);
  layout->addWidget(YearGroup);

  CellColors = new TRadioGroup(QStringLiteral("イベント背景色"),
                               Texts({"指定無し", "イベント色", "日曜除外", "土日除外"}), 2, box);
  CellColors->SetItemIndex(bmNone);
  layout->addWidget(CellColors);

  DispFont = new QGroupBox(QStringLiteral("表示形式"), box);
  auto* look = Inside(new QVBoxLayout(DispFont));
  BoldCheck = new QCheckBox(QStringLiteral("太字"), DispFont);
  ItalicCheck = new QCheckBox(QStringLiteral("斜体"), DispFont);
  auto* styles = Row({BoldCheck, ItalicCheck});
  styles->addStretch();
  look->addLayout(styles);
  DispSample = Label("文字色", DispFont);
  ColorList = new TColorList(DispFont);
  // The items have no useful text. ColorListDrawItem paints each one as a swatch.
  ColorList->SetItemCount(kColorListCount, QStringLiteral("■"));
  ColorList->setCurrentIndex(-1);
  ColorList->setMinimumWidth(4 * line);
  // The callback paints entry index in the colour its code has for the current kind.
  ColorList->DrawItem = [this](QPainter& canvas, int index, const QRect& rect, bool focused) {
    ColorListDrawItem(canvas, index, rect, focused);
  };
  ColorVal = new QLabel(DispFont);
  ColorVal->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD")) + 4);
  auto* color = Row({DispSample, ColorList, ColorVal});
  color->setStretch(1, 1);
  look->addLayout(color);
  // The caption shows the rule's look; the controls inside keep their own.
  KeepStyle(BoldCheck, true, false);
  KeepStyle(ItalicCheck, false, true);
  for (QWidget* w : std::initializer_list<QWidget*>{DispSample, ColorList, ColorVal})
    KeepStyle(w, false, false);
  for (QWidget* w : std::initializer_list<QWidget*>{BoldCheck, ItalicCheck, DispSample, ColorVal})
    KeepTextColor(w);
  layout->addWidget(DispFont);

  DispSize = new TRadioGroup(QStringLiteral("サイズ"), Texts({"大", "中", "小", "最小"}), 4, box);
  DispSize->SetItemIndex(dsMedium);
  layout->addWidget(DispSize);
  layout->addStretch();
}

void TForm2::CreateDateControls(QGroupBox* box) {
  const int line = fontMetrics().height();
  const QSize cell(line + 6, line + 3);
  auto* layout = Inside(new QVBoxLayout(box));

  MonthGroup =
      new TRadioGroup(QStringLiteral("月の指定"),
                      Texts({"毎月", "指定月", "通算指定週", "通算奇数週", "通算偶数週"}), 3, box);
  MonthGroup->SetItemIndex(mmEveryMonth);
  MonthList =
      MakeGrid(Texts({"１", "２", "３", "４", "５", "６", "７", "８", "９", "10", "11", "12"}), 12,
               1, cell, MonthGroup);
  // Off until a week-of-year month mode is chosen. MonthGroupClick and LoadRule switch it.
  WeekNum = MakeSpin(1, kMaxWeekOfYear, 1, MonthGroup);
  WeekNum->setEnabled(false);
  QRekiCheck = new QCheckBox(QStringLiteral("旧暦指定"), MonthGroup);
  // Usable only together with the month grid (see MonthGroupClick and LoadRule).
  QRekiCheck->setEnabled(false);
  auto* week = Row({Label("通算", MonthGroup), WeekNum, Label("週目", MonthGroup)});
  week->addStretch();
  week->addWidget(QRekiCheck);
  // The month grid and the week row go into the rows below MonthGroup's radio buttons, in its own
  // grid and across its 3 columns, so they sit inside that group box.
  const int below = MonthGroup->ButtonRows();
  MonthGroup->Grid()->addWidget(MonthList, below, 0, 1, 3, Qt::AlignLeft);
  MonthGroup->Grid()->addLayout(week, below + 1, 0, 1, 3);
  layout->addWidget(MonthGroup);

  // The day choice on the left, the date type with its day grid on the right.
  DayGroup = new TRadioGroup(QString(), Texts({"日付", "月末", "N 週目", "期間", "24節気", "土用"}),
                             1, box);
  DayGroup->SetItemIndex(dcDate);
  DateType =
      new TRadioGroup(QStringLiteral("日付と支日"), Texts({"指定日", "毎日", "支日"}), 3, box);
  DateType->SetItemIndex(dtListedDays);
  QStringList days;
  for (int d = 1; d <= 31; ++d) days << QString::number(d);
  // 31 day items in a 7 x 5 grid of 35 cells. The bit of each day is taken from DayBit and written
  // into rfDayMask.
  SelectDays = MakeGrid(days, 7, 5, cell, DateType);
  ClearDay = new QPushButton(QStringLiteral("日付クリア"), box);
  ClearDay->setAutoDefault(false);
  // As with the month grid, the day grid sits below DateType's buttons inside its box.
  DateType->Grid()->addWidget(SelectDays, DateType->ButtonRows(), 0, 1, 3, Qt::AlignLeft);
  auto* choices = new QVBoxLayout;
  choices->addWidget(DayGroup);
  choices->addStretch();
  choices->addWidget(ClearDay);
  auto* day_choice = new QHBoxLayout;
  day_choice->addLayout(choices);
  day_choice->addWidget(DateType, 1);
  layout->addLayout(day_choice);

  LastType = new TRadioGroup(QStringLiteral("月末"), Texts({"月末日", "最終曜日"}), 2, box);
  LastType->SetItemIndex(lcLastDay);
  ShiGroup = new QGroupBox(QStringLiteral("支日"), box);
  ShiName = new QComboBox(ShiGroup);
  // Each name gets "の日". The list index is the branch code written into rfBranch.
  for (const std::string& branch : BranchNames())
    ShiName->addItem(SjisToQString(branch) + QStringLiteral("の日"));
  ShiName->setCurrentIndex(0);
  ShiTimes = MakeList(Texts({"毎回", "最初", "最後"}), ShiGroup);
  auto* branch = Inside(new QHBoxLayout(ShiGroup));
  branch->addWidget(ShiName);
  branch->addWidget(ShiTimes);
  auto* month_end = new QHBoxLayout;
  month_end->addWidget(LastType);
  month_end->addWidget(ShiGroup);
  layout->addLayout(month_end);

  WeekList = MakeGrid(Texts({"1", "2", "3", "4", "5"}), 5, 1, cell, box);
  WeekMask = MakeGrid(Texts({"日", "月", "火", "水", "木", "金", "土"}), 7, 1, cell, box);
  auto* weeks = Row({Label("週", box), WeekList});
  weeks->addSpacing(8);
  weeks->addWidget(Label("曜日", box));
  weeks->addWidget(WeekMask);
  weeks->addStretch();
  layout->addLayout(weeks);

  SekkiGrp = new QGroupBox(QStringLiteral("24節気"), box);
  SekkiName = new QComboBox(SekkiGrp);
  // The list index is the term number written into rfNumber.
  for (const std::string& term : TermNames()) SekkiName->addItem(SjisToQString(term));
  SekkiName->setCurrentIndex(0);
  SekkiDate = MakeList(Texts({"の日", "の前", "の後"}), SekkiGrp);
  MoveDate = MakeSpin(1, kMaxShiftDays, 1, SekkiGrp);
  auto* term = Inside(new QGridLayout(SekkiGrp));
  term->addWidget(SekkiName, 0, 0);
  term->addWidget(SekkiDate, 0, 1);
  auto* shift = Row({MoveDate, Label("日", SekkiGrp)});
  shift->addStretch();
  term->addLayout(shift, 1, 0, 1, 2);

  DoyoGrp = new QGroupBox(QStringLiteral("土用"), box);
  // The list index is the sub-type code: Choose and WriteRule use it directly. The two (未使用)
  // entries keep 曜日指定 at index 7.
  DoyoType = MakeList(Texts({"毎日", "日付間隔", "初日", "最終日", "支日で指定", "(未使用)",
                             "(未使用)", "曜日指定"}),
                      DoyoGrp);
  DoyoDate = MakeSpin(0, 31, 0, DoyoGrp);
  auto* doyo = Inside(new QVBoxLayout(DoyoGrp));
  doyo->addWidget(DoyoType);
  auto* step = Row({DoyoDate, Label("日おき", DoyoGrp)});
  step->addStretch();
  doyo->addLayout(step);
  auto* term_doyo = new QHBoxLayout;
  term_doyo->addWidget(SekkiGrp);
  term_doyo->addWidget(DoyoGrp);
  layout->addLayout(term_doyo);

  PerioGrp = new QGroupBox(QStringLiteral("期間"), box);
  DateValue = MakeSpin(1, 31, 1, PerioGrp);
  // Runs from 0 to 365 and starts at 7.
  RepDay = MakeSpin(0, 365, 7, PerioGrp);
  SubDate = MakeSpin(0, 31, 0, PerioGrp);
  RepType = MakeList(Texts({"日まで毎日", "日おきに", "の付く日", "日間"}), PerioGrp);
  auto* period = Inside(new QHBoxLayout(PerioGrp));
  for (QWidget* w : std::initializer_list<QWidget*>{DateValue, Label("日から", PerioGrp), RepDay,
                                                    Label("日間", PerioGrp), SubDate, RepType})
    period->addWidget(w);
  period->addStretch();
  layout->addWidget(PerioGrp);
  layout->addStretch();
}

void TForm2::ConnectControls() {
  // A handler runs with the live line held back, which is refreshed once when it returns.
  auto handler = [this](void (TForm2::*run)()) {
    return [this, run] {
      // ControlChanged inside the batch only marks the line due. The batch's destructor draws it
      // once, after the handler's own changes to other controls.
      TBatch batch(*this);
      (this->*run)();
      ControlChanged();
    };
  };
  auto changed = [this] { ControlChanged(); };

  connect(SubsType, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::SubsTypeClick));
  connect(YearTypes, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::YearTypesClick));
  connect(MonthGroup, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::MonthGroupClick));
  connect(DayGroup, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::DayGroupClick));
  connect(DateType, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::DateTypeClick));
  connect(LastType, &TRadioGroup::itemIndexChanged, this, handler(&TForm2::LastTypeClick));
  // These choices enable nothing, so they only refresh the line.
  for (TRadioGroup* group : {CellColors, DispSize})
    connect(group, &TRadioGroup::itemIndexChanged, this, changed);
  connect(ClearDay, &QPushButton::clicked, this, handler(&TForm2::ClearDayClick));
  connect(BoldCheck, &QCheckBox::stateChanged, this, handler(&TForm2::BoldCheckClick));
  // Both style boxes share BoldCheckClick, which sets the sample from both boxes at once.
  connect(ItalicCheck, &QCheckBox::stateChanged, this, handler(&TForm2::BoldCheckClick));
  connect(QRekiCheck, &QCheckBox::stateChanged, this, changed);
  // Only the user's choice in a drop-down list runs a handler. A new kind also changes the
  // colour of code 0, so the sample follows it.
  connect(Kind, &QComboBox::activated, this, [this] {
    TBatch batch(*this);
    KindChange();
    BoldCheckClick();
    // Repaints the list, so its swatch takes the new kind's colours.
    ColorList->update();
    ControlChanged();
  });
  connect(ColorList, &QComboBox::activated, this, handler(&TForm2::BoldCheckClick));
  // currentIndexChanged also fires when code sets an index, so a loader's changes reach the line
  // as well. The loader's batch holds them back.
  for (QComboBox* list : {Kind, static_cast<QComboBox*>(ColorList), ShiName, ShiTimes, SekkiName,
                          SekkiDate, DoyoType, RepType})
    connect(list, &QComboBox::currentIndexChanged, this, changed);
  for (QLineEdit* edit : {Name, Comment}) connect(edit, &QLineEdit::textChanged, this, changed);
  for (TValueEdit* edit : {Start, Terminate, YearInterval, YearExcept})
    connect(edit, &TValueEdit::valueChanged, this, changed);
  for (TValueSpin* spin : {WeekNum, MoveDate, DoyoDate, DateValue, RepDay, SubDate})
    connect(spin, &TValueSpin::valueChanged, this, changed);
  // The grids report only user clicks. Masks set by code are covered by the caller's own
  // ControlChanged.
  for (TSelectGrid* grid : {SubsWeek, MonthList, SelectDays, WeekList, WeekMask})
    connect(grid, &TSelectGrid::clicked, this, changed);
}

// --- loading ---

void TForm2::LoadRule(const THolidayData* rule) {
  // Without a rule, the dialog shows the defaults for today.
  if (!rule) {
    LoadDefaults(Today());
    return;
  }
  TBatch batch(*this);
  // loaded_ keeps the whole rule. WriteRule and ChoiceOr take fields back from it when no control
  // shows them.
  loaded_ = *rule;
  THolidayOp op(&loaded_);

  Name->setText(SjisToQString(op.GetText(0)));
  Comment->setText(SjisToQString(op.GetText(1)));
  Kind->setCurrentIndex(static_cast<int>(op.GetField(rfKind)));
  SubsWeek->SetMask(static_cast<int32_t>(op.GetField(rfBlockDays)));
  SubsType->SetItemIndex(static_cast<int>(op.GetField(rfSubstType)));
  // KindChange runs after the loaded block days are shown. A national holiday therefore shows
  // Sunday alone, the same mask that OK would write.
  KindChange();
  BoldCheck->setChecked(op.GetFlag(flBold));
  ItalicCheck->setChecked(op.GetFlag(flItalic));
  // A colour code with no list item shows none. ColorCode then returns the loaded code.
  Choose(ColorList, op.GetField(rfColor));
  CellColors->SetItemIndex(static_cast<int>(op.GetField(rfBackMode)));
  DispSize->SetItemIndex(static_cast<int>(op.GetField(rfSize)));

  // Values above what a signed field shows are written out digit by digit.
  for (auto [edit, field] : {std::pair{Start, rfStart}, std::pair{Terminate, rfEnd}}) {
    const uint32_t ym = op.GetField(field);
    // 999900 fits and goes through SetScaledValue. A larger unsigned value such as 4294967295 is
    // shown as the text 42949672.95.
    if (ym <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
      edit->SetScaledValue(static_cast<int32_t>(ym));
    else
      edit->setText(YearMonthFieldText(ym));
  }
  YearTypes->SetItemIndex(static_cast<int>(op.GetField(rfYearType)));
  YearInterval->SetValue(static_cast<int32_t>(op.GetField(rfYearInterval)));
  YearExcept->SetValue(static_cast<int32_t>(op.GetField(rfYearExcept)));

  // A rule for every month of the old calendar can only be shown as all twelve months ticked
  // with 旧暦指定: 毎月 has no old-calendar box, and the flag would be lost.
  uint32_t month_mode = op.GetField(rfMonthMode);
  const bool old_every_month = month_mode == mmEveryMonth && op.GetFlag(flOldCalendar);
  if (old_every_month) month_mode = mmListedMonths;
  MonthGroup->SetItemIndex(static_cast<int>(month_mode));
  // Both start disabled, and only the control of the mode shown is enabled below. 毎月 leaves both
  // off.
  MonthList->setEnabled(false);
  WeekNum->setEnabled(false);
  if (month_mode == mmListedMonths) {
    MonthList->SetMask(
        static_cast<int32_t>(old_every_month ? kAllMonths : op.GetField(rfMonthMask)));
    MonthList->setEnabled(true);
    QRekiCheck->setChecked(op.GetFlag(flOldCalendar));
  } else if (month_mode >= mmWeekOfYear) {
    WeekNum->SetValue(static_cast<int>(op.GetField(rfWeekNo)));
    WeekNum->setEnabled(true);
  }
  // The old-calendar box is usable only when the month grid is.
  QRekiCheck->setEnabled(MonthList->isEnabled());

  WeekMask->SetMask(static_cast<int32_t>(op.GetField(rfWeekdays)));
  // Without the day-mode flag the rule is a day mask. No days ticked reads as 毎日; any ticked day
  // reads as 指定日, as WriteRule writes them.
  if (!op.GetFlag(flDayMode)) {
    const uint32_t days = op.GetField(rfDayMask);
    SelectDays->SetMask(static_cast<int32_t>(days));
    DayGroup->SetItemIndex(dcDate);
    DateType->SetItemIndex(days != 0 ? dtListedDays : dtEveryDay);
  } else {
    const uint32_t sub_type = op.GetField(rfSubType);
    switch (op.GetField(rfDayMode)) {
      case dmMonthEnd:
        DayGroup->SetItemIndex(dcMonthEnd);
        if (sub_type == meLastDay) {
          LastType->SetItemIndex(lcLastDay);
        } else if (sub_type == meLastWeekday) {
          LastType->SetItemIndex(lcLastWeekday);
          WeekMask->SetMask(static_cast<int32_t>(op.GetField(rfWeekdays)));
        } else {
          // Any other sub-type falls on every day of the month.
          DayGroup->SetItemIndex(dcDate);
          DateType->SetItemIndex(dtEveryDay);
        }
        break;
      case dmNthWeek:
        DayGroup->SetItemIndex(dcNthWeek);
        // rfNumber holds a bit mask of week numbers here, not a single count.
        WeekList->SetMask(static_cast<int32_t>(op.GetField(rfNumber)));
        WeekMask->SetMask(static_cast<int32_t>(op.GetField(rfWeekdays)));
        break;
      case dmPeriod:
        DayGroup->SetItemIndex(dcPeriod);
        DateValue->SetValue(static_cast<int>(op.GetField(rfFromDay)));
        RepDay->SetValue(static_cast<int>(op.GetField(rfSpanDays)));
        SubDate->SetValue(static_cast<int>(op.GetField(rfNumber)));
        Choose(RepType, sub_type);
        break;
      case dmSolarTerm:
        DayGroup->SetItemIndex(dcSolarTerm);
        Choose(SekkiName, op.GetField(rfNumber));
        Choose(SekkiDate, sub_type);
        MoveDate->SetValue(static_cast<int>(op.GetField(rfShiftDays)));
        break;
      case dmBranch:
        DayGroup->SetItemIndex(dcDate);
        DateType->SetItemIndex(dtBranchDay);
        Choose(ShiName, op.GetField(rfBranch));
        Choose(ShiTimes, sub_type);
        break;
      case dmDoyo:
        DayGroup->SetItemIndex(dcDoyo);
        Choose(DoyoType, sub_type);
        if (sub_type == dyEveryNDays) {
          DoyoDate->SetValue(static_cast<int>(op.GetField(rfNumber)));
        } else if (sub_type == dyBranch) {
          Choose(ShiName, op.GetField(rfBranch));
          // Under 土用 the occurrence is read from rfOccurrence, not from rfSubType as for a plain
          // 支日 rule.
          Choose(ShiTimes, op.GetField(rfOccurrence));
        } else if (sub_type == dyWeekdays) {
          WeekMask->SetMask(static_cast<int32_t>(op.GetField(rfWeekdays)));
        }
        break;
      default:
        // Day modes that never fall on a day: no day choice shows them, and OK keeps them.
        DayGroup->SetItemIndex(-1);
        break;
    }
  }
  // Calling the handlers directly sets enabling and the sample from the final state, whether or
  // not the Set calls above emitted signals. MonthGroupClick is left out because its week-of-year
  // branch would clear WeekList and force N 週目, so the month enabling was set by hand above.
  DayGroupClick();
  BoldCheckClick();
  SubsTypeClick();
  ControlChanged();
}

void TForm2::LoadNewRuleOn(DateSerial date) {
  TBatch batch(*this);
  LoadDefaults(date);
  // Start shows the date's year with month 00. For example, a date in 2027 gives 202700.
  Start->SetScaledValue(DecodeDate(date).year * 100);
}

void TForm2::LoadDefaults(DateSerial date) {
  TBatch batch(*this);
  // A blank loaded_ means any field that falls back through ChoiceOr is written as in an empty
  // rule.
  loaded_ = THolidayData{};
  Name->clear();
  Comment->clear();
  Kind->setCurrentIndex(rkPeriodic);
  Terminate->SetValue(9999);  // reads back as the open end 999900
  ColorList->setCurrentIndex(0);
  // A new rule falls on the given date: 指定月 with its month ticked and 指定日 with its day ticked. For
  // example, 2027/01/11 ticks month 1 and day 11, and the period also starts on day 11.
  MonthGroup->SetItemIndex(mmListedMonths);
  DayGroup->SetItemIndex(dcDate);
  const YMD ymd = DecodeDate(date);
  DateValue->SetValue(ymd.day);
  MonthList->SetMask(static_cast<int32_t>(MonthBit(ymd.month)));
  SelectDays->SetMask(static_cast<int32_t>(DayBit(ymd.day)));
  DayGroupClick();
  BoldCheckClick();
  SubsTypeClick();
  ControlChanged();
}

// --- handlers ---

void TForm2::KindChange() {
  // Only the national-holiday kind forces the block days to Sunday. Other kinds keep what is
  // ticked.
  if (Kind->currentIndex() == rkHoliday)
    SubsWeek->SetMask(static_cast<int32_t>(WeekdayBit(wdSunday)));
}

void TForm2::SubsTypeClick() {
  // 無 substitutes nothing, so no day stays blocked.
  if (SubsType->ItemIndex() == stNone) SubsWeek->SetMask(0);
}

void TForm2::YearTypesClick() {
  // The interval is kept but is usable only for 間隔. Any change of year type resets the excluded
  // years to 0.
  YearInterval->setEnabled(YearTypes->ItemIndex() == ytInterval);
  YearExcept->SetValue(0);
}

void TForm2::MonthGroupClick() {
  const int choice = MonthGroup->ItemIndex();
  // Only 指定月 uses the month grid. Only 通算指定週 uses the week number spin box.
  MonthList->setEnabled(choice == mmListedMonths);
  QRekiCheck->setEnabled(MonthList->isEnabled());
  WeekNum->setEnabled(choice == mmWeekOfYear);
  if (choice == mmEveryMonth || choice == mmListedMonths) {
    // Month modes that name a month give the day choice back and re-enable its controls.
    DayGroup->setEnabled(true);
    DayGroupClick();
  } else if (choice >= static_cast<int>(mmWeekOfYear)) {
    // A week of the year is given by its weekdays: the day choice is fixed to "N 週目" over
    // all the weeks of the month.
    DayGroup->setEnabled(false);
    DayGroup->SetItemIndex(dcNthWeek);
    WeekList->SetMask(0);
    WeekList->setEnabled(false);
    WeekMask->setEnabled(true);
  }
}

void TForm2::DayGroupClick() {
  // Everything is switched off first. The switch then only turns back on the controls of the
  // chosen day kind, and -1 leaves everything off.
  DateType->setEnabled(false);
  SelectDays->setEnabled(false);
  ClearDay->setEnabled(false);
  LastType->setEnabled(false);
  WeekList->setEnabled(false);
  WeekMask->setEnabled(false);
  for (QGroupBox* group : {ShiGroup, PerioGrp, SekkiGrp, DoyoGrp}) SetGroupEnabled(group, false);
  switch (DayGroup->ItemIndex()) {
    case dcDate:
      DateType->setEnabled(true);
      // DateTypeClick narrows which 日付 controls are on.
      DateTypeClick();
      break;
    case dcMonthEnd:
      LastType->setEnabled(true);
      LastTypeClick();
      break;
    case dcNthWeek:
      WeekList->setEnabled(true);
      WeekMask->setEnabled(true);
      break;
    case dcPeriod:
      SetGroupEnabled(PerioGrp, true);
      // The period also takes weekdays, used by a period sub-type that lists weekdays (see
      // WriteRule).
      WeekMask->setEnabled(true);
      break;
    case dcSolarTerm: SetGroupEnabled(SekkiGrp, true); break;
    case dcDoyo:
      SetGroupEnabled(DoyoGrp, true);
      // 土用 also opens the branch group, which its 支日で指定 sub-type reads.
      SetGroupEnabled(ShiGroup, true);
      break;
    default: break;
  }
}

void TForm2::DateTypeClick() {
  const int choice = DateType->ItemIndex();
  SelectDays->setEnabled(choice == dtListedDays);
  ClearDay->setEnabled(SelectDays->isEnabled());
  SetGroupEnabled(ShiGroup, choice == dtBranchDay);
  // The weekday grid is on only for 毎日 and 支日.
  WeekMask->setEnabled(choice == dtEveryDay || choice == dtBranchDay);
}

void TForm2::LastTypeClick() { WeekMask->setEnabled(LastType->ItemIndex() == lcLastWeekday); }

void TForm2::ClearDayClick() { SelectDays->SetMask(0); }

void TForm2::BoldCheckClick() {
  QFont font = DispFont->font();
  font.setBold(BoldCheck->isChecked());
  font.setItalic(ItalicCheck->isChecked());
  DispFont->setFont(font);
  // While no kind is chosen, kind 0 is used. The hex text keeps the low 24 bits: a colour of
  // 0x12ABCDEF shows #ABCDEF.
  const uint32_t color = EventTextColor(std::max(0, Kind->currentIndex()), ColorCode());
  QPalette palette = DispFont->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  DispFont->setPalette(palette);
  ColorVal->setText(
      QStringLiteral("#%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper());
}

void TForm2::ColorListDrawItem(QPainter& canvas, int index, const QRect& rect, bool focused) {
  // The brush is restored at the end because drawing the focus frame clears it.
  const QBrush previous = canvas.brush();
  canvas.fillRect(rect, ToQColor(clWindow));
  if (focused) {
    canvas.setPen(ToQColor(clHighlight));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  const uint32_t color =
      EventTextColor(std::max(0, Kind->currentIndex()), static_cast<uint32_t>(index));
  // The swatch is inset by 1 px, so the focus frame shows in the window-coloured margin around it.
  canvas.fillRect(rect.adjusted(1, 1, -1, -1), ToQColor(color));
  canvas.setBrush(previous);
}

void TForm2::SetGroupEnabled(QGroupBox* group, bool on) {
  group->setEnabled(on);
  // Only direct children are switched. Widgets nested further keep the state they have.
  for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->setEnabled(on);
}

// --- writing ---

uint32_t TForm2::ChoiceOr(const QComboBox* list, int field) const {
  // An index of -1 means the loaded code had no item (see Choose). The field then comes from the
  // loaded rule, so an unknown code survives OK.
  if (list->currentIndex() >= 0) return static_cast<uint32_t>(list->currentIndex());
  // The copy gives THolidayOp a rule that is not const, from inside this const method.
  THolidayData loaded = loaded_;
  return THolidayOp(&loaded).GetField(field);
}

uint32_t TForm2::ColorCode() const { return ChoiceOr(ColorList, rfColor); }

namespace {

// Reads a year-month field: digits, a point and two month digits (2000.04), or a year alone.
// False with a message naming the field when the text is no year-month a rule can hold.
bool ReadYearMonth(const QString& text, const QString& field, uint32_t& value, QString& message) {
  // An empty field reads as 0, the same as a year of 0.
  const QString t = text.isEmpty() ? QStringLiteral("0") : text;
  const qsizetype point = t.indexOf(u'.');
  const QString year = point < 0 ? t : t.left(point);
  QString month = point < 0 ? QString() : t.mid(point + 1);
  // More than two digits after the point are refused. For example, 2000.123.
  if (month.size() > 2) {
    message = QStringLiteral("「%1」の月は小数点以下 2 桁 (00～12) で入力してください").arg(field);
    return false;
  }
  while (month.size() < 2) month.append(u'0');  // 2000.4 is read as month 40, as typed
  bool ok = true;
  qulonglong years = 0;
  // A year longer than 10 digits is refused before parsing. A shorter one fits in 64 bits, and its
  // product with 100 is checked below. The largest year-month accepted is 4294967212, which is
  // year 42949672 with month 12.
  if (year.size() > 10)
    ok = false;  // more than any year-month of 32 bits
  else if (!year.isEmpty())
    years = year.toULongLong(&ok);
  // 2000.04 gives 2000 * 100 + 4 = 200004. A year alone such as 2000 gives 200000.
  const uint64_t ym = uint64_t{years} * 100 + month.toUInt();
  if (!ok || ym > std::numeric_limits<uint32_t>::max()) {
    message = QStringLiteral("「%1」の値が大きすぎます").arg(field);
    return false;
  }
  // Month 00 is accepted, as in the year-only form.
  if (ym % 100 > 12) {
    message = QStringLiteral("「%1」の月は 00 から 12 で入力してください (例: 2000.04)").arg(field);
    return false;
  }
  value = static_cast<uint32_t>(ym);
  return true;
}

// Reads a count of years: a whole number from 0 to max. False with a message naming the field.
bool ReadYearCount(const TValueEdit& edit, const QString& field, int32_t max, uint32_t& value,
                   QString& message) {
  int32_t n = -1;
  // A fraction such as 2.5 is refused before the edit is asked for its value.
  if (!edit.text().contains(u'.')) {
    try {
      n = edit.Value();
    } catch (const EConvertError&) {
      n = -1;
    }
  }
  if (n < 0 || n > max) {
    message =
        QStringLiteral("「%1」には 0 から %2 までの整数を入力してください").arg(field).arg(max);
    return false;
  }
  value = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

// The checks run in the order of the controls, and the first failure is returned with its field.
// op is not touched until every check passes.
std::optional<TForm2::TRuleProblem> TForm2::WriteRule(THolidayOp& op) const {
  QString message;
  uint32_t start = 0, end = 0, interval = 0, except = 0;
  if (!ReadYearMonth(Start->text(), QStringLiteral("適用開始年月"), start, message))
    return TRuleProblem{Start, message};
  if (!ReadYearMonth(Terminate->text(), QStringLiteral("適用終了年月"), end, message))
    return TRuleProblem{Terminate, message};
  if (!ReadYearCount(*YearInterval, QStringLiteral("年間隔"), kMaxYearCount, interval, message))
    return TRuleProblem{YearInterval, message};
  if (!ReadYearCount(*YearExcept, QStringLiteral("除外年数"), kMaxYearCount, except, message))
    return TRuleProblem{YearExcept, message};
  const int month_mode = MonthGroup->ItemIndex();
  // 指定月 with no month ticked is refused. 毎月 writes all twelve months below.
  if (month_mode == mmListedMonths && MonthList->GetMask() == 0)
    return TRuleProblem{MonthList, QStringLiteral("月を選択してください")};
  // Name and comment must convert to CP932. The message joins the field's name with
  // Cp932FailureText.
  const TCp932Conversion name = QStringToCp932(Name->text());
  if (!name.Text)
    return TRuleProblem{Name, QStringLiteral("名称の") + Cp932FailureText(name.Failure)};
  const TCp932Conversion comment = QStringToCp932(Comment->text());
  if (!comment.Text)
    return TRuleProblem{Comment, QStringLiteral("備考の") + Cp932FailureText(comment.Failure)};

  // The rule is cleared before any field is set. Every field below is then taken from the controls
  // or from the loaded rule.
  op.ClearRule();
  op.SetText(0, *name.Text);
  op.SetText(1, *comment.Text);
  op.SetField(rfKind, static_cast<uint32_t>(Kind->currentIndex()));
  op.SetField(rfBlockDays, static_cast<uint32_t>(SubsWeek->GetMask()));
  op.SetField(rfSubstType, static_cast<uint32_t>(SubsType->ItemIndex()));
  op.SetFlag(flBold, BoldCheck->isChecked());
  op.SetFlag(flItalic, ItalicCheck->isChecked());
  op.SetField(rfColor, ColorCode());
  op.SetField(rfBackMode, static_cast<uint32_t>(CellColors->ItemIndex()));
  op.SetField(rfSize, static_cast<uint32_t>(DispSize->ItemIndex()));
  op.SetField(rfStart, start);
  op.SetField(rfEnd, end);
  op.SetField(rfYearType, static_cast<uint32_t>(YearTypes->ItemIndex()));
  op.SetField(rfYearInterval, interval);
  op.SetField(rfYearExcept, except);

  op.SetField(rfMonthMode, static_cast<uint32_t>(month_mode));
  if (month_mode == mmEveryMonth) {
    // 毎月 is stored with every month in the mask.
    op.SetField(rfMonthMask, kAllMonths);
  } else if (month_mode == mmListedMonths) {
    // All twelve months read back as 毎月: the same rule.
    op.SetField(rfMonthMask, static_cast<uint32_t>(MonthList->GetMask()));
    op.SetFlag(flOldCalendar, QRekiCheck->isChecked());
  } else if (month_mode == mmWeekOfYear) {
    op.SetField(rfWeekNo, static_cast<uint32_t>(WeekNum->Value()));
  }

  const int day_choice = DayGroup->ItemIndex();
  const int date_type = DateType->ItemIndex();
  if (day_choice < 0) {
    // A day mode no choice shows: kept as loaded.
    THolidayData loaded = loaded_;
    THolidayOp before(&loaded);
    op.SetFlag(flDayMode, before.GetFlag(flDayMode));
    op.SetField(rfDayMask, before.GetField(rfDayMask));
    op.SetField(rfWeekdays, before.GetField(rfWeekdays));
    return std::nullopt;
  }
  // The day-mode flag is off only for 指定日 and 毎日, the two kinds a day mask holds. 毎日 is the mask
  // 0, as LoadRule reads it back.
  op.SetFlag(flDayMode,
             !(day_choice == dcDate && (date_type == dtListedDays || date_type == dtEveryDay)));
  // The weekday mask is read once and written only by the day kinds that use it.
  const auto weekdays = static_cast<uint32_t>(WeekMask->GetMask());
  switch (day_choice) {
    case dcDate:
      if (date_type == dtListedDays) {
        op.SetField(rfDayMask, static_cast<uint32_t>(SelectDays->GetMask()));
      } else if (date_type == dtEveryDay) {
        op.SetField(rfDayMask, 0);
      } else {
        op.SetField(rfDayMode, dmBranch);
        op.SetField(rfBranch, ChoiceOr(ShiName, rfBranch));
        op.SetField(rfSubType, ChoiceOr(ShiTimes, rfSubType));
      }
      break;
    case dcMonthEnd:
      op.SetField(rfDayMode, dmMonthEnd);
      if (LastType->ItemIndex() == lcLastWeekday) {
        // Any other LastType choice is written as the last day of the month.
        op.SetField(rfSubType, meLastWeekday);
        op.SetField(rfWeekdays, weekdays);
      } else {
        op.SetField(rfSubType, meLastDay);
      }
      break;
    case dcNthWeek:
      op.SetField(rfDayMode, dmNthWeek);
      op.SetField(rfNumber, static_cast<uint32_t>(WeekList->GetMask()));
      op.SetField(rfWeekdays, weekdays);
      break;
    case dcPeriod: {
      op.SetField(rfDayMode, dmPeriod);
      op.SetField(rfFromDay, static_cast<uint32_t>(DateValue->Value()));
      op.SetField(rfSpanDays, static_cast<uint32_t>(RepDay->Value()));
      op.SetField(rfNumber, static_cast<uint32_t>(SubDate->Value()));
      const uint32_t sub_type = ChoiceOr(RepType, rfSubType);
      op.SetField(rfSubType, sub_type);
      // A period of listed weekdays (from a file) keeps its weekdays.
      if (sub_type == ptWeekdays) op.SetField(rfWeekdays, weekdays);
      break;
    }
    case dcSolarTerm:
      op.SetField(rfDayMode, dmSolarTerm);
      op.SetField(rfNumber, ChoiceOr(SekkiName, rfNumber));
      op.SetField(rfSubType, ChoiceOr(SekkiDate, rfSubType));
      op.SetField(rfShiftDays, static_cast<uint32_t>(MoveDate->Value()));
      break;
    case dcDoyo: {
      op.SetField(rfDayMode, dmDoyo);
      const uint32_t sub_type = ChoiceOr(DoyoType, rfSubType);
      op.SetField(rfSubType, sub_type);
      if (sub_type == dyEveryNDays) {
        op.SetField(rfNumber, static_cast<uint32_t>(DoyoDate->Value()));
      } else if (sub_type == dyBranch) {
        op.SetField(rfBranch, ChoiceOr(ShiName, rfBranch));
        op.SetField(rfOccurrence, ChoiceOr(ShiTimes, rfOccurrence));
      } else if (sub_type == dyWeekdays) {
        op.SetField(rfWeekdays, weekdays);
      }
      break;
    }
    default: break;
  }
  return std::nullopt;
}

bool TForm2::OkBtnClick() {
  // The cheap checks come first, so no field is written for a rule with no name or kind.
  if (Name->text().trimmed().isEmpty()) {
    Refuse(Name, QStringLiteral("名称を入力してください"));
    return false;
  }
  if (Kind->currentIndex() < 0) {
    Refuse(Kind, QStringLiteral("タイプを選択してください"));
    return false;
  }
  // The batch holds back the refreshes caused by the SubsWeek changes below until OK has finished.
  TBatch batch(*this);
  SubsTypeClick();  // "無" blocks no day ...
  KindChange();     // ... and a national holiday blocks Sundays only
  // The rule is built on a copy and stored only when WriteRule succeeds. A refused OK therefore
  // leaves work_record_ unchanged.
  THolidayData rule = work_record_;
  THolidayOp op(&rule);
  if (const auto problem = WriteRule(op)) {
    Refuse(problem->Field, problem->Message);
    return false;
  }
  work_record_ = std::move(rule);
  return true;
}

void TForm2::Refuse(QWidget* field, const QString& message) {
  prompts_.ShowError(this, message);
  field->setFocus();
  // The text of a line edit is selected, so the correction can be typed over it.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

// --- the live line ---

void TForm2::ControlChanged() {
  // Inside a batch this only marks the line due. The outermost TBatch draws it.
  line_due_ = true;
  if (batch_depth_ == 0) RefreshRuleLine();
}

void TForm2::RefreshRuleLine() {
  line_due_ = false;
  // The preview writes into its own rule, preview_op_, and never into work_record_. While the
  // controls fail a check, the line shows that check's message instead of dates.
  if (const auto problem = WriteRule(preview_op_)) {
    RuleLine->setText(problem->Message);
    return;
  }
  QString next;
  const DateSerial today = Today();
  // At most kPreviewCount dates are listed, from today up to kPreviewYears years later, joined as
  // "2027/01/11, 2027/02/11".
  for (DateSerial date :
       NextDates(preview_op_, today, YearsLater(today, kPreviewYears), kPreviewCount)) {
    if (!next.isEmpty()) next += QStringLiteral(", ");
    next += DateLabel(date);
  }
  // With no date in that span, the line says so instead of staying empty.
  if (next.isEmpty()) next = QStringLiteral("%1 年以内にありません").arg(kPreviewYears);
  // The rule's own text from DateText comes first, with the next dates on the second line.
  RuleLine->setText(SjisToQString(preview_op_.DateText()) + QStringLiteral("\n次回: ") + next);
}

}  // namespace hol
