/*
 * Turns change notices into delayed background writes of the definition text. Changed arms a
 * single-shot timer unless it already runs, and its timeout writes. Cleaned cancels the timer and
 * removes the file, and WriteNow writes a pending change at once and waits for the worker.
 */
#include "app/recovery_keeper.h"

#include "app/recovery_file.h"

namespace hol {

TRecoveryKeeper::TRecoveryKeeper(TRecoveryFile& file, std::function<std::string()> text,
                                 std::function<QString()> path, QObject* parent, int delay_ms)
    : QObject(parent), file_(file), text_(std::move(text)), path_(std::move(path)) {
  timer_.setSingleShot(true);
  timer_.setInterval(delay_ms);
  connect(&timer_, &QTimer::timeout, this, &TRecoveryKeeper::Write);
}

void TRecoveryKeeper::Changed() {
  if (!timer_.isActive()) timer_.start();
}

void TRecoveryKeeper::Cleaned() {
  timer_.stop();
  file_.Remove();
}

void TRecoveryKeeper::WriteNow() {
  if (timer_.isActive()) {
    timer_.stop();
    Write();
  }
  file_.Flush();
}

void TRecoveryKeeper::Write() { file_.WriteText(text_(), path_()); }

}  // namespace hol
