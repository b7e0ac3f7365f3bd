// Texts of the editor's main window and its flows, in one place: captions, questions, messages
// and the status line's phrases. Each is translated in the context "texts" (see app_translation.h):
//   inline QString Example() { return QCoreApplication::translate("texts", "例"); }
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace hol {

// The application's title: the main window's caption and the title of its message boxes.
inline QString AppTitle() { return QCoreApplication::translate("texts", "休日定義エディタ"); }

// The filters of the file dialogs, in order: definition files, text files, CSV files.
enum TFileFilter : int { ffDefinition = 0, ffText = 1, ffCsv = 2 };
inline QStringList FileFilters() {
  return {QCoreApplication::translate("texts", "休日定義(*.def)"),
          QCoreApplication::translate("texts", "テキストファイル(*.txt)"),
          QCoreApplication::translate("texts", "CSVファイル(*.csv)")};
}

namespace texts {

inline QString DuplicateRule() {
  return QCoreApplication::translate("texts", "件名およびタイプが重複しています！");
}
inline QString SaveChanges() { return QCoreApplication::translate("texts", "変更を保存しますか?"); }
inline QString ChangedElsewhere() {
  return QCoreApplication::translate("texts", "ファイルが他で変更されています。上書きしますか?");
}
inline QString CannotWrite() {
  return QCoreApplication::translate("texts", "データが書込めません!");
}
inline QString CannotReadSettings() {
  return QCoreApplication::translate("texts", "設定ファイルを読み込めません。");
}
inline QString WorkNotProtected() {
  return QCoreApplication::translate("texts", "未保存の変更は保護されていません");
}
inline QString WorkNotProtectedMessage(const QString& reason) {
  return QCoreApplication::translate("texts",
                                     "未保存の変更は保護されていません。異常終了すると、"
                                     "保存していない変更は失われます。\n%1")
      .arg(reason);
}
inline QString CannotExport() {
  return QCoreApplication::translate("texts", "カレンダーを書き出せません。");
}
inline QString FileNotFound(const QString& path) {
  return QCoreApplication::translate("texts", "ファイルが見つかりません:\n%1").arg(path);
}
inline QString AddTitle() { return QCoreApplication::translate("texts", "イベントの追加"); }
inline QString EditTitle() { return QCoreApplication::translate("texts", "イベントの編集"); }
inline QString DeleteOne(const QString& name) {
  return QCoreApplication::translate("texts", "%1 を削除してよかですか？").arg(name);
}
inline QString DeleteMany(int count) {
  return QCoreApplication::translate("texts", "選択した %1 件を削除しまっせ！？").arg(count);
}
inline QString FindCaption() { return QCoreApplication::translate("texts", "イベント検索"); }
inline QString FindLabel() { return QCoreApplication::translate("texts", "検索文字列:"); }

// The status line: the number of rules and the file last chosen (none: no brackets), then what
// a command did.
inline QString RuleCount(int count, const QString& file) {
  if (file.isEmpty()) return QCoreApplication::translate("texts", "イベント定義: %1 件").arg(count);
  return QCoreApplication::translate("texts", "イベント定義: %1 件 (%2)").arg(count).arg(file);
}
// A search that found no rule.
inline QString NotFound() { return QCoreApplication::translate("texts", "　見つかりません"); }
// The status line while a filter narrows the list: the rules shown of all, the file last chosen.
inline QString FilteredRuleCount(int shown, int count, const QString& file) {
  if (file.isEmpty()) {
    return QCoreApplication::translate("texts", "イベント定義: %1 / %2 件").arg(shown).arg(count);
  }
  return QCoreApplication::translate("texts", "イベント定義: %1 / %2 件 (%3)")
      .arg(shown)
      .arg(count)
      .arg(file);
}
// Rules added or changed that the filter hides, shown until the filter changes.
inline QString KeptShown(int count) {
  return QCoreApplication::translate("texts", "　絞り込みの条件に合わない %1 件も表示しています")
      .arg(count);
}
// What a CSV import did: the encoding read, the rules taken (from more lines when lines were
// joined), the rules replaced, the names and comments changed and the lines skipped.
inline QString ImportedLines(const QString& encoding, int rules, int lines, int replaced,
                             int changed, int comments, int skipped) {
  QString text = QCoreApplication::translate("texts", "　インポート(%1): %2 件を取り込み")
                     .arg(encoding)
                     .arg(rules);
  if (lines != rules) text += QCoreApplication::translate("texts", " (%1 行から)").arg(lines);
  if (replaced > 0) text += QCoreApplication::translate("texts", "、%1 件を置き換え").arg(replaced);
  if (changed > 0) text += QCoreApplication::translate("texts", "、%1 件の名前を変更").arg(changed);
  if (comments > 0)
    text += QCoreApplication::translate("texts", "、%1 件のコメントを変更").arg(comments);
  return text + QCoreApplication::translate("texts", "、%1 行を読み飛ばしました").arg(skipped);
}
inline QString ImportedEvents(int taken, int rules, int skipped) {
  if (rules != taken) {
    return QCoreApplication::translate(
               "texts",
               "　インポート(iCalendar): %1 件の予定から %2 件のルールを取り込み、%3 "
               "件を読み飛ばしました")
        .arg(taken)
        .arg(rules)
        .arg(skipped);
  }
  return QCoreApplication::translate(
             "texts", "　インポート(iCalendar): %1 件を取り込み、%2 件を読み飛ばしました")
      .arg(taken)
      .arg(skipped);
}
inline QString Exported(int events, const QString& path) {
  return QCoreApplication::translate("texts", "　エクスポート: %1 件の予定を %2 に書き出しました")
      .arg(events)
      .arg(path);
}
inline QString AddedMissingDays(int days) {
  return QCoreApplication::translate("texts", "　公式祝日一覧から %1 日を追加しました").arg(days);
}

// The file dialogs' captions.
inline QString OpenCaption() { return QCoreApplication::translate("texts", "開く"); }
inline QString MergeCaption() { return QCoreApplication::translate("texts", "結合"); }
inline QString SaveCaption() { return QCoreApplication::translate("texts", "名前を付けて保存"); }
// The name the save dialog proposes when the rules have no file yet.
inline QString UntitledFile() { return QCoreApplication::translate("texts", "無題.def"); }
inline QString ImportEventsCaption() {
  return QCoreApplication::translate("texts", "年月日,件名,コメントDBのインポート");
}
inline QString ImportBirthdaysCaption() {
  return QCoreApplication::translate("texts", "誕生日DBのインポート");
}
inline QString ImportIcsCaption() {
  return QCoreApplication::translate("texts", "iCalendarのインポート");
}
inline QString OfficialCheckCaption() {
  return QCoreApplication::translate("texts", "公式祝日一覧と照合");
}

// The official list could not be read.
inline QString UnreadableOfficialList(const QString& path, const QString& fault) {
  return QCoreApplication::translate("texts",
                                     "祝日一覧として読めない行があります。\nファイル: %1\n%2")
      .arg(path, fault);
}
// Days of the official list held back for a rule already there.
inline QString HeldDays(int count) {
  return QCoreApplication::translate(
             "texts",
             "次の %1 日は、種別・開始年月・名称が同じ規則がすでにあるため追加しませんでした。")
      .arg(count);
}
// Lines of an import file left out for their bytes.
inline QString UnreadableLinesLead(int count, const QString& path) {
  return QCoreApplication::translate(
             "texts", "次の %1 行は文字を読めないため取り込みませんでした。\nファイル: %2")
      .arg(count)
      .arg(path);
}
inline QString NotUtf8Line(int line) {
  return QCoreApplication::translate("texts", "\n%1 行目: UTF-8 として読めないバイトがあります")
      .arg(line);
}
// Rules of the document an import replaced with rules of their kind, start and name.
inline QString ReplacedRulesLead(int count) {
  return QCoreApplication::translate(
             "texts",
             "次の %1 件のルールを、種別・開始・名前が同じインポートのルールで置き換えました。")
      .arg(count);
}
inline QString ReplacedRule(const QString& name, const QString& kind, const QString& start,
                            int line) {
  return QCoreApplication::translate("texts", "\n%1 (%2、%3 から): %4 行目のルール")
      .arg(name, kind, start)
      .arg(line);
}
inline QString MoreLines(int count) {
  return QCoreApplication::translate("texts", "\nほか %1 行").arg(count);
}

// A definition file read with lines left out of the rules: the lead, then one line per reason.
inline QString NoRuleRead() {
  return QCoreApplication::translate("texts", "このファイルには規則として読める行がありません。\n");
}
inline QString LeftBehindLead(int lines, int first, const QString& path) {
  return QCoreApplication::translate(
             "texts",
             "%1 行を読み込めませんでした (最初は %2 行目)。この行は保存しても書き戻されません。"
             "\nファイル: %3")
      .arg(lines)
      .arg(first)
      .arg(path);
}
// lines of a reason, from line first: "1 行 (5 行目)", "3 行 (最初は 5 行目)".
inline QString LinesFrom(int lines, int first) {
  if (lines == 1) return QCoreApplication::translate("texts", "1 行 (%1 行目)").arg(first);
  return QCoreApplication::translate("texts", "%1 行 (最初は %2 行目)").arg(lines).arg(first);
}
inline QString LeftAfterEndMark(int lines, int mark_line) {
  return QCoreApplication::translate("texts", "\n・%1 行目の終了記号 (0x1A) より後: %2 行")
      .arg(mark_line)
      .arg(lines);
}
inline QString LeftNotRules(int lines, int first) {
  return QCoreApplication::translate("texts", "\n・規則の形でない行 (項目が 9 つに足りない): %1")
      .arg(LinesFrom(lines, first));
}
inline QString LeftPartlyRead(int lines, int first) {
  return QCoreApplication::translate(
             "texts",
             "\n・途中までしか読めない行 (項目の中の制御文字・空白、10 個目からの項目、数字のあとの文字や収まらない数、"
             "エスケープでない \\): %1")
      .arg(LinesFrom(lines, first));
}
inline QString LeftComments(int lines, int first) {
  return QCoreApplication::translate("texts", "\n・コメント行 (;): %1")
      .arg(LinesFrom(lines, first));
}
inline QString LeftReplaced(int lines, int first) {
  return QCoreApplication::translate(
             "texts", "\n・後の行に種別・開始年月・名称が同じ規則があり置き換えられた行: %1")
      .arg(LinesFrom(lines, first));
}
// The question before a save replaces a file whose reading left lines out.
inline QString OverwriteLoses(int lines, const QString& path) {
  return QCoreApplication::translate(
             "texts", "上書きすると読み込めなかった %1 行が失われます。\nファイル: %2")
      .arg(lines)
      .arg(path);
}

// The progress dialog's label while a long file is read or imported.
inline QString ReadingFile(const QString& path) {
  return QCoreApplication::translate("texts", "ファイルを読み込んでいます...\n%1").arg(path);
}
inline QString ImportingFile(const QString& path) {
  return QCoreApplication::translate("texts", "インポートしています...\n%1").arg(path);
}

}  // namespace texts
}  // namespace hol
