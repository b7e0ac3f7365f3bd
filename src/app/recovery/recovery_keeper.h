// Keeps a document's recovery file up to date: a few seconds after a change, and never more
// often than that while the user works.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "rules/rule_snapshot.h"

namespace hol {

class TRecoveryFile;
class TRuleDocument;

class TRecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  // How long after a change the recovery file is written.
  static constexpr int kDelayMs = 3000;

  // rules gives a snapshot of the document's rules (taken on the window's thread; the text is
  // composed on the recovery file's own), path the document's own file ("" if none).
  TRecoveryKeeper(TRecoveryFile& file, std::function<TRuleSnapshot()> rules,
                  std::function<QString()> path, QObject* parent = nullptr,
                  int delay_ms = kDelayMs);

  // Follows a document: a change starts the delay, the rules being the file's again (saved,
  // opened, undone back) remove the recovery file.
  void Follow(TRuleDocument& document);
  // The rules changed: a write is due within the delay (a write already due is not put off).
  void Changed();
  // The document was saved, discarded or closed cleanly: its recovery file goes.
  void Cleaned();
  // Writes at once when a write is due, and waits until it is on disk (at termination).
  void WriteNow();
  // True while a change waits to be written.
  bool Pending() const { return timer_.isActive(); }

 signals:
  // Unsaved work is not being kept on disk: there is no recovery folder to write, or a write
  // failed (reason). Said once, at the first change that cannot be kept.
  void unprotected(const QString& reason);

 private:
  void Write();
  // Looks whether the write under way has ended, and how.
  void CheckWritten();
  void Unprotected(const QString& reason);

  TRecoveryFile& file_;
  std::function<TRuleSnapshot()> rules_;
  std::function<QString()> path_;
  QTimer timer_;
  QTimer written_;     // while a write is under way: looks at how it ended
  bool told_ = false;  // unprotected was said
};

}  // namespace hol
