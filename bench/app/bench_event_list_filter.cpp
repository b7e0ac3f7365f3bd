// holiday-app-bench: the event list's filter line over a large file. One key typed in the filter
// line, the list narrowed to the rules it lets through and its first screen painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <array>
#include <memory>

#include "app/document/rule_document.h"
#include "app/event_list/event_list_filter_bar.h"
#include "app/event_list/event_list_view.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/prompts/cancelling_prompts.h"
#include "rule_file.h"
#include "textfiles/init_param.h"

namespace {

// A main window showing a file of n rules, its list one screen of 30 rows high.
class TFilterWindow {
 public:
  explicit TFilterWindow(int n) {
    const std::string file = dir_.File("rules.def");
    hol::bench::WriteRuleFile(file, n);
    const QString program = QString::fromStdString(dir_.File("holiday-editor"));
    window_ = std::make_unique<hol::TMainWindow>(
        settings_, hol::ProgramPathsFor(program, QString()), prompts_);
    window_->show();
    hol::TEventListView* list = window_->ListView();
    window_->resize(900, window_->height() + 30 * list->RowHeight() - list->viewport()->height());
    QApplication::processEvents();
    window_->OpenDefinitionFile(QString::fromStdString(file));
    screen_ = QImage(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }

  hol::TMainWindow& Window() { return *window_; }
  // Types text into the filter line (as the last key of it does) and paints the list.
  void TypeAndPaint(const QString& text) {
    window_->FilterBar()->TextLine()->setText(text);
    QApplication::processEvents();
    QWidget* viewport = window_->ListView()->viewport();
    viewport->render(&screen_, QPoint(), QRegion(), QWidget::DrawChildren);
  }

 private:
  hol::bench::TTempDir dir_;
  hol::TCancellingPrompts prompts_;
  hol::TInitParam settings_;
  std::unique_ptr<hol::TMainWindow> window_;
  QImage screen_;
};

// Each iteration one key more or less than the last, typed in another kana and width than the
// names hold (カレンダー): the rules' texts are folded once, before the first iteration, as the
// first word typed folds them.
void BM_FilterList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TFilterWindow bench(n);
  const std::array<QString, 6> typed = {QStringLiteral("か"),     QStringLiteral("かれ"),
                                        QStringLiteral("かれん"), QStringLiteral("かれんだ"),
                                        QStringLiteral("かれん"), QStringLiteral("かれ")};
  bench.TypeAndPaint(QStringLiteral("ｶ"));  // folds the texts
  size_t key = 0;
  double shown = 0;
  for (auto _ : state) {
    bench.TypeAndPaint(typed[key++ % typed.size()]);
    shown += bench.Window().ListView()->model()->rowCount();
  }
  if (bench.Window().Document().Count() != n) state.SkipWithError("rules lost");
  state.counters["rules"] = n;
  state.counters["rows shown"] = shown / static_cast<double>(key);
}
BENCHMARK(BM_FilterList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
