#include "app/main_window/shutdown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace hol {
namespace {

bool g_ending = false;

}  // namespace

void CancelOpenDialogs() {
  // A dialog that refuses to close (or opens another) cannot keep this going.
  for (int guard = 0; guard < 64; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    if (modal->isVisible()) modal->hide();
  }
}

void EndAtOnce(const std::function<void()>& keep_work) {
  if (g_ending) return;
  g_ending = true;
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kEndingDeadlineMs));
    std::_Exit(0);
  }).detach();
  CancelOpenDialogs();
  if (keep_work) keep_work();
  // Every event loop ends, the dialogs' own included; a dialog opened after this returns at once.
  QCoreApplication::exit(0);
}

bool EndingAtOnce() { return g_ending; }

}  // namespace hol
