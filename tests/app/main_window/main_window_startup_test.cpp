// The main window's start-up and shutdown: the files read beside the program, the settings put
// on the window and handed back, the status line, the title and the unsaved-changes question
// before closing; where the settings file lives.
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "app/calendar/calendar_page.h"
#include "app/event_list/event_list_model.h"
#include "app/main_window/widget_placement.h"
#include "common/data_folder.h"
#include "controls/button_list.h"
#include "controls/text_speed_button.h"
#include "main_window_fixture.h"

namespace hol::test {
namespace {

TEST_F(MainWindowTest, StartsWithTheThreeFilesBesideTheProgram) {
  WriteDefinition(InFolder("Holiday.def"),
                  {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkHoliday, "成人の日", 1, 15, 194807)});
  // Birthday.def replaces a rule of Holiday.def with the same kind, start and name.
  WriteDefinition(InFolder("Birthday.def"),
                  {Rule(rkHoliday, "元日", 1, 1, 194807, "from birthday"), Rule(rkAnniversary, "誕生日", 3, 3)});
  WriteDefinition(InFolder("holiday-editor.def"), {Rule(rkFunction, "会議", 4, 1)});
  Start();
  // Four names, not five: Birthday.def's 元日 has the same kind, start and name as the one in
  // Holiday.def, so it replaces that rule rather than being added beside it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "成人の日", "会議", "誕生日"}));
  // The one 元日 left carries Birthday.def's comment, so when two rules match, the later file's rule
  // is the one kept.
  EXPECT_EQ(Cp932ToUtf8(Rules().Items(0)->Comment), "from birthday");
  EXPECT_EQ(List()->model()->rowCount(), 4);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 4 件"));
  EXPECT_TRUE(Rules().AutoSort());
  EXPECT_FALSE(Window().IsModified());
  // Qt keeps the "[*]" placeholder in the stored title and only uses it to show the modified mark,
  // so the raw title still contains it while the window is unmodified.
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("休日定義エディタ[*]"));
  EXPECT_EQ(Window().PageControl()->currentIndex(), 0);
  EXPECT_EQ(Window().PageControl()->tabText(0), QStringLiteral("イベントリスト"));
  EXPECT_EQ(Window().PageControl()->tabText(1), QStringLiteral("カレンダー"));
  // The page tabs sit on the left edge of the window, not on top.
  EXPECT_EQ(Window().PageControl()->tabPosition(), QTabWidget::West);
  EXPECT_TRUE(prompts_.Asked.empty());
}

TEST_F(MainWindowTest, StartsEmptyWithoutFiles) {
  Start();
  EXPECT_EQ(Rules().Count(), 0);
  EXPECT_EQ(Window().StatusText(), QStringLiteral("イベント定義: 0 件"));
  EXPECT_TRUE(prompts_.Asked.empty());
}

TEST_F(MainWindowTest, TheFirstWindowShowsEveryColumnAndToolButtonWithinTheScreenCentred) {
  // The size the window asks for as it starts (the list's last column fills the view once shown).
  TProgramPaths paths = Paths();
  // The window is built directly instead of through Start(), so its default size can be measured
  // before anything has been shown or resized.
  window_ = std::make_unique<TMainWindow>(settings_, paths, prompts_);
  const TWidgetPlacement placement(Window());
  const QSize wanted(placement.DefaultWidth(), placement.DefaultHeight());
  Window().show();
  const QRect area = Window().screen()->availableGeometry();
  const QRect shown = Window().geometry();
  // On a screen smaller than the wanted size, the window is clipped to the available area instead
  // of spilling past it.
  EXPECT_EQ(shown.size(), wanted.boundedTo(area.size()));
  // Centring is checked within one pixel, because halving an odd leftover width or height can
  // round either way.
  EXPECT_LE(std::abs(shown.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(shown.center().y() - area.center().y()), 1);

  // At that size (the offscreen screen may be smaller) every column of the list shows whole, and
  // every button of the calendar's tool bar shows (none in the overflow menu).
  Window().resize(wanted);
  // Pending layout events must run before the viewport and column widths reflect the new size.
  QApplication::processEvents();
  int columns = 0;
  for (int c = 0; c < List()->model()->columnCount(); ++c) columns += ListColumnWidth(c);
  // The sum of every column's width must fit in the viewport, so no column is cut off. On failure
  // the message prints the wanted width for diagnosis.
  EXPECT_GE(List()->viewport()->width(), columns) << wanted.width();
  Window().PageControl()->setCurrentIndex(1);
  QApplication::processEvents();
  QToolBar* tools = Window().CalendarPage()->CalendarToolBar();
  for (QAction* action : tools->actions()) {
    QWidget* button = tools->widgetForAction(action);
    // Actions with no widget in the tool bar are skipped; only actions that got a button are
    // checked for visibility.
    if (button != nullptr) {
      EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
    }
  }
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsReportedAndTheOthersStillLoad) {
  MakeUnreadable(InFolder("Holiday.def"));
  WriteDefinition(InFolder("Birthday.def"), {Rule(rkAnniversary, "誕生日", 3, 3)});
  Start();
  EXPECT_EQ(Names(), (std::vector<std::string>{"誕生日"}));
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QStringLiteral("Holiday.def")));
}

TEST_F(MainWindowTest, SettingsArePutOnTheWindowAndTheFonts) {
  // WINDOWINFO holds a state and then left, top, right and bottom. Here the right is 630 and the
  // bottom is 440, which gives a 600 by 400 window at (30, 40). FONTSET8 carries the event font's
  // name, colour and size.
  WriteText(InFolder("holiday-editor.ini"),
            "WINDOWINFO=0,30,40,630,440\r\nFONTSET8=\"ＭＳ ゴシック\",128,$0000FF,1,11,0\r\n");
  Start();
  EXPECT_EQ(Window().geometry(), QRect(30, 40, 600, 400));
  const TFontSpec& events = Window().CalendarLook().Font(kEventFont);
  EXPECT_EQ(Cp932ToUtf8(events.Name), "ＭＳ ゴシック");
  EXPECT_EQ(events.Size, 11);
  // The "$0000FF" field is read as a hexadecimal colour, 0x0000FF.
  EXPECT_EQ(events.Color, 0x0000FFu);
}

TEST_F(MainWindowTest, ABadSettingIsReportedAndTheOtherSettingsStillApply) {
  // The second field of FONTSET0 is "x", which is not an integer. The bad line yields exactly one
  // error, and the WINDOWINFO line after it is still applied.
  WriteText(InFolder("holiday-editor.ini"), "FONTSET0=Face,x,$0,0,9,0\r\nWINDOWINFO=0,30,40,630,440\r\n");
  Start();
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QStringLiteral("'x' は整数ではありません")));
  EXPECT_EQ(Window().geometry(), QRect(30, 40, 600, 400));
}

TEST_F(MainWindowTest, ClosingHandsPlacementAndFontsToTheSettings) {
  Start();
  // Closing stores the bounds as left, top, right and bottom: 50 + 500 = 550 and 60 + 300 = 360,
  // which is the TRect checked below.
  Window().setGeometry(50, 60, 500, 300);
  TFontSpec larger = TFontSpec::Default();
  larger.Size = 20;
  // The font dialog's answer is queued on the prompts, so the font-strip click below receives this
  // 20-point font.
  prompts_.Fonts.push_back(larger);
  Window().CalendarPage()->SetupButton()->click();
  Window().CalendarPage()->FontStrip()->Buttons(5)->Click();  // 仏滅: display font 3
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(settings_.WindowRect, (TRect{50, 60, 550, 360}));
  EXPECT_EQ(settings_.WindowState, TWindowState::wsNormal);
  EXPECT_EQ(settings_.Fonts[3].Size, 20);
  EXPECT_EQ(prompts_.Count("save-changes"), 0);  // the rules did not change: no question
}

TEST_F(MainWindowTest, AMaximizedWindowKeepsItsNormalBounds) {
  // State 2 restores the window maximized. The four numbers are kept as its normal bounds.
  WriteText(InFolder("holiday-editor.ini"), "WINDOWINFO=2,10,10,500,400\r\n");
  Start();
  EXPECT_TRUE(Window().isMaximized());
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(settings_.WindowState, TWindowState::wsMaximized);
  // Closing while maximized still hands back the restored (normal) bounds, not the maximized
  // geometry, so the saved rectangle matches the one that was read.
  EXPECT_EQ(settings_.WindowRect, (TRect{10, 10, 500, 400}));
}

TEST_F(MainWindowTest, TheSettingsFileIsWrittenWhenTheSettingsAreFreed) {
  auto settings = std::make_unique<TInitParam>();
  {
    // The window only borrows the settings object, so the window must be destroyed before the
    // settings are freed.
    TMainWindow window(*settings, Paths(), prompts_);
    window.show();
    window.setGeometry(20, 20, 400, 300);
    EXPECT_TRUE(window.close());
  }
  // Nothing is written when the window closes. Freeing TInitParam is what writes the file, with 20
  // + 400 = 420 and 20 + 300 = 320.
  settings.reset();
  const QByteArray ini = ReadBytes(InFolder("holiday-editor.ini"));
  EXPECT_TRUE(ini.contains("WINDOWINFO=0,20,20,420,320\r\n"));
  // The font sets are written even though no font was changed.
  EXPECT_TRUE(ini.contains("FONTSET8="));
}

// Every button of the window's tool bar shows an image beside its caption.
TEST_F(MainWindowTest, EveryToolBarButtonHasAnImage) {
  Start();
  // The bar is found by its object name, so renaming that object breaks this lookup.
  auto* bar = Window().findChild<QToolBar*>(QStringLiteral("FileToolBar"));
  ASSERT_NE(bar, nullptr);
  int buttons = 0;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator()) continue;
    ++buttons;
    // A null pixmap means the action has no icon. The loop after it also rejects an icon whose
    // pixels are all fully transparent.
    const QPixmap image = action->icon().pixmap(16, 16);
    ASSERT_FALSE(image.isNull()) << action->text().toStdString();
    const QImage pixels = image.toImage();
    bool drawn = false;
    for (int y = 0; y < pixels.height() && !drawn; ++y)
      for (int x = 0; x < pixels.width() && !drawn; ++x) drawn = qAlpha(pixels.pixel(x, y)) != 0;
    EXPECT_TRUE(drawn) << action->text().toStdString();
  }
  EXPECT_EQ(buttons, 7);  // 閉じる, 新規, 開く, 保存, 結合, エクスポート..., 公式祝日一覧と照合...
}

TEST_F(MainWindowTest, CloseAsksAboutUnsavedChanges) {
  WriteDefinition(InFolder("Holiday.def"), {Rule(rkHoliday, "元日", 1, 1)});
  Start();
  Select({0});
  // Marking prefixes the rule's name with "■", as the saved file shows at the end of this test,
  // and marks the window modified.
  Actions().Mark->trigger();
  ASSERT_TRUE(Window().IsModified());
  EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("[*]")));

  // キャンセル: the window stays, nothing is handed to the settings.
  prompts_.SaveChoices = {TSaveChoice::Cancel};
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  // WindowRect is still the default because a cancelled close hands nothing to the settings; they
  // are only filled when the close goes ahead.
  EXPECT_EQ(settings_.WindowRect, TRect{});
  EXPECT_EQ(prompts_.Last("save-changes").Text, QStringLiteral("変更を保存しますか?"));

  // 保存 with the save dialog cancelled: still open.
  prompts_.SaveChoices = {TSaveChoice::Save};
  // A nullopt entry stands for a save dialog that returns no file. The close then stops, and the
  // rules stay unsaved.
  prompts_.SaveFiles = {std::nullopt};
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().IsModified());

  // 保存: the rules are written, then the window closes.
  prompts_.SaveChoices = {TSaveChoice::Save};
  // Each close consumes one queued answer. This time the save dialog returns saved.def, the rules
  // are written there and the close proceeds.
  prompts_.SaveFiles = {Chosen(InFolder("saved.def"))};
  EXPECT_TRUE(Window().close());
  THolidays saved;
  saved.LoadFromFile(CorePath(InFolder("saved.def")));
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(Cp932ToUtf8(saved.Items(0)->Name), "■元日");
}

TEST_F(MainWindowTest, CloseWithDiscardLosesTheChangesOnPurpose) {
  Start();
  prompts_.Dialogs = {DialogGiving(Rule(rkGeneral, "new", 5, 5))};
  Actions().Add->trigger();
  prompts_.SaveChoices = {TSaveChoice::Discard};
  EXPECT_TRUE(Window().close());
  // Choosing Discard writes no definition file, not even to Holiday.def beside the program.
  EXPECT_FALSE(QFileInfo::exists(InFolder("Holiday.def")));
}

TEST_F(MainWindowTest, TheCloseCommandClosesTheWindow) {
  Start();
  EXPECT_EQ(Actions().Close->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  Actions().Close->trigger();
  EXPECT_FALSE(Window().isVisible());
}

TEST(ProgramPaths, SettingsBesideTheProgramWhenItsFolderCanBeWritten) {
  QTemporaryDir dir;
  const TProgramPaths paths =
      ProgramPathsFor(QDir(dir.path()).filePath("tool.exe"), QDir(dir.path()).filePath("config"));
  EXPECT_EQ(paths.Folder, dir.path());
  // The Holiday.def path is filled in even though the file does not exist; loading then skips it.
  EXPECT_EQ(paths.HolidayDefinition, QDir(dir.path()).filePath("Holiday.def"));  // missing: skipped
  EXPECT_EQ(paths.OwnDefinition, QDir(dir.path()).filePath("tool.def"));
  EXPECT_EQ(paths.Settings, QDir(dir.path()).filePath("tool.ini"));
}

TEST_F(MainWindowTest, AnInstalledEditorKeepsTheUsersFilesInTheUsersFolders) {
  // <prefix>/bin/holiday-editor, with Holiday.def only in the installed data folder; the
  // program's folder can be written (as for root), which must not matter.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("bin"));
  const QString data = QFile::decodeName(InstalledDataFolder(CorePath(InFolder("bin"))).c_str());
  // The installed data folder is derived from the bin folder. When it lies outside the temporary
  // prefix, the test cannot create it there and is skipped.
  if (!data.startsWith(dir_.path() + "/")) GTEST_SKIP() << "data folder outside the prefix";
  ASSERT_TRUE(QDir().mkpath(data));
  WriteDefinition(data + "/Holiday.def", {Rule(rkHoliday, "元日", 1, 1, 194807)});
  // Neither the shipped data nor the program's folder holds the user's files.
  WriteDefinition(data + "/Birthday.def", {Rule(rkAnniversary, "データ", 3, 3)});
  WriteDefinition(InFolder("bin/Birthday.def"), {Rule(rkAnniversary, "プログラム", 3, 3)});
  WriteDefinition(InFolder("bin/holiday-editor.def"), {Rule(rkFunction, "プログラム会議", 4, 1)});
  WriteText(InFolder("bin/holiday-editor.ini"), "WINDOWINFO=0,1,2,3,4\r\n");
  const QString program = InFolder("bin/holiday-editor");
  const QString user_data = InFolder("home/data/holiday-editor");
  const QString user_config = InFolder("home/config/holiday-editor");

  // The third argument names the user's data folder. It takes the definition file, while the
  // settings go to the configuration folder.
  const TProgramPaths installed = ProgramPathsFor(program, user_config, user_data);
  EXPECT_EQ(installed.HolidayDefinition, data + "/Holiday.def");
  EXPECT_EQ(installed.Folder, user_data);
  EXPECT_EQ(installed.OwnDefinition, user_data + "/holiday-editor.def");
  EXPECT_EQ(installed.Settings, user_config + "/holiday-editor.ini");
  PrepareUserFolders(installed, program);
  EXPECT_TRUE(QFileInfo(user_data).isDir());
  // Preparing the folders creates the user's data folder and copies the settings file from beside
  // the program, byte for byte.
  EXPECT_EQ(ReadBytes(installed.Settings), QByteArray("WINDOWINFO=0,1,2,3,4\r\n"));  // taken over once

  WriteDefinition(user_data + "/Birthday.def", {Rule(rkAnniversary, "誕生日", 3, 3)});
  WriteDefinition(installed.OwnDefinition, {Rule(rkFunction, "会議", 4, 1)});
  window_ = std::make_unique<TMainWindow>(settings_, installed, prompts_);
  // Only the shipped Holiday.def and the user's own files load. The Birthday.def in the data
  // folder ("データ") and the files in the program's folder ("プログラム…") are ignored.
  EXPECT_EQ(Names(), (std::vector<std::string>{"元日", "会議", "誕生日"}));
  EXPECT_TRUE(prompts_.Asked.empty());

  // A Holiday.def beside the program makes the folder a portable one: everything lies there.
  WriteDefinition(InFolder("bin/Holiday.def"), {Rule(rkHoliday, "成人の日", 1, 15, 194807)});
  // Asking again after Holiday.def appears beside the program moves every path into the program's
  // folder.
  const TProgramPaths portable = ProgramPathsFor(program, user_config, user_data);
  EXPECT_EQ(portable.HolidayDefinition, InFolder("bin/Holiday.def"));
  EXPECT_EQ(portable.Folder, InFolder("bin"));
  EXPECT_EQ(portable.OwnDefinition, InFolder("bin/holiday-editor.def"));
  EXPECT_EQ(portable.Settings, InFolder("bin/holiday-editor.ini"));
}

TEST(ProgramPaths, SettingsInTheConfigurationFolderWhenTheProgramFolderIsReadOnly) {
  // /proc takes no new files, whoever asks.
  ASSERT_FALSE(FolderIsWritable("/proc"));
  QTemporaryDir config;
  const QString config_folder = QDir(config.path()).filePath("holiday-editor");
  // The program's folder is read-only, so the settings move to the configuration folder. The own
  // definition path still points beside the program.
  const TProgramPaths paths = ProgramPathsFor("/proc/holiday-editor", config_folder);
  EXPECT_EQ(paths.OwnDefinition, "/proc/holiday-editor.def");
  EXPECT_EQ(paths.Settings, QDir(config_folder).filePath("holiday-editor.ini"));
  // Preparing creates the configuration folder even though nothing can be copied from /proc.
  PrepareUserFolders(paths, "/proc/holiday-editor");
  EXPECT_TRUE(QFileInfo(config_folder).isDir());
}

TEST(ProgramPaths, AConfigurationFileStartsFromTheOneBesideTheProgram) {
  QTemporaryDir dir;
  const QString program = QDir(dir.path()).filePath("holiday-editor");
  WriteText(QDir(dir.path()).filePath("holiday-editor.ini"), "WINDOWINFO=0,1,2,3,4\r\n");
  TProgramPaths paths = ProgramPathsFor(program, QString());
  // Overriding Settings makes the settings path differ from the file beside the program, as
  // happens when that folder is read-only.
  paths.Settings = QDir(dir.path()).filePath("config/holiday-editor.ini");  // as if read-only
  PrepareUserFolders(paths, program);
  EXPECT_EQ(ReadBytes(paths.Settings), QByteArray("WINDOWINFO=0,1,2,3,4\r\n"));
  // A configuration file that exists is never overwritten.
  WriteText(QDir(dir.path()).filePath("holiday-editor.ini"), "WINDOWINFO=0,9,9,9,9\r\n");
  // The second run finds the configuration file already there and leaves it alone, so it keeps the
  // first copy's contents rather than the changed source.
  PrepareUserFolders(paths, program);
  EXPECT_EQ(ReadBytes(paths.Settings), QByteArray("WINDOWINFO=0,1,2,3,4\r\n"));
}

TEST_F(MainWindowTest, SettingsInTheConfigurationFolderAreReadAndWritten) {
  TProgramPaths paths = Paths();
  paths.Settings = InFolder("config/holiday-editor.ini");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("config"));
  WriteText(paths.Settings, "WINDOWINFO=0,30,40,630,440\r\n");
  auto settings = std::make_unique<TInitParam>();
  {
    TMainWindow window(*settings, paths, prompts_);
    window.show();
    EXPECT_EQ(window.geometry(), QRect(30, 40, 600, 400));
    window.setGeometry(10, 10, 300, 200);
    // The close result is not checked here: no rules are loaded or changed, so no save question
    // can stop it.
    window.close();
  }
  settings.reset();
  // The settings are written back to the configuration folder, with 10 + 300 = 310 and 10 + 200 =
  // 210.
  EXPECT_TRUE(ReadBytes(paths.Settings).contains("WINDOWINFO=0,10,10,310,210\r\n"));
  // No settings file is created beside the program when Settings points elsewhere.
  EXPECT_FALSE(QFileInfo::exists(InFolder("holiday-editor.ini")));
}

}  // namespace
}  // namespace hol::test
