// The import of a CSV file with a preview, headless.
#include "app/csv_import_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "common/clock.h"
#include "common/cp932.h"

namespace hol {
namespace {

// Four data lines under a header, with CRLF endings: 山田 太郎 has a full date and Jane Doe a date
// without a year, so both become rules; No Date has an empty date and Bad has 2023-02-30, which
// does not exist, so both are skipped.
const std::string kContacts =
    "Name,Given Name,Birthday,Notes\r\n山田 太郎,太郎,1980-05-03,友人\r\nJane Doe,Jane,--04-01,\r\n"
    "No Date,No,,x\r\nBad,B,2023-02-30,\r\n";

// The rules and skipped lines the dialog shows are those PlanImport gives for its mapping.
void ExpectShowsThePlan(const TCsvImportDialog& dialog, const std::string& bytes) {
  // The plan uses the dialog's mapping at the moment of the call and the dialog's own line limit,
  // so this check holds after any change of choices.
  const TImportPlan plan = PlanImport(bytes, dialog.Mapping(), TCsvImportDialog::kPlannedLines);
  ASSERT_EQ(dialog.Rules()->rowCount(), static_cast<int>(plan.Rules.size()));
  for (int i = 0; i < dialog.Rules()->rowCount(); ++i) {
    // Column 0 of both tables holds the file's line number; column 3 of the rules holds the name,
    // compared in UTF-8 because the plan keeps names in CP932.
    EXPECT_EQ(dialog.Rules()->item(i, 0)->text().toInt(), plan.RuleLines[static_cast<size_t>(i)]);
    EXPECT_EQ(dialog.Rules()->item(i, 3)->text().toStdString(), Cp932ToUtf8(plan.Rules[static_cast<size_t>(i)].Name));
  }
  ASSERT_EQ(dialog.Skipped()->rowCount(), static_cast<int>(plan.Skipped.size()));
  for (int i = 0; i < dialog.Skipped()->rowCount(); ++i) {
    EXPECT_EQ(dialog.Skipped()->item(i, 0)->text().toInt(), plan.Skipped[static_cast<size_t>(i)].Line);
    EXPECT_EQ(dialog.Skipped()->item(i, 1)->text(), ImportSkipReasonText(plan.Skipped[static_cast<size_t>(i)]));
  }
}

TEST(CsvImportDialog, ProposesAMappingAndShowsWhatTheImportWillDo) {
  // Today is fixed, so a date without a year resolves to the same year on every run.
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // With no last mapping, the dialog proposes one from the header names: Birthday at index 2, Name
  // at 0, Notes at 3, and no year column.
  TCsvImportDialog dialog(kContacts, std::nullopt);
  const TImportMapping m = dialog.Mapping();
  EXPECT_EQ(m.Layout, TImportLayout::Columns);
  EXPECT_EQ(m.DateColumn, 2);
  EXPECT_EQ(m.NameColumn, 0);
  EXPECT_EQ(m.YearColumn, std::nullopt);
  EXPECT_EQ(m.CommentColumn, 3);
  EXPECT_TRUE(m.Header);
  EXPECT_EQ(m.Encoding, TFileEncoding::Utf8);
  EXPECT_EQ(dialog.Encoding()->currentText(), QStringLiteral("UTF-8"));
  EXPECT_EQ(dialog.Kind()->currentText(), QStringLiteral("年数付"));
  // The file table shows every line, the header included.
  EXPECT_EQ(dialog.FileLines()->rowCount(), 5);
  EXPECT_EQ(dialog.FileLines()->item(1, 0)->text(), QStringLiteral("山田 太郎"));

  ASSERT_EQ(dialog.Rules()->rowCount(), 2);
  EXPECT_EQ(dialog.Rules()->item(0, 1)->text(), QStringLiteral("5月3日"));
  // Column 2 shows the start as year/month, taken from the birth date 1980-05-03.
  EXPECT_EQ(dialog.Rules()->item(0, 2)->text(), QStringLiteral("1980/05"));
  EXPECT_EQ(dialog.Rules()->item(0, 3)->text(), QStringLiteral("山田 太郎"));
  EXPECT_EQ(dialog.Rules()->item(0, 4)->text(), QStringLiteral("友人"));
  ASSERT_EQ(dialog.Skipped()->rowCount(), 2);
  EXPECT_EQ(dialog.Skipped()->item(0, 1)->text(), QStringLiteral("実在する日付がありません"));
  EXPECT_EQ(dialog.Counts()->text(), QStringLiteral("ルールにする行: 2 件、読み飛ばす行: 2 件"));
  ExpectShowsThePlan(dialog, kContacts);

  // Every choice changes the mapping and, live, what is shown.
  dialog.NameColumn()->setCurrentIndex(1);
  // Index 1 of the name choice is column 1, Given Name, so the first rule's name becomes 太郎.
  EXPECT_EQ(dialog.Mapping().NameColumn, 1);
  EXPECT_EQ(dialog.Rules()->item(0, 3)->text(), QStringLiteral("太郎"));
  dialog.CommentColumn()->setCurrentIndex(0);
  // Index 0 of the comment choice stands for no comment column.
  EXPECT_EQ(dialog.Mapping().CommentColumn, std::nullopt);
  dialog.Header()->setChecked(false);
  EXPECT_FALSE(dialog.Mapping().Header);
  // Without a header, "Name,Given Name,Birthday,Notes" is read as data, and its Birthday field is
  // no date: 2 skipped lines become 3.
  EXPECT_EQ(dialog.Skipped()->rowCount(), 3) << "the header line becomes a line without a date";
  dialog.Kind()->setCurrentIndex(4);
  EXPECT_EQ(dialog.Mapping().Kind, 4);
  ExpectShowsThePlan(dialog, kContacts);
  dialog.Encoding()->setCurrentIndex(0);
  // Index 0 of the encoding choice is CP932; setting index 1 goes back to UTF-8.
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Cp932);
  ExpectShowsThePlan(dialog, kContacts);

  // The header names propose the mapping again.
  dialog.Encoding()->setCurrentIndex(1);
  // Proposing again resets the columns and Header from the header names, but keeps the Kind chosen
  // by hand.
  dialog.ProposeButton()->click();
  EXPECT_EQ(dialog.Mapping().NameColumn, 0);
  EXPECT_TRUE(dialog.Mapping().Header);
  EXPECT_EQ(dialog.Mapping().Kind, 4) << "the kind chosen stays";
}

TEST(CsvImportDialog, PresetsAndTheLastMapping) {
  // Sjis gives Shift JIS bytes, so the dialog reads the file as CP932; the line "bad" has too few
  // fields.
  const std::string events = Sjis("12/25,クリスマス,1990,メモ\r\n1月15日,成人,2000\r\nbad\r\n");
  TImportMapping last = BirthdaysPreset(6);
  // The stored encoding is ignored: the file's own encoding is shown.
  last.Encoding = TFileEncoding::Utf8;  // the encoding shown is the file's
  TCsvImportDialog dialog(events, last);
  // The last mapping was the birthdays preset, whose columns fit none of these lines, so no rule
  // is planned and OK stays disabled.
  EXPECT_EQ(dialog.Layout()->currentText(), QStringLiteral("誕生日DB"));
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Cp932);
  EXPECT_FALSE(dialog.DateColumn()->isEnabled()) << "a preset reads its own columns";
  EXPECT_EQ(dialog.Rules()->rowCount(), 0);
  EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "nothing to import";

  // Index 1 of the layout choice is the events preset; kind 6 carries over from the last mapping.
  dialog.Layout()->setCurrentIndex(1);
  TImportMapping expected = EventsPreset(6);
  expected.Encoding = TFileEncoding::Cp932;
  EXPECT_EQ(dialog.Mapping(), expected);
  ASSERT_EQ(dialog.Rules()->rowCount(), 2);
  EXPECT_EQ(dialog.Rules()->item(0, 3)->text(), QStringLiteral("クリスマス"));
  EXPECT_EQ(dialog.Skipped()->rowCount(), 1);
  EXPECT_EQ(dialog.Skipped()->item(0, 1)->text(), QStringLiteral("項目が足りません"));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  ExpectShowsThePlan(dialog, events);

  dialog.Layout()->setCurrentIndex(0);
  EXPECT_TRUE(dialog.DateColumn()->isEnabled());
  EXPECT_EQ(dialog.Mapping().Layout, TImportLayout::Columns);
}

TEST(CsvImportDialog, ReasonTexts) {
  // An Unreadable reason that quotes a character names it as one Shift JIS cannot store; without
  // one, the text speaks of bytes that cannot be read as UTF-8.
  EXPECT_EQ(ImportSkipReasonText({3, TImportSkipReason::Unreadable, "😀"}),
            QStringLiteral("「😀」はシフトJISで保存できません"));
  EXPECT_EQ(ImportSkipReasonText({3, TImportSkipReason::Unreadable, ""}),
            QStringLiteral("UTF-8 として読めないバイトがあります"));
  EXPECT_EQ(ImportSkipReasonText({3, TImportSkipReason::NoName, ""}), QStringLiteral("名前がありません"));
}

}  // namespace
}  // namespace hol
