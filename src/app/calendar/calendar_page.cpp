// The calendar page: tool bar, set-up strips and the month grid with the day cells drawn here.
#include "app/calendar/calendar_page.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calendar/direct_date.h"
#include "app/document/rule_document.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_images.h"
#include "app/texts/app_texts.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/button_list.h"
#include "controls/color_value.h"
#include "controls/diary.h"
#include "controls/name_texts.h"
#include "controls/qt_font.h"
#include "controls/qt_text.h"
#include "controls/year_view.h"
#include "rules/calendar_look.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "rules/rule_names.h"

namespace hol {
namespace {

// The tool bar's buttons.
constexpr int kToolButtonWidth = 35;
// Fixed size of every icon button on the bar: the set-up and week-start buttons and the print, PDF
// and four move buttons are 35 x 20, and the year button takes this height with 35 as its least
// width.
constexpr int kToolButtonHeight = 20;
// Only the date button's starting width: FitDateButton later sets it from the bar's own width,
// never below the button's minimum size hint.
constexpr int kTodayButtonWidth = 124;
// Width of each empty Spacer that parts the groups of the bar: the view buttons, the check boxes,
// print and PDF, and the month moves.
constexpr int kSeparatorWidth = 8;

// Images of the tool bar, as numbered in the image resource.
enum TToolImage {
  // PageToolImage turns each number into the resource name calendar/<number>; 2 and 3 are not
  // named here, and print and PDF use named images of their own.
  imPrevMonth = 0,
  imNextMonth = 1,
  imPrevYear = 4,
  imNextYear = 5,
  imWeekStart = 6,
  imSetup = 7,
};

// The data of the direct-input item of JumpMenu (the others hold a year or a month).
constexpr int kDirectInputItem = -1;
// Years before and after the displayed one in JumpMenu.
constexpr int kMenuYears = 5;

// Ids of the colour strip.
enum TColourButton {
  // Ids 0 to 6 index WeekdayCellColors directly, so this range keeps the order Sunday .. Saturday
  // of the strip's first seven labels.
  cbSunday = 0,  // .. cbSaturday = 6
  cbSaturday = 6,
  cbWeekdays = 7,
  cbToday = 8,
  cbDayOff = 9,
  cbHoliday = 10,
  cbMark = 11,
};

// Ids of the font strip.
enum TFontButton {
  // The ids are the positions of the font strip's labels as set in BuildSetupPanel, from フォント at 0
  // to イベント at 10.
  fbGrid = 0,
  fbAllRokuyo = 1,
  fbFirstRokuyo = 2,  // .. 7: the six rokuyo fonts
  fbLastRokuyo = 7,
  fbTerm = 8,
  fbDate = 9,
  fbEvent = 10,
};

// The tool-bar image of an index, drawn from its 12 x 12 vector picture.
QIcon PageToolImage(int index) { return ToolImage(QStringLiteral("calendar/%1").arg(index), 12); }

// The number an action holds as its data (a weekday, a year or a month); 0 without an action.
int ValueOf(const QAction* action) { return action ? action->data().toInt() : 0; }

// The object names of the week menu's items, Sunday first.
constexpr std::array<const char*, kWeekdayCount> kWeekStartNames = {
    "WeekStartSunday",   "WeekStartMonday", "WeekStartTuesday", "WeekStartWednesday",
    "WeekStartThursday", "WeekStartFriday", "WeekStartSaturday"};

// A width of empty space on the tool bar.
QWidget* Spacer(QWidget* parent, int width) {
  // The parent owns the spacer; only its width is fixed, so its height follows the bar's.
  auto* spacer = new QWidget(parent);
  spacer->setFixedWidth(width);
  return spacer;
}

}  // namespace

// cells_ draws the screen cells from the same holidays and the same look, so a colour or font
// changed in look_ shows on the next paint without copying anything.
TCalendarPage::TCalendarPage(const THolidays& holidays, TCalendarLook& look, TPrompts& prompts,
                             QWidget* parent)
    : QWidget(parent), holidays_(holidays), look_(look), prompts_(prompts), cells_(holidays, look) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildDiary();  // the tool bar's commands act on the grid
  BuildYearView();
  BuildToolBar();
  BuildSetupPanel();
  layout->addWidget(toolbar_);
  layout->addWidget(panel_);
  // Only the views take the spare height (stretch 1); the tool bar and the set-up strips keep
  // their own heights.
  layout->addWidget(views_, 1);
}

TCalendarPage::~TCalendarPage() {
  // The grid is destroyed with the page's children; it must not draw through a page that is
  // already half gone (its signals end with the page's connections).
  diary_->OnDrawCell = nullptr;
}

void TCalendarPage::BuildDiary() {
  diary_ = new TDiary(this);
  diary_->setObjectName(QStringLiteral("MonthGrid"));
  diary_->SetAutoChange(false);
  diary_->SetHolidayColor(RGB(255, 204, 204));
  diary_->SetEventColor(RGB(0, 0, 255));
  diary_->SetTodayColor(RGB(0, 255, 255));
  diary_->SetReadOnly(true);
  diary_->SetStartOfWeek(0);
  // Every day cell of the grid is painted by DrawDayCell, which reads the check boxes at paint
  // time, so a changed box shows on the next repaint.
  diary_->OnDrawCell = [this](QObject*, DateSerial date, bool this_month, QPainter& painter,
                              const QRect& rect) { DrawDayCell(painter, date, this_month, rect); };
  // Each month change rebuilds the jump menu around the new year and refreshes the date caption
  // through MonthShown.
  connect(diary_, &TDiary::monthChanged, this, [this] { MonthShown(); });
  connect(diary_, &TDiary::clicked, this, [this] { DayClicked(); });
  connect(diary_, &TDiary::doubleClicked, this, [this] { DayDoubleClicked(); });
  // The filter lets eventFilter refresh the day's hint just before a tool tip appears.
  diary_->installEventFilter(this);
}

// The action is added to the grid, so its shortcut fires only while the grid has the focus;
// BuildToolBar adds the same action to the bar to get its button. For example years -1, months 0
// moves back one year.
QAction* TCalendarPage::AddMoveButton(int image, int years, int months, const QString& hint,
                                      const QKeySequence& key) {
  auto* action = new QAction(PageToolImage(image), hint, this);
  action->setToolTip(hint);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WidgetShortcut);  // while the grid has the focus
  diary_->addAction(action);
  connect(action, &QAction::triggered, this, [this, years, months] { StepMonths(years, months); });
  return action;
}

void TCalendarPage::BuildToolBar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("CalendarToolBar"));
  toolbar_->setIconSize(QSize(12, 12));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  // A right click anywhere on the bar opens the jump menu, as connected at the end of this method.
  toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);

  // Set-up mode.
  auto* setup = new QAction(PageToolImage(imSetup), tr("色とフォントの設定"), this);
  setup->setCheckable(true);
  connect(setup, &QAction::toggled, this, [this] { ShowSetup(); });
  // ShowSetup reads the checked state back from this button, whose default action is the checkable
  // set-up action.
  setup_button_ = new QToolButton(toolbar_);
  setup_button_->setDefaultAction(setup);
  setup_button_->setAutoRaise(true);
  toolbar_->addWidget(setup_button_);

  // First day of the week: the face steps it, the arrow opens the week menu.
  week_menu_ = new QMenu(this);
  week_menu_->setObjectName(QStringLiteral("WeekMenu"));
  // The exclusive group keeps one weekday checked; Sunday starts checked to match
  // SetStartOfWeek(0) in BuildDiary.
  auto* week_group = new QActionGroup(this);
  week_group->setExclusive(true);
  for (int weekday = 0; weekday < kWeekdayCount; ++weekday) {
    QAction* item = week_menu_->addAction(WeekdayText(weekday));
    item->setObjectName(QString::fromLatin1(kWeekStartNames[static_cast<size_t>(weekday)]));
    item->setCheckable(true);
    item->setData(weekday);
    item->setChecked(weekday == 0);
    week_group->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { WeekStartChosen(item); });
    // Kept by weekday so NextWeekStart can check the item of the day it steps to.
    week_items_[static_cast<size_t>(weekday)] = item;
  }
  auto* week = new QAction(PageToolImage(imWeekStart), tr("週の始まり"), this);
  connect(week, &QAction::triggered, this, [this] { NextWeekStart(); });
  week_start_button_ = new QToolButton(toolbar_);
  week_start_button_->setDefaultAction(week);
  week_start_button_->setMenu(week_menu_);
  // The face of the button runs NextWeekStart; only the arrow opens the menu.
  week_start_button_->setPopupMode(QToolButton::MenuButtonPopup);
  week_start_button_->setAutoRaise(true);
  toolbar_->addWidget(week_start_button_);

  // The year view or the month grid.
  auto* year_button = new QToolButton(toolbar_);
  year_button->setObjectName(QStringLiteral("YearViewButton"));
  year_button->setDefaultAction(year_view_);
  year_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  year_button->setAutoRaise(true);
  toolbar_->addWidget(year_button);

  for (QToolButton* button : {setup_button_, week_start_button_})
    button->setFixedSize(kToolButtonWidth, kToolButtonHeight);
  year_button->setFixedHeight(kToolButtonHeight);  // as wide as its word needs
  year_button->setMinimumWidth(kToolButtonWidth);

  toolbar_->addWidget(Spacer(toolbar_, kSeparatorWidth));
  rokuyo_box_ = new QCheckBox(tr("六曜"), toolbar_);
  rokuyo_box_->setChecked(true);
  // Each box changes which lines CellLines hands to the day cells; CellLinesChanged repaints the
  // grid at once.
  connect(rokuyo_box_, &QCheckBox::clicked, this, [this] { CellLinesChanged(); });
  toolbar_->addWidget(rokuyo_box_);
  terms_box_ = new QCheckBox(tr("24節気"), toolbar_);
  terms_box_->setChecked(true);
  connect(terms_box_, &QCheckBox::clicked, this, [this] { CellLinesChanged(); });
  toolbar_->addWidget(terms_box_);
  seasonal_box_ = new QCheckBox(tr("雑節"), toolbar_);
  seasonal_box_->setChecked(false);
  // Toggled, not clicked: the settings set it at start-up too.
  connect(seasonal_box_, &QCheckBox::toggled, this, [this] { CellLinesChanged(); });
  toolbar_->addWidget(seasonal_box_);
  toolbar_->addWidget(Spacer(toolbar_, kSeparatorWidth));

  // The shown month on paper; Ctrl+P works wherever the window has the focus.
  print_ = new QAction(ToolImage(QStringLiteral("calendar/print"), 12), tr("印刷..."), this);
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  print_->setShortcutContext(Qt::WindowShortcut);
  print_->setToolTip(tr("表示中の月を印刷 (Ctrl+P)"));
  // The view on show decides: the year view prints or saves the year, the month grid the month.
  connect(print_, &QAction::triggered, this,
          [this] { YearViewShown() ? PrintYear() : PrintMonth(); });
  pdf_ = new QAction(ToolImage(QStringLiteral("calendar/pdf"), 12), tr("PDFに保存..."), this);
  pdf_->setToolTip(tr("表示中の月をPDFに保存"));
  connect(pdf_, &QAction::triggered, this,
          [this] { YearViewShown() ? SaveYearAsPdf() : SaveMonthAsPdf(); });
  toolbar_->addAction(print_);
  toolbar_->addAction(pdf_);
  // widgetForAction gives the button the bar made for the action, so print and PDF get the same
  // size as the other icon buttons.
  for (QAction* paper : {print_, pdf_})
    toolbar_->widgetForAction(paper)->setFixedSize(kToolButtonWidth, kToolButtonHeight);
  toolbar_->addWidget(Spacer(toolbar_, kSeparatorWidth));

  // Moving between months and years; the keys work while the grid has the focus.
  prev_year_ =
      AddMoveButton(imPrevYear, -1, 0, tr("前年"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  prev_month_ = AddMoveButton(imPrevMonth, 0, -1, tr("前月"), QKeySequence(Qt::Key_PageUp));
  next_month_ = AddMoveButton(imNextMonth, 0, 1, tr("次月"), QKeySequence(Qt::Key_PageDown));
  next_year_ =
      AddMoveButton(imNextYear, 1, 0, tr("次年"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));

  // Home jumps to today while the grid has the focus; the same action is the date button's default
  // action, so clicking the date does the same.
  today_ = new QAction(tr("今日の日付"), this);
  today_->setToolTip(tr("今日の日付に移動"));
  today_->setShortcut(QKeySequence(Qt::Key_Home));
  today_->setShortcutContext(Qt::WidgetShortcut);
  diary_->addAction(today_);
  connect(today_, &QAction::triggered, this, [this] { GoToToday(); });
  date_button_ = new QToolButton(toolbar_);
  date_button_->setObjectName(QStringLiteral("DateButton"));
  date_button_->setDefaultAction(today_);
  date_button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  date_button_->setAutoRaise(true);
  date_button_->setAutoFillBackground(true);
  // The date and the era label share this 19-pixel bold font so they read as one caption.
  QFont today_font = ToQFont(TFontSpec::Default());
  today_font.setPixelSize(19);
  today_font.setBold(true);
  date_button_->setFont(today_font);
  date_button_->setFixedWidth(kTodayButtonWidth);

  toolbar_->addAction(prev_year_);
  toolbar_->addAction(prev_month_);
  toolbar_->addWidget(date_button_);
  era_label_ = new QLabel(toolbar_);
  era_label_->setObjectName(QStringLiteral("EraLabel"));
  era_label_->setFont(today_font);
  era_label_->setContentsMargins(0, 0, 4, 0);
  // The bar's item is kept because FitDateButton asks whether the item, not the label, is visible.
  era_label_item_ = toolbar_->addWidget(era_label_);
  toolbar_->addAction(next_month_);
  toolbar_->addAction(next_year_);
  for (QAction* move : {prev_year_, prev_month_, next_month_, next_year_})
    toolbar_->widgetForAction(move)->setFixedSize(kToolButtonWidth, kToolButtonHeight);

  // The menu of years and months; before the first month change it offers nothing to choose.
  jump_menu_ = new QMenu(this);
  jump_menu_->setObjectName(QStringLiteral("JumpMenu"));
  jump_menu_->addSeparator();
  jump_menu_->addAction(tr("指定する"));
  // The position comes in the bar's coordinates and is mapped to the screen for popup.
  connect(toolbar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { jump_menu_->popup(toolbar_->mapToGlobal(pos)); });

  // Resizes, shows and layout requests of the bar all refit the date button in eventFilter.
  toolbar_->installEventFilter(this);
}

void TCalendarPage::BuildSetupPanel() {
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("SetupPanel"));
  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  colour_strip_ = new TButtonList(panel_);
  colour_strip_->setObjectName(QStringLiteral("ColourStrip"));
  colour_strip_->SetStyle(tbsButton);
  colour_strip_->SetButtonAlign(baHorizontal);
  colour_strip_->SetItems({tr("日"), tr("月"), tr("火"), tr("水"), tr("木"), tr("金"), tr("土"),
                           tr("平日"), tr("今日"), tr("休日"), tr("祝日"), tr("ﾏｰｸ")});
  connect(colour_strip_, &TButtonList::buttonClicked, this,
          [this](int id, bool) { ColourButtonClicked(id); });

  font_strip_ = new TButtonList(panel_);
  font_strip_->setObjectName(QStringLiteral("FontStrip"));
  font_strip_->SetStyle(tbsButton);
  font_strip_->SetButtonAlign(baHorizontal);
  font_strip_->SetItems({tr("フォント"), tr("【六曜】"), tr("先勝"), tr("友引"), tr("先負"),
                         tr("仏滅"), tr("大安"), tr("赤口"), tr("24節気"), tr("日付"),
                         tr("イベント")});
  connect(font_strip_, &TButtonList::buttonClicked, this,
          [this](int id, bool) { FontButtonClicked(id); });

  for (TButtonList* strip : {colour_strip_, font_strip_}) {
    // The strips keep their natural height so the grid below does not lose more space than they
    // need.
    strip->setFixedHeight(strip->sizeHint().height());
    layout->addWidget(strip);
  }
  // Hidden until the set-up button is checked.
  panel_->setVisible(false);
}

// --- drawing -----------------------------------------------------------------------------------

void TCalendarPage::DrawDayCell(QPainter& painter, DateSerial date, bool this_month,
                                const QRect& rect) {
  // The current check boxes decide which of rokuyo, solar-term and seasonal lines the cell gets.
  cells_.Draw(painter, date, this_month, rect, CellLines());
}

TCellLines TCalendarPage::CellLines() const {
  return TCellLines{rokuyo_box_->isChecked(), terms_box_->isChecked(), seasonal_box_->isChecked()};
}

// update only schedules a paint, so several calls in a row paint both views once.
void TCalendarPage::RepaintCalendar() {
  diary_->update();
  year_->update();
}

// After every kind of change to the document's rows, whether reset, inserted, removed, changed or
// moved, both views are repainted.
void TCalendarPage::Follow(const TRuleDocument& document) {
  const auto repaint = [this] { RepaintCalendar(); };
  connect(&document, &TRuleDocument::rulesReset, this, repaint);
  connect(&document, &TRuleDocument::rowsInserted, this, repaint);
  connect(&document, &TRuleDocument::rowsRemoved, this, repaint);
  connect(&document, &TRuleDocument::rowsChanged, this, repaint);
  connect(&document, &TRuleDocument::rowMoved, this, repaint);
}

// --- month and date ----------------------------------------------------------------------------

void TCalendarPage::MonthShown() {
  const int year = diary_->Year();
  ShowDateCaption();

  // The items may be running their own handler (a year chosen here changes the month): they go
  // once control is back in the event loop.
  for (QAction* old : jump_menu_->actions()) {
    jump_menu_->removeAction(old);
    if (old->parent() == jump_menu_) old->deleteLater();  // a submenu takes its own item
  }
  // The previous year's submenu is no longer an action of the menu but still its child, so it is
  // found and removed here, later for the same reason.
  for (QMenu* sub : jump_menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
    sub->deleteLater();

  // Eleven entries around the shown year, for example 2019 .. 2029 for 2024; the shown year alone
  // is a submenu of its twelve months, with the shown month checked.
  for (int i = -kMenuYears; i <= kMenuYears; ++i) {
    const int y = year + i;
    const QString caption = tr("%1年").arg(y);
    QAction* item = nullptr;
    if (i == 0) {
      auto* months = new QMenu(caption, jump_menu_);
      for (int m = 1; m <= 12; ++m) {
        QAction* month = months->addAction(tr("%1月").arg(m));
        month->setData(m);
        month->setCheckable(true);
        month->setChecked(m == diary_->Month());
        connect(month, &QAction::triggered, this, [this, month] { MonthItemChosen(month); });
      }
      item = months->menuAction();
      // The check marks the shown year among its neighbours.
      item->setCheckable(true);
      item->setChecked(true);
      jump_menu_->addAction(item);
    } else {
      item = jump_menu_->addAction(caption);
    }
    // The year in the data is what YearItemChosen passes to SetYear.
    item->setData(y);
    connect(item, &QAction::triggered, this, [this, item] { YearItemChosen(item); });
  }
  jump_menu_->addSeparator();
  QAction* direct = jump_menu_->addAction(tr("直接入力..."));
  // Its data of -1 tells YearItemChosen to ask for a date instead of setting a year.
  direct->setData(kDirectInputItem);
  connect(direct, &QAction::triggered, this, [this, direct] { YearItemChosen(direct); });
}

void TCalendarPage::YearItemChosen(QAction* item) {
  const int year = ValueOf(item);
  // Negative data other than kDirectInputItem changes nothing.
  if (year >= 0) {
    diary_->SetYear(year);
    return;
  }
  if (year != kDirectInputItem) return;
  const std::optional<QString> text = prompts_.InputText(
      this, tr("直接入力"), tr("表示する日付(1900以降)を入力してください:"), QString());
  if (!text) return;
  // The text is read with the grid's current date as its reference; when it cannot be read the
  // shown date stays.
  const std::optional<YMD> date = ReadDirectDate(*text, DecodeDate(diary_->Date()));
  if (date) diary_->SetDate(EncodeDate(date->year, date->month, date->day));
}

void TCalendarPage::MonthItemChosen(QAction* item) {
  const int month = ValueOf(item);
  // Data outside 1 to 12 changes nothing.
  if (month >= 1 && month <= 12) diary_->SetMonth(month);
}

void TCalendarPage::StepMonths(int years, int months) { diary_->MoveMonth(years, months); }

void TCalendarPage::GoToToday() { diary_->SetDate(Today()); }

void TCalendarPage::FitDateButton() {
  // The bar's own margin and the space between its items count too, or the last button would
  // go into the bar's overflow menu.
  const QStyle* style = toolbar_->style();
  const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, toolbar_);
  const int margin = style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, toolbar_) +
                     style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, toolbar_);
  const int era = era_label_item_->isVisible() ? era_label_->sizeHint().width() + spacing : 0;
  const int width =
      toolbar_->width() - margin - date_button_->x() - era - 2 * (kToolButtonWidth + spacing);
  // The minimum size hint keeps the date readable when the bar is narrow.
  date_button_->setFixedWidth(std::max(width, date_button_->minimumSizeHint().width()));
}

void TCalendarPage::DayClicked() {
  // The grid moves only its focus frame on a click: the page selects the day itself.
  if (diary_->Row() >= 1) diary_->SetDate(diary_->FocusDate());
  UpdateHint();
}

void TCalendarPage::UpdateHint() {
  // The hint is the holidays' text for the selected date, with CRLF turned into LF and the ends
  // trimmed so the tool tip has no blank trailing lines.
  QString text = SjisToQString(holidays_.Day(diary_->Date()).Text());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  diary_->setToolTip(text.trimmed());
}

void TCalendarPage::DayDoubleClicked() {
  // A double click on a day asks the owner to add a rule for the focused date; the page adds
  // nothing itself.
  if (diary_->Row() >= 1) emit addRuleRequested(diary_->FocusDate());
}

// --- week start --------------------------------------------------------------------------------

void TCalendarPage::WeekStartChosen(QAction* item) {
  // The grid and the year view follow the same start, and the chosen item is checked even if the
  // group did not change.
  diary_->SetStartOfWeek(ValueOf(item));
  year_->SetStartOfWeek(ValueOf(item));
  item->setChecked(true);
}

void TCalendarPage::NextWeekStart() {
  // Wraps from Saturday to Sunday: 6 + 1 gives 0.
  const int start = (diary_->StartOfWeek() + 1) % 7;
  diary_->SetStartOfWeek(start);
  year_->SetStartOfWeek(start);
  // Checking the menu item keeps the week menu in step with the button's face.
  week_items_[static_cast<size_t>(start)]->setChecked(true);
}

// --- check boxes and set-up mode ---------------------------------------------------------------

void TCalendarPage::CellLinesChanged() { diary_->repaint(); }

void TCalendarPage::ShowSetup() { panel_->setVisible(setup_button_->isChecked()); }

// The id picks one colour entry of look_; the dialog starts from that entry's colour, and
// cancelling leaves every colour as it was.
void TCalendarPage::ColourButtonClicked(int id) {
  TCellColors& colors = look_.Colors;
  uint32_t* entry = nullptr;
  if (id >= cbSunday && id <= cbSaturday) {
    entry = &colors.WeekdayCellColors[static_cast<size_t>(id)];
  } else if (id == cbWeekdays) {
    // The weekdays button starts from the entry at wdMonday - 1 and, once a colour is chosen,
    // writes each entry from wdMonday to wdFriday at w - 1.
    entry = &colors.WeekdayCellColors[wdMonday - 1];
  } else if (id == cbToday) {
    entry = &colors.TodayCellColor;
  } else if (id == cbDayOff) {
    entry = &colors.KindCellColors[rkDayOff];
  } else if (id == cbHoliday) {
    entry = &colors.KindCellColors[rkHoliday];
  } else if (id == cbMark) {
    entry = &colors.MarkColor;
  } else {
    return;
  }
  const std::optional<uint32_t> chosen = prompts_.ChooseColor(this, *entry);
  if (!chosen) return;
  if (id == cbWeekdays) {
    for (int w = wdMonday; w <= wdFriday; ++w)
      colors.WeekdayCellColors[static_cast<size_t>(w - 1)] = *chosen;
  } else {
    *entry = *chosen;
  }
  // Both views use the look's colours, so both are repainted.
  RepaintCalendar();
}

// The grid font and its colour live on the page, the other fonts in look_; the dialog starts from
// one preset font and its result goes to every font from first to last.
void TCalendarPage::FontButtonClicked(int id) {
  if (id == fbGrid) {
    const std::optional<TFontSpec> chosen =
        prompts_.ChooseFont(this, FromQFont(diary_->font(), diary_font_color_));
    if (!chosen) return;
    diary_font_color_ = chosen->Color;
    diary_->setFont(ToQFont(*chosen));
    diary_->update();
    return;
  }
  int preset = 0, first = 0, last = 0;
  // All six rokuyo fonts at once, starting from the first one's setting.
  if (id == fbAllRokuyo) {
    preset = 0;
    first = 0;
    last = kRokuyoFontCount - 1;
  } else if (id >= fbFirstRokuyo && id <= fbLastRokuyo) {
    // Ids 2 to 7 map to rokuyo fonts 0 to 5.
    preset = first = last = id - fbFirstRokuyo;
  } else if (id == fbTerm) {
    preset = first = last = kTermFont;
  } else if (id == fbDate) {
    preset = first = last = kDateFont;
  } else if (id == fbEvent) {
    preset = first = last = kEventFont;
  } else {
    return;
  }
  const std::optional<TFontSpec> chosen = prompts_.ChooseFont(this, look_.Font(preset));
  if (!chosen) return;
  for (int i = first; i <= last; ++i) look_.Font(i) = *chosen;
  diary_->update();
}

// --- the month on paper ------------------------------------------------------------------------

TMonthSheetOptions TCalendarPage::SheetOptions() const {
  TMonthSheetOptions options;
  options.StartOfWeek = diary_->StartOfWeek();
  options.Lines = CellLines();
  options.GridFont = diary_->font();
  return options;
}

void TCalendarPage::PrintMonth() {
  const TYearMonth month{diary_->Year(), diary_->Month()};
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPages(printer);
  printer.setDocName(tr("%1年 %2月").arg(month.Year).arg(month.Month));
  printer.setCreator(AppTitle());
  if (!prompts_.SetUpPrinter(this, printer)) return;
  printer.setResolution(kSheetResolution);  // after the dialog, which may choose its own
  bool printed = false;
  {
    TBusyCursor busy;
    // Paper is drawn with PaperLook's copy of the look and its own cell painter; the screen's look
    // and cells_ are not touched.
    const TCalendarLook paper = PaperLook(look_);
    TDayCellPainter cells(holidays_, paper);
    printed = DrawMonthSheets(printer, {month}, SheetOptions(), cells);
  }
  if (!printed) prompts_.ShowError(this, tr("印刷できませんでした。"));
}

void TCalendarPage::SaveMonthAsPdf() {
  const TYearMonth month{diary_->Year(), diary_->Month()};
  // The suggested name pads year and month, for example 2024-03.pdf.
  const std::optional<QString> path = ChoosePdfPath(QStringLiteral("%1-%2.pdf")
                                                        .arg(month.Year, 4, 10, QLatin1Char('0'))
                                                        .arg(month.Month, 2, 10, QLatin1Char('0')));
  if (!path) return;
  // Cursor, look and painter are set up inside the call, as for printing.
  ReportErrors(prompts_, this, tr("PDFを書き込めません。"), [&] {
    TBusyCursor busy;
    const TCalendarLook paper = PaperLook(look_);
    TDayCellPainter cells(holidays_, paper);
    WriteMonthSheetsPdf(*path, {month}, SheetOptions(), cells, AppTitle());
  });
}

// The folder chosen last is remembered for the next save; the first time the dialog opens in the
// home folder, and a cancel or an empty path gives no path.
std::optional<QString> TCalendarPage::ChoosePdfPath(const QString& name) {
  const QString folder = pdf_folder_.isEmpty() ? QDir::homePath() : pdf_folder_;
  const std::optional<TFileChoice> choice =
      prompts_.SaveFile(this, tr("PDFに保存"), QDir(folder).filePath(name),
                        {tr("PDFファイル(*.pdf)")}, 0, QStringLiteral("pdf"));
  if (!choice || choice->Path.isEmpty()) return std::nullopt;
  const QFileInfo file(choice->Path);
  pdf_folder_ = file.absolutePath();
  return file.absoluteFilePath();
}

// --- events of the grid and the tool bar -------------------------------------------------------

bool TCalendarPage::eventFilter(QObject* watched, QEvent* event) {
  // Both branches only act; the event always goes on to the base filter, so nothing is consumed
  // here.
  if (watched == toolbar_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                              event->type() == QEvent::LayoutRequest)) {
    FitDateButton();
  } else if (watched == diary_ && event->type() == QEvent::ToolTip) {
    UpdateHint();  // the rules or the date may have changed since the hint was set
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hol
