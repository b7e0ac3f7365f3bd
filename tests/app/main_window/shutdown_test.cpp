// Ending at once: every open dialog, nested ones included, is cancelled.
#include "app/main_window/shutdown.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace hol::test {
namespace {

TEST(Shutdown, OpenDialogsAreCancelledInnermostFirst) {
  int outer_result = -1;
  int inner_result = -1;
  QDialog outer;
  // The question box opens from a zero-delay timer, so that its exec runs inside the outer
  // dialog's event loop: two nested loops.
  QTimer::singleShot(0, &outer, [&] {
    QMessageBox inner(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("変更を保存しますか?"),
                      QMessageBox::Save | QMessageBox::Cancel, &outer);
    // Queued before the inner exec starts, so the cancel runs while both dialogs are open.
    QTimer::singleShot(0, [] { CancelOpenDialogs(); });
    inner_result = inner.exec();
  });
  outer_result = outer.exec();
  EXPECT_EQ(outer_result, QDialog::Rejected);
  EXPECT_NE(inner_result, QMessageBox::Save);
  // Once both loops have returned, the ending state is expected to be false.
  EXPECT_FALSE(EndingAtOnce());
}

}  // namespace
}  // namespace hol::test
