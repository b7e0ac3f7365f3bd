// holiday-app-bench: the main window over a large collection, offscreen. Opening a file of
// 100,000 rules and painting the first screen of the list, painting one screen of the list, the
// list commands with their undo and redo, and the memory the window adds over the collection it
// shows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>
#include <memory>
#include <string>

#include "app/document/rule_document.h"
#include "app/event_list/event_list_view.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/prompts/cancelling_prompts.h"
#include "common/cp932.h"
#include "controls/qt_font.h"
#include "rule_file.h"
#include "rules/holiday_import.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "textfiles/init_param.h"

namespace {

using hol::bench::TTempDir;

// Rows of one screen of the list.
constexpr int kScreenRows = 30;

// A main window in an empty program folder, its list sized to show one screen of rows, and a
// file of n rules beside it.
class TBenchWindow {
 public:
  explicit TBenchWindow(int n) : rule_file_(QString::fromStdString(dir_.File("rules.def"))) {
    hol::bench::WriteRuleFile(dir_.File("rules.def"), n);
    const QString program = QString::fromStdString(dir_.File("holiday-editor"));
    window_ = std::make_unique<hol::TMainWindow>(
        settings_, hol::ProgramPathsFor(program, QString()), prompts_);
    window_->show();
    hol::TEventListView* list = window_->ListView();
    // Grow the window until the list's viewport holds exactly one screen of rows.
    const int wanted = kScreenRows * list->RowHeight();
    window_->resize(900, window_->height() + wanted - list->viewport()->height());
    QApplication::processEvents();
    screen_ = QImage(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  }

  hol::TMainWindow& Window() { return *window_; }
  const QString& RuleFile() const { return rule_file_; }
  qsizetype Errors() const { return prompts_.Errors.size(); }

  // Paints the list's visible rows into an image, as a repaint of the screen does.
  void PaintList() {
    QWidget* viewport = window_->ListView()->viewport();
    viewport->render(&screen_, QPoint(), QRegion(), QWidget::DrawChildren);
  }

 private:
  TTempDir dir_;
  QString rule_file_;
  hol::TCancellingPrompts prompts_;
  hol::TInitParam settings_;
  std::unique_ptr<hol::TMainWindow> window_;
  QImage screen_;
};

// The heap in use (all arenas).
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

void BM_OpenAndPaintList(benchmark::State& state) {
  TBenchWindow bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.Window().OpenDefinitionFile(bench.RuleFile());
    bench.PaintList();
  }
  if (bench.Errors() != 0 || bench.Window().Document().Rules().Count() != state.range(0)) {
    state.SkipWithError("the file was not opened whole");
  }
  state.counters["rules"] = bench.Window().Document().Rules().Count();
}
BENCHMARK(BM_OpenAndPaintList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PaintListPage(benchmark::State& state) {
  TBenchWindow bench(100000);
  bench.Window().OpenDefinitionFile(bench.RuleFile());
  QScrollBar* scroll = bench.Window().ListView()->verticalScrollBar();
  int top = 0;
  for (auto _ : state) {
    // A new screen each time, as when scrolling page by page through the list.
    state.PauseTiming();
    top = (top + kScreenRows) % (scroll->maximum() + 1);
    scroll->setValue(top);
    state.ResumeTiming();
    bench.PaintList();
  }
  state.counters["rows"] = kScreenRows;
}
BENCHMARK(BM_PaintListPage)->Unit(benchmark::kMillisecond);

// A list command on a document of n rules shown by the window, done, undone and done again (the
// steps the user takes with the command, 元に戻す and やり直し); the window's list and calendar
// follow each change. Undoing it once more, untimed, leaves the rules as they were for the next
// round.
enum TCommandKind { ckAdd, ckEdit, ckMark, ckDelete };

constexpr int kCommandRules = 100000;

void BM_Command(benchmark::State& state, TCommandKind command) {
  TBenchWindow bench(kCommandRules);
  bench.Window().OpenDefinitionFile(bench.RuleFile());
  hol::TRuleDocument& document = bench.Window().Document();
  const hol::THolidays& rules = document.Rules();
  const int row = rules.Count() / 2;
  for (auto _ : state) {
    switch (command) {
      case ckAdd: {
        hol::THolidayData rule = *rules.Items(row);
        rule.Name = hol::Sjis("追加した規則");
        document.AddRule(rule);
        break;
      }
      case ckEdit: {
        hol::THolidayData rule = *rules.Items(row);
        rule.Name = hol::Sjis("編集した規則");  // a new name: the rule moves
        document.EditRule(row, rule);
        break;
      }
      case ckMark: document.ToggleMark(row); break;
      case ckDelete: document.DeleteRows({row}); break;
    }
    document.UndoStack()->undo();
    document.UndoStack()->redo();
    state.PauseTiming();
    document.UndoStack()->undo();
    state.ResumeTiming();
  }
  if (bench.Errors() != 0 || rules.Count() != kCommandRules) state.SkipWithError("rules lost");
  state.counters["rules"] = rules.Count();
}
BENCHMARK_CAPTURE(BM_Command, add, ckAdd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, edit, ckEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, mark, ckMark)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, delete, ckDelete)->Unit(benchmark::kMillisecond);

// An import of n CSV lines into a document of 100,000 rules shown by the window: the import
// itself (PlanImport and the document's step), and its undo and redo, which keep and move only
// the rules the import added or replaced. A quarter of the lines replace rules of the document.
std::string ImportLines(const hol::THolidays& rules, int n) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * 40);
  int replaced = 0;
  for (int i = 0; i < n; ++i) {
    std::string name = "imported " + std::to_string(i);
    // Every fourth line names a rule of kind 年数付 already there: it replaces that rule.
    if (i % 4 == 0) {
      while (replaced < rules.Count() && hol::KindOf(*rules.Items(replaced)) != hol::rkAnniversary)
        ++replaced;
    }
    if (i % 4 == 0 && replaced < rules.Count()) {
      const hol::THolidayData& rule = *rules.Items(replaced++);
      if (rule.StartYM / 100 >= 1 && rule.StartYM % 100 >= 1 && rule.StartYM % 100 <= 12 &&
          rule.Name.find(',') == std::string::npos && rule.Name.find('"') == std::string::npos) {
        const int month = static_cast<int>(rule.StartYM % 100);
        text += std::to_string(month) + "/" + std::to_string(1 + i % 28) + "," + rule.Name + "," +
                std::to_string(rule.StartYM / 100) + "\r\n";
        continue;
      }
    }
    text += std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "," + name + "," +
            std::to_string(1950 + i % 70) + "\r\n";
  }
  return text;
}

enum TImportPart { ipImport, ipUndoRedo };

void BM_Import(benchmark::State& state, TImportPart part) {
  TBenchWindow bench(kCommandRules);
  bench.Window().OpenDefinitionFile(bench.RuleFile());
  hol::TRuleDocument& document = bench.Window().Document();
  const std::string bytes = ImportLines(document.Rules(), static_cast<int>(state.range(0)));
  const hol::TImportMapping mapping = hol::EventsPreset(hol::rkAnniversary);
  int after = 0;
  for (auto _ : state) {
    if (part == ipUndoRedo) state.PauseTiming();
    document.ImportPlanned(hol::PlanImport(bytes, mapping));
    after = document.Count();
    if (part == ipUndoRedo) state.ResumeTiming();
    if (part == ipUndoRedo) {
      document.UndoStack()->undo();
      document.UndoStack()->redo();
    }
    state.PauseTiming();
    document.UndoStack()->undo();
    state.ResumeTiming();
  }
  if (bench.Errors() != 0 || document.Count() != kCommandRules) state.SkipWithError("rules lost");
  state.counters["rules_after"] = after;
}
void BM_ImportIntoDocument(benchmark::State& state) { BM_Import(state, ipImport); }
void BM_ImportUndo(benchmark::State& state) { BM_Import(state, ipUndoRedo); }
BENCHMARK(BM_ImportIntoDocument)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUndo)->Arg(100000)->Unit(benchmark::kMillisecond);

// The heap the collection takes for n rules, and what the window adds: for its own widgets
// (an empty list) and, over the collection, for the rows of the list.
void BM_WindowMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TTempDir dir;
  hol::bench::WriteRuleFile(dir.File("rules.def"), n);
  size_t collection = 0;
  size_t empty_window = 0;
  size_t over_collection = 0;
  for (auto _ : state) {
    {
      const size_t before = HeapInUse();
      hol::THolidays alone;
      alone.LoadFromFile(dir.File("rules.def"));
      collection = HeapInUse() - before;
    }
    malloc_trim(0);
    const size_t before = HeapInUse();
    TBenchWindow bench(0);
    bench.PaintList();
    const size_t empty = HeapInUse();
    bench.Window().OpenDefinitionFile(QString::fromStdString(dir.File("rules.def")));
    bench.PaintList();
    const size_t full = HeapInUse();
    empty_window = empty - before;
    over_collection = full - empty - collection;
    if (bench.Window().Document().Rules().Count() != n) state.SkipWithError("rules lost");
  }
  state.counters["collection_MB"] = Megabytes(static_cast<double>(collection));
  state.counters["empty_window_MB"] = Megabytes(static_cast<double>(empty_window));
  state.counters["window_over_collection_MB"] = Megabytes(static_cast<double>(over_collection));
}
BENCHMARK(BM_WindowMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
