// Keeps a document's recovery file up to date: a few seconds after a change, and never more
// often than that while the user works.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

namespace hol {

class TRecoveryFile;

class TRecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  // How long after a change the recovery file is written.
  static constexpr int kDelayMs = 3000;

  // text gives the document's definition text, path the document's own file ("" if none).
  TRecoveryKeeper(TRecoveryFile& file, std::function<std::string()> text,
                  std::function<QString()> path, QObject* parent = nullptr,
                  int delay_ms = kDelayMs);

  // The rules changed: a write is due within kDelayMs (a write already due is not put off).
  void Changed();
  // The document was saved, discarded or closed cleanly: its recovery file goes.
  void Cleaned();
  // Writes at once when a write is due, and waits until it is on disk (at termination).
  void WriteNow();
  // True while a change waits to be written.
  bool Pending() const { return timer_.isActive(); }

 private:
  void Write();

  TRecoveryFile& file_;
  std::function<std::string()> text_;
  std::function<QString()> path_;
  QTimer timer_;
};

}  // namespace hol
