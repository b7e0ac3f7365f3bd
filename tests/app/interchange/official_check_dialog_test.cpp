// The report of a comparison with the government's holiday list.
#include "app/interchange/official_check_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "common/cp932.h"

namespace hol {
namespace {

// Builds one difference row from the encoded date and both names converted with Sjis, the list's
// name first and ours second; an empty name marks the side that lacks the day.
TOfficialDifference Difference(int y, int m, int d, const char* list, const char* ours) {
  return {EncodeDate(y, m, d), Sjis(list), Sjis(ours)};
}

TEST(OfficialCheckDialog, RowsPerGroupAndTheAddButton) {
  TOfficialComparison c;
  c.FirstYear = 2019;
  c.LastYear = 2019;
  c.ListDays = 22;
  c.OurDays = 22;
  c.Missing = {Difference(2019, 12, 27, "休日", "")};
  c.Excess = {Difference(2019, 5, 6, "", "振替休日")};
  c.Renamed = {Difference(2019, 5, 1, "休日（祝日扱い）", "天皇の即位の日")};
  TOfficialCheckDialog dialog(c, QStringLiteral("/tmp/syukujitsu.csv"));
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), 3);
  // Rows follow the group order missing, excess, renamed; an empty name shows as －, and the
  // weekday is derived from the date.
  const QString expected[3][4] = {
      {"2019/12/27 (金)", "不足", "休日", "－"},
      {"2019/05/06 (月)", "余分", "－", "振替休日"},
      {"2019/05/01 (水)", "名称違い", "休日（祝日扱い）", "天皇の即位の日"},
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(table->item(row, column)->text(), expected[row][column]) << row << "," << column;
    }
  }
  EXPECT_TRUE(dialog.Summary()->text().contains(QStringLiteral("不足 1日、余分 1日。名称違い 1日")))
      << dialog.Summary()->text().toStdString();
  // With missing and excess days the add button is enabled, and clicking it accepts the dialog.
  EXPECT_TRUE(dialog.AddButton()->isEnabled());
  dialog.AddButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // Only the renamed day remains, so all dates agree: adding is disabled and closing rejects.
  c.Missing.clear();
  c.Excess.clear();
  TOfficialCheckDialog agreeing(c, QStringLiteral("x.csv"));
  EXPECT_FALSE(agreeing.AddButton()->isEnabled());
  EXPECT_TRUE(agreeing.Summary()->text().contains(QStringLiteral("日付はすべて一致しています")));
  agreeing.CloseButton()->click();
  EXPECT_EQ(agreeing.result(), QDialog::Rejected);
}

TEST(OfficialCheckDialog, FaultsOfAListThatCannotBeRead) {
  const TOfficialList list =
      ReadOfficialList(Sjis("国民の祝日・休日月日,国民の祝日・休日名称\r\n"
                            "2019/4/31,休日\r\nゴールデンウィーク\r\n"));
  EXPECT_EQ(OfficialListFaultText(list),
            QStringLiteral("行 2: 存在しない日付です: 2019/4/31,休日\n行 3: 日付と名称の行ではありません: "
                           "ゴールデンウィーク"));
  EXPECT_EQ(OfficialListFaultText(ReadOfficialList("")), QStringLiteral("日付の行がひとつもありません"));
}

}  // namespace
}  // namespace hol
