// The question at start about work an earlier editor left unsaved.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/recovery_file.h"

class QWidget;

namespace hol {

class TPrompts;
class THolidays;

// The question, as the user reads it.
QString RecoveryQuestion();

// Rules taken back from a recovery file. The entry still holds its file, so the work stays on
// disk until the caller's own recovery file holds it (then DiscardRecovery(Entry)).
struct TRecoveredDocument {
  std::unique_ptr<THolidays> Rules;
  QString Path;  // the document's own file; empty when it had none
  TRecoveryEntry Entry;
};

// Asks about each recovery file in folder left by an editor that no longer runs, newest first,
// until one is restored: 復元 reads it (a file that cannot be read is reported and kept), 破棄
// deletes it, 後で keeps it for the next start. Returns the restored document, if any.
std::optional<TRecoveredDocument> OfferRecovery(QWidget* parent, TPrompts& prompts,
                                                const QString& folder);

}  // namespace hol
