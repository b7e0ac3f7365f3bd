// holiday-app-bench: the editor's windows timed offscreen. The windows need a QApplication, made
// here once for every benchmark; the program runs headless unless a platform was chosen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/qt_font.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication app(argc, argv);
  QApplication::setFont(hol::DefaultUiFont());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
