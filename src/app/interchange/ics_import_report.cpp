// What an iCalendar import did, in words for the user.
#include "app/interchange/ics_import_report.h"

#include <QCoreApplication>
#include <QStringList>

#include "app/texts/date_texts.h"

namespace hol {

// Each reason maps to one fixed text under the "ics_import_report" translation context. Only
// NotCp932 reads character: it names the character when it is given and falls back to a general
// text when it is empty.
QString IcsSkipReasonText(TIcsSkipReason reason, const std::string& character) {
  switch (reason) {
    case TIcsSkipReason::NoStart:
      return QCoreApplication::translate("ics_import_report", "開始日 (DTSTART) がありません");
    case TIcsSkipReason::NoSummary:
      return QCoreApplication::translate("ics_import_report", "件名 (SUMMARY) がありません");
    case TIcsSkipReason::Cancelled:
      return QCoreApplication::translate("ics_import_report", "取り消された予定です");
    case TIcsSkipReason::SubDaily:
      return QCoreApplication::translate("ics_import_report", "1 日のうちに繰り返す予定です");
    case TIcsSkipReason::Count:
      return QCoreApplication::translate("ics_import_report", "回数 (COUNT) で終わる繰り返しです");
    case TIcsSkipReason::UntilInsideMonth:
      return QCoreApplication::translate("ics_import_report",
                                         "月の途中で終わる (UNTIL) 繰り返しです");
    case TIcsSkipReason::Exceptions:
      return QCoreApplication::translate(
          "ics_import_report", "例外 (EXDATE、RDATE、EXRULE、変更された回) のある繰り返しです");
    case TIcsSkipReason::MultiDayRepeat:
      return QCoreApplication::translate("ics_import_report", "2 日以上にわたる予定の繰り返しです");
    case TIcsSkipReason::AcrossYears:
      return QCoreApplication::translate("ics_import_report", "年をまたぐ予定です");
    case TIcsSkipReason::Interval:
      return QCoreApplication::translate("ics_import_report", "規則で表せない間隔の繰り返しです");
    case TIcsSkipReason::UnsupportedPart:
      return QCoreApplication::translate("ics_import_report",
                                         "規則で表せない繰り返しの指定があります");
    case TIcsSkipReason::NotExact:
      return QCoreApplication::translate("ics_import_report",
                                         "予定の日とちょうど同じ日に当たる規則を作れません");
    case TIcsSkipReason::NoOccurrence:
      return QCoreApplication::translate("ics_import_report", "当たる日がありません");
    case TIcsSkipReason::OutOfRange:
      return QCoreApplication::translate("ics_import_report", "1 年～9999 年の外の日付です");
    // character holds UTF-8 bytes. It is decoded with its explicit size, so no terminator is
    // needed.
    case TIcsSkipReason::NotCp932:
      return character.empty()
                 ? QCoreApplication::translate("ics_import_report",
                                               "シフトJIS (コードページ932) にない文字があります")
                 : QCoreApplication::translate("ics_import_report",
                                               "「%1」はシフトJIS (コードページ932) にない文字です")
                       .arg(QString::fromUtf8(character.data(),
                                              static_cast<qsizetype>(character.size())));
    case TIcsSkipReason::SameRule:
      return QCoreApplication::translate("ics_import_report",
                                         "先の予定と種別・開始年月・名称が同じ規則になります");
    case TIcsSkipReason::BadRepeat:
      return QCoreApplication::translate("ics_import_report",
                                         "繰り返しの指定 (RRULE) を読めません");
  }
  // Reached only for a reason value that matches none of the cases above.
  return QCoreApplication::translate("ics_import_report", "規則で表せません");
}

// The line has the form "date name: reason". A missing start prints dashes and an empty summary
// prints a placeholder. simplified() folds runs of whitespace, line breaks included, into single
// spaces, so each skip stays on one line.
QString IcsSkipLineText(const TIcsImportSkip& skip) {
  constexpr int kMaxNameChars = 60;
  const QString date =
      skip.Event.Start ? DateWithWeekdayText(*skip.Event.Start) : QStringLiteral("----/--/--");
  const QString name = skip.Event.Summary.empty()
                           ? QCoreApplication::translate("ics_import_report", "(件名なし)")
                           : QString::fromUtf8(skip.Event.Summary.data(),
                                               static_cast<qsizetype>(skip.Event.Summary.size()))
                                 .simplified();
  // Names over 60 UTF-16 units are cut: a 75-unit name shows its first 60 units followed by "…".
  const QString shown =
      name.size() > kMaxNameChars
          ? name.left(kMaxNameChars) + QCoreApplication::translate("ics_import_report", "…")
          : name;
  // The multi-argument arg replaces %1, %2 and %3 in one pass, so a "%1" inside the name or the
  // reason is not expanded again.
  return QStringLiteral("%1 %2: %3")
      .arg(date, shown, IcsSkipReasonText(skip.Event.Reason, skip.Character));
}

// The dynamic_cast picks out the unended-calendar subtype. Every other EIcsFormatError gets the
// missing BEGIN:VCALENDAR text.
QString IcsFormatErrorText(const EIcsFormatError& error) {
  if (dynamic_cast<const EIcsUnendedCalendar*>(&error) != nullptr) {
    return QCoreApplication::translate("ics_import_report",
                                       "カレンダーが終わっていません (END:VCALENDAR がありません)。"
                                       "ファイルが途中で切れている可能性があります。");
  }
  return QCoreApplication::translate(
      "ics_import_report", "iCalendar のファイルではありません (BEGIN:VCALENDAR がありません)。");
}

// Heading, path, events taken, rules made and events skipped, one line each. When Rules differs
// from Taken, e.g. 5 events making 3 rules, the line names both counts and says that same-month,
// same-name events were joined.
QString IcsImportSummaryText(const QString& path, const TIcsImportResult& result) {
  const int skipped = static_cast<int>(result.Skipped.size());
  QStringList lines;
  lines
      << QCoreApplication::translate("ics_import_report", "iCalendar ファイルを取り込みました。")
      << QCoreApplication::translate("ics_import_report", "ファイル: %1").arg(path)
      << QCoreApplication::translate("ics_import_report", "規則にした予定: %1 件").arg(result.Taken)
      << (result.Rules == result.Taken
              ? QCoreApplication::translate("ics_import_report", "作ったルール: %1 件")
                    .arg(result.Rules)
              : QCoreApplication::translate(
                    "ics_import_report",
                    "%1 件の予定から %2 件のルール (同じ月の同じ名前の予定をまとめました)")
                    .arg(result.Taken)
                    .arg(result.Rules))
      << QCoreApplication::translate("ics_import_report", "読み飛ばした予定: %1 件").arg(skipped);
  // The zero-byte line appears only when bytes were removed, and it names the line where the first
  // one was found.
  if (result.ZeroBytes.Count > 0) {
    lines << QCoreApplication::translate(
                 "ics_import_report",
                 "読めない 0x00 バイトを %1 個取り除きました (最初は %2 行目)。")
                 .arg(result.ZeroBytes.Count)
                 .arg(result.ZeroBytes.FirstLine);
  }
  // After a blank line the skips are listed, at most kIcsListedSkips of them: with 45 skips, 30
  // lines are listed and then "ほか 15 件".
  if (skipped > 0) {
    lines << QString()
          << QCoreApplication::translate("ics_import_report", "読み飛ばした予定とその理由:");
    for (int i = 0; i < skipped && i < kIcsListedSkips; ++i) {
      lines << IcsSkipLineText(result.Skipped[static_cast<size_t>(i)]);
    }
    if (skipped > kIcsListedSkips)
      lines << QCoreApplication::translate("ics_import_report", "ほか %1 件")
                   .arg(skipped - kIcsListedSkips);
  }
  // The lines are joined with '\n' and carry no trailing newline.
  return lines.join(QLatin1Char('\n'));
}

}  // namespace hol
