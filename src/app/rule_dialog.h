// TForm2: the dialog in which the user writes one rule: name and comment, kind and look,
// substitution, span and years, months, and days.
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

// The choices of the day group (DayGroup).
enum TDayChoice : int {
  dcDate = 0,       // 日付: listed days, every day or a branch day (DateType)
  dcMonthEnd = 1,   // 月末
  dcNthWeek = 2,    // N 週目
  dcPeriod = 3,     // 期間
  dcSolarTerm = 4,  // 24節気
  dcDoyo = 5,       // 土用
};

// The choices of the date-type group (DateType).
enum TDateChoice : int {
  dtListedDays = 0,  // 指定日
  dtEveryDay = 1,    // 毎日
  dtBranchDay = 2,   // 支日
};

// The choices of the month-end group (LastType).
enum TLastChoice : int {
  lcLastDay = 0,      // 月末日
  lcLastWeekday = 1,  // 最終曜日
};

// Number of items of the colour list: codes 0 to 271.
inline constexpr int kColorListCount = 272;

// The rule editor. Load a rule (or the defaults of a new one), show the dialog; after OK the
// rule is in WorkRecord. The dialog's logic runs without showing it: a test loads a rule, sets
// controls and calls OkBtnClick.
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

  // --- handlers: each runs when its control's choice really changes, and from the code ---
  // A kind chosen by the user: kind 祝日 blocks Sundays only.
  void KindChange();
  // Substitution "無" clears the blocked days.
  void SubsTypeClick();
  // The interval is for "間隔" only; the exclusion period goes back to 0.
  void YearTypesClick();
  // Enables the month grid, week number and day choices that the month choice uses.
  void MonthGroupClick();
  // Enables the controls of the day choice.
  void DayGroupClick();
  // Enables the day grid, the branch group and the weekdays of the date type.
  void DateTypeClick();
  // Enables the weekdays for "最終曜日".
  void LastTypeClick();
  // Clears the day grid.
  void ClearDayClick();
  // Shows the rule's look (bold, italic, colour) on the caption of 表示形式 and in ColorVal.
  void BoldCheckClick();
  // Draws item index of the colour list: a swatch of the kind's colour for that code.
  void ColorListDrawItem(QPainter& canvas, int index, const QRect& rect, bool focused);
  // Enables or disables a group box and every control placed directly in it.
  void SetGroupEnabled(QGroupBox* group, bool on);

  // --- the controls, under the names of the form ---
  QLineEdit* Name;
  QLineEdit* Comment;
  QComboBox* Kind;
  QGroupBox* SubsWeekGroup;  // 曜日振替
  TSelectGrid* SubsWeek;
  TRadioGroup* SubsType;
  QGroupBox* YearGroup;  // 適用年月
  TValueEdit* Start;
  TValueEdit* Terminate;
  TRadioGroup* YearTypes;
  TValueEdit* YearInterval;
  TValueEdit* YearExcept;
  TRadioGroup* CellColors;
  QGroupBox* DispFont;  // 表示形式: its caption shows the rule's look
  QCheckBox* BoldCheck;
  QCheckBox* ItalicCheck;
  QLabel* DispSample;
  TColorList* ColorList;
  QLabel* ColorVal;
  TRadioGroup* DispSize;
  TRadioGroup* MonthGroup;
  TSelectGrid* MonthList;
  TValueSpin* WeekNum;
  QCheckBox* QRekiCheck;
  TRadioGroup* DayGroup;
  TRadioGroup* DateType;
  TSelectGrid* SelectDays;
  QPushButton* ClearDay;
  TRadioGroup* LastType;
  QGroupBox* ShiGroup;  // 支日
  QComboBox* ShiName;
  QComboBox* ShiTimes;
  TSelectGrid* WeekList;
  TSelectGrid* WeekMask;
  QGroupBox* SekkiGrp;  // 24節気
  QComboBox* SekkiName;
  QComboBox* SekkiDate;
  TValueSpin* MoveDate;
  QGroupBox* DoyoGrp;  // 土用
  QComboBox* DoyoType;
  TValueSpin* DoyoDate;
  QGroupBox* PerioGrp;  // 期間
  TValueSpin* DateValue;
  TValueSpin* RepDay;
  TValueSpin* SubDate;
  QComboBox* RepType;
  QLabel* RuleLine;  // the rule in words and its next three days, kept up to date
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

 private:
  // Why the controls cannot be written as a rule: the control to fix and the message.
  struct TRuleProblem {
    QWidget* Field = nullptr;
    QString Message;
  };
  // Holds the live line back while code changes many controls; refreshes it once at the end.
  class TBatch;

  // Creates the controls, fills the lists and lays them out.
  void FormCreate();
  void CreateAttributeControls(QGroupBox* box);
  void CreateDateControls(QGroupBox* box);
  // Runs the handlers and refreshes the live line when the user changes a control.
  void ConnectControls();
  // Puts the defaults of a new rule on a day into the controls.
  void LoadDefaults(DateSerial date);
  // Writes every field of the rule in op from the controls; the first problem instead.
  std::optional<TRuleProblem> WriteRule(THolidayOp& op) const;
  // A choice of a drop-down list, or the loaded rule's field when the list shows no item
  // (a value the list has no item for is kept).
  uint32_t ChoiceOr(const QComboBox* list, int field) const;
  // The colour code shown by ColorList.
  uint32_t ColorCode() const;
  // A control changed: the live line is due.
  void ControlChanged();
  // Recomputes the live line now.
  void RefreshRuleLine();
  // Shows a message and puts the focus on the field to fix.
  void Refuse(QWidget* field, const QString& message);

  TPrompts& prompts_;
  THolidayData work_record_;
  THolidayData loaded_;        // the rule loaded, for values no control can show
  THolidayData preview_rule_;  // the rule as the controls stand, for the live line
  THolidayOp preview_op_;
  int batch_depth_ = 0;
  bool line_due_ = false;
};

}  // namespace hol
