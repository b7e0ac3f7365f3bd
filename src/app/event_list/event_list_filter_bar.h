// The event list's filter line: a text (絞り込み) whose words every rule shown holds in its name
// or comment, whatever the kana, width and letter case, a kind (すべて or one kind) and a month
// (すべて or 1月..12月: the rules with a day in that month of the year the calendar shows). Its
// action (Ctrl+Shift+F; Ctrl+F outside the list) brings the focus to the text. Down or Enter in
// the text hands the focus to the list; Esc clears the text and hands it back.
#pragma once

#include <QWidget>

#include "rules/rule_filter.h"

class QAction;
class QComboBox;
class QLineEdit;

namespace hol {

class TEventListFilterBar : public QWidget {
  Q_OBJECT

 public:
  explicit TEventListFilterBar(QWidget* parent = nullptr);

  // The filter the controls say, for the rules of year (the month's year).
  TRuleFilter Filter(int year) const;
  // The text line, the kind and the month choices.
  QLineEdit* TextLine() const { return text_; }
  QComboBox* KindChoice() const { return kind_; }
  QComboBox* MonthChoice() const { return month_; }
  // 絞り込み (Ctrl+Shift+F, and Ctrl+F outside the event list, where Ctrl+F is 検索): the window
  // puts the focus in the text line (FocusText).
  QAction* FocusAction() const { return focus_action_; }
  // Puts the focus in the text line, its text selected.
  void FocusText();

 signals:
  // The text, the kind or the month changed.
  void filterChanged();
  // Down or Enter: the focus goes to the first row of the list.
  void firstRowWanted();
  // Esc cleared the text: the focus goes back to the list.
  void listWanted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* text_ = nullptr;
  QComboBox* kind_ = nullptr;
  QComboBox* month_ = nullptr;
  QAction* focus_action_ = nullptr;
};

}  // namespace hol
