// TCalendarPage: the calendar page of the main window, a month of day cells with each day's
// events, rokuyo and solar terms, or the whole year at a glance, its tool bar and its set-up
// strips.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "common/date_serial.h"
#include "print/day_cell_painter.h"
#include "print/month_sheet.h"
#include "print/year_sheet.h"

class QAction;
class QCheckBox;
class QMenu;
class QPainter;
class QStackedWidget;
class QLabel;
class QToolBar;
class QToolButton;

namespace hol {

class TButtonList;
class TDiary;
class THolidays;
class TPrompts;
struct TCalendarLook;
class TRuleDocument;
class TYearView;

class TCalendarPage : public QWidget {
  Q_OBJECT

 public:
  // The page draws the rules of holidays in the colours and fonts of look, which its set-up
  // strips change (look outlives the page), and asks the user through prompts.
  TCalendarPage(const THolidays& holidays, TCalendarLook& look, TPrompts& prompts,
                QWidget* parent = nullptr);
  ~TCalendarPage() override;

  // --- controls ---
  // The month grid.
  TDiary* MonthGrid() const { return diary_; }
  // The year view, shown in place of the month grid (the two share the selected date).
  TYearView* YearGrid() const { return year_; }
  // The month grid and the year view, one of them shown.
  QStackedWidget* Views() const { return views_; }
  // "年" (the key Y while a view has the focus): checked while the year view is shown.
  QAction* YearViewAction() const { return year_view_; }
  // The tool bar above the grid (a right click opens JumpMenu).
  QToolBar* CalendarToolBar() const { return toolbar_; }
  // The set-up button: shows SetupPanel while it is down.
  QToolButton* SetupButton() const { return setup_button_; }
  // The week-start button: its face steps the first weekday, its arrow opens WeekMenu.
  QToolButton* WeekStartButton() const { return week_start_button_; }
  // The date button: shows the displayed month ("2027年 5月"; the year with its era year,
  // "2027年 (令和9年)", while the year view is shown), goes to today.
  QToolButton* DateButton() const { return date_button_; }
  // Beside the date button while the month is shown: the era years of its days ("(令和9年)",
  // "(Reiwa 9)" in English); empty and hidden before the eras and while the year is shown.
  QLabel* EraLabel() const { return era_label_; }
  // The check boxes "六曜" and "24節気".
  QCheckBox* RokuyoBox() const { return rokuyo_box_; }
  QCheckBox* TermsBox() const { return terms_box_; }
  // The check box "雑節": the cells' line of seasonal days.
  QCheckBox* SeasonalBox() const { return seasonal_box_; }
  // The move commands: a year back, a month back, a month on, a year on.
  QAction* PrevYear() const { return prev_year_; }
  QAction* PrevMonth() const { return prev_month_; }
  QAction* NextMonth() const { return next_month_; }
  QAction* NextYear() const { return next_year_; }
  // 印刷... (Ctrl+P) and PDFに保存...: the view shown on paper, the month or the year.
  QAction* PrintAction() const { return print_; }
  QAction* PdfAction() const { return pdf_; }
  // The week menu: seven radio items "日" .. "土", their data the weekday 0 .. 6.
  QMenu* WeekMenu() const { return week_menu_; }
  // Item n (0 = "日" .. 6 = "土") of the week menu.
  QAction* WeekItem(int n) const { return week_items_[static_cast<size_t>(n)]; }
  // The tool bar's menu of years, months and direct input, rebuilt on every month change.
  QMenu* JumpMenu() const { return jump_menu_; }
  // The set-up panel with the colour strip (ColourStrip) and the font strip (FontStrip).
  QWidget* SetupPanel() const { return panel_; }
  TButtonList* ColourStrip() const { return colour_strip_; }
  TButtonList* FontStrip() const { return font_strip_; }

  // --- handlers ---
  // Draws the cell of date in rect: the day's events, its rokuyo and its solar term (this_month:
  // a day of the month shown, not of its neighbours).
  void DrawDayCell(QPainter& painter, DateSerial date, bool this_month, const QRect& rect);
  // The displayed month changed: the date button's caption and the year menu follow.
  void MonthShown();
  // A click on a day (or a cursor-key move): that day becomes the selected date and the grid's
  // hint shows its events.
  void DayClicked();
  // A double click on a day: asks for a rule on that day (addRuleRequested).
  void DayDoubleClicked();
  // Moves the calendar to today.
  void GoToToday();
  // Moves the month shown by years and months (either may be negative).
  void StepMonths(int years, int months);
  // A week-menu item: its weekday (its data) becomes the first weekday and the item is checked.
  void WeekStartChosen(QAction* item);
  // The week button's face: the next weekday becomes the first one.
  void NextWeekStart();
  // One of the check boxes changed: redraws the month.
  void CellLinesChanged();
  // The set-up button changed: the set-up panel is shown exactly while it is down.
  void ShowSetup();
  // The date button fills the tool bar up to the two buttons behind it.
  void FitDateButton();
  // A year item of JumpMenu (its data the year), or "直接入力..." (data -1).
  void YearItemChosen(QAction* item);
  // A month item of JumpMenu (its data the month).
  void MonthItemChosen(QAction* item);
  // A colour button of the set-up panel.
  void ColourButtonClicked(int id);
  // A font button of the set-up panel.
  void FontButtonClicked(int id);
  // 印刷...: the print dialog, then the shown month on one page.
  void PrintMonth();
  // PDFに保存...: a file name, then the shown month as a one-page PDF.
  void SaveMonthAsPdf();
  // 印刷... in the year view: the print dialog (A4 landscape unless it chooses another paper or
  // orientation), then the year on one page.
  void PrintYear();
  // PDFに保存... in the year view: a file name, then the year as a one-page PDF.
  void SaveYearAsPdf();

  // True while the year view is shown in place of the month grid.
  bool YearViewShown() const;
  // Shows the year view (year) or the month grid, on the same date; the view shown takes the
  // focus when the other one had it.
  void ShowYearView(bool year);
  // "年" or the key Y: the other view, which takes the focus.
  void SwitchView();
  // A double click or Enter on a day of the year view: the month grid on that day.
  void YearDayActivated(DateSerial date);

  // Redraws every day cell (after the rules changed).
  void RepaintCalendar();
  // Redraws the month whenever the rules of document change.
  void Follow(const TRuleDocument& document);
  // The lines the cells show under their events, as the check boxes say.
  TCellLines CellLines() const;
  // The drawing of a day cell on the screen (the printed month draws the same in PaperLook).
  TDayCellPainter& Cells() { return cells_; }
  // The colours and fonts the page draws with.
  const TCalendarLook& Look() const { return look_; }
  // How the shown month goes on paper: first weekday, lines and the grid's font as shown.
  TMonthSheetOptions SheetOptions() const;
  // How the shown year goes on paper: first weekday, rokuyo as the box says, the grid's face.
  TYearSheetOptions YearSheetOptions() const;

 signals:
  // The user asked to add a rule on a day (a double click on it).
  void addRuleRequested(hol::DateSerial date);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildSetupPanel();
  void BuildDiary();
  // The year view beside the grid, the two in Views, and the command switching them.
  void BuildYearView();
  // The date button's caption (the shown month, or the shown year with its era year) and the era
  // label beside it.
  void ShowDateCaption();
  // A PDF file name the user chooses, proposed as name in the last PDF folder; nothing when
  // cancelled.
  std::optional<QString> ChoosePdfPath(const QString& name);
  // A tool-bar command with image index image that moves the month shown by years and months.
  QAction* AddMoveButton(int image, int years, int months, const QString& hint,
                         const QKeySequence& key);
  // Puts the events of the selected date into the grid's hint.
  void UpdateHint();

  const THolidays& holidays_;
  TCalendarLook& look_;
  TPrompts& prompts_;
  TDayCellPainter cells_;  // draws every day cell of the grid

  QToolBar* toolbar_ = nullptr;
  QToolButton* setup_button_ = nullptr;
  QToolButton* week_start_button_ = nullptr;
  QCheckBox* rokuyo_box_ = nullptr;
  QCheckBox* terms_box_ = nullptr;
  QCheckBox* seasonal_box_ = nullptr;
  QAction* prev_year_ = nullptr;
  QAction* prev_month_ = nullptr;
  QToolButton* date_button_ = nullptr;
  QLabel* era_label_ = nullptr;
  QAction* era_label_item_ = nullptr;
  QAction* today_ = nullptr;
  QAction* next_month_ = nullptr;
  QAction* next_year_ = nullptr;
  QAction* print_ = nullptr;
  QAction* pdf_ = nullptr;
  QString pdf_folder_;  // where the last PDF went
  QMenu* week_menu_ = nullptr;
  std::array<QAction*, 7> week_items_{};
  QMenu* jump_menu_ = nullptr;
  QWidget* panel_ = nullptr;
  TButtonList* colour_strip_ = nullptr;
  TButtonList* font_strip_ = nullptr;
  TDiary* diary_ = nullptr;
  TYearView* year_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QAction* year_view_ = nullptr;
  uint32_t diary_font_color_ = 0;  // the colour kept with the grid's own font
};

}  // namespace hol
