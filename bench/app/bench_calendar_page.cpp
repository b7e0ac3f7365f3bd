// Timings of the calendar page: painting the whole month grid, every day cell drawn with its
// events, rokuyo and solar term, over the shipped holidays plus 1,000 generated rules (and
// 100,000 or 1,000,000 for BM_PaintMonth/N). Each cell asks the collection for its day, which
// answers from the rules its day index offers for that day.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <memory>

#include "app/calendar/calendar_page.h"
#include "app/prompts/cancelling_prompts.h"
#include "common/clock.h"
#include "common/date_serial.h"
#include "controls/diary.h"
#include "controls/qt_font.h"
#include "generated_rules.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The page as the program shows it: the shipped holidays and 1,000 more rules (or as many as
// asked), 700 x 560 pixels, on August 2024.
struct TPageFixture {
  ScopedToday Today{EncodeDate(2024, 8, 15)};
  THolidays Holidays;
  TCalendarLook Look;
  TCancellingPrompts Prompts;
  std::unique_ptr<TCalendarPage> Page;
  QImage Image;

  explicit TPageFixture(int generated = 1000) {
    Holidays.LoadFromFile(HOLIDAY_SOURCE_DIR "/data/Holiday.def");
    if (generated == 1000)
      bench::AddGeneratedRules(Holidays);
    else
      bench::AddManyGeneratedRules(Holidays, generated);
    Page = std::make_unique<TCalendarPage>(Holidays, Look, Prompts);
    Page->resize(700, 560);
    Page->show();
    Page->GoToToday();
    Page->MonthShown();
    QApplication::processEvents();
    Image = QImage(Page->MonthGrid()->size(), QImage::Format_ARGB32_Premultiplied);
  }

  // Paints the whole grid into the image, as a repaint of the page does.
  void Paint() { Page->MonthGrid()->render(&Image); }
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

// The same over large collections: BM_PaintMonth/100000 and BM_PaintMonth/1000000.
void BM_PaintMonthOfMany(benchmark::State& state) {
  TPageFixture page(static_cast<int>(state.range(0)));
  page.Paint();
  for (auto _ : state) {
    page.Paint();
    benchmark::ClobberMemory();
  }
  state.counters["rules"] = page.Holidays.Count();
}
const auto* const kPaintMonthOfMany =
    benchmark::RegisterBenchmark("BM_PaintMonth", BM_PaintMonthOfMany) -> Arg(100000)
        -> Arg(1000000) -> Unit(benchmark::kMillisecond);

// The next month each time, as when paging through the years: the almanac meets new days.
void BM_PaintNextMonth(benchmark::State& state) {
  TPageFixture page;
  for (auto _ : state) {
    page.Page->NextMonth()->trigger();
    page.Paint();
    benchmark::ClobberMemory();
  }
  state.counters["rules"] = page.Holidays.Count();
}
BENCHMARK(BM_PaintNextMonth)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
