// The import of a CSV file with a preview, headless.
#include "app/interchange/csv_import_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTranslator>
#include <algorithm>
#include <memory>

#include "app/texts/app_translation.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

const std::string kContacts =
    "Name,Given Name,Birthday,Notes\r\n山田 太郎,太郎,1980-05-03,友人\r\nJane Doe,Jane,--04-01,\r\n"
    "No Date,No,,x\r\nBad,B,2023-02-30,\r\n";

// The rules and the lines skipped or changed the dialog shows are those PlanImport gives for its
// mapping.
void ExpectShowsThePlan(const TCsvImportDialog& dialog, const std::string& bytes) {
  const TImportPlan plan = PlanImport(bytes, dialog.Mapping(), TCsvImportDialog::kPlannedLines);
  ASSERT_EQ(dialog.Rules()->rowCount(), static_cast<int>(plan.Rules.size()));
  for (int i = 0; i < dialog.Rules()->rowCount(); ++i) {
    // The first cell can list several source lines joined by commas (such as "2, 3, 4" for joined
    // lines), so only the text before the first comma is compared, with the rule's first line.
    EXPECT_EQ(dialog.Rules()->item(i, 0)->text().section(QLatin1Char(','), 0, 0).toInt(),
              plan.RuleLines[static_cast<size_t>(i)]);
    // Rule names are held in code page 932, so they are converted to UTF-8 before they are
    // compared with what column 4 shows.
    EXPECT_EQ(dialog.Rules()->item(i, 4)->text().toStdString(), Cp932ToUtf8(plan.Rules[static_cast<size_t>(i)].Name));
  }
  std::vector<std::pair<int, QString>> notes;
  // Skipped lines and changed names share one table, so both lists are merged into (line, text)
  // pairs.
  for (const TImportSkip& skip : plan.Skipped) notes.emplace_back(skip.Line, ImportSkipReasonText(skip));
  for (const TImportChange& change : plan.Changed) notes.emplace_back(change.Line, ImportChangeText(change));
  // A stable sort by line keeps a skip ahead of a change on the same line, because skips were
  // added first; the dialog must list them in that order.
  std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The row count is asserted first so the loop below never reads past the end of notes.
  ASSERT_EQ(dialog.Skipped()->rowCount(), static_cast<int>(notes.size()));
  for (int i = 0; i < dialog.Skipped()->rowCount(); ++i) {
    EXPECT_EQ(dialog.Skipped()->item(i, 0)->text().toInt(), notes[static_cast<size_t>(i)].first);
    EXPECT_EQ(dialog.Skipped()->item(i, 1)->text(), notes[static_cast<size_t>(i)].second);
  }
}

// The proposal from the header names, checked field by field, and then each control changing the
// preview at once.
TEST(CsvImportDialog, ProposesAMappingAndShowsWhatTheImportWillDo) {
  // Fixing today keeps the plan from depending on the day the test runs.
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // With no last mapping, the dialog proposes one from the file's own lines.
  TCsvImportDialog dialog(kContacts, std::nullopt);
  const TImportMapping m = dialog.Mapping();
  EXPECT_EQ(m.Layout, TImportLayout::Columns);
  // Columns count from zero: Birthday is column 2, Notes is column 3, and no year column is
  // proposed.
  EXPECT_EQ(m.DateColumn, 2);
  EXPECT_EQ(m.NameColumn, 0);
  EXPECT_EQ(m.YearColumn, std::nullopt);
  EXPECT_EQ(m.CommentColumn, 3);
  EXPECT_TRUE(m.Header);
  EXPECT_EQ(m.Encoding, TFileEncoding::Utf8);
  EXPECT_EQ(m.Repeat, TImportRepeat::Yearly);
  EXPECT_EQ(dialog.Encoding()->currentText(), QStringLiteral("UTF-8"));
  EXPECT_EQ(dialog.Kind()->currentText(), QStringLiteral("年数付"));
  EXPECT_TRUE(dialog.Yearly()->isChecked());
  // All five lines are shown, the header included; row 1 is the first contact.
  EXPECT_EQ(dialog.FileLines()->rowCount(), 5);
  EXPECT_EQ(dialog.FileLines()->item(1, 0)->text(), QStringLiteral("山田 太郎"));

  // Two lines give rules, Yamada and Jane Doe; "No Date" and "Bad" give none.
  ASSERT_EQ(dialog.Rules()->rowCount(), 2);
  EXPECT_EQ(dialog.Rules()->item(0, 1)->text(), QStringLiteral("5月3日"));
  // The start shown as year/month comes from 1980-05-03.
  EXPECT_EQ(dialog.Rules()->item(0, 2)->text(), QStringLiteral("1980/05"));
  EXPECT_EQ(dialog.Rules()->item(0, 3)->text(), QStringLiteral("毎年"));
  EXPECT_EQ(dialog.Rules()->item(0, 4)->text(), QStringLiteral("山田 太郎"));
  EXPECT_EQ(dialog.Rules()->item(0, 5)->text(), QStringLiteral("友人"));
  ASSERT_EQ(dialog.Skipped()->rowCount(), 2);
  EXPECT_EQ(dialog.Skipped()->item(0, 1)->text(), QStringLiteral("実在する日付がありません"));
  EXPECT_EQ(dialog.Counts()->text(), QStringLiteral("ルール: 2 件、読み飛ばす行: 2 件"));
  // No warning: every line reads as UTF-8 and no column has two roles.
  EXPECT_TRUE(dialog.Warning()->text().isEmpty());
  ExpectShowsThePlan(dialog, kContacts);

  // Every choice changes the mapping and, live, what is shown.
  dialog.NameColumn()->setCurrentIndex(1);
  EXPECT_EQ(dialog.Mapping().NameColumn, 1);
  EXPECT_EQ(dialog.Rules()->item(0, 4)->text(), QStringLiteral("太郎"));
  // In the comment picker item 0 is none, so the mapping loses its comment column.
  dialog.CommentColumn()->setCurrentIndex(0);
  EXPECT_EQ(dialog.Mapping().CommentColumn, std::nullopt);
  dialog.Header()->setChecked(false);
  EXPECT_FALSE(dialog.Mapping().Header);
  // Without a header, "Name,Given Name,Birthday,Notes" is read as data and skipped, so two skips
  // become three.
  EXPECT_EQ(dialog.Skipped()->rowCount(), 3) << "the header line becomes a line without a date";
  // The kind picker's indices match the rule-kind values, so rkMemorial selects that kind.
  dialog.Kind()->setCurrentIndex(rkMemorial);
  EXPECT_EQ(dialog.Mapping().Kind, rkMemorial);
  dialog.Once()->setChecked(true);
  EXPECT_EQ(dialog.Mapping().Repeat, TImportRepeat::Once);
  EXPECT_EQ(dialog.Rules()->item(1, 3)->text(), QStringLiteral("その日だけ")) << "every row shows the choice";
  ExpectShowsThePlan(dialog, kContacts);
  // Index 0 re-reads the UTF-8 bytes as Shift JIS; the preview must still match PlanImport
  // whatever it makes of them.
  dialog.Encoding()->setCurrentIndex(0);
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Cp932);
  ExpectShowsThePlan(dialog, kContacts);

  // The header names propose the mapping again.
  dialog.Encoding()->setCurrentIndex(1);
  // Proposing resets the columns, the header and the repeat from the header names.
  dialog.ProposeButton()->click();
  EXPECT_EQ(dialog.Mapping().NameColumn, 0);
  EXPECT_TRUE(dialog.Mapping().Header);
  EXPECT_EQ(dialog.Mapping().Repeat, TImportRepeat::Yearly);
  EXPECT_EQ(dialog.Mapping().Kind, rkMemorial) << "the kind chosen stays";
}

// A last mapping from an earlier import chooses the layout, and a preset layout fixes the columns
// itself.
TEST(CsvImportDialog, PresetsAndTheLastMapping) {
  // The bytes are in code page 932: two lines in date, name, year, memo order, and a "bad" line
  // with a single field.
  const std::string events = Sjis("12/25,クリスマス,1990,メモ\r\n1月15日,成人,2000\r\nbad\r\n");
  TImportMapping last = BirthdaysPreset(rkAnniversary);
  // The encoding in the last mapping is set so that it differs from the file's own encoding.
  last.Encoding = TFileEncoding::Utf8;  // the encoding shown is the file's
  TCsvImportDialog dialog(events, last);
  EXPECT_EQ(dialog.Layout()->currentText(), QStringLiteral("誕生日DB"));
  // The encoding comes from the file (Shift JIS), not from the last mapping.
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Cp932);
  EXPECT_FALSE(dialog.DateColumn()->isEnabled()) << "a preset reads its own columns";
  EXPECT_FALSE(dialog.SeparateMonthDay()->isEnabled());
  // Read with the Birthdays preset, these lines give no rule.
  EXPECT_EQ(dialog.Rules()->rowCount(), 0);
  EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "nothing to import";

  // Index 1 is the Events preset; the mapping becomes that preset with the last kind and the
  // encoding that was found.
  dialog.Layout()->setCurrentIndex(1);
  TImportMapping expected = EventsPreset(rkAnniversary);
  expected.Encoding = TFileEncoding::Cp932;
  EXPECT_EQ(dialog.Mapping(), expected);
  ASSERT_EQ(dialog.Rules()->rowCount(), 2);
  EXPECT_EQ(dialog.Rules()->item(0, 4)->text(), QStringLiteral("クリスマス"));
  EXPECT_EQ(dialog.Skipped()->rowCount(), 1);
  // The one-field "bad" line is skipped for having too few fields.
  EXPECT_EQ(dialog.Skipped()->item(0, 1)->text(), QStringLiteral("項目が足りません"));
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  ExpectShowsThePlan(dialog, events);

  // Going back to the Columns layout turns the column pickers on again.
  dialog.Layout()->setCurrentIndex(0);
  EXPECT_TRUE(dialog.DateColumn()->isEnabled());
  EXPECT_EQ(dialog.Mapping().Layout, TImportLayout::Columns);
}

// The files the proposal reads right: month and day columns, a second name column, day-first
// dates and lines joined into one rule, each shown as the import will make it.
TEST(CsvImportDialog, DatesFromColumnsNamesFromTwoColumnsAndJoinedLines) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // Separate Month and Day columns, with the name split over Given and Family.
  const std::string md = "Month,Day,Given,Family\r\n1,30,Jane,Doe\r\n12,24,John,Public\r\n";
  TCsvImportDialog columns(md, std::nullopt);
  EXPECT_TRUE(columns.SeparateMonthDay()->isChecked());
  // The month and day pickers have no none item, so index 0 is column 0 and index 1 is column 1.
  EXPECT_EQ(columns.MonthColumn()->currentIndex(), 0);
  EXPECT_EQ(columns.DayColumn()->currentIndex(), 1);
  EXPECT_FALSE(columns.DateColumn()->isEnabled());
  EXPECT_TRUE(columns.MonthColumn()->isEnabled());
  EXPECT_EQ(columns.NameColumn()->currentIndex(), 2);
  EXPECT_EQ(columns.NameColumn2()->currentIndex(), 4) << "item 0 is none: the fourth column";
  ASSERT_EQ(columns.Rules()->rowCount(), 2);
  EXPECT_EQ(columns.Rules()->item(0, 1)->text(), QStringLiteral("1月30日"));
  // The two name columns are joined with a space.
  EXPECT_EQ(columns.Rules()->item(0, 4)->text(), QStringLiteral("Jane Doe"));
  // Setting the second name column to none leaves only the given name.
  columns.NameColumn2()->setCurrentIndex(0);
  EXPECT_EQ(columns.Rules()->item(0, 4)->text(), QStringLiteral("Jane"));
  ExpectShowsThePlan(columns, md);

  // "28-07" can only be day-first because 28 is no month, so day-first order is proposed
  // (DateOrder index 1).
  const std::string dayFirst = "Numbat,28-07\nKoala,01-04\n";
  TCsvImportDialog order(dayFirst, std::nullopt);
  EXPECT_EQ(order.DateOrder()->currentIndex(), 1);
  EXPECT_FALSE(order.Header()->isChecked()) << "a first line with a date is a rule";
  // Read day-first, "01-04" is 1 April.
  EXPECT_EQ(order.Rules()->item(1, 1)->text(), QStringLiteral("4月1日"));
  EXPECT_TRUE(order.Counts()->text().endsWith(QStringLiteral("。日付は日/月の順に読みます")));
  // Read month-first, "28-07" cannot be read and is skipped, while "01-04" becomes 4 January, so
  // one rule is left.
  order.DateOrder()->setCurrentIndex(0);
  EXPECT_EQ(order.Rules()->rowCount(), 1);
  EXPECT_EQ(order.Skipped()->item(0, 1)->text(), ImportSkipReasonText({1, TImportSkipReason::OtherDateOrder}));
  // Here both dates read either way, so month-first is kept and the counts line says that the
  // order is ambiguous.
  TCsvImportDialog ambiguous("Koala,01-04\nEmu,03-05\n", std::nullopt);
  EXPECT_EQ(ambiguous.DateOrder()->currentIndex(), 0);
  EXPECT_TRUE(ambiguous.Counts()->text().endsWith(
      QStringLiteral("。日付は月/日の順に読みます (どの日付もどちらの順にも読めます)")));

  // Three lines with the same name and dates in one month are joined into one rule.
  const std::string calendar =
      "日付,行事\n2020-04-02,オリエンテーション\n2020-04-03,オリエンテーション\n2020-04-06,オリエンテーション\n";
  TCsvImportDialog joined(calendar, std::nullopt);
  EXPECT_TRUE(joined.Once()->isChecked()) << "a schedule: once";
  // The proposal picks the general kind for this schedule.
  EXPECT_EQ(joined.Kind()->currentText(), QStringLiteral("一般"));
  ASSERT_EQ(joined.Rules()->rowCount(), 1);
  // The rule lists all three of its source lines, and the date column writes days 2 and 3 as a
  // range, followed by 6.
  EXPECT_EQ(joined.Rules()->item(0, 0)->text(), QStringLiteral("2, 3, 4"));
  EXPECT_EQ(joined.Rules()->item(0, 1)->text(), QStringLiteral("4月2～3,6日"));
  EXPECT_EQ(joined.Rules()->item(0, 3)->text(), QStringLiteral("その日だけ"));
  // The counts tell how many lines were joined: 3 lines make 1 rule, and 2 of them add dates to
  // the rule of an earlier line.
  EXPECT_EQ(joined.Counts()->text(),
            QStringLiteral("ルール: 1 件 (3 行から。2 行は前の行のルールに日付を加えます)、読み飛ばす行: 0 件"));
}

// A file not valid in the encoding chosen names its first bad line, and another encoding can be
// chosen; a column with two roles holds OK back; a changed name is listed with its line.
TEST(CsvImportDialog, BadBytesClashesAndChangedNames) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // The third line holds a single high byte that the test expects neither Shift JIS nor UTF-8 to
  // read.
  const std::string latin = "Name,Birthday\r\nAnne,1991-03-04\r\nJos\xE9,1990-01-02\r\n";
  TCsvImportDialog dialog(latin, std::nullopt);
  // When no encoding tried here reads every line, the mapping shown is code page 932.
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Cp932);
  EXPECT_EQ(
      dialog.Warning()->text(),
      QStringLiteral("3 行目にシフトJISとして読めないバイトがあります (全 1 行)。文字コードを選び直してください。"));
  // Bytes that cannot be read only warn; OK stays enabled.
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  dialog.Encoding()->setCurrentIndex(1);
  EXPECT_EQ(dialog.Warning()->text(),
            QStringLiteral("3 行目にUTF-8として読めないバイトがあります (全 1 行)。文字コードを選び直してください。"));
  EXPECT_EQ(dialog.Rules()->rowCount(), 1);
  EXPECT_EQ(dialog.Skipped()->item(0, 1)->text(), QStringLiteral("UTF-8 として読めないバイトがあります"));

  // Encoding index 4 is Windows-1252, which reads every byte of this file.
  dialog.Encoding()->setCurrentIndex(4);
  EXPECT_EQ(dialog.Mapping().Encoding, TFileEncoding::Windows1252);
  EXPECT_TRUE(dialog.Warning()->text().isEmpty()) << "Windows-1252 reads the file";
  ASSERT_EQ(dialog.Rules()->rowCount(), 2);
  // The accented name is changed for code page 932, as the next file shows through the changes
  // list.
  EXPECT_EQ(dialog.Rules()->item(1, 4)->text(), QStringLiteral("Jose"));
  dialog.Encoding()->setCurrentIndex(1);
  // Name index 1 is also the date column, so a clash line is added below the encoding warning.
  dialog.NameColumn()->setCurrentIndex(1);
  EXPECT_EQ(dialog.Warning()->text(),
            QStringLiteral("3 行目にUTF-8として読めないバイトがあります (全 1 行)。文字コードを選び直して"
                           "ください。\n2 列目が日付と名前の両方に選ばれています。"));
  EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "a column with two roles";

  const std::string accents = "Name,Birthday\r\nZoë Martin,1985-11-02\r\n";
  TCsvImportDialog changed(accents, std::nullopt);
  // A changed name still gives its rule, and the change is listed with its line in the same table
  // as the skips.
  ASSERT_EQ(changed.Rules()->rowCount(), 1);
  EXPECT_EQ(changed.Rules()->item(0, 4)->text(), QStringLiteral("Zoe Martin"));
  ASSERT_EQ(changed.Skipped()->rowCount(), 1);
  EXPECT_EQ(changed.Skipped()->item(0, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(changed.Skipped()->item(0, 1)->text(),
            QStringLiteral("名前「Zoë Martin」を「Zoe Martin」にしました (シフトJISにない文字)"));
  // The name change has its own count between the rules and the skipped lines.
  EXPECT_EQ(changed.Counts()->text(), QStringLiteral("ルール: 1 件、名前の変更: 1 件、読み飛ばす行: 0 件"));
}

// The reason texts come from the reason alone; the line number given has no part in the text.
TEST(CsvImportDialog, ReasonTexts) {
  EXPECT_EQ(ImportSkipReasonText({3, TImportSkipReason::Unreadable}),
            QStringLiteral("UTF-8 として読めないバイトがあります"));
  EXPECT_EQ(ImportSkipReasonText({3, TImportSkipReason::NoName}), QStringLiteral("名前がありません"));
  TImportChange numbered;
  numbered.Reason = TImportChangeReason::Numbered;
  // The name taken is given in code page 932, as rule names are held.
  numbered.Taken = Sjis("会議 (2)");
  EXPECT_EQ(ImportChangeText(numbered),
            QStringLiteral("名前を「会議 (2)」にしました (種別・開始・名前が同じで、日付のほかにも"
                           "違いのあるルールが前の行にあるため)"));
}

// In an English window the preview's column headers fit their columns whole.
TEST(CsvImportDialog, EnglishColumnHeadersAreNeverCut) {
  // The translator stays owned here and is removed before it is deleted at the end of the scope.
  std::unique_ptr<QTranslator> english(LoadEnglishTranslation());
  ASSERT_NE(english, nullptr);
  // It is installed before the dialog is built so that the headers are made in English.
  QCoreApplication::installTranslator(english.get());
  const std::string file = "Subject,Start Date,Description\r\nReview,6/1/2024,a long description of the review\r\n";
  TCsvImportDialog dialog(file, std::nullopt);
  // Showing the dialog lays out the header, so the section sizes are real.
  dialog.show();
  QHeaderView* header = dialog.FileLines()->horizontalHeader();
  ASSERT_EQ(header->count(), 3);
  // A header names the column number and the text of the file's first line.
  EXPECT_EQ(dialog.FileLines()->horizontalHeaderItem(0)->text(), QStringLiteral("Column 1 (Subject)"));
  for (int c = 0; c < header->count(); ++c) {
    const QString text = dialog.FileLines()->horizontalHeaderItem(c)->text();
    // Each section must be at least as wide as its text and as its size hint.
    EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << text.toStdString();
  }
  // Removing the translator lets later tests in the process see the Japanese texts again.
  QCoreApplication::removeTranslator(english.get());
}

}  // namespace
}  // namespace hol
