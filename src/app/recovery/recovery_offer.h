// The question at start about work an earlier editor left unsaved.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/recovery/recovery_file.h"

class QWidget;

namespace hol {

class TPrompts;
class THolidays;

// The question, as the user reads it.
QString RecoveryQuestion();
// The question about a recovery file that is not whole (cut short, changed, or without its
// header), with the number of rules that can still be read from it.
QString DamagedRecoveryQuestion(int readable_rules);

// Rules taken back from a recovery file. The entry still holds its file, so the work stays on
// disk until the caller's own recovery file holds it (then DiscardRecovery(Entry)).
struct TRecoveredDocument {
  std::unique_ptr<THolidays> Rules;
  QString Path;  // the document's own file; empty when it had none
  TRecoveryEntry Entry;
};

// Asks about each recovery file in folders left by an editor that no longer runs, newest first,
// until one is restored: 復元 reads it (a file that cannot be read is reported and kept), 破棄
// deletes it, 後で keeps it for the next start. A file that is not whole is read first and
// offered as damaged, with the number of rules that can be read. Returns the restored document,
// if any.
std::optional<TRecoveredDocument> OfferRecovery(QWidget* parent, TPrompts& prompts,
                                                const QStringList& folders);

}  // namespace hol
