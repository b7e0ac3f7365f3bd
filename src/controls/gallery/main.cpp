// controls-gallery: one window showing each of the program's controls with sample data.
// With an image path argument it saves a picture of the window there and quits.

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "controls/button_list.h"
#include "controls/canvas_text.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "controls/select_grid.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "controls/year_view.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"

namespace {

// Wraps a control in a titled group box; the box owns its layout and addWidget reparents the
// control into it, so the caller owns only the returned box.
QWidget* Labelled(const QString& title, QWidget* control) {
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(control);
  return box;
}

// Fills the diary's own holiday list; every record spans 1948 to 2100, and each name is converted
// to code page 932 as the list stores it.
void AddSampleHolidays(hol::THolidayList& list) {
  auto add = [&list](uint8_t kind, uint8_t param, uint16_t code, const char* name) {
    hol::THolidayRec rec;
    rec.Kind = kind;
    rec.Param = param;
    rec.DateCode = code;
    rec.StartYear = 1948;
    rec.EndYear = 2100;
    rec.Name = hol::Sjis(name);
    list.Add(rec);
  };
  add(0, 0, 1 * 256 + 1, "元日");
  // A week rule: 128 sets DateCode bit 7, and the low byte 0x82 asks for week 2 of January; Param
  // 2 sets the Monday bit of the weekday mask, so the record falls on the second Monday.
  add(0, 2, 1 * 256 + 128 + 2, "成人の日");
  add(0, 0, 2 * 256 + 11, "建国記念の日");
  // month*256 with Param as the solar-term index matches the March day on which term 0 begins; the
  // September record below does the same with term 12.
  add(0, 0, 3 * 256, "春分の日");
  add(0, 0, 4 * 256 + 29, "昭和の日");
  add(0, 0, 5 * 256 + 3, "憲法記念日");
  add(0, 0, 5 * 256 + 4, "みどりの日");
  add(0, 0, 5 * 256 + 5, "こどもの日");
  add(0, 12, 9 * 256, "秋分の日");
  add(0, 0, 11 * 256 + 3, "文化の日");
  add(0, 0, 11 * 256 + 23, "勤労感謝の日");
  // Kind 2 is only listed: it never makes the day a holiday or turns it red.
  add(2, 0, 12 * 256 + 25, "クリスマス");
}

// A few rules for the year view: national holidays by month and day, a company day off, a
// marked birthday and an event with a background of its own.
void AddSampleRules(hol::THolidays& rules) {
  // Each rule is built in a fresh THolidayData through a THolidayOp, with one month bit and one
  // day bit, and is then handed to AddOrReplace.
  auto add = [&rules](uint32_t kind, int month, int day, const char* name, uint32_t back_mode) {
    hol::THolidayData rec;
    hol::THolidayOp op(&rec);
    op.SetField(hol::rfKind, kind);
    op.SetField(hol::rfStart, 194807);
    op.SetField(hol::rfEnd, hol::kOpenEndYM);
    op.SetField(hol::rfBackMode, back_mode);
    op.SetField(hol::rfMonthMode, hol::mmListedMonths);
    op.SetField(hol::rfMonthMask, hol::MonthBit(month));
    op.SetField(hol::rfDayMask, hol::DayBit(day));
    op.SetText(0, hol::Sjis(name));
    rules.AddOrReplace(rec);
  };
  add(hol::rkHoliday, 1, 1, "元日", hol::bmNone);
  add(hol::rkHoliday, 2, 11, "建国記念の日", hol::bmNone);
  add(hol::rkHoliday, 4, 29, "昭和の日", hol::bmNone);
  add(hol::rkHoliday, 5, 3, "憲法記念日", hol::bmNone);
  add(hol::rkHoliday, 5, 4, "みどりの日", hol::bmNone);
  add(hol::rkHoliday, 5, 5, "こどもの日", hol::bmNone);
  add(hol::rkHoliday, 8, 11, "山の日", hol::bmNone);
  add(hol::rkHoliday, 11, 3, "文化の日", hol::bmNone);
  add(hol::rkHoliday, 11, 23, "勤労感謝の日", hol::bmNone);
  add(hol::rkDayOff, 12, 29, "年末休暇", hol::bmNone);
  add(hol::rkAnniversary, 6, 14, "■母の誕生日", hol::bmAlways);
  add(hol::rkFunction, 10, 10, "運動会", hol::bmAlways);
}

}  // namespace

// Builds one window of sample controls; with an argument it saves a picture to that path and exits
// with 0 on success or 1 on failure, otherwise it runs the event loop.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Set before any widget is created, so the controls take this font.
  app.setFont(hol::DefaultUiFont());

  QWidget window;
  window.setWindowTitle(QStringLiteral("controls-gallery"));
  auto* grid = new QGridLayout(&window);

  // AutoChange lets a click on a day cell select its date, which drives the two signal labels
  // below.
  auto* diary = new hol::TDiary;
  diary->setMinimumSize(539, 352);
  AddSampleHolidays(diary->HolidayList());
  diary->SetAutoChange(true);
  // Days 10, 20 and 30 get all four symbols, multiples of 7 a square, and other multiples of 5 the
  // circle and triangle (bits 1 and 2); because 10 is tested first, day 10 gets all four rather
  // than the circle and triangle.
  diary->OnEventDefine = [](QObject*, hol::DateSerial date) -> uint8_t {
    const int day = hol::DecodeDate(date).day;
    return day % 10 == 0 ? 0x0F : day % 7 == 0 ? 0x01 : day % 5 == 0 ? 0x06 : 0;
  };
  diary->OnDrawCell = [](QObject*, hol::DateSerial date, bool this_month, QPainter& canvas,
                         const QRect& rect) {
    // Draws a label in the bottom-right corner of each 15th, green in the displayed month and grey
    // otherwise.
    if (hol::DecodeDate(date).day != 15) return;
    QFont font = canvas.font();
    font.setPointSize(8);
    canvas.setFont(font);
    canvas.setPen(this_month ? QColor(0, 128, 0) : QColor(128, 128, 128));
    const QString text = QStringLiteral("給料日");
    hol::TextOut(canvas, rect.right() - hol::TextWidth(canvas, text),
                 rect.bottom() - hol::TextHeight(canvas), text);
    // The diary keeps the font the handler leaves for the day number, so this gives the 15th a
    // 9-point number.
    font.setPointSize(9);
    canvas.setFont(font);
  };
  auto* month_shown = new QLabel(QStringLiteral("-"));
  auto* date_shown = new QLabel(QStringLiteral("-"));
  // Each label shows the last signal it received; with the label as context, the connection ends
  // when the label is destroyed.
  QObject::connect(
      diary, &hol::TDiary::monthChanged, month_shown, [month_shown](int year, int month) {
        month_shown->setText(QStringLiteral("monthChanged(%1, %2)").arg(year).arg(month));
      });
  QObject::connect(
      diary, &hol::TDiary::dateChanged, date_shown, [date_shown](hol::DateSerial date) {
        const hol::YMD ymd = hol::DecodeDate(date);
        date_shown->setText(
            QStringLiteral("dateChanged(%1-%2-%3)").arg(ymd.year).arg(ymd.month).arg(ymd.day));
      });
  auto* calendar = new QWidget;
  auto* calendar_layout = new QGridLayout(calendar);
  calendar_layout->setContentsMargins(0, 0, 0, 0);
  // The diary spans both columns above the two signal labels.
  calendar_layout->addWidget(diary, 0, 0, 1, 2);
  calendar_layout->addWidget(month_shown, 1, 0);
  calendar_layout->addWidget(date_shown, 1, 1);
  // The diary group takes rows 0 to 2 of the first column.
  grid->addWidget(Labelled(QStringLiteral("TDiary"), calendar), 0, 0, 3, 1);

  // Four selection grids follow: months in one row of 12, a weekday row with an extra first cell,
  // days 1..31 in 7 by 5 cells, and a disabled weekday row, each given a sample mask.
  auto* months = new hol::TSelectGrid;
  months->SetColCount(12);
  months->SetRowCount(1);
  months->resize(231, 20);
  months->setFixedSize(231, 20);
  QStringList month_items;
  for (int m = 1; m <= 12; ++m) month_items << QString::number(m);
  months->SetItems(month_items);
  months->SetMask(0x0A5);
  auto* weekdays = new hol::TSelectGrid;
  weekdays->SetColCount(8);
  weekdays->SetRowCount(1);
  weekdays->setFixedSize(180, 20);
  weekdays->SetItems(QStringList{QStringLiteral("祝"), QStringLiteral("日"), QStringLiteral("月"),
                                 QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
                                 QStringLiteral("金"), QStringLiteral("土")});
  weekdays->SetMask(128 + 64 + 1);
  auto* days = new hol::TSelectGrid;
  days->SetColCount(7);
  days->SetRowCount(5);
  days->setFixedSize(156, 106);
  QStringList day_items;
  for (int d = 1; d <= 31; ++d) day_items << QString::number(d);
  days->SetItems(day_items);
  days->SetMask(static_cast<int32_t>((1u << 30) >> 14));
  auto* disabled = new hol::TSelectGrid;
  disabled->SetColCount(7);
  disabled->SetRowCount(1);
  disabled->setFixedSize(156, 20);
  disabled->SetItems(QStringList{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                 QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                 QStringLiteral("土")});
  disabled->SetMask(64 + 1);
  disabled->setEnabled(false);
  auto* selects = new QWidget;
  auto* selects_layout = new QVBoxLayout(selects);
  selects_layout->addWidget(months);
  selects_layout->addWidget(weekdays);
  selects_layout->addWidget(days);
  selects_layout->addWidget(disabled);
  grid->addWidget(Labelled(QStringLiteral("TSelectGrid"), selects), 0, 1);

  auto* edits = new QWidget;
  auto* edits_layout = new QGridLayout(edits);
  auto* ym = new hol::TValueEdit;
  ym->SetScale(2);
  ym->SetScaledValue(202404);
  ym->setFixedWidth(80);
  auto* spin = new hol::TValueSpin;
  spin->SetMin(1);
  spin->SetMax(52);
  spin->SetValue(12);
  auto* spin_label = new QLabel;
  // The label is also set once by hand after connecting, because SetValue ran before this
  // connection existed.
  QObject::connect(spin, &hol::TValueSpin::valueChanged, spin_label, [spin_label](int value) {
    spin_label->setText(QStringLiteral("Value = %1").arg(value));
  });
  spin_label->setText(QStringLiteral("Value = %1").arg(spin->Value()));
  edits_layout->addWidget(new QLabel(QStringLiteral("TValueEdit (Scale 2)")), 0, 0);
  edits_layout->addWidget(ym, 0, 1);
  edits_layout->addWidget(new QLabel(QStringLiteral("TValueSpin 1..52")), 1, 0);
  edits_layout->addWidget(spin, 1, 1);
  edits_layout->addWidget(spin_label, 1, 2);
  grid->addWidget(Labelled(QStringLiteral("TValueEdit / TValueSpin"), edits), 1, 1);

  auto* strips = new QWidget;
  auto* strips_layout = new QGridLayout(strips);
  // A button-style strip of twelve captions stretched across the full width of the group.
  auto* colours = new hol::TButtonList;
  colours->SetStyle(hol::tbsButton);
  colours->SetItems(QStringList{QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                QStringLiteral("土"), QStringLiteral("平日"),
                                QStringLiteral("今日"), QStringLiteral("休日"),
                                QStringLiteral("祝日"), QStringLiteral("ﾏｰｸ")});
  colours->setFixedSize(539, 25);
  auto* choice = new hol::TButtonList;
  choice->SetItems(QStringList{QStringLiteral("大"), QStringLiteral("中"), QStringLiteral("小"),
                               QStringLiteral("最小")});
  choice->SetItemIndex(1);
  choice->setFixedSize(160, 25);
  auto* turned_box = new QWidget;
  auto* turned_layout = new QGridLayout(turned_box);
  std::vector<hol::TButtonList*> turned;
  // One strip per caption alignment, placed side by side in a row of their own.
  const hol::TCaptionAlign aligns[] = {hol::caLeft, hol::caRight, hol::caBottom};
  for (int i = 0; i < 3; ++i) {
    auto* strip = new hol::TButtonList;
    strip->SetItemAlign(aligns[i]);
    strip->SetItems(QStringList{QStringLiteral("前年"), QStringLiteral("前月"),
                                QStringLiteral("次月"), QStringLiteral("次年")});
    strip->setFixedSize(120, 50);
    turned_layout->addWidget(strip, 0, i);
    turned.push_back(strip);
  }
  auto* stacked = new hol::TButtonList;
  stacked->SetButtonAlign(hol::baVertical);
  // A vertical strip whose buttons may all be up at once.
  stacked->SetAllowAllUp(true);
  stacked->SetItems(
      QStringList{QStringLiteral("六曜"), QStringLiteral("24節気"), QStringLiteral("旧暦")});
  stacked->setFixedSize(70, 66);
  turned_layout->addWidget(stacked, 0, 3);
  auto* clicked = new QLabel(QStringLiteral("-"));
  // Every strip reports to this one label, so it shows only the latest click from any strip.
  auto report = [clicked](int id, bool down) {
    clicked->setText(QStringLiteral("buttonClicked(%1, %2)").arg(id).arg(down ? "true" : "false"));
  };
  for (hol::TButtonList* strip : {colours, choice, turned[0], turned[1], turned[2], stacked})
    QObject::connect(strip, &hol::TButtonList::buttonClicked, clicked, report);
  strips_layout->addWidget(colours, 0, 0, 1, 3);
  strips_layout->addWidget(choice, 1, 0);
  strips_layout->addWidget(turned_box, 1, 1);
  strips_layout->addWidget(clicked, 1, 2);
  grid->addWidget(Labelled(QStringLiteral("TButtonList"), strips), 3, 0, 1, 2);

  // The rules are filled before the year view is built on them.
  hol::THolidays year_rules;
  AddSampleRules(year_rules);
  auto* year = new hol::TYearView(year_rules);
  year->setMinimumSize(640, 470);
  auto* year_shown = new QLabel(QStringLiteral("-"));
  // Shared by both year-view signals, so the label names which one fired, together with its date.
  const auto show_day = [year_shown](const char* signal, hol::DateSerial date) {
    const hol::YMD ymd = hol::DecodeDate(date);
    year_shown->setText(
        QStringLiteral("%1(%2-%3-%4)").arg(signal).arg(ymd.year).arg(ymd.month).arg(ymd.day));
  };
  QObject::connect(year, &hol::TYearView::dateChanged, year_shown,
                   [show_day](hol::DateSerial date) { show_day("dateChanged", date); });
  QObject::connect(year, &hol::TYearView::dayActivated, year_shown,
                   [show_day](hol::DateSerial date) { show_day("dayActivated", date); });
  auto* year_box = new QWidget;
  auto* year_layout = new QVBoxLayout(year_box);
  year_layout->setContentsMargins(0, 0, 0, 0);
  year_layout->addWidget(year, 1);
  year_layout->addWidget(year_shown);
  // The year view takes rows 0 to 3 of the third column.
  grid->addWidget(Labelled(QStringLiteral("TYearView"), year_box), 0, 2, 4, 1);

  window.show();
  if (argc > 1) {
    // Handles pending events so layout and painting are finished before the window is grabbed.
    app.processEvents();
    // fromLocal8Bit decodes the path argument in the local 8-bit encoding.
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
  }
  return app.exec();
}
