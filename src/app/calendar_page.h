// TCalendarPage: the calendar page of the main window, a month of day cells with each day's
// events, rokuyo and solar terms, its tool bar and its set-up strips.
#pragma once

#include <QWidget>

#include "common/date_serial.h"

namespace hol {

class TDiary;
class THolidayOp;
class THolidays;
class TPrompts;

class TCalendarPage : public QWidget {
  Q_OBJECT

 public:
  // The page draws the rules of holidays through rule_op (the main window's accessor) and asks
  // the user through prompts.
  TCalendarPage(THolidays& holidays, THolidayOp& rule_op, TPrompts& prompts,
                QWidget* parent = nullptr);
  ~TCalendarPage() override;

  // The month grid.
  TDiary* Diary1() const { return diary_; }
  // Moves the calendar to today.
  void TodayBtnClick();
  // The displayed month changed: the date button's caption and the year menu follow.
  void Diary1Change();
  // Redraws every day cell (after the rules changed).
  void RepaintCalendar();

 signals:
  // The user asked to add a rule on a day (a double click on it).
  void addRuleRequested(hol::DateSerial date);

 private:
  THolidays& holidays_;
  THolidayOp& rule_op_;
  TPrompts& prompts_;
  TDiary* diary_ = nullptr;
};

}  // namespace hol
