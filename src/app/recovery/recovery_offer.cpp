#include "app/recovery/recovery_offer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <vector>

#include "app/prompts/error_report.h"
#include "app/prompts/prompts.h"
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

// Reads an entry's rules, reporting a file that cannot be read; null then.
std::unique_ptr<THolidays> ReadReported(QWidget* parent, TPrompts& prompts,
                                        const TRecoveryEntry& entry) {
  auto rules = std::make_unique<THolidays>();
  const bool read =
      ReportErrors(prompts, parent, QCoreApplication::translate("recovery", "復元できません。"),
                   [&] { ReadRecovery(entry, *rules); });
  return read ? std::move(rules) : nullptr;
}

}  // namespace

QString RecoveryQuestion() {
  return QCoreApplication::translate("recovery",
                                     "前回保存されなかった変更があります。復元しますか?");
}

QString DamagedRecoveryQuestion(int readable_rules) {
  return QCoreApplication::translate("recovery",
                                     "前回保存されなかった変更がありますが、復元用のファイルが"
                                     "壊れています (途中で切れているか、書き換えられています)。\n"
                                     "読み取れる %1 件の規則を復元しますか?")
      .arg(readable_rules);
}

std::optional<TRecoveredDocument> OfferRecovery(QWidget* parent, TPrompts& prompts,
                                                const QStringList& folders) {
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries(folders);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    // A damaged file is read before the question, so that it can say how much is left.
    std::unique_ptr<THolidays> rules;
    if (!entry->Intact) {
      rules = ReadReported(parent, prompts, *entry);
      if (!rules) continue;  // kept for the next start
    }
    const QString question = rules ? DamagedRecoveryQuestion(rules->Count()) : RecoveryQuestion();
    switch (prompts.AskRecovery(parent, question, RecoveryDetail(*entry))) {
      case TRecoveryChoice::Restore: {
        if (!rules) rules = ReadReported(parent, prompts, *entry);
        if (!rules) continue;  // kept for the next start
        return TRecoveredDocument{std::move(rules), entry->DocumentPath, std::move(*entry)};
      }
      case TRecoveryChoice::Discard: DiscardRecovery(*entry); break;
      case TRecoveryChoice::Later: break;
    }
  }
  return std::nullopt;
}

}  // namespace hol
