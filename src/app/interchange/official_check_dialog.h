// The report of a comparison with the government's holiday list: the dates missing from the
// rules, the dates they have in excess and the dates named otherwise. A comparison goes in; the
// choice to add the missing days (不足分を追加) comes out as the dialog's acceptance.
#pragma once

#include <QDialog>
#include <QString>

#include "rules/official_check.h"
#include "rules/official_list.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace hol {

// What a faulty line of the list is, in words.
QString OfficialLineProblemText(TOfficialLineProblem problem);

// The faulty lines of a list that cannot be read, one "行 N: reason: text" line each.
QString OfficialListFaultText(const TOfficialList& list);

class TOfficialCheckDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the comparison of the rules with the list read from listPath.
  TOfficialCheckDialog(const TOfficialComparison& comparison, const QString& listPath,
                       QWidget* parent = nullptr);

  // The controls.
  QLabel* Summary() const { return summary_; }
  QTableWidget* Table() const { return table_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QLabel* summary_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace hol
