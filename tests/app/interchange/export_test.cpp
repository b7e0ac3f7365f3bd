// エクスポート... in the main window: the export dialog's choice written as the iCalendar file
// holidef ics writes for the same rules, range, kinds and stamp, byte for byte.
#include <QMenu>
#include <QToolBar>

#include "app/interchange/export_dialog.h"
#include "common/clock.h"
#include "main_window_fixture.h"
#include "pdf_pages.h"

namespace hol::test {
namespace {

// 2024-01-01 00:00:00 UTC.
constexpr std::time_t kNewYear2024 = 1704067200;

// The shipped Holiday.def is copied into the test folder before Start, so the window opens over
// those rules.
class ExportTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(QFile::copy(HOLIDAY_SOURCE_DIR "/data/Holiday.def", InFolder("Holiday.def")));
    Start();
  }

  // The dialog's answer: the choice it opened with is kept in shown, then choice is typed in and
  // OK pressed.
  std::function<bool(QDialog&)> Exporting(const TExportChoice& choice, TExportChoice* shown) {
    // The lambda keeps choice by value and shown as a pointer; the dialog counts as accepted
    // exactly when CheckChoice passes.
    return [choice, shown](QDialog& dialog) {
      auto& form = dynamic_cast<TExportDialog&>(dialog);
      if (shown != nullptr) *shown = form.Choice();
      form.SetChoice(choice);
      return form.CheckChoice();
    };
  }

  // What holidef ics prints for the same definition file.
  std::string HolidefIcs(const std::string& args) {
    // holidef is run with "ics", the arguments and the path of the definition file, and its output
    // is captured.
    const std::optional<std::string> out =
        CommandOutput(Quoted(HOLIDEF_EXE) + " ics " + args + " " + Quoted(CorePath(InFolder("Holiday.def"))));
    EXPECT_TRUE(out.has_value()) << "holidef ics " << args << " failed";
    // A failed run yields an empty string, so the byte comparison fails instead of throwing.
    return out.value_or(std::string());
  }

  // Today 2024-06-15 gives the default range 2024–2025; now is the stamp written in the file,
  // matched on the command line by --today 2024-01-01.
  ScopedToday today_{EncodeDate(2024, 6, 15)};
  ScopedNow now_{kNewYear2024};
};

TEST_F(ExportTest, WritesWhatHolidefIcsWrites) {
  struct TCase {
    uint8_t Kinds;
    const char* KindList;
    const char* Label;
  };
  // Each case gives the kind bits and the same kinds as a comma list for holidef.
  for (const TCase& c : {TCase{0b11, "0,1", "祝日 and 休日"}, TCase{0xFF, "0,1,2,3,4,5,6,7", "every kind"}}) {
    SCOPED_TRACE(c.Label);
    const QString path = InFolder("out.ics");
    // The queued dialog answer types in the choice; triggering Export then writes the file.
    prompts_.Dialogs = {Exporting({EncodeDate(2024, 1, 1), EncodeDate(2025, 12, 31), c.Kinds, path}, nullptr)};
    Actions().Export->trigger();
    const QByteArray written = ReadBytes(path);
    ASSERT_FALSE(written.isEmpty());
    // The window's file must equal holidef's output byte for byte, the CR LF line ends included.
    EXPECT_EQ(written.toStdString(),
              HolidefIcs(std::string("2024-01-01 2025-12-31 --today 2024-01-01 --kinds ") + c.KindList));
    // A substitute holiday falls in the range, so its event must be in the file.
    EXPECT_TRUE(written.contains("SUMMARY:振替休日\r\n"));
    EXPECT_TRUE(Window().StatusText().contains(QStringLiteral("エクスポート: ")));
    EXPECT_FALSE(Window().IsModified());  // writing a calendar changes no rule
  }
}

TEST_F(ExportTest, OffersThisYearAndNextFirstThenTheLastChoice) {
  TExportChoice shown;
  const TExportChoice mine{EncodeDate(2030, 5, 1), EncodeDate(2030, 5, 31), 0b100, InFolder("may.ics")};
  prompts_.Dialogs = {Exporting(mine, &shown)};
  Actions().Export->trigger();
  // The first time, the dialog opens with the default for today 2024-06-15.
  EXPECT_EQ(shown.From, EncodeDate(2024, 1, 1));
  EXPECT_EQ(shown.To, EncodeDate(2025, 12, 31));
  EXPECT_EQ(shown.Kinds, 0b11);
  EXPECT_TRUE(shown.Path.endsWith(QStringLiteral("/holidays.ics")));
  EXPECT_TRUE(QFile::exists(InFolder("may.ics")));

  // A cancelled dialog keeps nothing, so the next dialog opens with the last choice that was
  // accepted.
  prompts_.Dialogs = {[](QDialog&) { return false; }};  // キャンセル
  Actions().Export->trigger();
  prompts_.Dialogs = {Exporting(mine, &shown)};
  Actions().Export->trigger();
  EXPECT_EQ(shown, mine);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenSaysSoAndLeavesNothing) {
  // The folder does not exist, so the file cannot be created.
  const QString path = InFolder("missing/folder/out.ics");
  prompts_.Dialogs = {Exporting({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 0b1, path}, nullptr)};
  Actions().Export->trigger();
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(QStringLiteral("カレンダーを書き出せません。\n")));
  // The failed export leaves no partial file behind.
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportTest, IsOnTheToolBarAndInTheFileMenu) {
  EXPECT_EQ(Actions().Export->text(), QStringLiteral("エクスポート..."));
  // Exactly one tool bar with this object name is expected.
  const QList<QToolBar*> bars = Window().findChildren<QToolBar*>(QStringLiteral("FileToolBar"));
  ASSERT_EQ(bars.size(), 1);
  EXPECT_TRUE(bars.front()->actions().contains(Actions().Export));
  EXPECT_TRUE(Window().FileMenu()->actions().contains(Actions().Export));
}

}  // namespace
}  // namespace hol::test
