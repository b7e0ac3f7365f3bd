// Texts of the editor's main window and its flows, in one place: captions, questions, messages
// and the status line's phrases.
#pragma once

#include <QString>
#include <QStringList>

namespace hol {

// The application's title: the main window's caption and the title of its message boxes.
inline QString AppTitle() { return QStringLiteral("休日定義エディタ"); }

// The filters of the file dialogs, in order: definition files, text files, CSV files.
enum TFileFilter : int { ffDefinition = 0, ffText = 1, ffCsv = 2 };
inline QStringList FileFilters() {
  return {QStringLiteral("休日定義(*.def)"), QStringLiteral("テキストファイル(*.txt)"),
          QStringLiteral("CSVファイル(*.csv)")};
}

namespace texts {

inline QString DuplicateRule() { return QStringLiteral("件名およびタイプが重複しています！"); }
inline QString SaveChanges() { return QStringLiteral("変更を保存しますか?"); }
inline QString ChangedElsewhere() {
  return QStringLiteral("ファイルが他で変更されています。上書きしますか?");
}
inline QString CannotWrite() { return QStringLiteral("データが書込めません!"); }
inline QString CannotReadSettings() { return QStringLiteral("設定ファイルを読み込めません。"); }
inline QString CannotExport() { return QStringLiteral("カレンダーを書き出せません。"); }
inline QString FileNotFound(const QString& path) {
  return QStringLiteral("ファイルが見つかりません:\n%1").arg(path);
}
inline QString AddTitle() { return QStringLiteral("イベントの追加"); }
inline QString EditTitle() { return QStringLiteral("イベントの編集"); }
inline QString DeleteOne(const QString& name) {
  return name + QStringLiteral(" を削除してよかですか？");
}
inline QString DeleteMany(int count) {
  return QStringLiteral("選択した %1 件を削除しまっせ！？").arg(count);
}
inline QString FindCaption() { return QStringLiteral("イベント検索"); }
inline QString FindLabel() { return QStringLiteral("検索文字列:"); }

// The status line: the number of rules and the file last chosen, then what a command did.
inline QString RuleCount(int count, const QString& file) {
  return QStringLiteral("イベント定義: %1 件 (%2)").arg(count).arg(file);
}
inline QString ImportedLines(const QString& encoding, int taken, int skipped) {
  return QStringLiteral("　インポート%1: %2 件を取り込み、%3 行を読み飛ばしました")
      .arg(encoding)
      .arg(taken)
      .arg(skipped);
}
inline QString ImportedEvents(int taken, int rules, int skipped) {
  if (rules != taken) {
    return QStringLiteral(
               "　インポート(iCalendar): %1 件の予定から %2 件のルールを取り込み、%3 "
               "件を読み飛ばしました")
        .arg(taken)
        .arg(rules)
        .arg(skipped);
  }
  return QStringLiteral("　インポート(iCalendar): %1 件を取り込み、%2 件を読み飛ばしました")
      .arg(taken)
      .arg(skipped);
}
inline QString Exported(int events, const QString& path) {
  return QStringLiteral("　エクスポート: %1 件の予定を %2 に書き出しました").arg(events).arg(path);
}
inline QString AddedMissingDays(int days) {
  return QStringLiteral("　公式祝日一覧から %1 日を追加しました").arg(days);
}

// The file dialogs' captions.
inline QString OpenCaption() { return QStringLiteral("開く"); }
inline QString MergeCaption() { return QStringLiteral("結合"); }
inline QString SaveCaption() { return QStringLiteral("保存"); }
inline QString ImportEventsCaption() {
  return QStringLiteral("年月日,件名,コメントDBのインポート");
}
inline QString ImportBirthdaysCaption() { return QStringLiteral("誕生日DBのインポート"); }
inline QString ImportIcsCaption() { return QStringLiteral("iCalendarのインポート"); }
inline QString OfficialCheckCaption() { return QStringLiteral("公式祝日一覧と照合"); }

// The official list could not be read.
inline QString UnreadableOfficialList(const QString& path, const QString& fault) {
  return QStringLiteral("祝日一覧として読めない行があります。\nファイル: %1\n%2").arg(path, fault);
}
// Days of the official list held back for a rule already there.
inline QString HeldDays(int count) {
  return QStringLiteral(
             "次の %1 日は、種別・開始年月・名称が同じ規則がすでにあるため追加しませんでした。")
      .arg(count);
}
// Lines of an import file left out for their characters.
inline QString UnreadableLinesLead(int count, const QString& path) {
  return QStringLiteral("次の %1 行は文字を読めないため取り込みませんでした。\nファイル: %2")
      .arg(count)
      .arg(path);
}
inline QString NotUtf8Line(int line) {
  return QStringLiteral("\n%1 行目: UTF-8 として読めないバイトがあります").arg(line);
}
inline QString NotCp932Line(int line, const QString& character) {
  return QStringLiteral("\n%1 行目: 「%2」はシフトJIS (コードページ932) にない文字です")
      .arg(line)
      .arg(character);
}
inline QString MoreLines(int count) { return QStringLiteral("\nほか %1 行").arg(count); }

// The progress dialog's label while a long file is read or imported.
inline QString ReadingFile(const QString& path) {
  return QStringLiteral("ファイルを読み込んでいます...\n%1").arg(path);
}
inline QString ImportingFile(const QString& path) {
  return QStringLiteral("インポートしています...\n%1").arg(path);
}

}  // namespace texts
}  // namespace hol
