// The export dialog: its first choice, the choice in and out, what OK refuses, and 参照....
#include "app/interchange/export_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "scripted_prompts.h"

namespace hol::test {
namespace {

TEST(ExportDialog, StartsWithThisYearAndNextAndTheDaysOff) {
  // The range runs from 1 January of today's year to 31 December of the next year: 2024-06-15
  // gives 2024-01-01 to 2025-12-31.
  const TExportChoice first = DefaultExportChoice(EncodeDate(2024, 6, 15), QStringLiteral("/tmp/a.ics"));
  EXPECT_EQ(first.From, EncodeDate(2024, 1, 1));
  EXPECT_EQ(first.To, EncodeDate(2025, 12, 31));
  EXPECT_EQ(first.Kinds, 0b11);  // 祝日 and 休日
  TScriptedPrompts prompts;
  TExportDialog dialog(prompts);
  dialog.SetChoice(first);
  // SetChoice followed by Choice gives the same choice back.
  EXPECT_EQ(dialog.Choice(), first);
  const QStringList kinds = {"祝日", "休日", "定期", "行事", "記念日", "一般", "年数付", "特殊"};
  // Bit k of Kinds checks box k, so 0b11 checks only the first two boxes, 祝日 and 休日.
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(dialog.KindBox(k)->text(), kinds[k]);
    EXPECT_EQ(dialog.KindBox(k)->isChecked(), k < 2) << k;
  }
  EXPECT_EQ(dialog.FromEdit()->date(), QDate(2024, 1, 1));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("エクスポート"));
  // The last year a date can have has no next one.
  EXPECT_EQ(DefaultExportChoice(EncodeDate(9999, 3, 1), {}).To, EncodeDate(9999, 12, 31));
}

TEST(ExportDialog, OkRefusesWhatCannotBeWritten) {
  // A real temporary folder lets one case name an existing directory as the path.
  QTemporaryDir dir;
  // The choice every case starts from; it is accepted with no error.
  const TExportChoice good{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0b1, dir.filePath("x.ics")};
  struct TCase {
    std::function<void(TExportChoice&)> Change;
    QString Message;  // empty: accepted
  };
  // Each case changes one field of good. A one-day range (To equal to From) is accepted, while To
  // one day before From is refused.
  const TCase cases[] = {
      {[](TExportChoice&) {}, {}},
      {[](TExportChoice& c) { c.To = c.From; }, {}},
      {[](TExportChoice& c) { c.To = c.From - 1; }, "終了日が開始日より前です。"},
      {[](TExportChoice& c) { c.Kinds = 0; }, "種別を一つ以上選んでください。"},
      {[](TExportChoice& c) { c.Path = "  "; }, "ファイル名を入力してください。"},
      {[&](TExportChoice& c) { c.Path = dir.path(); }, "フォルダではなくファイル名を入力してください。"},
  };
  // A new prompts object and dialog for each case means Last("error") sees only this case's error.
  for (const TCase& test : cases) {
    TScriptedPrompts prompts;
    TExportDialog dialog(prompts);
    TExportChoice choice = good;
    test.Change(choice);
    dialog.SetChoice(choice);
    EXPECT_EQ(dialog.CheckChoice(), test.Message.isEmpty()) << test.Message.toStdString();
    // When the choice is accepted, the test expects no error text at all.
    EXPECT_EQ(prompts.Last("error").Text, test.Message);
  }
}

TEST(ExportDialog, BrowseChoosesTheFile) {
  TScriptedPrompts prompts;
  TExportDialog dialog(prompts);
  dialog.SetChoice({EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 1), 1, QStringLiteral("/tmp/a.ics")});
  // Two queued answers: the first call of ChooseFile gets b.ics, and the second is cancelled.
  prompts.SaveFiles = {TFileChoice{QStringLiteral("/tmp/b.ics"), 0}, std::nullopt};
  dialog.ChooseFile();
  // The save prompt is titled like the dialog and starts from the path currently shown.
  EXPECT_EQ(prompts.Last("save").Text, QStringLiteral("エクスポート"));
  EXPECT_EQ(prompts.Last("save").Detail, QStringLiteral("/tmp/a.ics"));
  EXPECT_EQ(dialog.Choice().Path, QStringLiteral("/tmp/b.ics"));
  dialog.ChooseFile();  // cancelled: the file stays
  EXPECT_EQ(dialog.PathEdit()->text(), QStringLiteral("/tmp/b.ics"));
}

}  // namespace
}  // namespace hol::test
