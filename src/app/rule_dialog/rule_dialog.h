// TRuleDialog: the dialog in which the user writes one rule: name and comment, kind and look,
// substitution, span and years, months, and days. A rule goes in with SetRule and comes out with
// Rule() after OK.
//
// The class is spread over three files: rule_dialog_layout.cpp builds the widgets,
// rule_dialog_mapping.cpp shows a rule in them and writes one back from them, and
// rule_dialog.cpp holds the handlers that enable the controls, OK and the live line.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "common/date_serial.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPainter;
class QPushButton;

namespace hol {

class TColorList;
class TPrompts;
class TRadioGroup;
class TSelectGrid;
class TValueEdit;
class TValueSpin;

// The choices of the day group.
enum TDayChoice : int {
  dcDate = 0,       // 日付: listed days, every day or a branch day (the date type)
  dcMonthEnd = 1,   // 月末
  dcNthWeek = 2,    // N 週目
  dcPeriod = 3,     // 期間
  dcSolarTerm = 4,  // 24節気
  dcDoyo = 5,       // 土用
};

// The choices of the date-type group.
enum TDateChoice : int {
  dtListedDays = 0,  // 指定日
  dtEveryDay = 1,    // 毎日
  dtBranchDay = 2,   // 支日
};

// The choices of the month-end group.
enum TLastChoice : int {
  lcLastDay = 0,      // 月末日
  lcLastWeekday = 1,  // 最終曜日
};

// Number of items of the colour list: codes 0 to 271.
inline constexpr int kColorListCount = 272;

// The rule editor. Set a rule (or none for the defaults of a new one), show the dialog; after OK
// the rule is in Rule(). The dialog's logic runs without showing it.
//
// OK on a rule whose controls the user left alone gives the rule back exactly, whatever values
// it holds; a part of the rule the user changed (its texts, its look, its span, its years, its
// months, its days) is written from the controls, the other parts stay as they were.
class TRuleDialog : public QDialog {
  Q_OBJECT

 public:
  // Messages of the dialog go through prompts.
  explicit TRuleDialog(TPrompts& prompts, QWidget* parent = nullptr);
  ~TRuleDialog() override;

  // Puts a rule into the controls; without a rule, the defaults of a new rule for today.
  void SetRule(const std::optional<THolidayData>& rule);
  // The defaults of a new rule on one day: kind 定期, that month and that day ticked, start in
  // that year.
  void SetNewRuleOn(DateSerial date);
  // The rule written by the last accepted OK (all zero before; never a selection mark).
  const THolidayData& Rule() const { return rule_; }

 public slots:
  // OK: checks the controls and writes Rule(), then closes the dialog with OK. After a problem
  // (and its message, the focus on the control to fix) the dialog stays open and Rule() keeps
  // what it held.
  void accept() override;

 private:
  // The tests' view of the controls (defined in the tests).
  friend class TRuleDialogTestAccess;

  // Why the controls cannot be written as a rule: the control to fix and the message.
  struct TRuleProblem {
    QWidget* Field = nullptr;
    QString Message;
  };
  // What the controls show, part by part, in a form that compares: the texts as typed and the
  // words the choices write. A part that still shows what it showed when the rule was set is
  // given back as the rule had it.
  struct TShown {
    QString Name, Comment, Start, End, YearInterval, YearExclusion;
    int YearType = -1;
    uint32_t Attr = 0;
    std::optional<uint16_t> MonthSpec;  // none when the months cannot be written
    uint32_t DaySpec = 0;
    uint8_t Weekdays = 0;
    bool operator==(const TShown&) const = default;
  };
  // Holds the live line back while code changes many controls; refreshes it once at the end.
  class TBatch {
   public:
    explicit TBatch(TRuleDialog& dialog) : dialog_(dialog) { ++dialog_.batch_depth_; }
    ~TBatch() {
      if (--dialog_.batch_depth_ == 0 && dialog_.line_due_) dialog_.RefreshRuleLine();
    }
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

   private:
    TRuleDialog& dialog_;
  };

  // --- the widgets (rule_dialog_layout.cpp) ---
  void BuildControls();
  QLayout* BuildTexts();
  QLayout* BuildButtons();
  QGroupBox* BuildAttributes();
  QWidget* BuildSubstitution(QWidget* parent);
  QWidget* BuildYears(QWidget* parent);
  QWidget* BuildLook(QWidget* parent);
  QGroupBox* BuildDates();
  QWidget* BuildMonths(QWidget* parent);
  QLayout* BuildDayChoice(QWidget* parent);
  QLayout* BuildMonthEndAndBranch(QWidget* parent);
  QLayout* BuildWeeks(QWidget* parent);
  QLayout* BuildSolarTermAndDoyo(QWidget* parent);
  QWidget* BuildPeriod(QWidget* parent);

  // --- the rule in the controls and back (rule_dialog_mapping.cpp) ---
  // Puts the defaults of a new rule on a day into the controls.
  void ShowDefaults(DateSerial date);
  void ShowLook(const THolidayOp& op);
  void ShowYears(const THolidayOp& op);
  void ShowMonths(const THolidayOp& op);
  void ShowDays(const THolidayOp& op);
  void ShowDayMode(const THolidayOp& op);
  // What the controls show now.
  TShown Shown() const;
  // The rule as the controls stand (now: what they show), or the first problem. For a rule set
  // by SetRule, the parts that show what they showed then keep the rule's own words.
  std::optional<TRuleProblem> Compose(const TShown& now, THolidayData& rule) const;
  // Each part written from the controls into op (whose part is zero).
  std::optional<TRuleProblem> WriteTexts(THolidayOp& op, bool name, bool comment) const;
  void WriteLook(THolidayOp& op) const;
  std::optional<TRuleProblem> WriteSpan(THolidayOp& op, bool start, bool end) const;
  std::optional<TRuleProblem> WriteYears(THolidayOp& op) const;
  std::optional<TRuleProblem> WriteMonths(THolidayOp& op) const;
  void WriteDays(THolidayOp& op) const;
  void WriteDayMode(THolidayOp& op) const;
  // A choice of a drop-down list, or the set rule's field when the list shows no item (a value
  // the list has no item for is kept).
  uint32_t ChoiceOr(const QComboBox* list, int field) const;
  // The colour code shown by the colour list.
  uint32_t ColorCode() const;

  // --- handlers: each runs when its control's choice really changes, and from the code ---
  // A kind chosen by the user: kind 祝日 blocks Sundays only.
  void KindChosen();
  // Substitution "無" clears the blocked days.
  void SubstitutionChosen();
  // The interval is for "間隔" only; the exclusion period goes back to 0.
  void YearTypeChosen();
  // Enables the month grid, week number and day choices that the month choice uses.
  void MonthModeChosen();
  // Enables the controls of the day choice.
  void DayChoiceChosen();
  // Enables the day grid, the branch group and the weekdays of the date type.
  void DateTypeChosen();
  // Enables the weekdays for "最終曜日".
  void MonthEndTypeChosen();
  // Clears the day grid.
  void ClearDays();
  // Shows the rule's look (bold, italic, colour) on the caption of 表示形式 and its colour value.
  void PreviewLook();
  // Draws item index of the colour list: a swatch of the kind's colour for that code.
  void DrawColorItem(QPainter& canvas, int index, const QRect& rect, bool focused);
  // Enables or disables a group box and every control placed directly in it.
  void SetGroupEnabled(QGroupBox* group, bool on);

  // --- the live line and messages (rule_dialog.cpp) ---
  // Runs the handlers and refreshes the live line when the user changes a control.
  void ConnectControls();
  // A control changed: the live line is due.
  void ControlChanged();
  // Recomputes the live line now.
  void RefreshRuleLine();
  // Shows a message and puts the focus on the field to fix.
  void Refuse(QWidget* field, const QString& message);

  // --- the controls, each named for the field it shows ---
  QLineEdit* name_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QComboBox* kind_ = nullptr;
  QGroupBox* substitute_weekdays_group_ = nullptr;  // 曜日振替
  TSelectGrid* substitute_weekdays_ = nullptr;      // the blocked days
  TRadioGroup* substitute_type_ = nullptr;
  QGroupBox* span_group_ = nullptr;  // 適用年月
  TValueEdit* start_ = nullptr;
  TValueEdit* end_ = nullptr;
  TRadioGroup* year_type_ = nullptr;
  TValueEdit* year_interval_ = nullptr;
  TValueEdit* year_exclusion_ = nullptr;
  TRadioGroup* back_mode_ = nullptr;  // イベント背景色
  QGroupBox* look_group_ = nullptr;   // 表示形式: its caption shows the rule's look
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QLabel* color_label_ = nullptr;  // 文字色
  TColorList* color_ = nullptr;
  QLabel* color_value_ = nullptr;  // the colour as #RRGGBB
  TRadioGroup* size_ = nullptr;
  TRadioGroup* month_mode_ = nullptr;
  TSelectGrid* months_ = nullptr;
  TValueSpin* week_of_year_ = nullptr;
  QCheckBox* old_calendar_ = nullptr;
  TRadioGroup* day_choice_ = nullptr;
  TRadioGroup* date_type_ = nullptr;
  TSelectGrid* days_ = nullptr;
  QPushButton* clear_days_button_ = nullptr;
  TRadioGroup* month_end_type_ = nullptr;
  QGroupBox* branch_group_ = nullptr;  // 支日
  QComboBox* branch_ = nullptr;
  QComboBox* branch_occurrence_ = nullptr;
  TSelectGrid* weeks_of_month_ = nullptr;
  TSelectGrid* weekdays_ = nullptr;
  QGroupBox* solar_term_group_ = nullptr;  // 24節気
  QComboBox* solar_term_ = nullptr;
  QComboBox* solar_term_type_ = nullptr;  // の日, の前, の後
  TValueSpin* shift_days_ = nullptr;
  QGroupBox* doyo_group_ = nullptr;  // 土用
  QComboBox* doyo_type_ = nullptr;
  TValueSpin* doyo_interval_ = nullptr;
  QGroupBox* period_group_ = nullptr;  // 期間
  TValueSpin* period_from_ = nullptr;
  TValueSpin* period_days_ = nullptr;
  TValueSpin* period_number_ = nullptr;
  QComboBox* period_type_ = nullptr;
  QLabel* rule_line_ = nullptr;  // the rule in words and its next three days, kept up to date
  QPushButton* ok_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;

  TPrompts& prompts_;
  THolidayData rule_;            // the rule written by the last accepted OK
  THolidayData set_rule_;        // the rule set (zero for a new rule), for values no control shows
  std::optional<TShown> shown_;  // what the controls showed when it was set; none for a new rule
  THolidayData preview_rule_;    // the rule as the controls stand, for the live line
  THolidayOp preview_op_;
  int batch_depth_ = 0;
  bool line_due_ = false;
};

}  // namespace hol
