// Timings of the year view: painting all twelve months, each of the year's 365 days coloured from
// its day answer, over the shipped holidays plus 1,000 generated rules (and 100,000 for
// BM_PaintYear/100000).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "common/clock.h"
#include "common/date_serial.h"
#include "controls/year_view.h"
#include "generated_rules.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// The year view as the calendar page shows it: the shipped holidays and 1,000 more rules (or as
// many as asked), 900 x 620 pixels, on 2024.
struct TYearFixture {
  ScopedToday Today{EncodeDate(2024, 8, 15)};
  THolidays Holidays;
  std::unique_ptr<TYearView> View;
  QImage Image;

  explicit TYearFixture(int generated = 1000) {
    Holidays.LoadFromFile(HOLIDAY_SOURCE_DIR "/data/Holiday.def");
    if (generated == 1000)
      bench::AddGeneratedRules(Holidays);
    else
      bench::AddManyGeneratedRules(Holidays, generated);
    View = std::make_unique<TYearView>(Holidays);
    View->resize(900, 620);
    View->show();
    QApplication::processEvents();
    Image = QImage(View->size(), QImage::Format_ARGB32_Premultiplied);
  }

  // Paints the whole year into the image, as a repaint of the view does.
  void Paint() { View->render(&Image); }
};

void PaintYear(benchmark::State& state, int generated) {
  TYearFixture year(generated);
  year.Paint();
  for (auto _ : state) {
    year.Paint();
    benchmark::ClobberMemory();
  }
  state.counters["rules"] = year.Holidays.Count();
}

// The year painted again and again (a change of the rules, a new selection of another year).
void BM_PaintYear(benchmark::State& state) { PaintYear(state, 1000); }
BENCHMARK(BM_PaintYear)->Unit(benchmark::kMillisecond);

// The same over a large collection: BM_PaintYear/100000.
void BM_PaintYearOfMany(benchmark::State& state) {
  PaintYear(state, static_cast<int>(state.range(0)));
}
const auto* const kPaintYearOfMany =
    benchmark::RegisterBenchmark("BM_PaintYear", BM_PaintYearOfMany) -> Arg(100000)
        -> Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
