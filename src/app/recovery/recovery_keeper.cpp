/*
 * Turns document changes into delayed background writes of the recovery file and reports, once,
 * when unsaved work cannot be kept. Follow routes the document's undo-index and modified signals
 * into Changed or Cleaned. Changed arms a single-shot timer whose timeout runs Write, which hands
 * a rules snapshot and the document path to the file and starts a 100 ms poll. CheckWritten
 * repeats until the file's worker is idle, then passes any error to Unprotected.
 */
#include "app/recovery/recovery_keeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QUndoStack>

#include "app/document/rule_document.h"
#include "app/recovery/recovery_file.h"

namespace hol {

TRecoveryKeeper::TRecoveryKeeper(TRecoveryFile& file, std::function<TRuleSnapshot()> rules,
                                 std::function<QString()> path, QObject* parent, int delay_ms)
    : QObject(parent), file_(file), rules_(std::move(rules)), path_(std::move(path)) {
  timer_.setSingleShot(true);
  timer_.setInterval(delay_ms);
  connect(&timer_, &QTimer::timeout, this, &TRecoveryKeeper::Write);
  written_.setInterval(100);
  connect(&written_, &QTimer::timeout, this, &TRecoveryKeeper::CheckWritten);
}

void TRecoveryKeeper::Follow(TRuleDocument& document) {
  const auto follow = [this, &document] {
    if (document.IsModified()) {
      Changed();
    } else {
      Cleaned();
    }
  };
  connect(document.UndoStack(), &QUndoStack::indexChanged, this, follow);
  connect(&document, &TRuleDocument::modifiedChanged, this, follow);
}

void TRecoveryKeeper::Changed() {
  if (!file_.Usable()) {
    QStringList folders;
    for (const QString& folder : file_.Folders()) folders << QDir::toNativeSeparators(folder);
    Unprotected(QCoreApplication::translate("recovery",
                                            "復元用のファイルを書き込めるフォルダがありません:\n%1")
                    .arg(folders.join(QLatin1Char('\n'))));
    return;
  }
  // An active timer is not restarted, so edits never put a write off: with 3000 ms, changes at 0 s
  // and 2 s give one write at 3 s.
  if (!timer_.isActive()) timer_.start();
}

void TRecoveryKeeper::Cleaned() {
  timer_.stop();
  file_.Remove();
}

void TRecoveryKeeper::WriteNow() {
  // Only a pending change is written here; Flush then waits for that write or one already queued.
  if (timer_.isActive()) {
    timer_.stop();
    Write();
  }
  file_.Flush();
}

void TRecoveryKeeper::Write() {
  file_.Write(rules_(), path_());
  written_.start();
}

void TRecoveryKeeper::CheckWritten() {
  if (file_.Writing()) return;
  written_.stop();
  const QString error = file_.LastError();
  if (!error.isEmpty()) Unprotected(error);
}

void TRecoveryKeeper::Unprotected(const QString& reason) {
  // Nothing in this class resets told_, so later failures stay silent.
  if (told_) return;
  told_ = true;
  emit unprotected(reason);
}

}  // namespace hol
