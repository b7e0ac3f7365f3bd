/*
 * Asks about each recovery file that an ended editor left, newest first, and returns the first one
 * the user restores that also reads without error. RecoveryDetail builds the dialog's detail from
 * the entry's header fields. ReportErrors shows any read failure, so the loop can go on to older
 * files.
 */
#include "app/recovery_offer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <vector>

#include "app/error_report.h"
#include "app/prompts.h"
#include "rules/holidays.h"

namespace hol {
namespace {

// Which document the recovery file holds and when it was written.
QString RecoveryDetail(const TRecoveryEntry& entry) {
  const QString document = entry.DocumentPath.isEmpty()
                               ? QCoreApplication::translate("recovery", "(名前なし)")
                               : QDir::toNativeSeparators(entry.DocumentPath);
  const QString time =
      entry.Written.isValid()
          ? entry.Written.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
          : QCoreApplication::translate("recovery", "不明");
  return QCoreApplication::translate("recovery", "ファイル: %1\n時刻: %2").arg(document, time);
}

}  // namespace

QString RecoveryQuestion() {
  return QCoreApplication::translate("recovery",
                                     "前回保存されなかった変更があります。復元しますか?");
}

std::optional<TRecoveredDocument> OfferRecovery(QWidget* parent, TPrompts& prompts,
                                                const QString& folder) {
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries(folder);
  // Walks backwards because AbandonedRecoveries sorts oldest first.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    switch (prompts.AskRecovery(parent, RecoveryQuestion(), RecoveryDetail(*entry))) {
      case TRecoveryChoice::Restore: {
        auto rules = std::make_unique<THolidays>();
        const bool read = ReportErrors(prompts, parent,
                                       QCoreApplication::translate("recovery", "復元できません。"),
                                       [&] { ReadRecovery(*entry, *rules); });
        // The files stay on disk; the entry's lock goes only when entries is destroyed at return.
        if (!read) continue;  // kept for the next start
        // Moving the entry hands its lock to the caller, so its files stay claimed until
        // DiscardRecovery.
        return TRecoveredDocument{std::move(rules), entry->DocumentPath, std::move(*entry)};
      }
      case TRecoveryChoice::Discard: DiscardRecovery(*entry); break;
      case TRecoveryChoice::Later: break;
    }
  }
  return std::nullopt;
}

}  // namespace hol
