// Timings of the calendar page: painting the whole month grid, every day cell drawn with its
// events, rokuyo and solar term, over the shipped holidays plus 1,000 generated rules. The page
// evaluates every rule afresh for each of the 42 cells on every paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <memory>

#include "app/calendar_page.h"
#include "app/prompts.h"
#include "common/clock.h"
#include "common/date_serial.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "generated_rules.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// Painting asks the user nothing: every question is answered as cancelled.
class TNoPrompts : public TPrompts {
 public:
  void ShowError(QWidget*, const QString&) override {}
  void ShowMessage(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
  TSaveChoice AskSaveChanges(QWidget*, const QString&) override { return TSaveChoice::Cancel; }
  std::optional<TFileChoice> OpenFile(QWidget*, const QString&, const QString&,
                                      const QStringList&, int) override {
    return std::nullopt;
  }
  std::optional<TFileChoice> SaveFile(QWidget*, const QString&, const QString&,
                                      const QStringList&, int, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> InputText(QWidget*, const QString&, const QString&,
                                   const QString&) override {
    return std::nullopt;
  }
  std::optional<uint32_t> ChooseColor(QWidget*, uint32_t) override { return std::nullopt; }
  std::optional<TFontSpec> ChooseFont(QWidget*, const TFontSpec&) override { return std::nullopt; }
  bool RunDialog(QDialog&) override { return false; }
};

// The page as the program shows it: the shipped holidays and 1,000 more rules, 700 x 560
// pixels, on August 2024.
struct TPageFixture {
  ScopedToday Today{EncodeDate(2024, 8, 15)};
  THolidays Holidays;
  THolidayOp RuleOp;
  TNoPrompts Prompts;
  std::unique_ptr<TCalendarPage> Page;
  QImage Image;

  TPageFixture() {
    Holidays.LoadFromFile(HOLIDAY_SOURCE_DIR "/data/Holiday.def");
    bench::AddGeneratedRules(Holidays);
    Page = std::make_unique<TCalendarPage>(Holidays, RuleOp, Prompts);
    Page->resize(700, 560);
    Page->show();
    Page->TodayBtnClick();
    Page->Diary1Change();
    QApplication::processEvents();
    Image = QImage(Page->Diary1()->size(), QImage::Format_ARGB32_Premultiplied);
  }

  // Paints the whole grid into the image, as a repaint of the page does.
  void Paint() { Page->Diary1()->render(&Image); }
};

// One month painted again and again (toggling "六曜" or "24節気", changing a colour).
void BM_PaintMonth(benchmark::State& state) {
  TPageFixture page;
  page.Paint();
  for (auto _ : state) {
    page.Paint();
    benchmark::ClobberMemory();
  }
  state.counters["rules"] = page.Holidays.Count();
}
BENCHMARK(BM_PaintMonth)->Unit(benchmark::kMillisecond);

// The next month each time, as when paging through the years: the almanac meets new days.
void BM_PaintNextMonth(benchmark::State& state) {
  TPageFixture page;
  for (auto _ : state) {
    page.Page->ToolButton11()->trigger();
    page.Paint();
    benchmark::ClobberMemory();
  }
  state.counters["rules"] = page.Holidays.Count();
}
BENCHMARK(BM_PaintNextMonth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol

// The page needs a QApplication; it runs headless unless a platform was chosen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(hol::DefaultUiFont());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
