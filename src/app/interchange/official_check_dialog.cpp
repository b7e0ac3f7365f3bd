// The report of a comparison with the government's holiday list.
#include "app/interchange/official_check_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "app/texts/date_texts.h"
#include "controls/qt_text.h"

namespace hol {
namespace {

// A name of one side, or "－" for the side without a day off.
QString NameCell(const std::string& cp932) {
  // An empty name stands for the side that has no day off. Any other name is decoded from code
  // page 932.
  return cp932.empty() ? QStringLiteral("－") : SjisToQString(cp932);
}

}  // namespace

// The context string matches the one tr() uses inside TOfficialCheckDialog (namespace included),
// so one translation covers these free functions and the dialog.
QString OfficialLineProblemText(TOfficialLineProblem problem) {
  switch (problem) {
    case TOfficialLineProblem::NotDateAndName:
      return QCoreApplication::translate("hol::TOfficialCheckDialog",
                                         "日付と名称の行ではありません");
    case TOfficialLineProblem::NoSuchDate:
      return QCoreApplication::translate("hol::TOfficialCheckDialog", "存在しない日付です");
    case TOfficialLineProblem::NoName:
      return QCoreApplication::translate("hol::TOfficialCheckDialog", "名称がありません");
    case TOfficialLineProblem::NotCp932:
      return QCoreApplication::translate("hol::TOfficialCheckDialog",
                                         "シフトJIS (コードページ932) にない文字があります");
    case TOfficialLineProblem::SameDate:
      return QCoreApplication::translate("hol::TOfficialCheckDialog", "前の行と同じ日付です");
    case TOfficialLineProblem::NoDays:
      return QCoreApplication::translate("hol::TOfficialCheckDialog",
                                         "日付の行がひとつもありません");
  }
  // Reached only for a problem value that matches no case.
  return QCoreApplication::translate("hol::TOfficialCheckDialog", "読めません");
}

// Each listed fault gives one line. The "行 N: " prefix appears only when Line > 0. Then comes the
// problem text, then " (行 M)" when EarlierLine > 0, and then the line's text, if any, cut to 60
// units.
QString OfficialListFaultText(const TOfficialList& list) {
  constexpr int kMaxChars = 60;
  QStringList lines;
  for (const TOfficialLineFault& fault : list.Faults) {
    QString line =
        fault.Line > 0
            ? QCoreApplication::translate("hol::TOfficialCheckDialog", "行 %1: ").arg(fault.Line)
            : QString();
    line += OfficialLineProblemText(fault.Problem);
    if (fault.EarlierLine > 0) {
      line += QCoreApplication::translate("hol::TOfficialCheckDialog", " (行 %1)")
                  .arg(fault.EarlierLine);
    }
    if (!fault.Text.empty()) {
      // The fault text is decoded in the list's own encoding: UTF-8 when Utf8 is set, code page
      // 932 otherwise.
      QString text = list.Utf8 ? QString::fromUtf8(fault.Text.data(),
                                                   static_cast<qsizetype>(fault.Text.size()))
                               : SjisToQString(fault.Text);
      if (text.size() > kMaxChars)
        text = text.left(kMaxChars) + QCoreApplication::translate("hol::TOfficialCheckDialog", "…");
      line += QStringLiteral(": ") + text;
    }
    lines << line;
  }
  // FaultCount can exceed the faults kept in Faults: 25 faults with 10 kept add "ほかに 15 行". When
  // all are kept, no such line is added.
  const int more = list.FaultCount - static_cast<int>(list.Faults.size());
  if (more > 0)
    lines << QCoreApplication::translate("hol::TOfficialCheckDialog", "ほかに %1 行").arg(more);
  return lines.join(QLatin1Char('\n'));
}

TOfficialCheckDialog::TOfficialCheckDialog(const TOfficialComparison& comparison,
                                           const QString& listPath, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(tr("公式祝日一覧と照合"));
  auto* layout = new QVBoxLayout(this);

  const int missing = static_cast<int>(comparison.Missing.size());
  const int excess = static_cast<int>(comparison.Excess.size());
  const int renamed = static_cast<int>(comparison.Renamed.size());
  // The summary gives the path, the year range and each side's number of days off. It then says
  // either that all dates agree or how many are missing and in excess. The renamed count is added
  // only when there are renamed days.
  QString summary = tr("%1\n%2年～%3年: 一覧 %4日、こちら %5日の休日\n")
                        .arg(listPath)
                        .arg(comparison.FirstYear)
                        .arg(comparison.LastYear)
                        .arg(comparison.ListDays)
                        .arg(comparison.OurDays);
  summary += comparison.DatesAgree() ? tr("日付はすべて一致しています。")
                                     : tr("不足 %1日、余分 %2日。").arg(missing).arg(excess);
  if (renamed > 0) summary += tr("名称違い %1日 (日付は一致)。").arg(renamed);
  summary_ = new QLabel(summary, this);
  // The summary can be selected, so the user can copy the path or the counts.
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);

  // One row per difference. addGroup shares the row counter, so the groups follow one another: 2
  // missing, 1 excess and 3 renamed fill rows 0–1, 2 and 3–5.
  table_ = new QTableWidget(missing + excess + renamed, 4, this);
  table_->setHorizontalHeaderLabels({tr("日付"), tr("区分"), tr("一覧の名称"), tr("こちらの名称")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setStretchLastSection(true);
  int row = 0;
  auto addGroup = [&](const std::vector<TOfficialDifference>& group, const QString& what) {
    for (const TOfficialDifference& d : group) {
      const QString cells[] = {DateWithWeekdayText(d.Date), what, NameCell(d.ListName),
                               NameCell(d.OurName)};
      for (int column = 0; column < 4; ++column) {
        table_->setItem(row, column, new QTableWidgetItem(cells[column]));
      }
      ++row;
    }
  };
  addGroup(comparison.Missing, tr("不足"));
  addGroup(comparison.Excess, tr("余分"));
  addGroup(comparison.Renamed, tr("名称違い"));
  table_->resizeColumnsToContents();
  table_->setMinimumWidth(560);
  layout->addWidget(table_);

  auto* buttons = new QDialogButtonBox(this);
  // The add button has the accept role, so accepting the dialog means "add the missing days". It
  // is disabled when nothing is missing. Close is the default button, so Enter closes the dialog
  // rather than adding.
  add_ = buttons->addButton(tr("不足分を追加"), QDialogButtonBox::AcceptRole);
  add_->setEnabled(missing > 0);
  add_->setToolTip(tr("不足の日を、その月だけの祝日の規則として追加します"));
  close_ = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
  close_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 420);
}

}  // namespace hol
