// The hourglass while a long piece of work runs, restored whatever happens.
#pragma once

#include <QApplication>
#include <QCursor>

namespace hol {

// Shows the busy cursor for its lifetime (also when the work ends with an error).
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace hol
