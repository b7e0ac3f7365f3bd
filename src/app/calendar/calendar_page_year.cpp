// The calendar page's year view: the twelve months beside the month grid, the switch between
// the two, and the year on paper.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QStackedWidget>

#include "app/calendar/calendar_page.h"
#include "app/prompts/busy_cursor.h"
#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
#include "app/texts/app_texts.h"
#include "controls/calendar_titles.h"
#include "controls/diary.h"
#include "controls/year_view.h"
#include "print/sheet_pdf.h"
#include "rules/calendar_look.h"

namespace hol {

void TCalendarPage::BuildYearView() {
  year_ = new TYearView(holidays_, look_.Colors, this);  // coloured as the month
  year_->setObjectName(QStringLiteral("YearGrid"));
  year_->SetStartOfWeek(diary_->StartOfWeek());
  year_->SetDate(diary_->Date());
  // The window keeps the smallest size it had with the month grid alone: the year view then
  // draws its months closer together.
  year_->setMinimumSize(diary_->minimumSizeHint().expandedTo(QSize(1, 1)));

  // One selected date for both views.
  connect(diary_, &TDiary::dateChanged, year_, [this](DateSerial date) { year_->SetDate(date); });
  connect(year_, &TYearView::dateChanged, diary_,
          [this](DateSerial date) { diary_->SetDate(date); });
  connect(year_, &TYearView::dayActivated, this,
          [this](DateSerial date) { YearDayActivated(date); });

  views_ = new QStackedWidget(this);
  views_->setObjectName(QStringLiteral("CalendarViews"));
  views_->addWidget(diary_);
  views_->addWidget(year_);
  views_->setCurrentWidget(diary_);

  // The key works while either view has the focus; the tool bar's button shows the action.
  year_view_ = new QAction(tr("年"), this);
  year_view_->setObjectName(QStringLiteral("YearViewAction"));
  year_view_->setCheckable(true);
  year_view_->setToolTip(tr("年表示と月表示の切り替え (Y)"));
  year_view_->setShortcut(QKeySequence(Qt::Key_Y));
  year_view_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  views_->addAction(year_view_);
  connect(year_view_, &QAction::triggered, this, [this] { SwitchView(); });
}

bool TCalendarPage::YearViewShown() const { return views_->currentWidget() == year_; }

void TCalendarPage::ShowYearView(bool year) {
  QWidget* shown = year ? static_cast<QWidget*>(year_) : static_cast<QWidget*>(diary_);
  year_view_->setChecked(year);
  print_->setToolTip(year ? tr("表示中の年を印刷 (Ctrl+P)") : tr("表示中の月を印刷 (Ctrl+P)"));
  pdf_->setToolTip(year ? tr("表示中の年をPDFに保存") : tr("表示中の月をPDFに保存"));
  if (views_->currentWidget() != shown) {
    const bool had_focus = views_->isAncestorOf(QApplication::focusWidget());
    views_->setCurrentWidget(shown);
    if (had_focus) shown->setFocus();
  }
  ShowDateCaption();
}

void TCalendarPage::SwitchView() {
  ShowYearView(!YearViewShown());
  views_->currentWidget()->setFocus();
}

void TCalendarPage::YearDayActivated(DateSerial date) {
  diary_->SetDate(date);
  ShowYearView(false);
  diary_->setFocus();
}

void TCalendarPage::ShowDateCaption() {
  const int year = diary_->Year();
  const int month = diary_->Month();
  const bool year_shown = YearViewShown();
  today_->setText(year_shown ? YearTitle(year) : tr("%1年 %2月").arg(year).arg(month));
  const DateSerial first = EncodeDate(year, month, 1);
  const QString eras = EraYearsShown(first, first + DaysInMonth(year, month) - 1);
  const bool era_shown = !year_shown && !eras.isEmpty();  // the year's title holds its own
  era_label_->setText(era_shown ? QStringLiteral("(%1)").arg(eras) : QString());
  era_label_item_->setVisible(era_shown);
  FitDateButton();
}

// --- the year on paper -------------------------------------------------------------------------

TYearSheetOptions TCalendarPage::YearSheetOptions() const {
  TYearSheetOptions options;
  options.StartOfWeek = diary_->StartOfWeek();
  options.Rokuyo = rokuyo_box_->isChecked();
  options.Face = diary_->font();
  return options;
}

void TCalendarPage::PrintYear() {
  const int year = year_->Year();
  const TYearSheetOptions options = YearSheetOptions();
  QPrinter printer(QPrinter::HighResolution);
  SetUpYearSheetPage(printer, options);
  printer.setDocName(YearTitle(year));
  printer.setCreator(AppTitle());
  if (!prompts_.SetUpPrinter(this, printer)) return;
  printer.setResolution(kSheetResolution);  // after the dialog, which may choose its own
  bool printed = false;
  {
    TBusyCursor busy;
    printed = DrawYearSheetOn(printer, year, options, holidays_);
  }
  if (!printed) prompts_.ShowError(this, tr("印刷できませんでした。"));
}

void TCalendarPage::SaveYearAsPdf() {
  const int year = year_->Year();
  const std::optional<QString> path =
      ChoosePdfPath(QStringLiteral("%1.pdf").arg(year, 4, 10, QLatin1Char('0')));
  if (!path) return;
  ReportErrors(prompts_, this, tr("PDFを書き込めません。"), [&] {
    TBusyCursor busy;
    WriteYearSheetPdf(*path, year, YearSheetOptions(), holidays_, AppTitle());
  });
}

}  // namespace hol
