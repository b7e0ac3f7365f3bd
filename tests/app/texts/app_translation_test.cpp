// The editor's own texts: Japanese as written, English from the compiled translation.
#include "app/texts/app_translation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "almanac/kyureki.h"
#include "app/calendar/calendar_page.h"
#include "app/document/rule_document.h"
#include "app/event_list/event_list_model.h"
#include "app/interchange/export_dialog.h"
#include "app/interchange/official_check_dialog.h"
#include "app/main_window/main_actions.h"
#include "app/rule_dialog/rule_dialog.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "controls/calendar_titles.h"
#include "controls/diary.h"
#include "controls/name_texts.h"
#include "main_window_fixture.h"
#include "rules/official_check.h"
#include "texts_whole.h"

namespace hol {
namespace {

// The cases expect English only when the locale's language part is "en" in any letter case, with
// the region, encoding and modifier after it ignored. "eng" stays Japanese, as do "C", "POSIX", an
// empty name and every other language.
TEST(UiLanguage, EnglishOnlyForAnEnglishLocale) {
  struct Case {
    const char* locale;
    TUiLanguage language;
  };
  const Case cases[] = {
      {"en_US.UTF-8", TUiLanguage::English}, {"en_GB", TUiLanguage::English},
      {"en-US", TUiLanguage::English},       {"en", TUiLanguage::English},
      {"EN_au@euro", TUiLanguage::English},  {"ja_JP.UTF-8", TUiLanguage::Japanese},
      {"ja", TUiLanguage::Japanese},         {"de_DE.UTF-8", TUiLanguage::Japanese},
      {"C", TUiLanguage::Japanese},          {"C.UTF-8", TUiLanguage::Japanese},
      {"POSIX", TUiLanguage::Japanese},      {"", TUiLanguage::Japanese},
      {"eng", TUiLanguage::Japanese},        {"es_ES", TUiLanguage::Japanese},
  };
  // The locale is streamed into each failure, so a failing case names itself.
  for (const Case& c : cases) {
    EXPECT_EQ(UiLanguageFor(QString::fromLatin1(c.locale)), c.language) << c.locale;
  }
}

// Only an English locale gets a translator. The caller receives it already installed and must
// remove and delete it, which this test does itself.
TEST(UiLanguage, TheTranslatorIsInstalledOnlyForEnglish) {
  for (const QLocale& locale :
       {QLocale(QLocale::Japanese, QLocale::Japan), QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
    EXPECT_EQ(InstallEditorTranslation(locale), nullptr) << locale.name().toStdString();
  }
  QTranslator* english = InstallEditorTranslation(QLocale(QLocale::English, QLocale::UnitedKingdom));
  ASSERT_NE(english, nullptr);
  // The source text is the Japanese message in context "texts"; with the English translator
  // installed, the same call returns the English text.
  EXPECT_EQ(QCoreApplication::translate("texts", "変更を保存しますか?"), QStringLiteral("Save the changes?"));
  QCoreApplication::removeTranslator(english);
  delete english;
  // Once the translator is removed, translate falls back to returning the source text unchanged.
  EXPECT_EQ(QCoreApplication::translate("texts", "変更を保存しますか?"), QStringLiteral("変更を保存しますか?"));
}

// One message of the .ts.
struct TMessage {
  QString Context, Source, Comment, Translation;
  bool Finished = true;
};

// Walks the .ts XML and emits one message per translation element. The context comes from the last
// name element read, and source and comment fill in before the translation that closes the
// message. A file that can't be opened yields an empty list, which the size check below then
// rejects.
std::vector<TMessage> ReadTs(const QString& path) {
  std::vector<TMessage> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  TMessage message;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      // Each message element starts a fresh record that carries the current context. This stops a
      // comment from the previous message from leaking into one that has none.
      message = TMessage{context, {}, {}, {}, true};
    } else if (name == QLatin1String("source")) {
      message.Source = xml.readElementText();
    } else if (name == QLatin1String("comment")) {
      message.Comment = xml.readElementText();
    } else if (name == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      // A translation with any type attribute counts as unfinished; only an element without one is
      // finished.
      message.Finished = type.isEmpty();
      message.Translation = xml.readElementText();
      messages.push_back(message);
    }
  }
  // A malformed .ts fails the test here but still returns whatever messages were read before the
  // error.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// Every message of the .ts is translated, and the compiled .qm the program carries gives each
// translation back.
TEST(EnglishTranslation, TheCompiledFileHoldsEveryMessage) {
  const std::vector<TMessage> messages = ReadTs(QStringLiteral(HOLIDAY_TS_FILE));
  // A floor on the count guards against an empty or truncated .ts passing with no messages
  // checked.
  ASSERT_GT(messages.size(), 300u);
  // LoadEnglishTranslation returns a translator the caller owns without installing it. This check
  // queries it directly, so the application's installed translators play no part.
  std::unique_ptr<QTranslator> english(LoadEnglishTranslation());
  ASSERT_NE(english, nullptr);
  for (const TMessage& m : messages) {
    // The byte arrays keep the UTF-8 buffers alive while their constData pointers are passed to
    // translate.
    const QByteArray context = m.Context.toUtf8();
    const QByteArray source = m.Source.toUtf8();
    const QByteArray comment = m.Comment.toUtf8();
    EXPECT_TRUE(m.Finished && !m.Translation.isEmpty()) << "unfinished: " << source.constData();
    // The comment is passed as disambiguation only when the .ts has one, so a message without a
    // comment is looked up with none.
    EXPECT_EQ(
        english->translate(context.constData(), source.constData(), m.Comment.isEmpty() ? nullptr : comment.constData())
            .toStdString(),
        m.Translation.toStdString())
        << context.constData() << ": " << source.constData();
  }
}

// The main window as a user sees it, with or without the English translation.
class WindowLanguageTest : public test::MainWindowTest {
 protected:
  // The base fixture tears the window down first; only after that is the translator this fixture
  // owns removed and deleted.
  void TearDown() override {
    test::MainWindowTest::TearDown();
    if (english_ != nullptr) {
      QCoreApplication::removeTranslator(english_);
      delete english_;
    }
  }
  // English (United States) is installed before Start, so every text the window builds is
  // translated from the outset.
  void InstallEnglish() {
    english_ = InstallEditorTranslation(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_NE(english_, nullptr);
  }
  // What the window shows: the menus, commands, the list's captions and a rule's kind, the
  // calendar's caption and weekday header.
  struct TShown {
    QString FileMenu, EditMenu, Save, Undo, ListKind, ListName, Kind, Caption, Era, Sunday, Monday;
  };
  // Adds one holiday rule so the list has a row 0 to read a kind from. The page is then moved to
  // today, which today_ pins, so the caption and era are fixed. Row 0 of the month grid holds the
  // weekday header, with Sunday in column 0 and Monday in column 1.
  TShown Shown() {
    Window().Document().AddRule(test::Rule(rkHoliday, "元日", 1, 1));
    TCalendarPage& page = *Window().CalendarPage();
    page.GoToToday();
    const TDiary& diary = *page.MonthGrid();
    const QAbstractItemModel& list = *List()->model();
    return {Window().FileMenu()->title(),
            Window().EditMenu()->title(),
            Actions().Save->text(),
            Actions().Undo->text(),
            list.headerData(lcKind, Qt::Horizontal).toString(),
            list.headerData(lcName, Qt::Horizontal).toString(),
            list.index(0, lcKind).data().toString(),
            page.DateButton()->text(),
            page.EraLabel()->text(),
            diary.GetCellText(0, 0),
            diary.GetCellText(1, 0)};
  }
  // Pins today at 2024-05-15 for every test here. That gives the expected "2024年 5月" and "(令和6年)"
  // captions in Japanese and "5/2024" and "(Reiwa 6)" in English.
  ScopedToday today_{EncodeDate(2024, 5, 15)};
  QTranslator* english_ = nullptr;
};

TEST_F(WindowLanguageTest, JapaneseWithoutTheTranslation) {
  Start();
  const TShown shown = Shown();
  EXPECT_EQ(shown.FileMenu, QStringLiteral("ファイル(&F)"));
  EXPECT_EQ(shown.EditMenu, QStringLiteral("編集(&E)"));
  EXPECT_EQ(shown.Save, QStringLiteral("上書き保存"));
  EXPECT_EQ(shown.Undo, QStringLiteral("元に戻す"));
  EXPECT_EQ(shown.ListKind, QStringLiteral("種別"));
  EXPECT_EQ(shown.ListName, QStringLiteral("名称"));
  EXPECT_EQ(shown.Kind, QStringLiteral("祝日"));
  EXPECT_EQ(shown.Caption, QStringLiteral("2024年 5月"));
  EXPECT_EQ(shown.Era, QStringLiteral("(令和6年)"));
  EXPECT_EQ(shown.Sunday, QStringLiteral("日"));
  EXPECT_EQ(shown.Monday, QStringLiteral("月"));
  EXPECT_EQ(Window().windowTitle().contains(QStringLiteral("休日定義エディタ")), true);
}

// InstallEnglish has to run before Start, or the window would be built with the Japanese texts.
TEST_F(WindowLanguageTest, EnglishWithTheTranslation) {
  InstallEnglish();
  Start();
  const TShown shown = Shown();
  EXPECT_EQ(shown.FileMenu, QStringLiteral("&File"));
  EXPECT_EQ(shown.EditMenu, QStringLiteral("&Edit"));
  EXPECT_EQ(shown.Save, QStringLiteral("Save"));
  EXPECT_EQ(shown.Undo, QStringLiteral("Undo"));
  EXPECT_EQ(shown.ListKind, QStringLiteral("Kind"));
  EXPECT_EQ(shown.ListName, QStringLiteral("Name"));
  EXPECT_EQ(shown.Kind, QStringLiteral("National holiday"));
  // The English caption puts the month first: May 2024 shows as "5/2024".
  EXPECT_EQ(shown.Caption, QStringLiteral("5/2024"));
  EXPECT_EQ(shown.Era, QStringLiteral("(Reiwa 6)"));
  EXPECT_EQ(shown.Sunday, QStringLiteral("Sun"));
  EXPECT_EQ(shown.Monday, QStringLiteral("Mon"));
  EXPECT_EQ(Window().windowTitle().contains(QStringLiteral("Holiday Definition Editor")), true);
  // The columns made for Japanese give the longer English words their room.
  const QHeaderView& columns = *List()->horizontalHeader();
  const QFontMetrics metrics = List()->fontMetrics();
  // Each column has to be at least as wide as its English text measured in the list's own font;
  // otherwise the longer English words would be cut off.
  EXPECT_GE(columns.sectionSize(lcKind), metrics.horizontalAdvance(shown.Kind));
  EXPECT_GE(columns.sectionSize(lcSize),
            metrics.horizontalAdvance(List()->model()->headerData(lcSize, Qt::Horizontal).toString()));
}

// The almanac's names in the windows: romanised where English has no word, Japanese without the
// translation; the core's own names (files, holidef) stay Japanese either way.
TEST_F(WindowLanguageTest, AlmanacNamesFollowTheLanguage) {
  // Each case pairs a text function with an index into its table, plus the expected Japanese and
  // English results.
  struct Case {
    QString (*text)(int);
    int index;
    const char* japanese;
    const char* english;
  };
  const Case cases[] = {
      {RokuyoText, 4, "大安", "Taian"},       {RokuyoText, 3, "仏滅", "Butsumetsu"},
      {TermText, 0, "春分", "Shunbun"},       {TermText, 21, "立春", "Risshun"},
      {KindText, 6, "年数付", "Anniversary"}, {BranchDayText, 0, "子の日", "Day of the Rat"},
      {WeekdayText, 6, "土", "Sat"},          {SeasonalDayText, 4, "八十八夜", "Hachijū-hachiya"},
      {MonthCaption, 5, "5月", "May"},
  };
  // Checked before the translator is installed, so these are the untranslated Japanese names.
  for (const Case& c : cases) EXPECT_EQ(c.text(c.index), QString::fromUtf8(c.japanese));
  // Indices past either end of a table give an empty string rather than failing: 6 for the rokuyo
  // and -1 for the solar terms.
  EXPECT_EQ(RokuyoText(6), QString());
  EXPECT_EQ(TermText(-1), QString());
  InstallEnglish();
  for (const Case& c : cases) EXPECT_EQ(c.text(c.index), QString::fromUtf8(c.english));
  // The core's own name table stays CP932 Japanese even with English installed; only the
  // window-side text functions translate.
  EXPECT_EQ(Cp932ToUtf8(RokuyoNames()[4]), "大安");
  // The era years in English: the system calendar's English era names.
  EXPECT_EQ(YearTitle(2027), QStringLiteral("2027 (Reiwa 9)"));
  // 2019-04 is still Heisei 31, so the month title takes its era from the given month rather than
  // from the current era.
  EXPECT_EQ(MonthTitle(2019, 4), QStringLiteral("4/2019 (Heisei 31)"));
}

// Every window in English at the smallest default size shows its texts whole: the list, the
// calendar page with its set-up strips, the rule dialog over rules of each day choice, the export
// and the official check dialogs.
TEST_F(WindowLanguageTest, EnglishWindowsShowTheirTextsWhole) {
  InstallEnglish();
  Start();
  // The size is set explicitly and events are processed before any text is measured, so the layout
  // has settled.
  Window().resize(1060, 640);
  QApplication::processEvents();
  {
    SCOPED_TRACE("the list");
    test::ExpectTextsWhole(Window());
  }
  {
    SCOPED_TRACE("the calendar page and its set-up strips");
    TCalendarPage& page = *Window().CalendarPage();
    Window().PageControl()->setCurrentWidget(&page);
    // Clicking the set-up button opens the calendar's set-up strips, so their texts are checked
    // along with the page.
    page.SetupButton()->click();
    QApplication::processEvents();
    test::ExpectTextsWhole(Window());
  }
  // Each entry opens the rule dialog on a different day mode, so that mode's controls are laid
  // out; nullopt opens it for a new rule.
  const std::pair<const char*, std::optional<THolidayData>> rules[] = {
      {"a new rule", std::nullopt},
      {"a solar term",
       test::RuleOf(rkHoliday, "春分の日").Months(MonthBit(3)).DayMode(dmSolarTerm).Set(rfSubstType, stLater)},
      {"a branch day", test::RuleOf(rkGeneral, "酉の市").Months(MonthBit(11)).DayMode(dmBranch).Set(rfBranch, 9)},
      {"a period",
       test::RuleOf(rkGeneral, "x").Set(rfMonthMode, mmEveryMonth).DayMode(dmPeriod).Set(rfSubType, ptEveryNDays)},
      {"a doyo day", test::RuleOf(rkGeneral, "x").Months(MonthBit(7)).DayMode(dmDoyo).Set(rfSubType, dyBranch)},
      {"a week of the year",
       test::RuleOf(rkGeneral, "x").Set(rfMonthMode, mmWeekOfYear).Set(rfWeekNo, 10).DayMode(dmNthWeek)},
  };
  for (const auto& [what, rule] : rules) {
    SCOPED_TRACE(what);
    // A fresh dialog is built for each rule so that no controls are left over from the previous
    // day mode.
    TRuleDialog dialog(prompts_, &Window());
    dialog.SetRule(rule);
    dialog.show();
    QApplication::processEvents();
    test::ExpectTextsWhole(dialog);
  }
  {
    SCOPED_TRACE("the export dialog");
    TExportDialog dialog(prompts_, &Window());
    dialog.show();
    QApplication::processEvents();
    test::ExpectTextsWhole(dialog);
  }
  {
    SCOPED_TRACE("the official check dialog");
    TOfficialComparison comparison;
    comparison.FirstYear = 2024;
    comparison.LastYear = 2025;
    // The list has 37 days and ours 36, with one missing and no extra entries, so the summary
    // should report 1 missing, 0 extra and 1 renamed.
    comparison.ListDays = 37;
    comparison.OurDays = 36;
    comparison.Missing.push_back({EncodeDate(2025, 9, 22), Sjis("国民の休日"), ""});
    comparison.Renamed.push_back({EncodeDate(2024, 2, 12), Sjis("休日"), Sjis("振替休日")});
    TOfficialCheckDialog dialog(comparison, QStringLiteral("/tmp/syukujitsu.csv"), &Window());
    dialog.show();
    QApplication::processEvents();
    test::ExpectTextsWhole(dialog);
    // The summary's sentences stand apart.
    EXPECT_TRUE(dialog.Summary()->text().endsWith(
        QStringLiteral("Missing days: 1, extra days: 0. Days named differently: 1 (on the same dates).")))
        << dialog.Summary()->text().toStdString();
  }
}

}  // namespace
}  // namespace hol
