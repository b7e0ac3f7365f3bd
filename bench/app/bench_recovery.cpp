// The recovery file over a large document: the time the user-interface thread spends on one
// write (a snapshot of the rules; the text is composed and written on the recovery thread), and
// the whole write until the file is on disk.
#include <benchmark/benchmark.h>

#include <QString>

#include "app/recovery/recovery_file.h"
#include "rule_file.h"
#include "rules/holidays.h"

namespace {

void BM_WriteRecovery(benchmark::State& state) {
  hol::bench::TTempDir dir;
  hol::bench::WriteRuleFile(dir.File("rules.def"), static_cast<int>(state.range(0)));
  hol::THolidays rules;
  rules.LoadFromFile(dir.File("rules.def"));
  hol::TRecoveryFile file({QString::fromStdString(dir.File("recovery"))});
  if (!file.Usable()) state.SkipWithError("the recovery folder cannot be used");
  for (auto _ : state) {
    file.Write(rules.Snapshot(), QStringLiteral("/home/user/rules.def"));
    state.PauseTiming();
    file.Flush();
    state.ResumeTiming();
  }
  file.Remove();
}
// A fixed number of rounds: each waits, untimed, for the write to end on the recovery thread.
BENCHMARK(BM_WriteRecovery)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The same write waited for until it is on disk (off the user-interface thread in the editor).
void BM_WriteRecoveryToDisk(benchmark::State& state) {
  hol::bench::TTempDir dir;
  hol::bench::WriteRuleFile(dir.File("rules.def"), static_cast<int>(state.range(0)));
  hol::THolidays rules;
  rules.LoadFromFile(dir.File("rules.def"));
  hol::TRecoveryFile file({QString::fromStdString(dir.File("recovery"))});
  for (auto _ : state) {
    file.Write(rules.Snapshot(), QStringLiteral("/home/user/rules.def"));
    file.Flush();
  }
  file.Remove();
}
BENCHMARK(BM_WriteRecoveryToDisk)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
